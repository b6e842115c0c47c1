// The order calculation on its composed pages.
#include "support/dokumenty_fixture.h"

#include "platform/page_table.h"

#include <set>

namespace {

using namespace testsupport;

const QString S1 = QStringLiteral("S1"), S2 = QStringLiteral("S2");

// Fixture that fills one shared order; the first four tests use it, and the later tests build
// their own data on the bare DokumentTest.
class KalkulaceZakazkyTisk : public DokumentTest {
protected:
    // Three sheet materials whose Czech order (ch after h) differs from the plain one, an
    // edge on both long sides of a board, accessories in two units.
    void zakazka() {
        // Arguments as the expected rows show them: id, name, sheet width and height in mm, price
        // per m2. Boards refer to a sheet by its id.
        format(100, "Buk", 2000, 1000, 100);
        format(101, "Dub", 2800, 2070, 200);
        format(102, "Chvojka", 2800, 2070, 300);
        // The last argument is added twice to the length of each edged side: 600 mm + 2 × 2 gives
        // the 0,604 m per edge in the expected edge row.
        hrana(200, "ABS", 10, 2);
        sestava(S1, 3);
        sestava(S2, 1);
        // Two pieces per assembly times S1's 3 pieces give the 6 ks of 0,24 m2. Both long sides
        // edged give 12 edge pieces.
        deska(S1, "Bok", 101, 600, 400, 2, {.x1 = 200, .x2 = 200});
        deska(S1, "Police", 100, 500, 300, 1);
        deska(S2, "Dvířka", 102, 700, 400, 1);
        // Price first, then quantity: 25 × 4 = 100,00. The Lišta line takes the unit "bm", and
        // 12.5 × 2.5 = 31,25.
        prislusenstvi(S2, "Pant", 25, 4);
        prislusenstvi(S2, "Lišta", 12.5, 2.5, "bm");
    }
};

TEST_F(KalkulaceZakazkyTisk, BoardsByMaterialInCzechOrderThenEdgesThenAccessoriesThenTotals) {
    zakazka();
    // Both assemblies are ticked with the same counts as their own piece counts.
    sestav(&pricing::SestavKalkulaciZakazky, vyber({{S1, 3}, {S2, 1}}));
    // Totals traced: 45 + 288 + 84 + 72,48 + 131,25 = 620,73 as the base. 19 % of that is
    // 117,9387, printed 117,94, and the sum is 738,67. Each block closes with its own area and
    // price sum row.
    const std::vector<QStringList> ocekavane = {
        {"Buk (2000mm x 1000mm)", "100,00 Kč/m2"},
        {"S1", "Police (500 mm x 300 mm)", "0,15 m2", "3 ks", "0,45 m2", "45,00 Kč"},
        {"0,45 m2", "45,00 Kč"},
        {"Dub (2800mm x 2070mm)", "200,00 Kč/m2"},
        {"S1", "Bok (600 mm x 400 mm)", "0,24 m2", "6 ks", "1,44 m2", "288,00 Kč"},
        {"1,44 m2", "288,00 Kč"},
        {"Chvojka (2800mm x 2070mm)", "300,00 Kč/m2"},
        {"S2", "Dvířka (700 mm x 400 mm)", "0,28 m2", "1 ks", "0,28 m2", "84,00 Kč"},
        {"0,28 m2", "84,00 Kč"},
        {"ABS", "10,00 Kč/m"},
        {"S1", "Bok (600 mm x 400 mm)", "0,604 m", "12 ks", "7,248 m", "72,48 Kč"},
        {"7,248 m", "72,48 Kč"},
        {"Příslušenství:"},
        {"S2", "Pant", "4,000 ks", "25,00 Kč/ks", "100,00 Kč"},
        {"S2", "Lišta", "2,500 bm", "12,50 Kč/bm", "31,25 Kč"},
        {"131,25 Kč"},
        {"Základ daně", "620,73 Kč"},
        {"DPH ( 19% )", "117,94 Kč"},
        {"Celkem včetně DPH", "738,67 Kč"},
    };
    EXPECT_EQ(telo(), ocekavane);
    EXPECT_EQ(d_.docName(), QStringLiteral("Kalkulace zakázky"));
    const std::vector<QStringList> r = radkyStranky(d_, 1);
    EXPECT_EQ(r[0], QStringList{"K A L K U L A C E"});
    EXPECT_EQ(r[1], (QStringList{"Zakázka:", "Z1"}));
    // Each assembly in the header carries its count in brackets and a trailing blank, the last one
    // included.
    EXPECT_EQ(r[2], (QStringList{"Sestavy:", "S1 (3 ks) , S2 (1 ks) "}));
}

TEST_F(KalkulaceZakazkyTisk, BarsTablesAndSumsHaveTheirPlacesSizesAndColours) {
    zakazka();
    sestav(&pricing::SestavKalkulaciZakazky, vyber({{S1, 3}, {S2, 1}}));
    const double L = d_.marginLeft(), P = d_.pageWidth() - d_.marginRight();

    // The first bar 400 twips below the body's start; bars span the page between the margins.
    const Text buk = *najdi(d_, 1, "Buk (2000mm x 1000mm)");
    // pg::mm(45) is where the body starts on page 1; the extra 400 twips is the gap above the
    // first material bar.
    EXPECT_NEAR(buk.bunka().top(), pg::mm(45) + 400, 1e-6);
    EXPECT_NEAR(buk.bunka().left(), L, 1e-6);
    EXPECT_NEAR(buk.bunka().height(), pg::mm(7), 1e-6);
    EXPECT_NEAR(najdi(d_, 1, "100,00 Kč/m2")->bunka().right(), P, 1e-6);
    // The price cell is a fixed 2000 twips wide and ends at the right margin.
    EXPECT_NEAR(najdi(d_, 1, "100,00 Kč/m2")->bunka().width(), 2000, 1e-6);
    EXPECT_EQ(najdi(d_, 1, "100,00 Kč/m2")->align, pg::Align::CenterMiddle);
    EXPECT_EQ(buk.font.size, 10);
    EXPECT_FALSE(buk.font.bold);

    const struct {
        const char *text;
        QColor barva;
    } barvy[] = {
        {"Buk (2000mm x 1000mm)", QColor(255, 224, 192)}, {"100,00 Kč/m2", QColor(255, 192, 128)},
        {"ABS", QColor(192, 255, 255)},                   {"10,00 Kč/m", pg::vbColor(0x80000013)},
        {"Příslušenství:", pg::vbColor(0x8000000F)},
    };
    // pozadi reads the fill under each text's centre. Material bars are light orange with a darker
    // price cell, and edge bars are light cyan. The edge price cell and the accessory bar take
    // their colours from pg::vbColor.
    for (const auto &b : barvy) EXPECT_EQ(pozadi(d_, 1, najdi(d_, 1, b.text)->box.center()), b.barva) << b.text;
    EXPECT_NEAR(najdi(d_, 1, "Příslušenství:")->bunka().width(), P - L, 1e-6);

    // Item tables flush right, columns of 15, 80, 20, 15, 25 and 25 mm, rows of 5 mm.
    std::vector<Text> radek;
    // Collects the six cells of the Police row by matching tops within half a unit. The loop below
    // checks the i-th collected cell against the i-th column, so texty must yield them left to
    // right.
    for (const Text &t : texty(d_, 1))
        if (std::fabs(t.box.top() - najdi(d_, 1, "Police (500 mm x 300 mm)")->box.top()) < 0.5) radek.push_back(t);
    ASSERT_EQ(radek.size(), 6u);
    const double sirky[] = {15, 80, 20, 15, 25, 25};
    const pg::Align zarovnani[] = {pg::Align::CenterMiddle, pg::Align::LeftMiddle,  pg::Align::RightMiddle,
                                   pg::Align::RightMiddle,  pg::Align::RightMiddle, pg::Align::RightMiddle};
    // 15 + 80 + 20 + 15 + 25 + 25 = 180 mm, so the row starts 180 mm left of the right margin.
    double x = P - pg::mm(180);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(radek[i].bunka().left(), x, 1e-6) << i;
        EXPECT_NEAR(radek[i].bunka().width(), pg::mm(sirky[i]), 1e-6) << i;
        EXPECT_NEAR(radek[i].bunka().height(), pg::mm(5), 1e-6) << i;
        EXPECT_EQ(radek[i].align, zarovnani[i]) << i;
        EXPECT_FALSE(radek[i].font.bold) << i;
        x += pg::mm(sirky[i]);
    }
    // Sums in bold under the last two columns.
    const Text soucet = *najdi(d_, 1, "0,45 m2", -1);
    EXPECT_TRUE(soucet.font.bold);
    // The sum covers only the last two 25 mm columns, so it starts 50 mm from the right margin.
    EXPECT_NEAR(soucet.bunka().left(), P - pg::mm(50), 1e-6);
    EXPECT_NEAR(soucet.bunka().top(), radek[0].bunka().bottom(), 1e-6);
    // The accessory bar 500 twips under the last edge sum; the totals 500 under the
    // accessory sum, 12 pt bold, in columns of 45 and 30 mm.
    EXPECT_NEAR(najdi(d_, 1, "Příslušenství:")->bunka().top(), najdi(d_, 1, "7,248 m", -1)->bunka().bottom() + 500, 1e-6);
    // The totals are set at 12 pt bold, unlike the 10 pt plain bars and rows.
    const Text zaklad = *najdi(d_, 1, "Základ daně");
    EXPECT_NEAR(zaklad.bunka().top(), najdi(d_, 1, "131,25 Kč")->bunka().bottom() + 500, 1e-6);
    // Label and amount columns of 45 + 30 mm give the 75 mm offset.
    EXPECT_NEAR(zaklad.bunka().left(), P - pg::mm(75), 1e-6);
    EXPECT_EQ(zaklad.font.size, 12);
    EXPECT_TRUE(zaklad.font.bold);
}

