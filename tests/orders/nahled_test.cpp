/*
 * Checks the layout functions behind the previews against hand-worked numbers. geometrieFormatu
 * and geometrieDesky fit a sheet or board of the given size into a fixed box and place its two
 * size labels. pruhyHran cuts the four edge strips from the drawn rectangle. umisteniSchematu and
 * umisteniSchematuSestavy fit schema pictures into their boxes. Only the ratio of the sizes
 * matters, so 2800 by 2070 and 280 by 207 give the same drawing.
 */
#include "orders/fraTyp.h"
#include "orders/nahled.h"
#include "orders/sestavy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One shape of x by y and the rectangle expected for it, given as width, height, left and top.
struct Pripad {
    double x, y;
    double sirka, vyska, left, top;
};

// Checks all four values within 0.06, which covers expected values rounded to one decimal, and
// tags each failure with the shape.
void porovnej(const QRectF &r, const Pripad &c) {
    EXPECT_NEAR(r.width(), c.sirka, 0.06) << c.x << " x " << c.y;
    EXPECT_NEAR(r.height(), c.vyska, 0.06) << c.x << " x " << c.y;
    EXPECT_NEAR(r.left(), c.left, 0.06) << c.x << " x " << c.y;
    EXPECT_NEAR(r.top(), c.top, 0.06) << c.x << " x " << c.y;
}

TEST(NahledTest, FormatPreviewScalesTheSheetIntoItsBox) {
    // The format box is 5415 by 2895, and the drawing is at most 4215 wide and 2395 high, centred
    // and then moved 10 up and left. For 2800 by 2070 the height binds: width 2395 × 2800 / 2070 ≈
    // 3239.6, left (5415 − 3239.6) / 2 − 10 = 1077.7, top (2895 − 2395) / 2 − 10 = 240.
    const Pripad pripady[] = {
        {2800, 2070, 3239.6, 2395, 1077.7, 240},
        {4100, 600, 4215, 616.8, 590, 1129.1},
        {500, 500, 2395, 2395, 1500, 240},
        // The same shape in centimetres.
        {207, 280, 2395 / (280.0 / 207.0), 2395, (5415 - 2395 / (280.0 / 207.0)) / 2 - 10, 240},
        {280, 207, 3239.6, 2395, 1077.7, 240},
    };
    for (const auto &c : pripady) porovnej(nahled::geometrieFormatu(5415, 2895, c.x, c.y, {}, {}).obdelnik, c);
}

TEST(NahledTest, BoardPreviewScalesTheBoardAndPlacesLabelsAndStrips) {
    // The board box is 4470 by 3990, and the drawing is at most 3070 by 3290. For 300 by 2000 the
    // height binds: width 3290 × 0.15 = 493.5, left (4470 − 493.5) / 2 − 10 = 1978.25, top (3990 −
    // 3290) / 2 − 10 = 340.
    const Pripad pripady[] = {
        {600, 300, 3070, 1535, 690, 1217.5},
        {300, 2000, 493.5, 3290, 1978.25, 340},
        {500, 500, 3070, 3070, 690, 450},
    };
    for (const auto &c : pripady) porovnej(nahled::geometrieDesky(4470, 3990, c.x, c.y, {}, {}).obdelnik, c);

    // Board labels stand 100 from the rectangle. The x label sits under it, centred across: 1217.5
    // + 1535 + 100 = 2852.5. The y label sits to its left with its right edge 100 from the
    // rectangle, centred down.
    const auto g = nahled::geometrieDesky(4470, 3990, 600, 300, QSizeF(300, 200), QSizeF(400, 200));
    EXPECT_NEAR(g.popisekX.y(), 2852.5, 1e-9);
    EXPECT_NEAR(g.popisekX.x(), 690 + (3070 - 300) / 2.0, 1e-9);
    EXPECT_NEAR(g.popisekY.x(), 690 - 400 - 100, 1e-9);
    EXPECT_NEAR(g.popisekY.y(), 1217.5 + (1535 - 200) / 2.0, 1e-9);

    // Format labels keep a gap of 30 instead of 100.
    const auto f = nahled::geometrieFormatu(5415, 2895, 2800, 2070, QSizeF(600, 195), QSizeF(600, 195));
    EXPECT_NEAR(f.popisekX.y(), 240 + 2395 + 30, 1e-9);
    EXPECT_NEAR(f.popisekY.x(), f.obdelnik.left() - 600 - 30, 1e-9);

    // Strips lie inside the rectangle, 60 twips thick: bottom, top, left, right.
    const auto p = nahled::pruhyHran(g.obdelnik);
    EXPECT_EQ(p[0], QRectF(690, 1217.5 + 1535 - 60, 3070, 60));
    EXPECT_EQ(p[1], QRectF(690, 1217.5, 3070, 60));
    EXPECT_EQ(p[2], QRectF(690, 1217.5, 60, 1535));
    EXPECT_EQ(p[3], QRectF(690 + 3070 - 60, 1217.5, 60, 1535));
}

