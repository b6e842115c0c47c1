/*
 * Tests the cut-plan drawing calls np::obdelnik, VykresleniDesky for a piece and VykresleniOdrezku
 * for an offcut. Each test builds a KontextKresleni over a pg::Document, draws, and reads the
 * recorded lines, rectangles and texts on page 1 with opsOf. The fixture registers three edge
 * materials, two of them for kZakazka and one for another order. Colours, units and the starting
 * font size come from settings written with nastav. After each call the label font size it settled
 * on is left in np::VelikostPismaPopisu, which tests read back.
 */
#include "cutplan_output/kresleni_np.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plantest;

namespace {

class KresleniTest : public PlanFixture {
protected:
    void SetUp() override {
        PlanFixture::SetUp();
        hrana(11, QStringLiteral("ABS bílá"), 0x0000FF);  // red
        hrana(12, QStringLiteral("ABS buk"), 0x00FF00);   // green
        // Drawing under kZakazka skips this material because it belongs to the order "Jiná".
        hrana(13, QStringLiteral("Jiná zakázka"), 0xFF0000, QStringLiteral("Jiná"));
        doc.startDoc();
    }
    pg::Document doc;
};

TEST_F(KresleniTest, RectangleRoundsItsSizeButTruncatesItsSides) {
    // W and H are rounded halves-to-even; the sides come from truncated scaled positions,
    // so W may differ from R - L.
    const np::Obdelnik o = np::obdelnik(5, 5, 100, 200, 25, 35, 0.1);
    EXPECT_EQ(o.W, 2);
    EXPECT_EQ(o.H, 4);
    EXPECT_EQ(o.L, 100);
    EXPECT_EQ(o.T, 200);
    EXPECT_EQ(o.R, 103);
    EXPECT_EQ(o.B, 204);
}

TEST_F(KresleniTest, EdgeLinesLieInsideTheirSidesAndTurnWithThePiece) {
    // Piece 800 x 400 mm at (100, 200) mm, origin (1000, 2000), 0.1 twip per tenth:
    // L 1100, T 2200, R 1900, B 2600; lines 30 twips wide, inset by half the pen at the ends.
    struct Case {
        const char *strana;
        bool otoc;
        QLineF cara;
    } cases[] = {
        {"IDHX1", false, {1115, 2580, 1885, 2580}}, {"IDHX2", false, {1115, 2220, 1885, 2220}},
        {"IDHY1", false, {1120, 2215, 1120, 2585}}, {"IDHY2", false, {1880, 2215, 1880, 2585}},
        {"IDHX1", true, {1880, 2215, 1880, 2585}},  {"IDHX2", true, {1120, 2215, 1120, 2585}},
        {"IDHY1", true, {1115, 2580, 1885, 2580}},  {"IDHY2", true, {1115, 2220, 1885, 2220}},
    };
    for (const Case &c : cases) {
        doc.startDoc();
        np::HranyDesky h;
        const QString s = QLatin1String(c.strana);
        (s == "IDHX1" ? h.IDHX1 : s == "IDHX2" ? h.IDHX2 : s == "IDHY1" ? h.IDHY1 : h.IDHY2) = 11;
        np::KontextKresleni k(doc, kZakazka, 0);
        // Only one side carries material 11, so exactly one red line is expected.
        np::VykresleniDesky(k, 1000, 2000, 1000, 2000, 8000, 4000, 0.1, "D", np::priznakyDesky(true, c.otoc), "S", h);
        const auto cary = opsOf<pg::op::Line>(doc, 1);
        ASSERT_EQ(cary.size(), 1u) << c.strana << " turned " << c.otoc;
        EXPECT_EQ(QLineF(cary[0].from, cary[0].to), c.cara) << c.strana << " turned " << c.otoc;
        EXPECT_EQ(cary[0].pen.width, 30);
        EXPECT_EQ(cary[0].pen.color, QColor(255, 0, 0));
        EXPECT_EQ(doc.penWidth(), 1) << "the pen is set back to 1 after the edges";
    }
}

TEST_F(KresleniTest, EdgesFollowTheFlagAndSkipMaterialsTheOrderDoesNotHave) {
    np::HranyDesky h{11, 13, 999, 12};  // 13 belongs to another order, 999 to none
    np::KontextKresleni k(doc, kZakazka, 0);
    np::VykresleniDesky(k, 0, 0, 0, 0, 8000, 4000, 0.1, "D", "11", "S", h);
    const auto cary = opsOf<pg::op::Line>(doc, 1);
    // Of the four sides only 11 and 12 are drawn, in side order. The other order's 13 and the
    // unknown 999 give nothing.
    ASSERT_EQ(cary.size(), 2u);
    EXPECT_EQ(cary[0].pen.color, QColor(255, 0, 0));
    EXPECT_EQ(cary[1].pen.color, QColor(0, 255, 0));

    doc.startDoc();
    np::VykresleniDesky(k, 0, 0, 0, 0, 8000, 4000, 0.1, "D", "01", "S", h);
    EXPECT_TRUE(opsOf<pg::op::Line>(doc, 1).empty()) << "flag 0: no edge lines";
    EXPECT_EQ(doc.penWidth(), 1);
}

TEST_F(KresleniTest, PieceColoursAndTrimShiftComeFromTheSettingsAndTheRun) {
    nastav("Setting", "BarvaDesky", QStringLiteral("&H0000FFFF&"));
    nastav("Setting", "BarvaPismaDesky", QStringLiteral("255"));
    np::KontextKresleni k(doc, kZakazka, 50);  // 5 mm trim
    // With scale 0.1 the piece at 1000, 2000 becomes 100, 200 twips. The 5 mm trim adds 5, and the
    // origin adds 300, 400. The 800 x 400 size sets the far corner at 905, 605 from the origin.
    np::VykresleniDesky(k, 1000, 2000, 300, 400, 8000, 4000, 0.1, "D", "00", "S", {});
    const auto r = opsOf<pg::op::Rect>(doc, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].rect, QRectF(QPointF(300 + 105, 400 + 205), QPointF(300 + 905, 400 + 605)));
    EXPECT_EQ(r[0].brush.color, QColor(255, 255, 0));
    EXPECT_EQ(r[0].pen.color, QColor(255, 0, 0));
    for (const auto &t : opsOf<pg::op::Text>(doc, 1)) EXPECT_EQ(t.color, QColor(255, 0, 0));
}

