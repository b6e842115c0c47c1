// The material purchase list on its composed pages.
#include "support/dokumenty_fixture.h"

namespace {

using namespace testsupport;

// WhatToBuy ticks both names, so a case may define either one or both.
const QString S1 = QStringLiteral("S1"), S2 = QStringLiteral("S2");
// The purchase table's heading row, used to find where the table starts.
const QStringList kHlavicka{"Materiál", "Množství", "Nákup", "JC", "Cena"};

class NakupTisk : public DokumentTest {
protected:
    // The rows of the purchase table, its heading left out.
    std::vector<QStringList> tabulka() const {
        // Returns the rows after the heading up to the "Základ daně" line, or to the body's end if
        // that line is missing. Returns nothing when there is no heading.
        const std::vector<QStringList> t = telo();
        const auto hlavicka = std::find(t.begin(), t.end(), kHlavicka);
        if (hlavicka == t.end()) return {};
        const auto celkem = std::find_if(hlavicka, t.end(), [](const QStringList &r) { return r.value(0) == "Základ daně"; });
        return std::vector<QStringList>(hlavicka + 1, celkem);
    }
};

// One parameter case: a name for output, a function that fills the data through the fixture's
// builders, and the expected table rows.
struct PripadNakupu {
    const char *nazev;
    void (*data)(KalkulaceTest &t);
    std::vector<QStringList> radky;
};

// Makes gtest print a case by its name rather than its bytes.
void PrintTo(const PripadNakupu &p, std::ostream *os) { *os << p.nazev; }

// In these cases the sheets bought are the whole part of area ÷ sheet area, plus one. 7 ÷ 5.796 ≈
// 1.21 gives 2, 0.5 ÷ 5.796 gives 1, and 4 ÷ 2 = 2 gives 3. The price is area × price per m2, not
// sheets × sheet price.
const PripadNakupu kPripady[] = {
    {"area of 1.2 sheets buys 2",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 1000, 1000, 7);
     },
     {{"DTD (2800mm x 2070mm)", "7,000 m2", "2 tab. ", "100,00 Kč/m2", "700,00 Kč"}}},
    {"half a square metre buys one sheet",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 1000, 500, 1);
     },
     {{"DTD (2800mm x 2070mm)", "0,500 m2", "1 tab. ", "100,00 Kč/m2", "50,00 Kč"}}},
    {"exactly two sheets buy three",
     [](KalkulaceTest &t) {
         t.format(100, "Buk", 2000, 1000, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 1000, 1000, 4);
     },
     {{"Buk (2000mm x 1000mm)", "4,000 m2", "3 tab. ", "100,00 Kč/m2", "400,00 Kč"}}},
    {"a name with x and a bracket counts by the sheet",
     [](KalkulaceTest &t) {
         // The name's own "18 x 2" and bracket do not override the 2000 × 1000 mm sheet, so 4 m2
         // still buys 3 sheets.
         t.format(100, "Deska 18 x 2 (bílá)", 2000, 1000, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 1000, 1000, 4);
     },
     {{"Deska 18 x 2 (bílá) (2000mm x 1000mm)", "4,000 m2", "3 tab. ", "100,00 Kč/m2", "400,00 Kč"}}},
    {"one material of two assemblies of 2 and 3 pieces",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         // Quantities follow the assemblies' own counts, 2 + 3 = 5 m2, even though WhatToBuy ticks
         // each with 1.
         t.sestava(S1, 2);
         t.sestava(S2, 3);
         t.deska(S1, "Bok", 100, 1000, 1000, 1);
         t.deska(S2, "Bok", 100, 1000, 1000, 1);
     },
     {{"DTD (2800mm x 2070mm)", "5,000 m2", "1 tab. ", "100,00 Kč/m2", "500,00 Kč"}}},
    // Edge banding closes the table, though its name comes first.
    {"half a metre over twelve and exactly twelve metres both buy thirteen",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         // Edges with no allowance: 1250 mm × 10 = 12,5 m and 1000 mm × 12 = 12,0 m. Both buy 13
         // m, and each is priced on the length used: 125 and 240.
         t.hrana(200, "ABS", 10, 0);
         t.hrana(201, "ABS černá", 20, 0);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 1250, 200, 10, {.x1 = 200});
         t.deska(S1, "Dno", 100, 1000, 100, 12, {.x1 = 201});
         t.prislusenstvi(S1, "Pant", 25, 8);
     },
     {{"DTD (2800mm x 2070mm)", "3,700 m2", "1 tab. ", "100,00 Kč/m2", "370,00 Kč"},
      {"Pant", "8,000 ks", "8,000 ks", "25,00 Kč/ks", "200,00 Kč"},
      {"ABS", "12,500 m", "13 m", "10,00 Kč/m", "125,00 Kč"},
      {"ABS černá", "12,000 m", "13 m", "20,00 Kč/m", "240,00 Kč"}}},
};

