// The price offer on its composed pages: a price block per assembly, the totals, the VAT
// labels, an offer without assemblies.
#include "reports/dokumenty_soupisu.h"

#include "support/dokumenty_fixture.h"

namespace {

using namespace testsupport;

class CenovaNabidka : public DokumentTest {
public:
    // An assembly of `kusu` pieces whose one piece costs `cena` without VAT: one accessory
    // of that price.
    void sestavaZaCenu(const QString &nazev, int kusu, double cena, double pocet = 1) {
        sestava(nazev, kusu, QStringLiteral("popis ") + nazev);
        prislusenstvi(nazev, "Kování", cena, pocet);
    }
    static std::vector<QStringList> blok(const QString &jc, int kusu, const QString &vse, const QString &dph,
                                         const QString &sDph, const QString &sazba = QStringLiteral("19")) {
        return {{"cena za 1 ks sestavy (bez DPH):", jc},
                {QStringLiteral("cena celkem za %1 ks (bez DPH):").arg(kusu), vse},
                {QStringLiteral("DPH (%1%):").arg(sazba), dph},
                {"celkem s DPH:", sDph}};
    }
    static std::vector<QStringList> celkem(const QString &zaklad, const QString &dph, const QString &sDph,
                                           const QString &sazba = QStringLiteral("19")) {
        return {{"Základ daně", zaklad}, {QStringLiteral("DPH ( %1% )").arg(sazba), dph}, {"Celkem včetně DPH", sDph}};
    }
    static std::vector<QStringList> nadpis(const QString &text) { return {{text}}; }
    // The lines of the body, part after part.
    static std::vector<QStringList> spoj(std::initializer_list<std::vector<QStringList>> casti) {
        std::vector<QStringList> out;
        for (const auto &c : casti) out.insert(out.end(), c.begin(), c.end());
        return out;
    }
};

TEST_F(CenovaNabidka, BlocksAndTotals) {
    const struct {
        const char *nazev;
        void (*data)(CenovaNabidka &t);
        const char *dph;
        std::vector<std::pair<QString, int>> zaskrtnute;
        std::vector<QStringList> telo;
    } pripady[] = {
        {"one assembly of 2 pieces at 1000",
         [](CenovaNabidka &t) { t.sestavaZaCenu("K1", 2, 1000); }, "19", {{"K1", 2}},
         spoj({nadpis("K1 - 2 ks - popis K1"), blok("1000,00 Kč", 2, "2000,00 Kč", "380,00 Kč", "2380,00 Kč"),
               celkem("2000,00 Kč", "380,00 Kč", "2380,00 Kč")})},
        // Blocks by name whatever the checklist's order; the base sums all pieces.
        {"two assemblies of 3 and 1 pieces",
         [](CenovaNabidka &t) {
             t.sestavaZaCenu("B", 1, 50);
             t.sestavaZaCenu("A", 3, 100);
         },
         "19", {{"B", 1}, {"A", 3}},
         spoj({nadpis("A - 3 ks - popis A"), blok("100,00 Kč", 3, "300,00 Kč", "57,00 Kč", "357,00 Kč"),
               nadpis("B - 1 ks - popis B"), blok("50,00 Kč", 1, "50,00 Kč", "9,50 Kč", "59,50 Kč"),
               celkem("350,00 Kč", "66,50 Kč", "416,50 Kč")})},
        // 1.11 x 13.5 = 14.985: every amount as printed, and the printed amounts add up.
        {"half a cent", [](CenovaNabidka &t) { t.sestavaZaCenu("K1", 1, 1.11, 13.5); }, "19", {{"K1", 1}},
         spoj({nadpis("K1 - 1 ks - popis K1"), blok("14,99 Kč", 1, "14,99 Kč", "2,85 Kč", "17,84 Kč"),
               celkem("14,99 Kč", "2,85 Kč", "17,84 Kč")})},
        // A price of one piece with a fraction of a cent counts as printed for all pieces.
        {"one piece's price as printed times the pieces",
         [](CenovaNabidka &t) { t.sestavaZaCenu("K1", 3, 1.11, 13.5); }, "0", {{"K1", 3}},
         spoj({nadpis("K1 - 3 ks - popis K1"), blok("14,99 Kč", 3, "44,97 Kč", "0,00 Kč", "44,97 Kč", "0"),
               celkem("44,97 Kč", "0,00 Kč", "44,97 Kč", "0")})},
        {"VAT rate with a decimal point", [](CenovaNabidka &t) { t.sestavaZaCenu("K1", 1, 100); }, "19.5",
         {{"K1", 1}},
         spoj({nadpis("K1 - 1 ks - popis K1"), blok("100,00 Kč", 1, "100,00 Kč", "19,50 Kč", "119,50 Kč", "19,5"),
               celkem("100,00 Kč", "19,50 Kč", "119,50 Kč", "19,5")})},
        {"VAT rate with a decimal comma", [](CenovaNabidka &t) { t.sestavaZaCenu("K1", 1, 100); }, "19,5",
         {{"K1", 1}},
         spoj({nadpis("K1 - 1 ks - popis K1"), blok("100,00 Kč", 1, "100,00 Kč", "19,50 Kč", "119,50 Kč", "19,5"),
               celkem("100,00 Kč", "19,50 Kč", "119,50 Kč", "19,5")})},
        {"nothing ticked: only the totals", [](CenovaNabidka &t) { t.sestavaZaCenu("K1", 1, 100); }, "19", {},
         celkem("0,00 Kč", "0,00 Kč", "0,00 Kč")},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        orders::model::SmazZakazku(QString::fromLatin1(kZakazka));
        data_.zakazka(QString::fromLatin1(kZakazka), QString(), QString());
        nastav("Setting2", "DPH", QString::fromLatin1(p.dph));
        nastav("Setting2", "Mena", QStringLiteral("Kč"));
        p.data(*this);
        sestav(&reports::SestavCenovouNabidku, vyber(p.zaskrtnute));
        EXPECT_EQ(telo(), p.telo);
        store::PracovniDatabaze.close();
    }
}

TEST_F(CenovaNabidka, PriceBlockBesideTheSchemaAndTheHeadersAssemblyList) {
    nastav("Setting2", "DPH", QStringLiteral("19"));
    nastav("Setting2", "Mena", QStringLiteral("Kč"));
    sestavaZaCenu("B", 1, 50);
    sestavaZaCenu("A", 3, 100);
    sestav(&reports::SestavCenovouNabidku, vyber({{"B", 1}, {"A", 3}}));
    const std::vector<QStringList> r = radkyStranky(d_, 1);
    EXPECT_EQ(r.front(), QStringList{"CENOVÁ NABÍDKA"});
    EXPECT_EQ(r[1], (QStringList{"Zakázka:", "Z1"}));
    EXPECT_EQ(r[2], (QStringList{"Sestavy:", "B (1 ks) , A (3 ks) "})) << "in the checklist's order";
    EXPECT_NEAR(najdi(d_, 1, QStringLiteral("Z1"))->box.left(), pg::mm(30), 1e-6);

    const double pravy = d_.pageWidth() - d_.marginRight();
    const std::optional<Text> popis = najdi(d_, 1, QStringLiteral("cena za 1 ks sestavy (bez DPH):"));
    const std::optional<Text> nadpis = najdi(d_, 1, QStringLiteral("A - 3 ks - popis A"));
    ASSERT_TRUE(popis && nadpis);
    EXPECT_NEAR(popis->bunka().top(), nadpis->bunka().bottom(), 1e-6) << "right under the heading bar";
    EXPECT_NEAR(popis->bunka().left(), pravy - pg::mm(90), 1e-6);
    EXPECT_NEAR(popis->bunka().width(), pg::mm(55), 1e-6);
    EXPECT_NEAR(popis->bunka().height(), pg::mm(7), 1e-6);
    // 10 pt, this label a little smaller to stand on one line.
    EXPECT_EQ(najdi(d_, 1, QStringLiteral("celkem s DPH:"))->font.size, 10);
    EXPECT_GE(popis->font.size, 9);
    EXPECT_TRUE(popis->font.bold);
    EXPECT_EQ(popis->align, pg::Align::RightMiddle);
    const std::optional<Text> sDph = najdi(d_, 1, QStringLiteral("357,00 Kč"));
    EXPECT_EQ(pozadi(d_, 1, sDph->box.center()), QColor(192, 255, 255));
    EXPECT_EQ(pozadi(d_, 1, najdi(d_, 1, QStringLiteral("300,00 Kč"))->box.center()), std::nullopt);

    // The totals 300 twips under the last block's end, in 12 pt.
    const std::optional<Text> zaklad = najdi(d_, 1, QStringLiteral("Základ daně"));
    const std::optional<Text> nadpisB = najdi(d_, 1, QStringLiteral("B - 1 ks - popis B"));
    EXPECT_NEAR(zaklad->bunka().top(), nadpisB->bunka().top() + 2200 + 300, 1e-6);
    EXPECT_EQ(zaklad->font.size, 12);
    EXPECT_TRUE(zaklad->font.bold);
    EXPECT_NEAR(zaklad->bunka().left(), pravy - pg::mm(90), 1e-6);
}

// The labels of the 55 mm column in their 7 mm rows: "cena za 1 ks sestavy (bez DPH):"
// and a two-digit count are a little wider than the column at 10 pt bold.
TEST_F(CenovaNabidka, EveryLabelAndAmountReadsWholeInItsRow) {
    nastav("Setting2", "DPH", QStringLiteral("21"));
    nastav("Setting2", "Mena", QStringLiteral("Kč"));
    sestavaZaCenu("K1", 12, 1358.63);
    sestav(&reports::SestavCenovouNabidku, vyber({{"K1", 12}}));
    const double vlevo = d_.pageWidth() - d_.marginRight() - pg::mm(90);
    int bunek = 0;
    for (const Text &t : texty(d_, 1)) {
        // The cells of the block and of the totals, right of the schema, between the header and the footer.
        if (t.bunka().left() < vlevo - 1e-6 || t.box.top() < pg::mm(55) || t.box.top() > pg::mm(277)) continue;
        ++bunek;
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_TRUE(celyVBunce(t)) << t.font.size;
        EXPECT_NEAR(t.bunka().height(), pg::mm(7), 1e-6);
        EXPECT_GE(t.font.size, 8);
    }
    EXPECT_EQ(bunek, 14);
    EXPECT_TRUE(najdi(d_, 1, QStringLiteral("cena celkem za 12 ks (bez DPH):")));
}

// Five blocks: the fifth one would end at the foot of page 1 with no room left there for the
// totals. The totals never begin a page alone: the fifth block goes to page 2 with them.
TEST_F(CenovaNabidka, TheLastBlockGoesAlongWhenTheTotalsWouldBeginAPage) {
    nastav("Setting2", "DPH", QStringLiteral("21"));
    nastav("Setting2", "Mena", QStringLiteral("Kč"));
    std::vector<std::pair<QString, int>> zaskrtnute;
    for (int i = 1; i <= 5; ++i) {
        const QString nazev = QStringLiteral("Skříňka kuchyňská horní %1").arg(i);
        sestavaZaCenu(nazev, 1, 1000);
        zaskrtnute.emplace_back(nazev, 1);
    }
    sestav(&reports::SestavCenovouNabidku, vyber(zaskrtnute));
    ASSERT_EQ(d_.pageCount(), 2);
    const auto nadpis = [](int i) {
        return QStringLiteral("Skříňka kuchyňská horní %1 - 1 ks - popis Skříňka kuchyňská horní %1").arg(i);
    };
    const std::optional<Text> ctvrty = najdi(d_, 1, nadpis(4));
    ASSERT_TRUE(ctvrty);
    const double pata = d_.pageHeight() - d_.marginBottom();
    // Where the fifth block would have begun, had it stayed on page 1.
    const double paty = ctvrty->bunka().top() + 2200;
    ASSERT_LT(paty, pata - 2500) << "the block itself would fit";
    ASSERT_GT(paty + 2200 + 300 + 3 * pg::mm(7), pata) << "but not the totals under it";

    const std::optional<Text> posledni = najdi(d_, 2, nadpis(5));
    ASSERT_TRUE(posledni) << "the last block on page 2";
    EXPECT_NEAR(posledni->bunka().top(), d_.marginTop(), 1e-6);
    EXPECT_TRUE(najdi(d_, 2, QStringLiteral("6050,00 Kč")));
    for (const QString &popis : {QStringLiteral("Základ daně"), QStringLiteral("DPH ( 21% )"),
                                 QStringLiteral("Celkem včetně DPH")}) {
        SCOPED_TRACE(popis.toStdString());
        EXPECT_FALSE(najdi(d_, 1, popis));
        const std::optional<Text> t = najdi(d_, 2, popis);
        ASSERT_TRUE(t);
        EXPECT_GT(t->box.top(), posledni->box.top());
    }
}

}  // namespace
