/*
 * Tests the label-sheet preview, where PocetRadPapiru counts the paper rows that fit on a page and
 * NahledRozvrzeniStitku draws one page of rectangles from the dialog's box texts. The paper labels
 * are drawn first, then the print areas, then one red printable-area frame. The fixture sets a
 * Czech locale so lengths like "3,6 cm" read with a decimal comma, and restores the C locale
 * afterwards. Each length is drawn at 56.668 units a millimetre, so 70 mm gives 3966.76.
 */
#include "cutplan_output/nahled_stitku.h"

#include "platform/page_document.h"
#include "store/settings.h"
#include "support/fixture.h"

#include <QLocale>

using namespace cutplan_output;

namespace {

// Keeps only the rectangle ops of page 1, in drawing order, so an index in the tests is a draw
// position.
std::vector<pg::op::Rect> rects(const pg::Document &d) {
    std::vector<pg::op::Rect> out;
    for (const pg::Op &op : d.ops(1))
        if (auto *r = std::get_if<pg::op::Rect>(&op)) out.push_back(*r);
    return out;
}

// The boxes as the dialog shows the first-start defaults in millimetres.
TextyStitku vychozi() {
    TextyStitku b;
    // A nullptr entry leaves that box as a default-built TextyStitku holds it, while "" sets it
    // empty.
    const char *delky[17] = {"70 mm", "36 mm", "", "5 mm", "", "",   nullptr, "55 mm", "22 mm",
                             "13 mm", "13 mm", "10 mm", "13 mm", "12 mm", "15 mm", "10 mm", "10 mm"};
    for (int i = 0; i < 17; ++i)
        if (delky[i]) b.txtS[i] = QString::fromUtf8(delky[i]);
    // txtPS[0] is the paper column count, so 3 columns × 8 computed rows give 24 labels. txtPS[1]
    // and txtPS[2] make the print grid, 3 × 8 = 24 areas.
    b.txtPS[0] = "3";
    b.txtPS[1] = "3";
    b.txtPS[2] = "8";
    return b;
}

class NahledStitku : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        // A Czech locale is needed for decimal commas in the typed lengths.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override {
        // The C locale is restored so later tests parse numbers as before.
        QLocale::setDefault(QLocale::c());
        ProgramFolder::TearDown();
    }
    // The loop tests draw into this one document repeatedly and check exact counts, so each call
    // replaces what it held.
    pg::Document vsp;
};

TEST(PocetRadPapiru, RowsCountWhileTheirBottomStaysOnThePage) {
    struct Case { double shora, sirka, mezera; int rady; };
    const Case cases[] = {
        {283.34, 2040.048, 0, 8},       // defaults: row 9 would end at 18643.772
        {0, 16839.9, 0, 1},             // exactly the page
        {0, 16840, 0, 0},               // taller than the page
        {500, 0, 0, 100},               // no width: never more than 100
        {16000, 800, 100, 1},           // row 1 is tested without the top origin
        {0, 1000, 8000, 2},             // 1000, then 1000 + 8000 + 1000
    };
    // A failure prints the three inputs, since the cases differ only in numbers.
    for (const Case &c : cases)
        EXPECT_EQ(PocetRadPapiru(c.shora, c.sirka, c.mezera), c.rady) << c.shora << " " << c.sirka << " " << c.mezera;
}