class NakupRadky : public NakupTisk, public ::testing::WithParamInterface<PripadNakupu> {};

TEST_P(NakupRadky, WhatToBuy) {
    // The case's data must exist before the document is composed.
    GetParam().data(*this);
    sestav(&pricing::SestavNakupMaterialu, vyber({{S1, 1}, {S2, 1}}));
    EXPECT_EQ(tabulka(), GetParam().radky);
}

INSTANTIATE_TEST_SUITE_P(Pripady, NakupRadky, ::testing::ValuesIn(kPripady));

TEST_F(NakupTisk, EveryDisplayUnitBuysTheSameSheets) {
    format(100, "DTD", 2800, 2070, 100);
    format(101, "Deska 18 x 2 (bílá)", 2000, 1000, 100);
    hrana(200, "ABS", 10, 1.5);
    sestava(S1, 3);
    deska(S1, "Bok", 100, 720, 560, 7, {.x1 = 200, .y2 = 200});
    deska(S1, "Dno", 101, 1234.5, 987.6, 2);
    std::vector<QStringList> vMm;
    // Each of five values of Jednotky must give the same table; the first result becomes the
    // reference.
    for (const char *jednotky : {"0", "1", "2", "3", "4"}) {
        SCOPED_TRACE(jednotky);
        nastav("Setting", "Jednotky", jednotky);
        sestav(&pricing::SestavNakupMaterialu, vyber({{S1, 3}}));
        const std::vector<QStringList> t = tabulka();
        // Two sheet rows and one edge row.
        ASSERT_EQ(t.size(), 3u);
        if (vMm.empty()) vMm = t;
        EXPECT_EQ(t, vMm);
    }
    // 7.32 m2 of 2 m2 sheets, 8.4 m2 of 5.796 m2 sheets, 27.006 m of edge.
    EXPECT_EQ(vMm[0].mid(0, 3), (QStringList{"Deska 18 x 2 (bílá) (2000mm x 1000mm)", "7,320 m2", "4 tab. "}));
    // Deska sorts before DTD, which a plain code-point order ("T" before "e") would reverse. The
    // areas match each piece rounded to 0.01 m2 first: 720 × 560 mm = 0.4032 → 0.40 × 7 × 3 = 8.4,
    // and 1234.5 × 987.6 mm → 1.22 × 2 × 3 = 7.32. The edge is (723 + 563) mm × 21 = 27.006 m.
    EXPECT_EQ(vMm[1].mid(0, 3), (QStringList{"DTD (2800mm x 2070mm)", "8,400 m2", "2 tab. "}));
    EXPECT_EQ(vMm[2].mid(0, 3), (QStringList{"ABS", "27,006 m", "28 m"}));
}

