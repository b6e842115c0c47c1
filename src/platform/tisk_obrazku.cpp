#include "platform/tisk_obrazku.h"

#include "platform/twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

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
    // Only the part that lands on the page goes to the printer, not a whole large photo.
    const QRectF strana = printer->paperRect(QPrinter::DevicePixel);
    const QRect cast(0, 0, std::min(obrazek.width(), int(std::ceil(strana.width() / k))),
                     std::min(obrazek.height(), int(std::ceil(strana.height() / k))));
    p.drawPixmap(QRectF(0, 0, cast.width() * k, cast.height() * k), obrazek, QRectF(cast));
    p.end();
}

void doSchranky(const QPixmap &obrazek) {
    QClipboard *c = QGuiApplication::clipboard();
    c->clear();
    c->setPixmap(obrazek);
}

}  // namespace tiskobrazku