TEST_F(NahledStitku, DefaultsDrawEightPaperRowsPrintAreasInsideAndThePrintableArea) {
    NahledRozvrzeniStitku(vychozi(), vsp);
    ASSERT_EQ(vsp.pageCount(), 1);
    const auto r = rects(vsp);
    // There are 24 paper labels, 24 print areas and the printable frame, which is drawn last.
    ASSERT_EQ(r.size(), 24u + 24u + 1u);

    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(r[i].brush.color, QColor(0, 255, 0));
        EXPECT_EQ(r[i].brush.style, pg::BrushStyle::Solid);
        EXPECT_EQ(r[i].pen.color, QColor(Qt::black));
    }
    // Rows first, columns within a row.
    EXPECT_NEAR(r[0].rect.left(), 0, 1e-6);
    // The top is 5 mm (txtS[3]) × 56.668.
    EXPECT_NEAR(r[0].rect.top(), 283.34, 1e-6);
    EXPECT_NEAR(r[0].rect.width(), 3966.76, 1e-6);
    // 36 mm gives 2040.048.
    EXPECT_NEAR(r[0].rect.height(), 2040.048, 1e-6);
    EXPECT_NEAR(r[1].rect.left(), 3966.76, 1e-6);
    // The bottom of row 8 is 283.34 + 8 × 2040.048 = 16603.724.
    EXPECT_NEAR(r[23].rect.bottom(), 16603.724, 1e-6);

    for (int i = 24; i < 48; ++i) {
        EXPECT_EQ(r[i].brush.color, pg::vbColor(0x80000000LL + 13));
        EXPECT_NEAR(r[i].rect.width(), 3116.74, 1e-6);
        EXPECT_NEAR(r[i].rect.height(), 1246.696, 1e-6);
        // Both grids are 3 × 8 in the same order, so print area i belongs to paper label i.
        const int paper = i - 24;  // same grid shape: the print area of paper label i
        EXPECT_TRUE(r[paper].rect.contains(r[i].rect)) << i;
    }
    EXPECT_NEAR(r[24].rect.left(), 736.684, 1e-6);
    // 13 mm gives 736.684.
    EXPECT_NEAR(r[24].rect.top(), 736.684, 1e-6);

    const pg::op::Rect &red = r[48];
    EXPECT_EQ(red.pen.color, QColor(255, 0, 0));
    EXPECT_EQ(red.brush.style, pg::BrushStyle::Transparent);
    // The left side is txtS[15] (10 mm) and the top is txtS[13] (12 mm = 680.016). The unit and
    // empty-margin tests rely on these indices.
    EXPECT_NEAR(red.rect.left(), 566.68, 1e-6);
    EXPECT_NEAR(red.rect.top(), 680.016, 1e-6);
    EXPECT_NEAR(red.rect.right(), 11340.32, 1e-6);
    EXPECT_NEAR(red.rect.bottom(), 15989.88, 1e-6);
}

TEST_F(NahledStitku, LengthsFollowTheDisplayUnit) {
    // Display unit "1" makes the boxes read in centimetres. The same lengths typed in cm must give
    // the millimetre results.
    nastaveni::ZapisNastaveni("Setting", "Jednotky", "1");
    TextyStitku b = vychozi();
    b.txtS[0] = "7 cm";
    b.txtS[1] = "3,6 cm";
    b.txtS[3] = "0,5 cm";
    b.txtS[15] = "1 cm";
    NahledRozvrzeniStitku(b, vsp);
    const auto r = rects(vsp);
    EXPECT_NEAR(r[0].rect.width(), 3966.76, 1e-6);
    EXPECT_NEAR(r[0].rect.top(), 283.34, 1e-6);
    EXPECT_NEAR(r.back().rect.left(), 566.68, 1e-6);
}

// Each case edits one box of the defaults. A width of 0 with the gap box empty hits the 100-row
// cap, so there are 3 × 100 paper labels.
TEST_F(NahledStitku, EmptyOrPartlyTypedBoxesDrawWhatTheyCan) {
    struct Case {
        const char *name;
        std::function<void(TextyStitku &)> edit;
        size_t paper, print;
    };
    const Case cases[] = {
        {"no paper columns", [](TextyStitku &b) { b.txtPS[0] = "0"; }, 0, 24},
        {"empty print rows", [](TextyStitku &b) { b.txtPS[2] = ""; }, 24, 0},
        {"pasted text in a count", [](TextyStitku &b) { b.txtPS[1] = "abc"; }, 24, 0},
        {"empty paper width, no gap: 100 rows", [](TextyStitku &b) { b.txtS[1] = ""; }, 300, 24},
        {"unreadable length counts as 0", [](TextyStitku &b) { b.txtS[1] = "x mm"; }, 300, 24},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextyStitku b = vychozi();
        c.edit(b);
        NahledRozvrzeniStitku(b, vsp);
        const auto r = rects(vsp);
        // Each case draws paper + print + the red frame, even when a count is unreadable.
        ASSERT_EQ(r.size(), c.paper + c.print + 1);
        EXPECT_EQ(r.back().pen.color, QColor(255, 0, 0)) << "the printable area is always drawn";
    }
    // An empty printer margin is 0 mm.
    TextyStitku b = vychozi();
    b.txtS[13] = "";
    NahledRozvrzeniStitku(b, vsp);
    // An empty margin box gives top 0, where 12 mm gave 680.016.
    EXPECT_NEAR(rects(vsp).back().rect.top(), 0, 1e-9);
}

}  // namespace
