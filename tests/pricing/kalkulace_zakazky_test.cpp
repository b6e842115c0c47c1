// The order fill: every line with the quantities of all pieces of its assembly.
#include "support/kalkulace_fixture.h"

namespace {

using testsupport::KalkulaceTest;
using testsupport::Pripad;
using testsupport::Radek;

const QString S1 = QStringLiteral("S1"), S2 = QStringLiteral("S2"), S3 = QStringLiteral("S3");
// The order fill writes the sheet size with no space before mm, unlike the per-piece fill and
// unlike the board text.
const QString DTD = QStringLiteral("DTD (2800mm x 2070mm)");

// Two assemblies sharing a format and an edge material, one with an accessory.
void dveSestavy(KalkulaceTest &t) {
    // Lines are numbered boards and accessories first, by assembly, then every edge line; ticking
    // only S2 drops S1's board, Pant and edge lines, and S2's lines are numbered from 1.
    t.format(100, "DTD", 2800, 2070, 100);
    t.hrana(200, "ABS", 10, 0);
    t.sestava(S1, 1);
    t.sestava(S2, 1);
    t.deska(S1, "D1", 100, 1000, 500, 1, {.x1 = 200});
    t.prislusenstvi(S1, "Pant", 20, 2);
    t.deska(S2, "D2", 100, 1000, 500, 1, {.x1 = 200});
}

// Each case gives the setup, the optional checklist and the expected lines; plochacelkem and
// delkacelkem are the single value times mnozstvi, which counts every piece of the assembly and,
// for edges, every edged side.
const Pripad kPripady[] = {
    {"EmptyChecklistPricesEveryAssembly", dveSestavy, std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "D1 (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .plochacelkem = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2"},
      {.cislo = 2, .sestava = S1, .material = "Pant", .mnozstvi = 2, .JC = 20, .Cena = 40, .jednotka = "ks"},
      {.cislo = 3, .sestava = S2, .oznaceni = "D2 (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .plochacelkem = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2"},
      {.cislo = 4, .sestava = S1, .oznaceni = "D1 (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .delkacelkem = 1, .JC = 10, .Cena = 10, .jednotka = "m"},
      {.cislo = 5, .sestava = S2, .oznaceni = "D2 (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .delkacelkem = 1, .JC = 10, .Cena = 10, .jednotka = "m"}}},
    {"UntickedAssemblyLosesItsBoardAccessoryAndEdgeLines", dveSestavy, QStringList{S2},
     {{.cislo = 1, .sestava = S2, .oznaceni = "D2 (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .plochacelkem = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2"},
      {.cislo = 2, .sestava = S2, .oznaceni = "D2 (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .delkacelkem = 1, .JC = 10, .Cena = 10, .jednotka = "m"}}},
    {"HeaderOnlyAssemblyGivesNoLineAndNoEdgesEndWithTheLastItem",
     [](KalkulaceTest &t) {
         // S2 has four pieces but no items, so it gives no line, and the numbering ends with S1's
         // Pant at 2.
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.sestava(S2, 4);
         t.deska(S1, "D1", 100, 1000, 500, 1);
         t.prislusenstvi(S1, "Pant", 20, 2);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "D1 (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .plochacelkem = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2"},
      {.cislo = 2, .sestava = S1, .material = "Pant", .mnozstvi = 2, .JC = 20, .Cena = 40, .jednotka = "ks"}}},
    {"BoardOfThreePiecesWithSheetDiscount",
     [](KalkulaceTest &t) {
         // SlevaPM 10 cuts the sheet price to 90; 2 boards × 3 pieces = 6, 6 × 0.24 = 1.44 m², and
         // 1.44 × 90 = 129.6.
         KalkulaceTest::nastav("Setting", "SlevaPM", "10");
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 3);
         t.deska(S1, "Bok", 100, 600, 400, 2);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = DTD, .mnozstvi = 6,
       .plocha = 0.24, .plochacelkem = 1.44, .JC = 90, .Cena = 129.6, .jednotka = "m2"}}},
    {"AreaRoundedForTheSingleBoardBeforeTheCount",
     [](KalkulaceTest &t) {
         // 333 × 333 mm is 0.110889 m², rounded to 0.11 before multiplying by 10, so Cena is 110,
         // not 110.89.
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Police", 100, 333, 333, 10);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Police (333 mm x 333 mm)", .material = DTD, .mnozstvi = 10,
       .plocha = 0.11, .plochacelkem = 1.1, .JC = 100, .Cena = 110, .jednotka = "m2"}}},
    // 0.0045 m2 rounds to 0.00, yet the board is paid for by its exact area.
    {"SmallBoardStaysABoardAndIsNotFree",
     [](KalkulaceTest &t) {
         // 50 × 90 mm = 0.0045 m², which at 100 gives Cena 0.45.
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Klin", 100, 50, 90, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Klin (50 mm x 90 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0,
       .plochacelkem = 0, .JC = 100, .Cena = 0.45, .jednotka = "m2"}}},
    {"EdgeOnBothXSidesAndOneYSide",
     [](KalkulaceTest &t) {
         // The board gives 2 pieces × 0.24 = 0.48 m² at 90. Edges stay at the full 15: the two x
         // sides give 2 × 2 = 4 of (600 + 2 × 20) mm = 0.64 m, 2.56 m and 38.4; the one y side
         // gives 2 of 0.44 m, 0.88 m and 13.2.
         KalkulaceTest::nastav("Setting", "SlevaPM", "10");
         KalkulaceTest::nastav("Setting", "SlevaHrana", "0");
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 15, 20);
         t.sestava(S1, 2);
         t.deska(S1, "Bok", 100, 600, 400, 1, {.x1 = 200, .x2 = 200, .y1 = 200});
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = DTD, .mnozstvi = 2,
       .plocha = 0.24, .plochacelkem = 0.48, .JC = 90, .Cena = 43.2, .jednotka = "m2"},
      {.cislo = 2, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = "ABS", .mnozstvi = 4,
       .delka = 0.64, .delkacelkem = 2.56, .JC = 15, .Cena = 38.4, .jednotka = "m"},
      {.cislo = 3, .sestava = S1, .oznaceni = "Bok (600 mm x 400 mm)", .material = "ABS", .mnozstvi = 2,
       .delka = 0.44, .delkacelkem = 0.88, .JC = 15, .Cena = 13.2, .jednotka = "m"}}},
    {"TwoEdgeMaterialsOnTheTwoXSides",
     [](KalkulaceTest &t) {
         // Each x side has its own material and so its own line covering all 3 boards, 3 × 0.5 =
         // 1.5 m, at that material's price.
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS bílá", 10, 0);
         t.hrana(201, "ABS černá", 20, 0);
         t.sestava(S1, 1);
         t.deska(S1, "Dno", 100, 500, 300, 3, {.x1 = 200, .x2 = 201});
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Dno (500 mm x 300 mm)", .material = DTD, .mnozstvi = 3,
       .plocha = 0.15, .plochacelkem = 0.45, .JC = 100, .Cena = 45, .jednotka = "m2"},
      {.cislo = 2, .sestava = S1, .oznaceni = "Dno (500 mm x 300 mm)", .material = "ABS bílá", .mnozstvi = 3,
       .delka = 0.5, .delkacelkem = 1.5, .JC = 10, .Cena = 15, .jednotka = "m"},
      {.cislo = 3, .sestava = S1, .oznaceni = "Dno (500 mm x 300 mm)", .material = "ABS černá", .mnozstvi = 3,
       .delka = 0.5, .delkacelkem = 1.5, .JC = 20, .Cena = 30, .jednotka = "m"}}},
    {"AccessoryPriceIsNotRounded",
     [](KalkulaceTest &t) {
         // With SlevaPris 10, 11.10 × 0.9 = 9.99 and 9.99 × 1.5 = 14.985, kept to three decimals.
         KalkulaceTest::nastav("Setting", "SlevaPris", "10");
         t.sestava(S1, 1);
         t.prislusenstvi(S1, "Lišta", 11.10, 1.5, "bm");
     },
     std::nullopt, {{.cislo = 1, .sestava = S1, .material = "Lišta", .mnozstvi = 1.5, .JC = 9.99, .Cena = 14.985,
                     .jednotka = "bm"}}},
    {"NoDiscountSettingsStoredPricesAtFullPrice",
     [](KalkulaceTest &t) {
         // With all three discount settings removed, the board, edge and accessory keep their
         // stored prices 100, 10 and 20.
         t.odeber("Setting", "SlevaPM");
         t.odeber("Setting", "SlevaHrana");
         t.odeber("Setting", "SlevaPris");
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 10, 0);
         t.sestava(S1, 1);
         t.deska(S1, "D1", 100, 1000, 500, 1, {.y2 = 200});
         t.prislusenstvi(S1, "Pant", 20, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "D1 (1000 mm x 500 mm)", .material = DTD, .mnozstvi = 1, .plocha = 0.5,
       .plochacelkem = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2"},
      {.cislo = 2, .sestava = S1, .material = "Pant", .mnozstvi = 1, .JC = 20, .Cena = 20, .jednotka = "ks"},
      {.cislo = 3, .sestava = S1, .oznaceni = "D1 (1000 mm x 500 mm)", .material = "ABS", .mnozstvi = 1,
       .delka = 0.5, .delkacelkem = 0.5, .JC = 10, .Cena = 5, .jednotka = "m"}}},
    {"FiveItemsAndThreeEdgeLinesNumberedOneToEight",
     [](KalkulaceTest &t) {
         // S2 is added before S1, yet S1's lines come first; A's x1 and y2 edges give two separate
         // ABS lines, 6 and 7, not one.
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 10, 0);
         t.hrana(201, "PVC", 10, 0);
         t.sestava(S2, 1);
         t.sestava(S1, 1);
         t.deska(S2, "E", 100, 1000, 1000, 1, {.x1 = 201});
         t.deska(S1, "A", 100, 1000, 1000, 1, {.x1 = 200, .y2 = 200});
         t.deska(S1, "B", 100, 1000, 1000, 1);
         t.deska(S1, "C", 100, 1000, 1000, 1);
         t.prislusenstvi(S1, "Pant", 1, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "A (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .plochacelkem = 1, .JC = 100, .Cena = 100, .jednotka = "m2"},
      {.cislo = 2, .sestava = S1, .oznaceni = "B (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .plochacelkem = 1, .JC = 100, .Cena = 100, .jednotka = "m2"},
      {.cislo = 3, .sestava = S1, .oznaceni = "C (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .plochacelkem = 1, .JC = 100, .Cena = 100, .jednotka = "m2"},
      {.cislo = 4, .sestava = S1, .material = "Pant", .mnozstvi = 1, .JC = 1, .Cena = 1, .jednotka = "ks"},
      {.cislo = 5, .sestava = S2, .oznaceni = "E (1000 mm x 1000 mm)", .material = DTD, .mnozstvi = 1, .plocha = 1,
       .plochacelkem = 1, .JC = 100, .Cena = 100, .jednotka = "m2"},
      {.cislo = 6, .sestava = S1, .oznaceni = "A (1000 mm x 1000 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .delkacelkem = 1, .JC = 10, .Cena = 10, .jednotka = "m"},
      {.cislo = 7, .sestava = S1, .oznaceni = "A (1000 mm x 1000 mm)", .material = "ABS", .mnozstvi = 1, .delka = 1,
       .delkacelkem = 1, .JC = 10, .Cena = 10, .jednotka = "m"},
      {.cislo = 8, .sestava = S2, .oznaceni = "E (1000 mm x 1000 mm)", .material = "PVC", .mnozstvi = 1, .delka = 1,
       .delkacelkem = 1, .JC = 10, .Cena = 10, .jednotka = "m"}}},
    {"CentimetreModeNamesTheBoardInCmAndTheSheetInMm",
     [](KalkulaceTest &t) {
         // Jednotky 1 shows the board size in cm, 60 × 40, while the material text keeps mm.
         KalkulaceTest::nastav("Setting", "Jednotky", "1");
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(S1, 1);
         t.deska(S1, "Bok", 100, 600, 400, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = S1, .oznaceni = "Bok (60 cm x 40 cm)", .material = DTD, .mnozstvi = 1, .plocha = 0.24,
       .plochacelkem = 0.24, .JC = 100, .Cena = 24, .jednotka = "m2"}}},
};

using ZakazkaFill = testsupport::FillTest;

TEST_P(ZakazkaFill, WritesTheLines) {
    const Pripad &p = GetParam();
    p.data(*this);
    db::Database &d = kopie();
    pricing::VytvorSoupisProKalkulaci(d, QString::fromLatin1(kZakazka), p.vyber());
    // Only the line table is compared in these cases.
    EXPECT_EQ(radky(d), p.radky);
}

// Each case's nazev becomes the gtest test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pripady, ZakazkaFill, ::testing::ValuesIn(kPripady),
                         [](const auto &info) { return std::string(info.param.nazev); });

}  // namespace
