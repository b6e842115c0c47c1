// Decoding the picture files users store, photos of today's phones included. Every stored
// picture the program shows or prints is decoded here, under one size limit.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace pictures {

// The largest picture decoded, at 4 bytes a pixel as the screen holds it: 64 megapixels,
// above the 48 and 50 megapixel photos of phones. Qt's own limit (128 MB) stops at 32.
constexpr int kLimitMegabytes = 256;
constexpr int kLimitMegapixels = kLimitMegabytes / 4;

enum class Status { Loaded, NotAPicture, TooLarge };

struct Decoded {
    Status status = Status::NotAPicture;
    QImage image;  // null unless loaded
    QSize size;    // the size the file gives, when it gives one (also of a picture too large)
};

Decoded decode(const QByteArray &bytes);
// The picture alone: a null image when it cannot be shown.
QImage image(const QByteArray &bytes);

}  // namespace pictures
