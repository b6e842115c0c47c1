// The per-piece fill: lines of one piece of each assembly, summed per assembly and material.
#include "support/kalkulace_fixture.h"

namespace {

using testsupport::KalkulaceTest;
using testsupport::Pripad;
using testsupport::Radek;
using testsupport::Soucet;

const QString S1 = QStringLiteral("S1"), S2 = QStringLiteral("S2"), S3 = QStringLiteral("S3");
// Per-piece material text for format 100: name and sheet size in mm, with a space before each
// unit.
const QString DTD = QStringLiteral("DTD (2800 mm x 2070 mm)");

// S1 and S2 with a board each, S3 without items.
void triSestavy(KalkulaceTest &t) {
    // S2 has two pieces, yet its line prices one piece and carries pocetsestav 2; S3 has no items,
    // so it gets neither lines nor a sum row, whether all are priced or it is ticked with S2.
    t.format(100, "DTD", 2800, 2070, 100);
    t.sestava(S1, 1);
    t.sestava(S2, 2);
    t.sestava(S3, 1);
    t.deska(S1, "A", 100, 1000, 500, 1);
    t.deska(S2, "B", 100, 1000, 1000, 1);
}

// Each case gives the setup, the checklist (std::nullopt for none, which prices every assembly),
// the expected lines and the expected sum rows. A sum row carries the number, the unit price and
// the unit of the last line of its group, and the rows are listed by assembly, then by material
// text.
const Pripad kPripady[] = {
    {"OnePieceOfAnAssemblyOfThree",
     [](KalkulaceTest &t) {
         // Three pieces of S1 with two boards each: the line prices one piece, 2 × 0.24 m² × 100 =
         // 48, the sum holds the area 0.48 m², and popis and schema come from the assembly.
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 3, "skříň", 7);
         t.deska(S1, "Bok", 100, 600, 400, 2);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = DTD, .mnozstvi = 2,
       .plocha = 0.24, .JC = 100, .Cena = 48, .jednotka = "m2", .popis = "skříň", .pocetsestav = 3, .schema = 7}},
     {{.material = DTD, .sestava = S1, .popis = "skříň", .mnozstvi = 0.48, .JC = 100, .Cena = 48, .jednotka = "m2",
       .cislo = 1, .pocetsestav = 3, .schema = 7}}},
    {"TwoBoardsOfOneFormatGiveOneRow",
     [](KalkulaceTest &t) {
         // Both boards use format 100, so 0.48 + 0.20 = 0.68 m² and 48 + 20 = 68 land in one row
         // numbered 2.
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 600, 400, 2);
         t.deska(S1, "Dno", 100, 500, 400, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = DTD, .mnozstvi = 2,
       .plocha = 0.24, .JC = 100, .Cena = 48, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .oznaceni = "Dno (500 mm x 400 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.2,
       .JC = 100, .Cena = 20, .jednotka = "m2", .pocetsestav = 1}},
     {{.material = DTD, .sestava = S1, .mnozstvi = 0.68, .JC = 100, .Cena = 68, .jednotka = "m2", .cislo = 2,
       .pocetsestav = 1}}},
    // Boards come by format, the highest format ID first; the row texts follow the unit.
    {"FormatsOfOneNameAndSizeGiveOneRowAnotherSizeASecond",
     [](KalkulaceTest &t) {
         // Formats 100 and 101 differ only in price, so B and A share one row with Cena 100 + 50 =
         // 150 and A's JC 100; 102 has another size and gets its own row. With Jednotky 1 every
         // size text is written in cm.
         KalkulaceTest::nastav("Setting", "Jednotky", "1");
         t.format(100, "DTD", 2800, 2070, 100);
         t.format(101, "DTD", 2800, 2070, 200);
         t.format(102, "DTD", 1830, 3660, 100);
         t.sestava(S1, 1);
         t.deska(S1, "A", 100, 1000, 500, 1);
         t.deska(S1, "B", 101, 1000, 500, 1);
         t.deska(S1, "C", 102, 1000, 1000, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "C (100 cm x 100 cm)", .material = "DTD (183 cm x 366 cm)",
       .mnozstvi = 1, .plocha = 1, .JC = 100, .Cena = 100, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .oznaceni = "B (100 cm x 50 cm)", .material = "DTD (280 cm x 207 cm)",
       .mnozstvi = 1, .plocha = 0.5, .JC = 200, .Cena = 100, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 3, .sestava = S1, .oznaceni = "A (100 cm x 50 cm)", .material = "DTD (280 cm x 207 cm)",
       .mnozstvi = 1, .plocha = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2", .pocetsestav = 1}},
     {{.material = "DTD (183 cm x 366 cm)", .sestava = S1, .mnozstvi = 1, .JC = 100, .Cena = 100, .jednotka = "m2",
       .cislo = 1, .pocetsestav = 1},
      {.material = "DTD (280 cm x 207 cm)", .sestava = S1, .mnozstvi = 1, .JC = 100, .Cena = 150, .jednotka = "m2",
       .cislo = 3, .pocetsestav = 1}}},
    {"EdgesOfOneNameAndBothAxesGiveOneRowInMetres",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         // Both ABS rows merge despite their different prices: 1 + 0.5 + 0.804 = 2.304 m and 10 +
         // 5 + 16.08 = 31.08. P's x1 gives 1 m and its y1 0.5 m; Q's 0.804 m matches (800 + 2 × 2)
         // mm, the last hrana argument added at both ends.
         t.hrana(200, "ABS", 10, 0);
         t.hrana(201, "ABS", 20, 2);
         t.sestava(S1, 1);
         t.deska(S1, "P", 100, 1000, 500, 1, {.x1 = 200, .y1 = 200});
         t.deska(S1, "Q", 100, 800, 400, 1, {.x1 = 201});
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "P (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .JC = 100, .Cena = 50, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .oznaceni = "Q (800 mm x 400 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.32,
       .JC = 100, .Cena = 32, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 3, .sestava = S1, .oznaceni = "P (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .JC = 10, .Cena = 10, .jednotka = "m", .pocetsestav = 1},
      {.cislo = 4, .sestava = S1, .oznaceni = "P (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1,
       .delka = 0.5, .JC = 10, .Cena = 5, .jednotka = "m", .pocetsestav = 1},
      {.cislo = 5, .sestava = S1, .oznaceni = "Q (800 mm x 400 mm)", .material = "ABS", .mnozstvi = 1,
       .delka = 0.804, .JC = 20, .Cena = 16.08, .jednotka = "m", .pocetsestav = 1}},
     {{.material = "ABS", .sestava = S1, .mnozstvi = 2.304, .JC = 20, .Cena = 31.08, .jednotka = "m", .cislo = 5,
       .pocetsestav = 1},
      {.material = DTD, .sestava = S1, .mnozstvi = 0.82, .JC = 100, .Cena = 82, .jednotka = "m2", .cislo = 2,
       .pocetsestav = 1}}},
    {"AccessoriesOfOneNameSumTheirUnits",
     [](KalkulaceTest &t) {
         // Same name, different units: the sum adds the quantities 10 + 1 = 11 and takes the last
         // line's unit, balení, while Cena is 20 + 150 = 170.
         t.sestava(S1, 1);
         t.prislusenstvi(S1, "Šroub", 2, 10, "ks");
         t.prislusenstvi(S1, "Šroub", 150, 1, "balení");
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .material = "Šroub", .mnozstvi = 10, .JC = 2, .Cena = 20, .jednotka = "ks",
       .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .material = "Šroub", .mnozstvi = 1, .JC = 150, .Cena = 150, .jednotka = "balení",
       .pocetsestav = 1}},
     {{.material = "Šroub", .sestava = S1, .mnozstvi = 11, .JC = 150, .Cena = 170, .jednotka = "balení", .cislo = 2,
       .pocetsestav = 1}}},
    // The accessory comes first, so the edge adds its count, not its metres.
    {"MixedGroupSummedByTheKindOfItsFirstLine",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 10, 0);
         t.sestava(S1, 1);
         t.deska(S1, "P", 100, 2000, 500, 1, {.x1 = 200});
         t.prislusenstvi(S1, "ABS", 5, 3, "m");
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "P (2000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .JC = 100, .Cena = 100, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .material = "ABS", .mnozstvi = 3, .JC = 5, .Cena = 15, .jednotka = "m",
       .pocetsestav = 1},
      {.cislo = 3, .sestava = S1, .oznaceni = "P (2000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1, .delka = 2,
       .JC = 10, .Cena = 20, .jednotka = "m", .pocetsestav = 1}},
     {{.material = "ABS", .sestava = S1, .mnozstvi = 4, .JC = 10, .Cena = 35, .jednotka = "m", .cislo = 3,
       .pocetsestav = 1},
      {.material = DTD, .sestava = S1, .mnozstvi = 1, .JC = 100, .Cena = 100, .jednotka = "m2", .cislo = 1,
       .pocetsestav = 1}}},
    {"EmptyChecklistPricesEveryAssemblyAndItemlessOnesGiveNothing", triSestavy, std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "A (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .JC = 100, .Cena = 50, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S2, .oznaceni = "B (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .JC = 100, .Cena = 100, .jednotka = "m2", .pocetsestav = 2}},
     {{.material = DTD, .sestava = S1, .mnozstvi = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2", .cislo = 1,
       .pocetsestav = 1},
      {.material = DTD, .sestava = S2, .mnozstvi = 1, .JC = 100, .Cena = 100, .jednotka = "m2", .cislo = 2,
       .pocetsestav = 2}}},
    {"UntickedAssemblyHasNoLinesAndNoRows", triSestavy, QStringList{S2, S3},
     {{.cislo = 1, .sestava = S2, .oznaceni = "B (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .JC = 100, .Cena = 100, .jednotka = "m2", .pocetsestav = 2}},
     {{.material = DTD, .sestava = S2, .mnozstvi = 1, .JC = 100, .Cena = 100, .jednotka = "m2", .cislo = 1,
       .pocetsestav = 2}}},
    {"EdgeLinesNumberedAfterAllItemLinesAndRowsCarryTheLastNumber",
     [](KalkulaceTest &t) {
         // Board and accessory lines of all assemblies come first, numbered 1 to 3; the edge lines
         // follow as 4 and 5, and each single-line sum row keeps its line's number.
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 10, 0);
         t.sestava(S1, 1);
         t.sestava(S2, 1);
         t.deska(S1, "A", 100, 1000, 1000, 1, {.x1 = 200});
         t.prislusenstvi(S1, "Pant", 20, 2);
         t.deska(S2, "B", 100, 1000, 500, 1, {.y2 = 200});
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "A (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .JC = 100, .Cena = 100, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .material = "Pant", .mnozstvi = 2, .JC = 20, .Cena = 40, .jednotka = "ks",
       .pocetsestav = 1},
      {.cislo = 3, .sestava = S2, .oznaceni = "B (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .JC = 100, .Cena = 50, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 4, .sestava = S1, .oznaceni = "A (1000 mm x 1000 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .JC = 10, .Cena = 10, .jednotka = "m", .pocetsestav = 1},
      {.cislo = 5, .sestava = S2, .oznaceni = "B (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1,
       .delka = 0.5, .JC = 10, .Cena = 5, .jednotka = "m", .pocetsestav = 1}},
     {{.material = "ABS", .sestava = S1, .mnozstvi = 1, .JC = 10, .Cena = 10, .jednotka = "m", .cislo = 4,
       .pocetsestav = 1},
      {.material = DTD, .sestava = S1, .mnozstvi = 1, .JC = 100, .Cena = 100, .jednotka = "m2", .cislo = 1,
       .pocetsestav = 1},
      {.material = "Pant", .sestava = S1, .mnozstvi = 2, .JC = 20, .Cena = 40, .jednotka = "ks", .cislo = 2,
       .pocetsestav = 1},
      {.material = "ABS", .sestava = S2, .mnozstvi = 0.5, .JC = 10, .Cena = 5, .jednotka = "m", .cislo = 5,
       .pocetsestav = 1},
      {.material = DTD, .sestava = S2, .mnozstvi = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2", .cislo = 3,
       .pocetsestav = 1}}},
    // A board whose area rounds to 0.00 m2 starts an area group and adds its exact area.
    {"SmallBoardIsSummedByArea",
     [](KalkulaceTest &t) {
         // Klin is 60 × 50 mm = 0.003 m², shown as plocha 0, yet four of them add 0.012 m², so the
         // sum is 0.012 + 0.24 = 0.252 m² and 25.2.
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Klin", 100, 60, 50, 4);
         t.deska(S1, "Bok", 100, 600, 400, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Klin (60 mm x 50 mm)", .material = DTD, .mnozstvi = 4, .plocha = 0,
       .JC = 100, .Cena = 1.2, .jednotka = "m2", .pocetsestav = 1},
      {.cislo = 2, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = DTD, .mnozstvi = 1,
       .plocha = 0.24, .JC = 100, .Cena = 24, .jednotka = "m2", .pocetsestav = 1}},
     {{.material = DTD, .sestava = S1, .mnozstvi = 0.252, .JC = 100, .Cena = 25.2, .jednotka = "m2", .cislo = 2,
       .pocetsestav = 1}}},
};

using SestavyFill = testsupport::FillTest;

TEST_P(SestavyFill, WritesTheLinesAndTheSums) {
    const Pripad &p = GetParam();
    p.data(*this);
    db::Database &d = kopie();
    pricing::VytvorSoupisProKalkulaciSestav(d, QString::fromLatin1(kZakazka), p.vyber());
    // Both tables are checked after one fill, so the cislo copied into each sum row must agree
    // with the line numbering.
    EXPECT_EQ(radky(d), p.radky);
    EXPECT_EQ(soucty(d), p.soucty);
}

// Each case's nazev becomes the gtest test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pripady, SestavyFill, ::testing::ValuesIn(kPripady),
                         [](const auto &info) { return std::string(info.param.nazev); });

}  // namespace
