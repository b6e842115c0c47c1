/*
 * Tests the workshop sketch of one board. VykresleniDeskyProDilnu draws the frame, grain marks,
 * edge lines and size boxes into the list document, then restores its font, pen, text angle and
 * current Y. umisteniNacrtuProDilnu places a board of given size in a row's area, returning
 * position, scale and whether a substitute square stands in.
 */
#include "cutplan_output/nacrt_desky.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plantest;

namespace {

class NacrtDilnyTest : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        doc.startDoc();
        doc.setFontSize(8);
    }
    pg::Document doc;
};

TEST_F(NacrtDilnyTest, SketchOfAGrainedBoardWithOneEdge) {
    // 600 x 400 mm at 2 twips a millimetre, in centimetres, only the Y left side edged.
    nastav("Setting", "Jednotky", QStringLiteral("1"));
    doc.setCurrentY(5000);
    const pg::Font seznam = doc.font();
    np::BarvyHranDilny barvy;
    barvy[2] = QColor(0, 255, 0);
    np::VykresleniDeskyProDilnu(doc, 600, 400, 1000, 2000, 600, 400, 2, "Bok", "S", true, barvy);

    std::vector<QLineF> znacky, hrany;
    for (const auto &c : opsOf<pg::op::Line>(doc, 1)) {
        (c.pen.width == 30 ? hrany : znacky).push_back(QLineF(c.from, c.to));
        if (c.pen.width != 30) {
            EXPECT_EQ(c.pen.color, QColor(0, 0, 0));
        }
    }
    const std::vector<QLineF> ocekavaneZnacky = {
        {1450, 2700, 1750, 2700}, {1450, 2650, 1750, 2650}, {1450, 2600, 1750, 2600}};
    EXPECT_EQ(znacky, ocekavaneZnacky);
    EXPECT_EQ(hrany, std::vector<QLineF>({{1020, 2015, 1020, 2785}}));

    const auto ramy = opsOf<pg::op::Rect>(doc, 1);
    ASSERT_EQ(ramy.size(), 1u);
    EXPECT_EQ(ramy[0].rect, QRectF(1000, 2000, 1200, 800));
    EXPECT_EQ(ramy[0].pen.color, QColor(0, 0, 0)) << "a grained board's frame is black";
    EXPECT_EQ(ramy[0].brush.style, pg::BrushStyle::Transparent);

    // The boxes are centred by the widths in the list's font and sized at 7 points.
    const auto boxy = opsOf<pg::op::TextBox>(doc, 1);
    ASSERT_EQ(boxy.size(), 2u);
    const pg::Font sedm{seznam.name, 7};
    EXPECT_EQ(boxy[0].text, QStringLiteral("60"));
    EXPECT_EQ(boxy[0].angle, 0);
    EXPECT_EQ(boxy[0].font.size, 7);
    // The box is centred by the width in the list's 8-point font but sized with 7-point text plus
    // 20 twips.
    EXPECT_EQ(boxy[0].ref, QPointF(1600 - pg::textWidth(seznam, "60") / 2, 2000));
    EXPECT_EQ(boxy[0].size, QSizeF(pg::textWidth(sedm, "60") + 20, pg::lineHeight(sedm) + 20));
    EXPECT_EQ(boxy[1].text, QStringLiteral("40"));
    EXPECT_EQ(boxy[1].angle, 900);
    EXPECT_EQ(boxy[1].ref, QPointF(1000, 2400 + pg::textWidth(seznam, "40") / 2));

    EXPECT_EQ(doc.font().size, 8);
    EXPECT_EQ(doc.currentY(), 5000) << "the list goes on where it was";
    EXPECT_EQ(doc.penWidth(), 1);
    EXPECT_EQ(doc.textAngle(), 0);
}

TEST_F(NacrtDilnyTest, PlaceInTheRowOrTheSubstituteSquare) {
    // The row's area: left 1000, top 5000, 3200 across the sketch columns, 1400 high, so
    // 3000 x 1000 twips are available.
    const QRectF radek(1000, 5000, 3200, 1400);
    const struct {
        double x, y;
        bool ctverec;
        double L, W, X, S;
    } pripady[] = {
        {600, 400, false, 600, 400, 1850, 2.5},           // the height decides
        {2000, 300, false, 2000, 300, 1100, 1.5},         // the width decides
        {700, 300, false, 700, 300, 1433.345, 3.3333},    // scale rounded to 4 decimals
        {3000, 50, true, 700, 700, 2250, 1},              // 50 twips carry no "50"
        {0, 400, true, 700, 700, 2250, 1},                // no length
        {600, 0, true, 700, 700, 2250, 1},                // no width
    };
    // With 3000 x 1000 available, 600 x 400 takes min(5, 2.5) = 2.5 and spans 1500, so X = 1000 +
    // (3200 - 1500) / 2 = 1850. The substitute square is 700 at scale 1, giving X 2250. Y is
    // always the top plus 100.
    for (const auto &p : pripady) {
        const np::UmisteniNacrtu u = np::umisteniNacrtuProDilnu(doc, radek, p.x, p.y);
        SCOPED_TRACE(testing::Message() << p.x << " x " << p.y);
        EXPECT_EQ(u.ctverec, p.ctverec);
        EXPECT_EQ(u.L, p.L);
        EXPECT_EQ(u.W, p.W);
        EXPECT_NEAR(u.X, p.X, 1e-6);
        EXPECT_EQ(u.Y, 5100);
        EXPECT_NEAR(u.S, p.S, 1e-9);
    }
}

}  // namespace