TEST_F(KalkulaceZakazkyTisk, AnEmptyOrderKeepsTheAccessoryBarAndItsBareCurrency) {
    zakazka();
    // With nothing ticked, no material or edge block is printed. The accessory block keeps its
    // bar, its sum shows an empty amount before the currency, and every total is zero.
    sestav(&pricing::SestavKalkulaciZakazky, vyber({}));
    const std::vector<QStringList> ocekavane = {
        {"Příslušenství:"},
        {" Kč"},
        {"Základ daně", "0,00 Kč"},
        {"DPH ( 19% )", "0,00 Kč"},
        {"Celkem včetně DPH", "0,00 Kč"},
    };
    EXPECT_EQ(telo(), ocekavane);
    // The assemblies line keeps its label with an empty value.
    EXPECT_EQ(radkyStranky(d_, 1)[2], (QStringList{"Sestavy:", ""}));
}

TEST_F(KalkulaceZakazkyTisk, OnlyTheTickedAssembliesArePriced) {
    zakazka();
    // With only S2 ticked, Buk and Dub drop out, and so does the ABS edge, which sits only on S1's
    // Bok. The base is 84 + 100 + 31,25 = 215,25.
    sestav(&pricing::SestavKalkulaciZakazky, vyber({{S2, 1}}));
    const std::vector<QStringList> t = telo();
    EXPECT_EQ(poloha(t, {"Buk (2000mm x 1000mm)", "100,00 Kč/m2"}), -1);
    EXPECT_EQ(poloha(t, {"ABS", "10,00 Kč/m"}), -1);
    EXPECT_GE(poloha(t, {"Základ daně", "215,25 Kč"}), 0);
    EXPECT_EQ(radkyStranky(d_, 1)[2], (QStringList{"Sestavy:", "S2 (1 ks) "}));
}

