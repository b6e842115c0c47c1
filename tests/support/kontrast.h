// How much a toolbar picture stands out from the toolbar behind it: the mean difference in
// grey of its painted points against the background. A disabled key is plainly faint when
// its picture stands out at most half as much as the enabled one.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>

namespace testsupport {

// How much an enabled key's picture stands out at least, so that it reads as enabled: the
// style's pictures stand out by 50 or more, a blank sheet by about 23, as faint as the
// pictures of disabled keys.
inline constexpr double kZretelnaIkona = 40;

inline double kontrastIkony(const QPixmap &pm, const QColor &pozadi) {
    QImage slozeny(pm.size(), QImage::Format_RGB32);
    slozeny.fill(pozadi);
    QPainter(&slozeny).drawPixmap(0, 0, pm);
    const QImage obraz = pm.toImage();
    double soucet = 0;
    int bodu = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (obraz.pixelColor(x, y).alpha() > 0) {
                soucet += std::abs(qGray(slozeny.pixel(x, y)) - qGray(pozadi.rgb()));
                ++bodu;
            }
    return bodu ? soucet / bodu : 0.0;
}

}  // namespace testsupport
