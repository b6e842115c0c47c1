// Lengths of the window layout are kept in twips (1440 to the inch) as the layout
// rules state them; the screen works in pixels at 96 to the inch.
#pragma once

#include <QRect>
#include <algorithm>
#include <cmath>

namespace twips {

constexpr double kPerInch = 1440.0;
constexpr double kPixelsPerInch = 96.0;
constexpr double kPerPixel = kPerInch / kPixelsPerInch;  // 15
constexpr double kPerMm = kPerInch / 25.4;

inline int toPixels(double tw) { return int(std::lround(tw / kPerPixel)); }
// A rectangle in twips on the screen, at least one pixel wide and high.
inline QRect toPixels(const QRectF &tw) {
    return QRect(toPixels(tw.left()), toPixels(tw.top()), std::max(1, toPixels(tw.width())),
                 std::max(1, toPixels(tw.height())));
}
inline double fromPixels(int px) { return px * kPerPixel; }
inline double fromMm(double mm) { return mm * kPerMm; }
inline double toMm(double tw) { return tw / kPerMm; }

}  // namespace twips
