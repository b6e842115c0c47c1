/*
 * Prints a picture on one page of the default printer, or puts it on the clipboard. tiskni builds
 * a pg::Document with the picture cut to the page, closes the document, sends it to the printer
 * and reports the job only when it fails.
 */
#include "platform/tisk_obrazku.h"

#include "platform/page_document.h"
#include "platform/page_render.h"
#include "platform/print_system.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace tiskobrazku {

void tiskni(const QPixmap &obrazek, const QString &nazev) {
    // A null picture makes no document, no job and no message.
    if (obrazek.isNull()) return;
    pg::Document strana;
    strana.setDocName(nazev);
    strana.startDoc();
    // Only the part that lands on the page goes to the printer, not a whole large photo.
    const int sirka = int(std::ceil(strana.pageWidth() / pg::kTwipsPerPicturePixel));
    const int vyska = int(std::ceil(strana.pageHeight() / pg::kTwipsPerPicturePixel));
    // std::min keeps a picture smaller than the page at its own size; a larger one is cut from its
    // top-left corner.
    strana.picture(obrazek.toImage().copy(0, 0, std::min(obrazek.width(), sirka), std::min(obrazek.height(), vyska)),
                   0, 0);
    // The document is closed before it goes to the printer.
    strana.endDoc();
    const pg::PrintOutcome tisk = pg::printOnDefaultPrinter(strana);
    // Only Failed is reported; any other result passes silently.
    if (tisk.result == pg::PrintResult::Failed)
        printsys::reportFailure(QStringLiteral("Obrázek se nepodařilo vytisknout."), tisk.answer, tisk.job);
}

void doSchranky(const QPixmap &obrazek) {
    QClipboard *c = QGuiApplication::clipboard();
    c->clear();
    c->setPixmap(obrazek);
}

}  // namespace tiskobrazku
