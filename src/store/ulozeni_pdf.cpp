/*
 * Saves a composed document as a PDF through the save dialog. UlozDokumentDoPdf checks that the
 * document has pages, makes sure the folder exists, asks for a path, refuses the program's own
 * files, confirms any overwrite, then runs the converter under an hourglass. Each failure after
 * the page check ends in chybaZapisu, which turns the converter's error kind into a message.
 */
#include "store/ulozeni_pdf.h"

#include "store/nahled_ovladani.h"

#include "platform/filedialog.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "platform/page_render.h"
#include "store/chyby_databaze.h"
#include "store/paths.h"
#include "store/soubory_programu.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// Disk full and write protection reuse the database error texts, looked up by their numbers. Any
// other kind, including the folder failure below, gets the generic message.
void chybaZapisu(pg::SaveError chyba) {
    switch (chyba) {
    case pg::SaveError::DiskFull:
        msgbox::show(store::textChybyPodleCisla(db::ErrDiskFull), msgbox::Icon::Critical, msgbox::Buttons::Ok,
                     QStringLiteral("Chyba zápisu"));
        break;
    case pg::SaveError::WriteProtected:
        msgbox::show(store::textChybyPodleCisla(db::ErrWriteProtected), msgbox::Icon::Critical, msgbox::Buttons::Ok,
                     QStringLiteral("Chyba zápisu"));
        break;
    default:
        msgbox::show(QStringLiteral("Nebylo možné soubor uložit..."), msgbox::Icon::Critical, msgbox::Buttons::Ok,
                     QStringLiteral("Chyba při zápisu"));
        break;
    }
}
}  // namespace

bool UlozDokumentDoPdf(const pg::Document &doc, const pg::PdfConverter &pdf, const UlozeniPdf &u, QWidget *parent) {
    if (nemaStrany(doc, u.prazdny)) return false;
    const QString slozka = cesty::zajistiSlozku(u.slozka);
    // The folder may still be missing if it could not be made. That case is reported as a generic
    // write error before any dialog is shown.
    if (!QFileInfo(slozka).isDir()) {
        chybaZapisu(pg::SaveError::Other);
        return false;
    }

    filedialog::Request r;
    r.kind = filedialog::Kind::Save;
    r.title = u.titulek;
    r.fileName = u.navrzenyNazev;
    r.initialFolder = slozka;
    r.filter = QStringLiteral("Adobe PDF files (*.pdf)|*.pdf");
    r.hostTwips = QPoint(1700, 1100);
    const QString cesta = filedialog::show(r, parent);
    if (cesta.isEmpty()) return false;
    // The refusal comes before the overwrite question, so the program's own files are never
    // offered for replacing.
    if (store::odmitnutyCilUlozeni(cesta, QStringLiteral("PDF uložit"))) return false;

    Hourglass hodiny;  // from the dialog's answer until the outcome is known
    if (QFileInfo::exists(cesta)) {
        const auto odpoved = msgbox::show(QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
                                          msgbox::Icon::Warning, msgbox::Buttons::YesNo,
                                          QStringLiteral("Upozornění !!!"));
        if (odpoved != msgbox::Answer::Yes) return false;
        // The old file is replaced only once the new one is complete (never deleted first).
    }
    const pg::SaveError chyba = pdf.convert(doc, cesta);
    // The hourglass is released before any message box, so neither the error nor the success
    // message appears under the busy cursor.
    hodiny.release();
    if (chyba != pg::SaveError::None) {
        chybaZapisu(chyba);
        return false;
    }
    msgbox::show(u.hlaseni + QDir::toNativeSeparators(cesta), msgbox::Icon::Information, msgbox::Buttons::Ok,
                 QStringLiteral("Uloženo.."));
    return true;
}

}  // namespace app
