/*
 * Paints the product's pictures with QPainter into new pixmaps of the requested size, so no image
 * file is read. The splash face and the mark share one helper that draws a grey sheet with wooden
 * pieces placed by fractions of its rectangle, so the sketch scales with any size. The splash face
 * and the lettering take the product name from verze::ProductName each time they paint.
 */
#include "app/obrazky_produktu.h"

#include "store/verze.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace app {

namespace {

const QColor kDrevo(222, 184, 135);
const QColor kDrevoTmave(160, 110, 60);
const QColor kModra(0, 0, 128);

// A sheet with a few pieces placed on it, drawn into the rectangle.
void kresliTabuli(QPainter &p, const QRectF &r) {
    p.save();
    p.setPen(QPen(kDrevoTmave, 1.5));
    p.setBrush(QColor(224, 224, 224));
    p.drawRect(r);
    p.setBrush(kDrevo);
    const double w = r.width(), h = r.height();
    // Each piece is left, top, width and height as fractions of the sheet, scaled in the loop
    // below; on a 200 by 100 sheet the first piece is 90 by 55 at the sheet's top-left corner.
    const QRectF kusy[] = {
        {0.00, 0.00, 0.45, 0.55}, {0.45, 0.00, 0.30, 0.55}, {0.75, 0.00, 0.25, 0.35},
        {0.00, 0.55, 0.30, 0.45}, {0.30, 0.55, 0.30, 0.30},
    };
    for (const QRectF &k : kusy)
        p.drawRect(QRectF(r.left() + k.left() * w, r.top() + k.top() * h, k.width() * w, k.height() * h));
    p.setBrush(QColor(192, 192, 192));
    // A grey piece fills the gap below the third piece, from 0.35 to 0.55 of the height.
    p.drawRect(QRectF(r.left() + 0.75 * w, r.top() + 0.35 * h, 0.25 * w, 0.2 * h));
    p.restore();
}

QPixmap prazdny(QSize s, const QColor &pozadi) {
    QPixmap pm(s);
    pm.fill(pozadi);
    return pm;
}

}  // namespace

QPixmap obrazekUvodnihoOkna(QSize s) {
    QPixmap pm(s);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, QColor(250, 240, 225));
    g.setColorAt(1, kDrevo);
    // The gradient covers the whole pixmap, whose first content QPixmap leaves undefined, so none
    // of it shows.
    p.fillRect(pm.rect(), g);
    kresliTabuli(p, QRectF(s.width() * 0.55, s.height() * 0.18, s.width() * 0.38, s.height() * 0.5));
    QFont f(QStringLiteral("Arial"));
    // A fifth of the height, never under 12 pixels: 300 gives 60, and 40 gives 12 rather than 8.
    f.setPixelSize(qMax(12, s.height() / 5));
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(kModra);
    p.drawText(QRectF(s.width() * 0.06, s.height() * 0.15, s.width() * 0.5, s.height() * 0.4),
               Qt::AlignLeft | Qt::AlignVCenter, verze::ProductName());
    p.setPen(QPen(kDrevoTmave, 3));
    p.drawLine(QPointF(s.width() * 0.06, s.height() * 0.58), QPointF(s.width() * 0.5, s.height() * 0.58));
    p.setPen(QPen(kDrevoTmave, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, s.width() - 2, s.height() - 2));
    return pm;
}

QPixmap znakProduktu(QSize s) {
    QPixmap pm = prazdny(s, Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    kresliTabuli(p, QRectF(2, 2, s.width() - 4, s.height() - 4));
    return pm;
}

QPixmap napisProduktu(QSize s) {
    QPixmap pm = prazdny(s, Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    // Three quarters of the height, never under 10 pixels: 20 gives 15, and 12 gives 10 rather
    // than 9.
    f.setPixelSize(qMax(10, s.height() * 3 / 4));
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(kModra);
    p.drawText(pm.rect(), Qt::AlignLeft | Qt::AlignVCenter, verze::ProductName());
    return pm;
}

QPixmap nacrtNarezu(QSize s) {
    QPixmap pm = prazdny(s, Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDrevoTmave, 1, Qt::DashLine));
    for (int i = 1; i < 4; ++i) {
        // Three dashed lines at the quarters; a width of 200 puts them at 50, 100 and 150.
        const double x = s.width() * i / 4.0;
        p.drawLine(QPointF(x, 2), QPointF(x, s.height() - 2));
    }
    p.setPen(QPen(kDrevoTmave, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, s.width() - 4, s.height() - 4));
    return pm;
}

}  // namespace app
