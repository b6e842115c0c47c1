#include "platform/picture_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

bool tooLarge(QSize s) {
    return s.isValid() && qint64(s.width()) * s.height() * 4 > qint64(kLimitMegabytes) * 1024 * 1024;
}

// Qt scales a palette picture below half its size without the alpha of its palette: such
// a picture is scaled in 32-bit pixels, and its reader (which decodes it whole all the same)
// is not asked to scale it.
bool palette(QImage::Format f) {
    return f == QImage::Format_Indexed8 || f == QImage::Format_Mono || f == QImage::Format_MonoLSB;
}

}  // namespace

QSize fitted(QSize size, QSize bound, Fit fit) {
    if (!bound.isValid() || bound.isEmpty() || size.isEmpty()) return size;
    if (size.width() <= bound.width() && size.height() <= bound.height()) return size;
    if (fit == Fit::EachSide) return size.boundedTo(bound);
    const double k = std::min(double(bound.width()) / size.width(), double(bound.height()) / size.height());
    return QSize(std::clamp(int(std::lround(size.width() * k)), 1, bound.width()),
                 std::clamp(int(std::lround(size.height() * k)), 1, bound.height()));
}

QImage reduced(const QImage &image, QSize bound, Fit fit) {
    const QSize s = fitted(image.size(), bound, fit);
    if (image.isNull() || s == image.size()) return image;
    const QImage source =
        palette(image.format())
            ? image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
            : image;
    return source.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize printPixels(QSizeF twips) {
    const auto px = [](double tw) { return std::max(1, int(std::ceil(tw / 1440.0 * kPrintPixelsPerInch - 1e-9))); };
    return QSize(px(twips.width()), px(twips.height()));
}

Decoded decode(const QByteArray &bytes, const std::function<QSize(QSize size)> &boundFor, Fit fit) {
    // The limit is Qt's, for the whole program; raised here so that no decode goes without it.
    QImageReader::setAllocationLimit(kLimitMegabytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    Decoded d;
    const QSize stored = reader.size();
    // Told by the header, before any memory is taken for the pixels.
    if (tooLarge(stored)) {
        d.status = Status::TooLarge;
        d.size = stored;
        return d;
    }
    // The reader reduces before it turns: the size asked of it is the stored one.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    d.size = turned ? stored.transposed() : stored;
    QSize bound;
    if (d.size.isValid()) {
        bound = boundFor(d.size);
        const QSize want = fitted(d.size, bound, fit);
        if (want != d.size && !palette(reader.imageFormat())) reader.setScaledSize(turned ? want.transposed() : want);
    }
    if (!reader.read(&d.image)) {
        d.image = QImage();
        return d;
    }
    d.status = Status::Loaded;
    // A reader that could not tell the size first decodes the whole picture.
    if (!d.size.isValid()) {
        d.size = d.image.size();
        bound = boundFor(d.size);
    }
    d.image = reduced(d.image, bound, fit);
    return d;
}

Decoded decode(const QByteArray &bytes, QSize bound, Fit fit) {
    return decode(bytes, [bound](QSize) { return bound; }, fit);
}

QImage image(const QByteArray &bytes, QSize bound, Fit fit) { return decode(bytes, bound, fit).image; }

}  // namespace pictures
