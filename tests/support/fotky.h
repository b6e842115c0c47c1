// Photo files as a phone takes them: 48 megapixels (8000 x 6000). One grey tone, so the file
// is small and cheap to make; the reader counts every picture at 4 bytes a pixel whatever
// its colours, so grey meets the same size limit as colour.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace testsupport {

// The file of a picture of w x h points in one colour, in that format ("JPG", "PNG").
inline QByteArray jednobarevny(int w, int h, QImage::Format f, const QColor &barva, const char *format) {
    QImage img(w, h, f);
    img.fill(barva);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return b;
}

// The bytes of the photo in that format ("JPG", "PNG"), made once for the test program.
inline const QByteArray &fotkaZTelefonu(const char *format = "JPG") {
    const auto udelej = [](const char *f) {
        return jednobarevny(8000, 6000, QImage::Format_Grayscale8, QColor(150, 150, 150), f);
    };
    if (qstrcmp(format, "PNG") == 0) {
        static const QByteArray png = udelej("PNG");
        return png;
    }
    static const QByteArray jpg = udelej("JPG");
    return jpg;
}

// A small JPEG whose header claims w x h pixels (at most 65500 each): what a reader learns
// of a picture's size before it decodes a point.
inline QByteArray jpegSHlavickou(int w, int h) {
    QByteArray b = jednobarevny(16, 16, QImage::Format_RGB32, Qt::gray, "JPG");
    // The baseline frame header: FF C0, length (2), precision (1), height (2), width (2).
    const qsizetype sof = b.indexOf(QByteArray("\xff\xc0", 2));
    if (sof < 0) return {};
    b[sof + 5] = char(h >> 8);
    b[sof + 6] = char(h & 0xff);
    b[sof + 7] = char(w >> 8);
    b[sof + 8] = char(w & 0xff);
    return b;
}

}  // namespace testsupport