TEST_F(KalkulaceZakazkyTisk, AMaterialWithAnApostropheAndItsCaseTwinFormOneBlock) {
    // Two materials differing only in letter case, each with an apostrophe. Both boards land in
    // one block headed "Dub 'A'": 2 × 1 m2 × 100 = 200, and 19 % VAT = 38.
    format(100, "dub 'a'", 2000, 1000, 100);
    format(101, "Dub 'A'", 2000, 1000, 100);
    sestava(S1, 1);
    deska(S1, "Bok", 101, 1000, 1000, 1);
    deska(S1, "Dno", 100, 1000, 1000, 1);
    sestav(&pricing::SestavKalkulaciZakazky, vyber({{S1, 1}}));
    const std::vector<QStringList> ocekavane = {
        {"Dub 'A' (2000mm x 1000mm)", "100,00 Kč/m2"},
        {"S1", "Bok (1000 mm x 1000 mm)", "1,00 m2", "1 ks", "1,00 m2", "100,00 Kč"},
        {"S1", "Dno (1000 mm x 1000 mm)", "1,00 m2", "1 ks", "1,00 m2", "100,00 Kč"},
        {"2,00 m2", "200,00 Kč"},
        {"Příslušenství:"},
        {" Kč"},
        {"Základ daně", "200,00 Kč"},
        {"DPH ( 19% )", "38,00 Kč"},
        {"Celkem včetně DPH", "238,00 Kč"},
    };
    EXPECT_EQ(telo(), ocekavane);
}

