// Decoding the picture files users store, photos of today's phones included. Every stored
// picture the program shows or prints is decoded here, under one size limit, turned upright
// as the camera's orientation tag says, and no larger than it is shown or printed.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <functional>

namespace pictures {

// The largest picture decoded, at 4 bytes a pixel as the screen holds it: 64 megapixels,
// above the 48 and 50 megapixel photos of phones. Qt's own limit (128 MB) stops at 32.
constexpr int kLimitMegabytes = 256;
constexpr int kLimitMegapixels = kLimitMegabytes / 4;

// Pictures go to paper at no more pixels than this per inch of their printed size.
constexpr double kPrintPixelsPerInch = 300;

enum class Status { Loaded, NotAPicture, TooLarge };

struct Decoded {
    Status status = Status::NotAPicture;
    QImage image;  // null unless loaded
    QSize size;    // the picture's own size, upright, when the file gives one (also of one too large)
};

// How a picture meets a bound: whole inside it with its proportions, or each side on its
// own (for a picture stretched into a box).
enum class Fit { KeepAspect, EachSide };

// The picture upright; with a valid bound, smoothly reduced to fit it (never enlarged).
// Photos are reduced while they are decoded, so a large one never stands whole in memory.
Decoded decode(const QByteArray &bytes, QSize bound = {}, Fit fit = Fit::KeepAspect);
// The same with the bound chosen for the picture's own size (upright), as a window places it.
Decoded decode(const QByteArray &bytes, const std::function<QSize(QSize size)> &boundFor, Fit fit = Fit::KeepAspect);
// The picture alone: a null image when it cannot be shown.
QImage image(const QByteArray &bytes, QSize bound = {}, Fit fit = Fit::KeepAspect);

// The size of a picture of `size` pixels brought within the bound (unchanged when it fits).
QSize fitted(QSize size, QSize bound, Fit fit);
// The image smoothly reduced to fit the bound; the same image when it fits already.
QImage reduced(const QImage &image, QSize bound, Fit fit);
// The most pixels a picture printed at that size (twips) needs.
QSize printPixels(QSizeF twips);

}  // namespace pictures