// Labels wider than the room the usual drawing area leaves beside it: the area shrinks so
// that both stand whole in the box, beside and under the piece; labels that fit change
// nothing (the worked values above).
TEST(NahledTest, TheDrawingMakesRoomForItsLabels) {
    const struct {
        const char *nazev;
        bool deska;
        double x, y;
        QSizeF lblX, lblY;
    } pripady[] = {
        {"format 2440 x 1220", false, 2440, 1220, QSizeF(750, 195), QSizeF(750, 195)},
        {"format 4100 x 600", false, 4100, 600, QSizeF(660, 195), QSizeF(660, 195)},
        {"format with tall labels", false, 1000, 1000, QSizeF(660, 600), QSizeF(660, 600)},
        {"board 2000 x 99999,9", true, 2000, 99999.9, QSizeF(600, 195), QSizeF(800, 195)},
        {"board 100000 x 1", true, 100000, 1, QSizeF(800, 195), QSizeF(300, 195)},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.nazev);
        // The same boxes as in the worked cases above.
        const double w = c.deska ? 4470 : 5415, h = c.deska ? 3990 : 2895;
        const nahled::Geometrie g = c.deska ? nahled::geometrieDesky(w, h, c.x, c.y, c.lblX, c.lblY)
                                            : nahled::geometrieFormatu(w, h, c.x, c.y, c.lblX, c.lblY);
        // Label rectangles are built from the returned top-left corners and the label sizes passed
        // in.
        const QRectF box(0, 0, w, h), lx(g.popisekX, c.lblX), ly(g.popisekY, c.lblY);
        EXPECT_TRUE(box.contains(lx)) << lx.left() << " " << lx.bottom();
        EXPECT_TRUE(box.contains(ly)) << ly.left() << " " << ly.top();
        EXPECT_FALSE(lx.intersects(g.obdelnik));
        EXPECT_FALSE(ly.intersects(g.obdelnik));
        // The tolerance scales with the ratio, which for 100000 by 1 is 100000.
        EXPECT_NEAR(g.obdelnik.width() / g.obdelnik.height(), c.x / c.y, 1e-9 * c.x / c.y) << "in proportion";
    }
}

TEST(NahledTest, SchemaPicturesFitTheirBoxes) {
    struct S {
        int w, h;
        QRectF ocekavano;
    };
    // The assembly panel's box: shrunk to 1700 twips on the longer side, never enlarged.
    const S panel[] = {
        {3400, 1700, QRectF(110, 595, 1700, 850)}, {900, 600, QRectF(510, 720, 900, 600)},
        {1700, 1700, QRectF(110, 170, 1700, 1700)}, {5000, 100, QRectF(110, 1003, 1700, 34)},
        {17, 17, QRectF(951.5, 1011.5, 17, 17)},
    };
    // Every expected rectangle is centred on 960, 1020. For example, 3400 by 1700 is halved to
    // 1700 by 850, while 900 by 600 keeps its size.
    for (const auto &c : panel) EXPECT_EQ(fraTyp::umisteniSchematu(c.w, c.h), c.ocekavano) << c.w << "x" << c.h;

    // The picture under the tree: fitted to leave 150 twips in the tighter direction, enlarged too.
    const S strom[] = {
        {1500, 1000, QRectF(150, 592.5, 2115, 1410)},
        {600, 900, QRectF(442.5, 150, 1530, 2295)},
    };
    // In a 2415 by 2595 box, 2115 by 2295 remain. 1500 by 1000 scales by min(2115/1500, 2295/1000)
    // = 1.41 to 2115 by 1410, with top (2595 − 1410) / 2 = 592.5.
    for (const auto &c : strom)
        EXPECT_EQ(sestavy::umisteniSchematuSestavy(c.w, c.h, 2415, 2595), c.ocekavano) << c.w << "x" << c.h;
    // A box only 300 wide leaves nothing after 150 on each side, so the result is empty.
    EXPECT_TRUE(sestavy::umisteniSchematuSestavy(1500, 1000, 300, 2595).isEmpty());
}

}  // namespace