TEST_F(KresleniTest, RoomyPieceGetsItsNameInTheMiddleAndSizesAlongTopAndLeft) {
    struct Case {
        double a, b;
        double uhelJmena;
    } cases[] = {{8000, 4000, 0}, {4000, 8000, 900}, {5000, 5000, 0}};
    // The wider piece keeps its name flat, the taller one turns it to 900, and a square counts as
    // wide.
    for (const Case &c : cases) {
        doc.startDoc();
        np::KontextKresleni k(doc, kZakazka, 0);
        np::VykresleniDesky(k, 0, 0, 1000, 1000, c.a, c.b, 1, QStringLiteral("Bok"), "00", QStringLiteral("Skříň"), {});
        const auto t = opsOf<pg::op::Text>(doc, 1);
        ASSERT_EQ(t.size(), 3u) << c.a << " x " << c.b;
        EXPECT_EQ(np::VelikostPismaPopisu, 14);
        const pg::Font f = t[0].font;
        EXPECT_EQ(t[0].text, QStringLiteral("Bok (Skříň)"));
        EXPECT_EQ(t[0].angle, c.uhelJmena);
        // The name's middle is the rectangle's middle.
        const double w = pg::textWidth(f, t[0].text), h = pg::lineHeight(f);
        // Text at angle 900 runs upwards from its reference point, so its middle lies half a line
        // to the right of it and half its width above it.
        const QPointF stred = c.uhelJmena == 0 ? t[0].ref + QPointF(w / 2, h / 2) : t[0].ref + QPointF(h / 2, -w / 2);
        EXPECT_NEAR(stred.x(), 1000 + c.a / 2, 1);
        EXPECT_NEAR(stred.y(), 1000 + c.b / 2, 1);
        // Length along the top, centred; width along the left, reading upwards, centred.
        EXPECT_EQ(t[1].text, QString::number(c.a / 10));
        EXPECT_EQ(t[1].angle, 0);
        EXPECT_NEAR(t[1].ref.x() + pg::textWidth(f, t[1].text) / 2, 1000 + c.a / 2, 1);
        EXPECT_EQ(t[1].ref.y(), 1000);
        EXPECT_EQ(t[2].text, QString::number(c.b / 10));
        EXPECT_EQ(t[2].angle, 900);
        EXPECT_EQ(t[2].ref.x(), 1000);
        EXPECT_NEAR(t[2].ref.y() - pg::textWidth(f, t[2].text) / 2, 1000 + c.b / 2, 1);
    }
}