// Every text of the block tables can be read: a long assembly name in the narrow first
// column is set smaller, whole, inside its 5 mm row, while a short one keeps the 10 pt.
TEST_F(KalkulaceZakazkyTisk, EveryAssemblyNameReadsWholeInItsNarrowColumn) {
    // Three long names with diacritics plus the short S1. Each gets one edged board and one
    // accessory, so each name shows in three cells.
    const QString horni = QStringLiteral("Horní skříňka 600"), spodni = QStringLiteral("Spodní skříňka 800"),
                  suplik = QStringLiteral("Šuplíková");
    format(100, "DTD", 2800, 2070, 100);
    hrana(200, "ABS", 10, 2);
    for (const QString &s : {horni, spodni, suplik, S1}) {
        sestava(s, 1);
        deska(s, "Bok", 100, 720, 560, 1, {.x1 = 200});
        prislusenstvi(s, "Pant", 25, 2);
    }
    sestav(&pricing::SestavKalkulaciZakazky, vyber({{horni, 1}, {spodni, 1}, {suplik, 1}, {S1, 1}}));
    for (const QString &s : {horni, spodni, suplik, S1}) {
        SCOPED_TRACE(s.toStdString());
        // Counts the cells whose text is exactly this name.
        int bunek = 0;
        for (const Text &t : texty(d_, 1)) {
            if (t.text != s) continue;
            ++bunek;
            EXPECT_NEAR(t.bunka().width(), pg::mm(15), 1e-6);
            EXPECT_NEAR(t.bunka().height(), pg::mm(5), 1e-6);
            // Lays the text out again with its printed font in its printed box. All lines together
            // must fit the box's height, and each line must fit its width.
            const QStringList radky = pg::layoutLines(t.font, t.text, t.box.width());
            EXPECT_LE(double(radky.size()) * pg::lineHeight(t.font), t.box.height() + 1e-6) << t.font.size;
            for (const QString &r : radky) EXPECT_LE(pg::textWidth(t.font, r), t.box.width() + 1e-6) << r.toStdString();
            // Only the short S1 keeps 10 pt; every longer name is shrunk, but never below 5 pt.
            EXPECT_EQ(t.font.size == 10, s == S1) << t.font.size;
            EXPECT_GE(t.font.size, 5);
        }
        EXPECT_EQ(bunek, 3) << "board, edge and accessory rows";
    }
}

