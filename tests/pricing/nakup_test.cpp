// The purchase fill: per-piece lines, summed per material over the whole order.
#include "support/kalkulace_fixture.h"

namespace {

using testsupport::KalkulaceTest;
using testsupport::Pripad;
using testsupport::Radek;
using testsupport::Soucet;

// The two assembly names that every case files its items under.
const QString A = QStringLiteral("A"), B = QStringLiteral("B");
// The material text that sheet lines and sums carry, as the expected rows show it: the format's
// name followed by its sheet size in mm.
const QString DTD = QStringLiteral("DTD (2800mm x 2070mm)");

// Each case holds its name, the setup that fills the order, a std::nullopt passed on through
// p.vyber(), the expected per-piece lines and the expected per-material sums.
const Pripad kPripady[] = {
    {"WorkedExample",
     [](KalkulaceTest &t) {
         // Worked sums. A counts 2 and B counts 3. DTD area is 0.24 x 2 x 2 + 0.15 x 1 x 3 = 1.41
         // m2, and 1.41 x 400 = 564. Hinges are 4 x 2 + 2 x 3 = 14 pieces, and 14 x 25 = 350.
         t.format(100, "DTD", 2800, 2070, 400);
         // The edge line below gets 0.604 m per piece from the 600 mm side plus 2 mm at each end.
         t.hrana(200, "ABS", 12, 2);
         t.sestava(A, 2);
         t.sestava(B, 3);
         // Edging both x sides of two pieces gives 4 x 0.604 m, priced at 12 for 28.99 per
         // assembly. Over 2 assemblies that is 4.832 m and 57.98.
         t.deska(A, "Bok", 100, 600, 400, 2, {.x1 = 200, .x2 = 200});
         t.prislusenstvi(A, "Pant", 25, 4);
         // Edge lines come after every board and accessory line, so the ABS line is number 5. Each
         // sum row's cislo is that of its material's last line: 3 for DTD, 4 for Pant and 5 for
         // ABS.
         t.deska(B, "Dno", 100, 500, 300, 1);
         t.prislusenstvi(B, "Pant", 25, 2);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = A, .oznaceni = "Bok (600 mm x 400 mm)", .material = DTD, .mnozstvi = 2,
       .plocha = 0.24, .JC = 400, .Cena = 192, .jednotka = "m2", .pocetsestav = 2},
      {.cislo = 2, .sestava = A, .material = "Pant", .mnozstvi = 4, .JC = 25, .Cena = 100, .jednotka = "ks",
       .pocetsestav = 2},
      {.cislo = 3, .sestava = B, .oznaceni = "Dno (500 mm x 300 mm)", .material = DTD, .mnozstvi = 1,
       .plocha = 0.15, .JC = 400, .Cena = 60, .jednotka = "m2", .pocetsestav = 3},
      {.cislo = 4, .sestava = B, .material = "Pant", .mnozstvi = 2, .JC = 25, .Cena = 50, .jednotka = "ks",
       .pocetsestav = 3},
      {.cislo = 5, .sestava = A, .oznaceni = "Bok (600 mm x 400 mm)", .material = "ABS", .mnozstvi = 4,
       .delka = 0.604, .JC = 12, .Cena = 28.99, .jednotka = "m", .pocetsestav = 2}},
     {{.material = "ABS", .popis = "Hrana", .mnozstvi = 4.832, .JC = 12, .Cena = 57.98, .jednotka = "m", .cislo = 5},
      {.material = DTD, .popis = "PM", .mnozstvi = 1.41, .JC = 400, .Cena = 564, .jednotka = "m2", .cislo = 3,
       .rozmerX = 2800, .rozmerY = 2070},
      {.material = "Pant", .popis = "Prislusenstvi", .mnozstvi = 14, .JC = 25, .Cena = 350, .jednotka = "ks",
       .cislo = 4}}},
    // Two edges, two formats and one accessory, each pair under one text at two prices.
    {"OneTextAtTwoPricesGivesOneRowWithTheLastUnitPrice",
     [](KalkulaceTest &t) {
         // The two formats and the two edges share a text, so each pair sums into one row.
         // Quantities add over assembly counts: 1 x 0.5 + 2 x 0.5 = 1.5 m2, priced 50 + 200 = 250.
         // The unit price and cislo come from the last line.
         t.format(100, "DTD", 2800, 2070, 100);
         t.format(101, "DTD", 2800, 2070, 200);
         t.hrana(200, "ABS", 10, 0);
         t.hrana(201, "ABS", 20, 0);
         t.sestava(A, 1);
         t.sestava(B, 2);
         t.deska(A, "P", 100, 1000, 500, 1, {.x1 = 200});
         t.prislusenstvi(A, "Pant", 20, 1);
         // Lines run P 1, Pant 2, Q 3, Pant 4, with the edges after them as 5 and 6. That gives
         // the sum rows cislo 6, 3 and 4.
         t.deska(B, "Q", 101, 1000, 500, 1, {.x1 = 201});
         t.prislusenstvi(B, "Pant", 30, 1);
     },
     std::nullopt,
     {},
     {{.material = "ABS", .popis = "Hrana", .mnozstvi = 3, .JC = 20, .Cena = 50, .jednotka = "m", .cislo = 6},
      {.material = DTD, .popis = "PM", .mnozstvi = 1.5, .JC = 200, .Cena = 250, .jednotka = "m2", .cislo = 3,
       .rozmerX = 2800, .rozmerY = 2070},
      {.material = "Pant", .popis = "Prislusenstvi", .mnozstvi = 3, .JC = 30, .Cena = 80, .jednotka = "ks",
       .cislo = 4}}},
    {"AccessoryNamedLikeAnEdgeSharesItsRowTheLastLineDecides",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 10, 0);
         t.sestava(A, 1);
         t.deska(A, "P", 100, 1000, 500, 1, {.x1 = 200});
         // The accessory is numbered 2 and the edge 3, so the edge line comes last. Its popis,
         // unit m and unit price 10 win. Quantities still add (1 + 3 = 4) and so do prices (10 +
         // 15 = 25).
         t.prislusenstvi(A, "ABS", 5, 3, "role");
     },
     std::nullopt,
     {},
     {{.material = "ABS", .popis = "Hrana", .mnozstvi = 4, .JC = 10, .Cena = 25, .jednotka = "m", .cislo = 3},
      {.material = DTD, .popis = "PM", .mnozstvi = 0.5, .JC = 100, .Cena = 50, .jednotka = "m2", .cislo = 1,
       .rozmerX = 2800, .rozmerY = 2070}}},
    {"EmptyMaterialTextFormsOneRow",
     [](KalkulaceTest &t) {
         t.sestava(A, 1);
         t.prislusenstvi(A, "Pant", 20, 1);
         // An empty material text groups like any other. It sums 1 + 2 = 3 pieces for 5 + 14 = 19,
         // keeps the last unit price 7 and sorts before "Pant".
         t.prislusenstvi(A, "", 5, 1);
         t.prislusenstvi(A, "", 7, 2);
     },
     std::nullopt,
     {},
     {{.material = "", .popis = "Prislusenstvi", .mnozstvi = 3, .JC = 7, .Cena = 19, .jednotka = "ks", .cislo = 3},
      {.material = "Pant", .popis = "Prislusenstvi", .mnozstvi = 1, .JC = 20, .Cena = 20, .jednotka = "ks",
       .cislo = 1}}},
    {"NoLineNoRow", [](KalkulaceTest &t) { t.sestava(A, 1); }, std::nullopt, {}, {}},
    {"CentimetreModeKeepsTheSheetInMillimetres",
     [](KalkulaceTest &t) {
         // Writing the setting to 1 switches the line's label to cm. The sum row still reports the
         // sheet as 2800 x 2070 mm.
         KalkulaceTest::nastav("Setting", "Jednotky", "1");
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(A, 1);
         t.deska(A, "Bok", 100, 600, 400, 1);
     },
     std::nullopt,
     {{.cislo = 1, .sestava = A, .oznaceni = "Bok (60 cm x 40 cm)", .material = DTD, .mnozstvi = 1, .plocha = 0.24,
       .JC = 100, .Cena = 24, .jednotka = "m2", .pocetsestav = 1}},
     {{.material = DTD, .popis = "PM", .mnozstvi = 0.24, .JC = 100, .Cena = 24, .jednotka = "m2", .cislo = 1,
       .rozmerX = 2800, .rozmerY = 2070}}},
    // A board whose area rounds to 0.00 m2 is still sheet material, by its exact area.
    {"SmallBoardIsSheetMaterial",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 100);
         t.sestava(A, 2);
         // 50 x 90 mm is 0.0045 m2 per piece. Times 2 assemblies that is 0.009 m2, priced at 0.9.
         t.deska(A, "Klin", 100, 50, 90, 1);
     },
     std::nullopt,
     {},
     {{.material = DTD, .popis = "PM", .mnozstvi = 0.009, .JC = 100, .Cena = 0.9, .jednotka = "m2", .cislo = 1,
       .rozmerX = 2800, .rozmerY = 2070}}},
};

using NakupFill = testsupport::FillTest;

// One parametrised test per case: fill the order, run the purchase fill on the fixture's database,
// then compare what it wrote.
TEST_P(NakupFill, SumsPerMaterialOverTheOrder) {
    const Pripad &p = GetParam();
    p.data(*this);
    db::Database &d = kopie();
    pricing::VytvorSoupisProNakup(d, QString::fromLatin1(kZakazka), p.vyber());
    // Cases whose expected lines are empty check only the sums. That is why four of the cases
    // leave their lines unchecked.
    if (!p.radky.empty()) {
        EXPECT_EQ(radky(d), p.radky);
    }
    EXPECT_EQ(soucty(d), p.soucty);
}

// Each instantiated test is named after its case's nazev.
INSTANTIATE_TEST_SUITE_P(Pripady, NakupFill, ::testing::ValuesIn(kPripady),
                         [](const auto &info) { return std::string(info.param.nazev); });

}  // namespace
