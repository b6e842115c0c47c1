/*
 * Checks pictures::decode and its sizing helpers against encoded pictures built with testsupport.
 * Each decode call returns a Decoded that holds a status, the size the picture declares and the
 * decoded image. The tests cover size limits and unreadable input first. They then cover
 * orientation tags being undone, including on reduced output, and bounds that shrink a picture
 * without ever enlarging it. The last test covers a palette picture whose partial alpha must
 * survive three reduction paths: decode with a bound, image with Fit::EachSide, and reduced
 * applied to an already decoded image.
 */
#include "platform/picture_decoder.h"
#include "support/fotky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pictures::Status;
using testsupport::fotkaZTelefonu;
using testsupport::ctvrtiny;
using testsupport::ctvrtinyJinak;
using testsupport::jpegSHlavickou;

TEST(PictureDecoder, PhonePhotosAreDecodedAndLargerPicturesAreToldFromNonPictures) {
    struct Case {
        const char *name;
        QByteArray bytes;
        Status status;
        QSize size;
    };
    // Limit arithmetic: 8192 × 8192 is 67,108,864 pixels, so 8192 × 8193 is exactly one row over;
    // size still reports the header's dimensions although no image is produced.
    const Case cases[] = {
        {"48 MP JPEG", fotkaZTelefonu("JPG"), Status::Loaded, {8000, 6000}},
        {"48 MP PNG", fotkaZTelefonu("PNG"), Status::Loaded, {8000, 6000}},
        // 64 MP is the limit: one row more is refused on its header alone.
        {"just beyond the limit", jpegSHlavickou(8192, 8193), Status::TooLarge, {8192, 8193}},
        {"a header claiming 3.6 gigapixels", jpegSHlavickou(60000, 60000), Status::TooLarge, {60000, 60000}},
        {"no picture", QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0", 8), Status::NotAPicture, {}},
        {"empty", QByteArray(), Status::NotAPicture, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const pictures::Decoded d = pictures::decode(c.bytes);
        EXPECT_EQ(d.status, c.status);
        // The image is null exactly when the status is not Loaded, so refused and unreadable
        // inputs in these cases yield no pixels.
        EXPECT_EQ(d.image.isNull(), c.status != Status::Loaded);
        EXPECT_EQ(d.size, c.size);
        if (c.status == Status::Loaded) {
            EXPECT_EQ(d.image.size(), c.size);
        }
    }
}

TEST(PictureDecoder, EveryOrientationTagTurnsThePhotoUprightAlsoWhenItIsReduced) {
    const QImage upright = ctvrtiny();
    const struct {
        int tag;
        const char *name;
    } cases[] = {
        {1, "as stored"},       {2, "mirrored"},  {3, "turned 180"},           {4, "mirrored upside down"},
        {5, "mirrored across"}, {6, "turned 90"}, {7, "mirrored across back"}, {8, "turned 270"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes carry orientation tag c.tag; for each of the eight values, the comparison
        // through ctvrtinyJinak against upright must give an empty QString for both the whole and
        // the reduced result.
        const QByteArray bytes = testsupport::sOrientaci(testsupport::jpeg(testsupport::ulozenePodleOrientace(upright, c.tag)), c.tag);
        const pictures::Decoded whole = pictures::decode(bytes);
        ASSERT_EQ(whole.status, Status::Loaded);
        EXPECT_EQ(whole.size, QSize(48, 32));
        EXPECT_EQ(whole.image.size(), QSize(48, 32));
        EXPECT_EQ(ctvrtinyJinak(whole.image), QString());
        // Reduced while decoding: the bound is met upright.
        const pictures::Decoded small = pictures::decode(bytes, QSize(24, 24));
        EXPECT_EQ(small.size, QSize(48, 32));
        EXPECT_EQ(small.image.size(), QSize(24, 16));
        EXPECT_EQ(ctvrtinyJinak(small.image), QString());
        // Fit::EachSide fills the 20 × 20 bound on both sides regardless of the 3:2 aspect.
        EXPECT_EQ(pictures::image(bytes, QSize(20, 20), pictures::Fit::EachSide).size(), QSize(20, 20));
    }
}

TEST(PictureDecoder, APhotoIsDecodedNoLargerThanItsBoundAndASmallPictureIsNeverEnlarged) {
    const struct {
        const char *name;
        QByteArray bytes;
        QSize bound;
        pictures::Fit fit;
        QSize image;
    } cases[] = {
        {"48 MP JPEG in a window", fotkaZTelefonu("JPG"), {262, 262}, pictures::Fit::KeepAspect, {262, 197}},
        {"48 MP PNG in a window", fotkaZTelefonu("PNG"), {262, 262}, pictures::Fit::KeepAspect, {262, 197}},
        {"48 MP JPEG stretched into a box", fotkaZTelefonu("JPG"), {343, 201}, pictures::Fit::EachSide, {343, 201}},
        {"small picture, large bound", testsupport::jpeg(ctvrtiny()), {400, 400}, pictures::Fit::KeepAspect, {48, 32}},
        {"small picture, stretched", testsupport::jpeg(ctvrtiny()), {400, 20}, pictures::Fit::EachSide, {48, 20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // KeepAspect example: 8000 × 6000 into 262 × 262 scales by 262/8000 to 262 × 196.5,
        // expected as 262 × 197. With EachSide each side is capped on its own, so 48 × 32 in 400 ×
        // 20 gives 48 × 20: the height shrinks and the width is not enlarged.
        const pictures::Decoded d = pictures::decode(c.bytes, c.bound, c.fit);
        EXPECT_EQ(d.status, Status::Loaded);
        EXPECT_EQ(d.image.size(), c.image);
    }
    // 40 x 30 mm at 300 pixels an inch.
    EXPECT_EQ(pictures::printPixels(QSizeF(40 * 1440 / 25.4, 30 * 1440 / 25.4)), QSize(473, 355));
}

// A palette PNG: the left half half-transparent blue (alpha 128 in the palette), the right
// half opaque red.
QByteArray paletovePng(int w, int h) {
    QImage img(w, h, QImage::Format_Indexed8);
    img.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 128)});
    // fill(0) first paints every pixel with table entry 0, then the loop sets entry 1 on columns
    // below w / 2; for w = 200 that is columns 0 to 99.
    img.fill(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) img.setPixel(x, y, 1);
    return testsupport::soubor(img, "PNG");
}

// Every size a window or a page shows the picture at keeps its transparency: shrunk below
// half it came out solid, and the decoder's own scaling is not the only way in (a page
// keeps a reduced copy of a decoded picture).
TEST(PictureDecoder, APalettePictureKeepsItsHalfTransparentAreaAtEverySize) {
    const QByteArray png = paletovePng(200, 100);
    const QImage cely = pictures::decode(png).image;
    ASSERT_FALSE(cely.isNull());
    // The factors lie above, at and below one half; at 0.45 the bound is 90 × 45, with lround
    // giving whole sides.
    for (double k : {1.0, 0.8, 0.6, 0.5, 0.45, 0.3, 0.1}) {
        const QSize bound(int(std::lround(200 * k)), int(std::lround(100 * k)));
        const struct {
            const char *cesta;
            QImage image;
        } cesty[] = {
            {"decoded to the bound", pictures::decode(png, bound).image},
            {"stretched into a box", pictures::image(png, bound, pictures::Fit::EachSide)},
            {"a decoded picture reduced", pictures::reduced(cely, bound, pictures::Fit::KeepAspect)},
        };
        for (const auto &c : cesty) {
            SCOPED_TRACE(testing::Message() << c.cesta << " at " << k);
            // The 2:1 bound matches the 200 × 100 picture, so every path must hit it exactly even
            // under KeepAspect.
            ASSERT_EQ(c.image.size(), bound);
            // Samples the middle of the left half (x = width / 4) for the half-transparent blue
            // and the right half (x = 3/4 of the width) for opaque red; the tolerances of 3 and 5
            // leave room for rounding in scaling.
            const QColor pruhledna = c.image.pixelColor(bound.width() / 4, bound.height() / 2);
            EXPECT_NEAR(pruhledna.alpha(), 128, 3);
            EXPECT_GE(pruhledna.blue(), 250);
            EXPECT_LE(pruhledna.red(), 5);
            const QColor plna = c.image.pixelColor(bound.width() * 3 / 4, bound.height() / 2);
            EXPECT_EQ(plna.alpha(), 255);
            EXPECT_GE(plna.red(), 250);
        }
    }
}

}  // namespace
