#include "platform/faded_icon.h"

#include <QImage>
#include <QPixmap>

namespace platform {

namespace {

QPixmap faded(const QPixmap &pm) {
    QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 35 / 100);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(pm.devicePixelRatio());
    return out;
}

}  // namespace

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