TEST_F(NakupTisk, TheHeadingIsYellowAndTheTotalStandsOnYellow) {
    format(100, "DTD", 2000, 1000, 500);
    sestava(S1, 1);
    deska(S1, "Bok", 100, 1000, 1000, 2);
    nastav("Setting2", "DPH", "19,5");  // read whole, the comma as the decimal symbol
    sestav(&pricing::SestavNakupMaterialu, vyber({{S1, 1}}));
    const std::vector<QStringList> t = telo();
    // Base 2 m2 × 500 = 1000, and 19,5 % of it is 195.
    EXPECT_EQ(std::vector<QStringList>(t.end() - 3, t.end()),
              (std::vector<QStringList>{{"Základ daně", "1000,00 Kč"},
                                        {"DPH ( 19,5% )", "195,00 Kč"},
                                        {"Celkem včetně DPH", "1195,00 Kč"}}));
    EXPECT_EQ(d_.docName(), QStringLiteral("Nákup materiálu"));
    EXPECT_EQ(radkyStranky(d_, 1)[0], QStringList{"NÁKUP MATERIÁLU"});

    const double P = d_.pageWidth() - d_.marginRight();
    const double sirky[] = {90, 25, 25, 25, 25};
    // Columns of 90 + 4 × 25 = 190 mm end at the right margin.
    double x = P - pg::mm(190);
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        const Text h = *najdi(d_, 1, kHlavicka[c]);
        EXPECT_EQ(pozadi(d_, 1, h.box.center()), QColor(255, 255, 0));
        EXPECT_EQ(h.align, c == 0 ? pg::Align::LeftMiddle : pg::Align::CenterMiddle);
        EXPECT_EQ(h.font.size, 8);
        EXPECT_NEAR(h.bunka().left(), x, 1e-6);
        EXPECT_NEAR(h.bunka().width(), pg::mm(sirky[c]), 1e-6);
        // Heading cells are 120 twips taller than a text line, data rows 80.
        EXPECT_NEAR(h.bunka().height(), pg::lineHeight(h.font) + 120, 1e-6);
        EXPECT_NEAR(h.bunka().top(), pg::mm(55), 1e-6);
        x += pg::mm(sirky[c]);
    }
    const Text jc = *najdi(d_, 1, "500,00 Kč/m2");
    EXPECT_EQ(pozadi(d_, 1, jc.box.center()), std::nullopt);
    EXPECT_EQ(jc.align, pg::Align::RightMiddle);
    EXPECT_NEAR(jc.bunka().height(), pg::lineHeight(jc.font) + 80, 1e-6);
    // The totals right under the table, 10 pt and not bold, the total with VAT on yellow.
    const Text zaklad = *najdi(d_, 1, "Základ daně"), celek = *najdi(d_, 1, "1195,00 Kč");
    EXPECT_NEAR(zaklad.bunka().top(), jc.bunka().bottom(), 1e-6);
    EXPECT_NEAR(zaklad.bunka().left(), P - pg::mm(75), 1e-6);
    EXPECT_EQ(zaklad.font.size, 10);
    EXPECT_FALSE(zaklad.font.bold);
    EXPECT_EQ(pozadi(d_, 1, celek.box.center()), QColor(255, 255, 0));
    EXPECT_EQ(pozadi(d_, 1, najdi(d_, 1, "195,00 Kč")->box.center()), std::nullopt);
}

TEST_F(NakupTisk, NothingTickedLeavesTheHeadingAndZeroTotals) {
    format(100, "DTD", 2000, 1000, 500);
    sestava(S1, 1);
    deska(S1, "Bok", 100, 1000, 1000, 2);
    // With nothing ticked the heading still prints, no rows follow it, and every total is zero.
    sestav(&pricing::SestavNakupMaterialu, vyber({}));
    EXPECT_EQ(telo(), (std::vector<QStringList>{kHlavicka,
                                                {"Základ daně", "0,00 Kč"},
                                                {"DPH ( 19% )", "0,00 Kč"},
                                                {"Celkem včetně DPH", "0,00 Kč"}}));
}

}  // namespace
