#include "platform/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>

namespace pictures {

namespace {

bool tooLarge(QSize s) {
    return s.isValid() && qint64(s.width()) * s.height() * 4 > qint64(kLimitMegabytes) * 1024 * 1024;
}

}  // namespace

Decoded decode(const QByteArray &bytes) {
    // The limit is Qt's, for the whole program; raised here so that no decode goes without it.
    QImageReader::setAllocationLimit(kLimitMegabytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Decoded d;
    d.size = reader.size();
    // Told by the header, before any memory is taken for the pixels.
    if (tooLarge(d.size)) {
        d.status = Status::TooLarge;
        return d;
    }
    if (reader.read(&d.image)) {
        d.status = Status::Loaded;
        d.size = d.image.size();
    } else {
        d.image = QImage();
    }
    return d;
}

QImage image(const QByteArray &bytes) { return decode(bytes).image; }

}  // namespace pictures
