/*
 * Both functions redraw an icon at 16, 24, 32 and 48 pixels and build a new QIcon from those
 * pixmaps. A size at which the source gives a null pixmap is left out, so an empty icon yields an
 * empty one.
 */
#include "platform/faded_icon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace platform {

namespace {

QPixmap faded(const QPixmap &pm) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int grey = qGray(line[x]);
            // Each pixel keeps its grey value and 35% of its alpha in integer arithmetic: alpha
            // 255 becomes 255*35/100 = 89.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 35 / 100);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    // The faded pixmap keeps the source's device pixel ratio, so it is drawn at the same logical
    // size.
    out.setDevicePixelRatio(pm.devicePixelRatio());
    return out;
}

}  // namespace

QIcon withNewMark(const QIcon &icon) {
    QIcon out;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pm = icon.pixmap(size);
        if (pm.isNull()) continue;
        const QSizeF s = pm.deviceIndependentSize();
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Lengths come from the device-independent size: for a 16-pixel icon the plus is centred
        // at 11.52,11.52 with arms of 3.84.
        const QPointF c(s.width() * 0.72, s.height() * 0.72);
        const double arm = s.width() * 0.24;
        QPainterPath plus;
        plus.moveTo(c.x() - arm, c.y());
        plus.lineTo(c.x() + arm, c.y());
        plus.moveTo(c.x(), c.y() - arm);
        plus.lineTo(c.x(), c.y() + arm);
        // A dark rim keeps the plus apart from whatever lies under it.
        p.strokePath(plus, QPen(QColor(0, 80, 0), s.width() * 0.25, Qt::SolidLine, Qt::FlatCap));
        p.strokePath(plus, QPen(QColor(40, 170, 40), s.width() * 0.13, Qt::SolidLine, Qt::FlatCap));
        p.end();
        out.addPixmap(pm);
    }
    return out;
}

QIcon withFadedDisabled(const QIcon &icon) {
    QIcon out;
    for (int size : {16, 24, 32, 48}) {
        const QPixmap pm = icon.pixmap(size);
        if (pm.isNull()) continue;
        out.addPixmap(pm, QIcon::Normal);
        out.addPixmap(faded(pm), QIcon::Disabled);
    }
    return out;
}

}  // namespace platform
