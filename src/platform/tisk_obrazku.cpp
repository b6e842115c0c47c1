#include "platform/tisk_obrazku.h"

#include "platform/twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

namespace tiskobrazku {

namespace {

Tiskarna &tiskarna() {
    static Tiskarna t;
    return t;
}

std::unique_ptr<QPrinter> vychoziTiskarna() {
    if (QPrinterInfo::defaultPrinter().isNull()) return nullptr;
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

}  // namespace

void setTiskarna(Tiskarna t) { tiskarna() = std::move(t); }

void tiskni(const QPixmap &obrazek) {
    std::unique_ptr<QPrinter> printer = tiskarna() ? tiskarna()() : vychoziTiskarna();
    if (!printer || !printer->isValid() || obrazek.isNull()) return;
    printer->setFullPage(true);
    QPainter p;
    if (!p.begin(printer.get())) return;
    const double k = printer->resolution() / twips::kPixelsPerInch;
    p.drawPixmap(QRectF(0, 0, obrazek.width() * k, obrazek.height() * k), obrazek, QRectF(obrazek.rect()));
    p.end();
}

void doSchranky(const QPixmap &obrazek) {
    QClipboard *c = QGuiApplication::clipboard();
    c->clear();
    c->setPixmap(obrazek);
}

}  // namespace tiskobrazku