TEST_F(KresleniTest, NarrowPieceGetsOneLineWithTheVerticalSizeFirst) {
    // 200 twips high: two text lines never fit, one does once the font is small enough.
    np::KontextKresleni k(doc, kZakazka, 0);
    // The one line puts the 200 height first, as 20, then the 30000 length as 3000, followed by
    // name and group.
    np::VykresleniDesky(k, 0, 0, 0, 0, 30000, 200, 1, QStringLiteral("Lišta"), "00", QStringLiteral("S1"), {});
    const auto t = opsOf<pg::op::Text>(doc, 1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, QStringLiteral("20 x 3000 Lišta (S1)"));
    EXPECT_LT(np::VelikostPismaPopisu, 14);
    const double w = pg::textWidth(t[0].font, t[0].text), h = pg::lineHeight(t[0].font);
    EXPECT_LE(h, 200.0);
    EXPECT_GT(pg::lineHeight(pg::Font{t[0].font.name, t[0].font.size + 1}), 200.0) << "the largest size that fits";
    EXPECT_NEAR(t[0].ref.x() + w / 2, 15000, 1);
    EXPECT_NEAR(t[0].ref.y() + h / 2, 100, 1);
}

TEST_F(KresleniTest, FontShrinksPointByPointAndGivesUpBelowFive) {
    struct Case {
        const char *start;
        double konec;
    } cases[] = {{"14", 5}, {"4", 4}, {"10.5", 4.5}, {"6", 5}};
    // The font shrinks by one point while it is above five. So 14 ends at 5, 10.5 steps down
    // through 5.5 to 4.5, 6 ends at 5, and a start of 4 is never shrunk.
    for (const Case &c : cases) {
        nastav("Setting", "VelikostFontuPismaDesky", QLatin1String(c.start));
        doc.startDoc();
        np::KontextKresleni k(doc, kZakazka, 0);
        np::VykresleniDesky(k, 0, 0, 0, 0, 100, 100, 0.1, QStringLiteral("Deska"), "00", "S", {});
        EXPECT_EQ(np::VelikostPismaPopisu, c.konec) << c.start;
        EXPECT_TRUE(opsOf<pg::op::Text>(doc, 1).empty()) << "a 1 x 1 twip piece gets no label";
        EXPECT_EQ(opsOf<pg::op::Rect>(doc, 1).size(), 1u) << "the rectangle stays";
    }
}

TEST_F(KresleniTest, AtFivePointsALongNameIsDroppedOnce) {
    const pg::Font pet{QStringLiteral("Arial"), 5};
    const QString nazev = QStringLiteral("Velmi dlouhý název dílce");
    const double W = 3 * pg::lineHeight(pet) + 20;  // sizes fit beside an empty name
    ASSERT_GT(pg::textWidth(pet, nazev + " (S)"), W);
    np::KontextKresleni k(doc, kZakazka, 0);
    // The scale W / 5000 makes the 5000-tenth square exactly W twips wide, too narrow for the name
    // with " (S)".
    np::VykresleniDesky(k, 0, 0, 0, 0, 5000, 5000, W / 5000, nazev, "00", "S", {});
    EXPECT_EQ(np::VelikostPismaPopisu, 5);
    const QStringList t = texty(doc, 1);
    EXPECT_FALSE(t.join('|').contains(nazev));
    EXPECT_TRUE(t.contains(QStringLiteral("500")));

    // A name no wider than its size text is kept, and then nothing fits.
    doc.startDoc();
    // At 0.00008 the piece is 400 twips long but only 0.4 twips high, so even an empty name leaves
    // no room for any text.
    np::VykresleniDesky(k, 0, 0, 0, 0, 5000000, 5000, 0.00008, QStringLiteral(""), "00", QStringLiteral(""), {});
    EXPECT_TRUE(opsOf<pg::op::Text>(doc, 1).empty());
}