// One board block, then ever more accessories: the page break passes before the last
// accessory, at the accessories' sum, and at the totals. Neither the sum nor the totals
// ever begin a page alone; the accessory block, standing whole on page 1 but for them, goes
// whole to page 2.
TEST_F(KalkulaceZakazkyTisk, ASumNeverBeginsAPageAlone) {
    format(100, "DTD", 2800, 2070, 100);
    sestava(S1, 1);
    deska(S1, "Bok", 100, 720, 560, 1);
    // Holds one entry per distinct outcome, so repeated outcomes count once.
    std::set<QString> kde;  // where the first page ends, seen over the cases
    for (int n = 1; n <= 41; ++n) {
        // Each round adds one accessory at price 1 and count 1, so after n rounds their sum reads
        // n,00 Kč. Names are zero-padded to two digits.
        prislusenstvi(S1, QStringLiteral("Pant %1").arg(n, 2, 10, QLatin1Char('0')), 1, 1);
        // From 30 accessories on, each round composes the document and checks where the parts
        // land.
        if (n < 30) continue;
        SCOPED_TRACE(n);
        sestav(&pricing::SestavKalkulaciZakazky, vyber({{S1, 1}}));
        const QString posledni = QStringLiteral("Pant %1").arg(n, 2, 10, QLatin1Char('0'));
        const QString soucet = QStringLiteral("%1,00 Kč").arg(n);
        // Page numbers of the last accessory row, its sum, the base line and the accessory bar; 0
        // means not found.
        int radek = 0, suma = 0, zaklad = 0, pruh = 0;
        for (int s = 1; s <= d_.pageCount(); ++s) {
            if (najdi(d_, s, posledni)) radek = s;
            if (najdi(d_, s, soucet, -1)) suma = s;
            if (najdi(d_, s, QStringLiteral("Základ daně"))) zaklad = s;
            if (najdi(d_, s, QStringLiteral("Příslušenství:"))) pruh = s;
        }
        ASSERT_GT(radek, 0);
        EXPECT_EQ(suma, radek) << "the sum with the last accessory";
        EXPECT_EQ(zaklad, suma) << "the totals with the sum";
        const std::vector<QStringList> prvni = radkyStranky(d_, 1);
        ASSERT_GE(prvni.size(), 3u);
        // Records the outcome: a single page, the whole accessory block moved to page 2, or else
        // the third line from the end of page 1. That line changes as the break moves among the
        // accessories.
        kde.insert(d_.pageCount() == 1 ? QStringLiteral("one page") : pruh == 2 ? QStringLiteral("block moved")
                                                                                 : prvni[prvni.size() - 3].join(' '));
        if (pruh == 2) {
            // A moved block starts right at page 2's top margin.
            EXPECT_NEAR(najdi(d_, 2, QStringLiteral("Příslušenství:"))->bunka().top(), d_.marginTop(), 1e-6);
        }
    }
    EXPECT_TRUE(kde.count(QStringLiteral("one page")));
    EXPECT_TRUE(kde.count(QStringLiteral("block moved")));
    EXPECT_GE(kde.size(), 3u) << "and a page ending among the accessories";
}

// A name wider than its column, without a blank to wrap at, is set in 5 pt and cut short at
// a whole character with "…" inside its cell; its size after it still reads.
TEST_F(KalkulaceZakazkyTisk, ANameWiderThanItsCellEndsWithAnEllipsisWithinTheCell) {
    // The name is 80 characters, "KB" followed by "8"s, with no blank to wrap at. The edge name is
    // "ABS" followed by "W"s, 200 characters in all.
    const QString kod = QStringLiteral("KB").leftJustified(80, QLatin1Char('8'));
    format(100, "DTD", 2800, 2070, 100);
    hrana(200, QStringLiteral("ABS").leftJustified(200, QLatin1Char('W')), 10, 2);
    sestava(S1, 1);
    deska(S1, kod, 100, 720, 560, 1, {.x1 = 200});
    prislusenstvi(S1, kod + kod, 25, 2);
    sestav(&pricing::SestavKalkulaciZakazky, vyber({{S1, 1}}));
    const QString rozmery = QStringLiteral(" (720 mm x 560 mm)");
    int zkraceno = 0, seRozmery = 0;
    for (const Text &t : texty(d_, 1)) {
        SCOPED_TRACE(t.text.toStdString());
        // Every text on the page must stay within its cell, not only the shortened ones.
        EXPECT_TRUE(celyVBunce(t)) << t.font.size;
        // Only texts carrying the ellipsis U+2026 are examined further.
        if (!t.text.contains(QChar(0x2026))) continue;
        ++zkraceno;
        EXPECT_EQ(t.font.size, 5);
        QString jmeno = t.text;
        // Board and edge rows append the board's dimensions after the cut name; removing them
        // leaves the name itself.
        if (jmeno.endsWith(rozmery)) {
            ++seRozmery;
            jmeno.chop(rozmery.size());
        }
        EXPECT_TRUE(jmeno.endsWith(QChar(0x2026)));
        // The part before the ellipsis must be a prefix of the accessory's name kod + kod, which
        // also starts with kod alone. Otherwise it must be the cut edge name.
        EXPECT_TRUE((kod + kod).startsWith(jmeno.chopped(1)) || jmeno.startsWith(QStringLiteral("ABSWW")));
    }
    EXPECT_EQ(zkraceno, 4) << "the board's and the edge's rows, the accessory, the edge's bar";
    EXPECT_EQ(seRozmery, 2) << "the board's and the edge's rows";
}

}  // namespace
