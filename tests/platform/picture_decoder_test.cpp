#include "platform/picture_decoder.h"
#include "support/fotky.h"

#include <gtest/gtest.h>

namespace {

using pictures::Status;
using testsupport::fotkaZTelefonu;
using testsupport::jpegSHlavickou;

TEST(PictureDecoder, PhonePhotosAreDecodedAndLargerPicturesAreToldFromNonPictures) {
    struct Case {
        const char *name;
        QByteArray bytes;
        Status status;
        QSize size;
    };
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
        EXPECT_EQ(d.image.isNull(), c.status != Status::Loaded);
        EXPECT_EQ(d.size, c.size);
        if (c.status == Status::Loaded) {
            EXPECT_EQ(d.image.size(), c.size);
        }
    }
}

}  // namespace