TEST_F(KresleniTest, OffcutShowsItsSizesAroundAnEmptyMiddleOrOnOneLine) {
    doc.setPenWidth(7);
    np::KontextKresleni k(doc, kZakazka, 0);
    // The pen width is set to 7 beforehand to show the offcut draws with whatever width is in
    // force.
    np::VykresleniOdrezku(k, 0, 0, 0, 0, 6000, 2000, 1, QStringLiteral("ZŘ"));
    auto t = opsOf<pg::op::Text>(doc, 1);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("600"));
    EXPECT_EQ(t[0].angle, 0);
    EXPECT_EQ(t[1].text, QStringLiteral("200"));
    EXPECT_EQ(t[1].angle, 900);
    const auto r = opsOf<pg::op::Rect>(doc, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].pen.width, 7) << "the offcut keeps the pen width in force";
    EXPECT_EQ(r[0].brush.color, QColor(0xC0, 0xC0, 0xC0));

    // Too low for two text lines, long enough for one.
    const pg::Font deset{QStringLiteral("Arial"), 10};
    // The offcut is 2000 tenths high, which s makes one and a half 10-point lines: too low for two
    // lines. The ASSERT checks that its length still holds "200 x 600" on one line.
    const double s = 1.5 * pg::lineHeight(deset) / 2000;
    ASSERT_GE(6000 * s, pg::textWidth(deset, QStringLiteral("200 x 600")));
    doc.startDoc();
    np::VykresleniOdrezku(k, 0, 0, 0, 0, 6000, 2000, s, QStringLiteral("ZT"));
    t = opsOf<pg::op::Text>(doc, 1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, QStringLiteral("200 x 600"));
    EXPECT_EQ(np::VelikostPismaPopisu, 10);

    // Upright offcut: the one line reads upwards.
    doc.startDoc();
    // As with the flat offcut, the vertical size comes first, now 600, and the line turns to read
    // upwards.
    np::VykresleniOdrezku(k, 0, 0, 0, 0, 2000, 6000, s, QStringLiteral("KZ"));
    t = opsOf<pg::op::Text>(doc, 1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, QStringLiteral("600 x 200"));
    EXPECT_EQ(t[0].angle, 900);
}

TEST_F(KresleniTest, SizesAreWrittenInTheDisplayUnitWithoutSuffix) {
    struct Case {
        const char *jednotky;
        double delka;  // tenths of a millimetre
        const char *text;
    } cases[] = {{"0", 6005, "600.5"}, {"1", 6000, "60"}, {"4", 6000, "23.622"}, {"3", 25000, "2.5"}};
    // No suffix is written. Under "0", 6005 keeps its decimal as 600.5. Under "1", 6000 becomes
    // 60. Under "4", it becomes 600 / 25.4 = 23.622. Under "3", 25000 becomes 2.5.
    for (const Case &c : cases) {
        nastav("Setting", "Jednotky", QLatin1String(c.jednotky));
        doc.startDoc();
        np::KontextKresleni k(doc, kZakazka, 0);
        np::VykresleniOdrezku(k, 0, 0, 0, 0, c.delka, 2000, 1, QStringLiteral("ZT"));
        EXPECT_TRUE(texty(doc, 1).contains(QLatin1String(c.text))) << c.jednotky << ": " << texty(doc, 1).join('|').toStdString();
    }
}

}  // namespace
