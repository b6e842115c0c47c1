// Photo files as a phone takes them: 48 megapixels (8000 x 6000). One grey tone, so the file
// is small and cheap to make; the reader counts every picture at 4 bytes a pixel whatever
// its colours, so grey meets the same size limit as colour.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QString>
#include <cstdlib>

namespace testsupport {

// The file of the picture in that format ("JPG", "PNG"); the writer's quality by default.
inline QByteArray soubor(const QImage &img, const char *format, int kvalita = -1) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format, kvalita);
    return b;
}

// The file of a picture of w x h points in one colour, in that format ("JPG", "PNG").
inline QByteArray jednobarevny(int w, int h, QImage::Format f, const QColor &barva, const char *format) {
    QImage img(w, h, f);
    img.fill(barva);
    return soubor(img, format);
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

// The pixels a camera stores for a picture that stands as `upright`, with the EXIF
// orientation tag 1..8 telling how to turn them back: a mirrored or turned copy.
inline QImage ulozenePodleOrientace(const QImage &upright, int orientace) {
    const int W = upright.width(), H = upright.height();
    const bool otocena = orientace >= 5;
    QImage s(otocena ? H : W, otocena ? W : H, QImage::Format_RGB32);
    const int Ws = s.width(), Hs = s.height();
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            // Where the stored pixel of upright point (X, Y) lies, as the tag defines it.
            QPoint p;
            switch (orientace) {
            case 2: p = {W - 1 - X, Y}; break;
            case 3: p = {W - 1 - X, H - 1 - Y}; break;
            case 4: p = {X, H - 1 - Y}; break;
            case 5: p = {Y, X}; break;
            case 6: p = {Y, Hs - 1 - X}; break;
            case 7: p = {Ws - 1 - Y, Hs - 1 - X}; break;
            case 8: p = {Ws - 1 - Y, X}; break;
            default: p = {X, Y}; break;
            }
            s.setPixel(p, upright.pixel(X, Y));
        }
    return s;
}

// A JPEG file with an EXIF segment holding only the orientation tag, as a phone writes it
// (big-endian TIFF, the tag in the first directory), right after the file's start.
inline QByteArray sOrientaci(const QByteArray &jpeg, int orientace) {
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);        // header, first directory at 8
    tiff += QByteArray("\0\x01", 2);                    // one entry:
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, count 1,
    tiff += QByteArray(1, 0) + char(orientace) + QByteArray(2, 0);  // its value
    tiff += QByteArray(4, 0);                           // no next directory
    const QByteArray obsah = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1 += char((obsah.size() + 2) >> 8);
    app1 += char((obsah.size() + 2) & 0xff);
    app1 += obsah;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

inline QByteArray jpeg(const QImage &img, int kvalita = 95) { return soubor(img, "JPG", kvalita); }

// A picture that shows which way it stands: four coloured quarters, red and green above,
// blue and yellow below.
inline QImage ctvrtiny(int w = 48, int h = 32) {
    QImage img(w, h, QImage::Format_RGB32);
    const QRgb barvy[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)}, {qRgb(0, 0, 255), qRgb(255, 255, 0)}};
    for (int y = 0; y < h; ++y) {
        auto *radek = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) radek[x] = barvy[y * 2 / h][x * 2 / w];
    }
    return img;
}

// What is wrong with the way a picture of quarters stands: "" when it stands upright.
inline QString ctvrtinyJinak(const QImage &img) {
    if (img.isNull()) return QStringLiteral("no picture");
    const QColor barvy[2][2] = {{Qt::red, Qt::green}, {Qt::blue, Qt::yellow}};
    QString chyby;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const QColor v = img.pixelColor(img.width() * (2 * c + 1) / 4, img.height() * (2 * r + 1) / 4);
            const QColor e = barvy[r][c];
            if (std::abs(v.red() - e.red()) > 60 || std::abs(v.green() - e.green()) > 60 ||
                std::abs(v.blue() - e.blue()) > 60)
                chyby += QStringLiteral("quarter %1,%2 is %3 instead of %4; ").arg(r).arg(c).arg(v.name(), e.name());
        }
    return chyby;
}

// The picture of quarters as a phone stores it on its side: turned, with the tag 6.
inline QByteArray ctvrtinyNaBoku(int w, int h) { return sOrientaci(jpeg(ulozenePodleOrientace(ctvrtiny(w, h), 6)), 6); }

// What is wrong with a window's picture of quarters: "" when its label shows it upright and
// keeps it at the size it shows it, not larger.
inline QString stitekJinak(const QLabel *stitek) {
    if (stitek->isHidden()) return QStringLiteral("hidden");
    const QPixmap p = stitek->pixmap();
    QString chyby = ctvrtinyJinak(p.toImage());
    if (std::abs(p.width() - stitek->width()) > 1 || std::abs(p.height() - stitek->height()) > 1)
        chyby += QStringLiteral("kept at %1 x %2 to show %3 x %4; ")
                     .arg(p.width())
                     .arg(p.height())
                     .arg(stitek->width())
                     .arg(stitek->height());
    return chyby;
}

// A photo of w x h points of fine detail everywhere (noise compresses worst of all), stored
// turned as the orientation tag says: the largest file a photo of that size makes.
inline QByteArray fotkaPlnaDetailu(int w, int h, int orientace) {
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator g(31);
    for (int y = 0; y < h; ++y) {
        auto *radek = reinterpret_cast<quint32 *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) radek[x] = 0xff000000u | (g.generate() & 0xffffffu);
    }
    return sOrientaci(jpeg(img, 92), orientace);
}

}  // namespace testsupport
