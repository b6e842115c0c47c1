// The assembly calculation on its composed pages.
#include "support/dokumenty_fixture.h"

#include "materials/galerie_data.h"
#include "support/fotky.h"

#include <QBuffer>
#include <QImage>

namespace {

using namespace testsupport;

// Assembly names used as headings, in the header list and in the selection.
const QString S1 = QStringLiteral("S1"), S2 = QStringLiteral("S2"), S3 = QStringLiteral("S3");

class KalkulaceSestavTisk : public DokumentTest {
protected:
    // Stores a 40 x 60 solid blue PNG in the schema gallery and returns the id it was stored
    // under. Tests set that id on an assembly to get a picture drawn.
    static qint64 ulozSchema() {
        QImage obrazek(40, 60, QImage::Format_RGB32);
        obrazek.fill(Qt::blue);
        QByteArray bajty;
        QBuffer b(&bajty);
        b.open(QIODevice::WriteOnly);
        obrazek.save(&b, "PNG");
        return galerie::ulozObrazek(obrazky::Tabulka::Schemata, QStringLiteral("skrin.png"), bajty);
    }
    // The filled rectangles and pictures drawn in the schema place of the block whose
    // heading is `nadpis`.
    std::pair<int, int> veSchematu(const QString &nadpis) const {
        // The schema place is a 1200 x 1300 twip box, 100 twips in from the left margin and 100
        // below the bottom of the heading's cell. Ops count only when their rect equals it
        // exactly.
        const QRectF misto(d_.marginLeft() + 100, najdi(d_, 1, nadpis)->bunka().bottom() + 100, 1200, 1300);
        int obdelniku = 0, obrazku = 0;
        for (const pg::Op &o : d_.ops(1)) {
            if (const auto *r = std::get_if<pg::op::Rect>(&o); r && r->rect == misto) {
                EXPECT_EQ(r->brush.color, QColor(Qt::white));
                EXPECT_EQ(r->brush.style, pg::BrushStyle::Solid);
                EXPECT_NE(r->pen.style, pg::PenStyle::None);
                ++obdelniku;
            }
            if (const auto *p = std::get_if<pg::op::Picture>(&o); p && p->rect == misto) ++obrazku;
        }
        return {obdelniku, obrazku};
    }
};

// Worked block. The 1000 x 1000 board is 1 m2 x 990 = 990. Two handles at 117.25 are 234.50, and 1
// m of edge at 10 is 10. One assembly costs 1234.50 and two cost 2469.00. VAT at 19 % is 469.11,
// for 2938.11 in all.
TEST_F(KalkulaceSestavTisk, ABlockListsItsMaterialsByLineNumberWithThePricesOfOneAndAllPieces) {
    format(100, "DTD", 2800, 2070, 990);
    hrana(200, "ABS", 10, 0);
    sestava(S1, 2, "police");
    deska(S1, "Bok", 100, 1000, 1000, 1, {.x1 = 200});
    prislusenstvi(S1, "Úchytka", 117.25, 2);
    sestav(&pricing::SestavKalkulaciSestav, vyber({{S1, 2}}));
    // Sheet material, accessory, edge: the order of the lines, not of the names.
    const std::vector<QStringList> ocekavane = {
        {"S1 - 2 ks - police"},
        {"DTD (2800 mm x 2070 mm)", "1,000 m2", "990,00 Kč/m2", "990,00 Kč"},
        {"Úchytka", "2,000 ks", "117,25 Kč/ks", "234,50 Kč"},
        {"ABS", "1,000 m", "10,00 Kč/m", "10,00 Kč"},
        {"cena za 1 ks sestavy (bez DPH):", "1234,50 Kč"},
        {"cena za 2 ks (bez DPH):", "2469,00 Kč"},
        {"Základ daně", "2469,00 Kč"},
        {"DPH ( 19% )", "469,11 Kč"},
        {"Celkem včetně DPH", "2938,11 Kč"},
    };
    EXPECT_EQ(telo(), ocekavane);
    EXPECT_EQ(d_.docName(), QStringLiteral("Výpis kalkulace sestav"));
    EXPECT_EQ(radkyStranky(d_, 1)[0], QStringList{"KALKULACE SESTAV"});

    const double L = d_.marginLeft(), P = d_.pageWidth() - d_.marginRight();
    const Text nadpis = *najdi(d_, 1, "S1 - 2 ks - police");
    EXPECT_NEAR(nadpis.bunka().top(), pg::mm(55), 1e-6);
    EXPECT_NEAR(nadpis.bunka().left(), L, 1e-6);
    EXPECT_NEAR(nadpis.bunka().width(), P - L, 1e-6);
    EXPECT_NEAR(nadpis.bunka().height(), pg::mm(7), 1e-6);
    EXPECT_EQ(pozadi(d_, 1, nadpis.box.center()), QColor(255, 224, 192));
    // The material table 165 mm wide against the right margin, 8 pt, rows 80 twips above
    // their text; the price table bold in columns of 50 and 25 mm, rows of 7 mm.
    const Text dtd = *najdi(d_, 1, "DTD (2800 mm x 2070 mm)");
    // The material table's left edge sits 165 mm in from the right margin.
    EXPECT_NEAR(dtd.bunka().left(), P - pg::mm(165), 1e-6);
    EXPECT_NEAR(dtd.bunka().top(), nadpis.bunka().bottom(), 1e-6);
    EXPECT_NEAR(dtd.bunka().height(), pg::lineHeight(dtd.font) + 80, 1e-6);
    EXPECT_EQ(dtd.font.size, 8);
    EXPECT_EQ(dtd.align, pg::Align::LeftMiddle);
    EXPECT_EQ(najdi(d_, 1, "990,00 Kč")->align, pg::Align::RightMiddle);
    const Text zaKus = *najdi(d_, 1, "cena za 1 ks sestavy (bez DPH):");
    EXPECT_TRUE(zaKus.font.bold);
    EXPECT_NEAR(zaKus.bunka().left(), P - pg::mm(75), 1e-6);
    EXPECT_NEAR(zaKus.bunka().height(), pg::mm(7), 1e-6);
    // The block takes 2200 twips; the totals follow 300 twips under it.
    EXPECT_NEAR(najdi(d_, 1, "Základ daně")->bunka().top(), nadpis.bunka().top() + 2200 + 300, 1e-6);
}

// Count prices add: 100.10 for S1 and 2 x 100.10 = 200.20 for S2 give a base of 300.30. VAT is
// 57.057, printed 57.06, for a total of 357.36. S3 has no items, so it gets no block but is still
// listed in the header.
TEST_F(KalkulaceSestavTisk, TheTotalsAddTheCountPricesOfTheBlocks) {
    sestava(S1, 1);
    sestava(S2, 2, "skříň");
    sestava(S3, 1);  // ticked but without items: no block
    prislusenstvi(S1, "Pant", 100.10, 1);
    prislusenstvi(S2, "Pant", 100.10, 1);
    sestav(&pricing::SestavKalkulaciSestav, vyber({{S1, 1}, {S2, 2}, {S3, 1}}));
    const std::vector<QStringList> t = telo();
    EXPECT_GE(poloha(t, {"cena za 1 ks (bez DPH):", "100,10 Kč"}), 0);
    EXPECT_GE(poloha(t, {"cena za 2 ks (bez DPH):", "200,20 Kč"}), 0);
    // Blocks follow the selection's order.
    EXPECT_LT(poloha(t, {"S1 - 1 ks - "}), poloha(t, {"S2 - 2 ks - skříň"}));
    EXPECT_EQ(std::vector<QStringList>(t.end() - 3, t.end()),
              (std::vector<QStringList>{{"Základ daně", "300,30 Kč"},
                                        {"DPH ( 19% )", "57,06 Kč"},
                                        {"Celkem včetně DPH", "357,36 Kč"}}));
    // Row 2 of the first page is the header's assembly list, which includes the item-less S3.
    EXPECT_EQ(radkyStranky(d_, 1)[2], (QStringList{"Sestavy:", "S1 (1 ks) , S2 (2 ks) , S3 (1 ks) "}));
}

// An empty selection yields only the totals, all zero. No rectangle op of any kind is drawn on the
// page.
TEST_F(KalkulaceSestavTisk, WithoutABlockTheTotalsStandAloneWithoutBorders) {
    sestava(S1, 1);
    prislusenstvi(S1, "Pant", 10, 1);
    sestav(&pricing::SestavKalkulaciSestav, vyber({}));
    EXPECT_EQ(telo(), (std::vector<QStringList>{
                          {"Základ daně", "0,00 Kč"}, {"DPH ( 19% )", "0,00 Kč"}, {"Celkem včetně DPH", "0,00 Kč"}}));
    for (const pg::Op &o : d_.ops(1)) EXPECT_FALSE(std::holds_alternative<pg::op::Rect>(o));
}

// The schema id decides what is drawn. An id of 0 gives only the white framed rectangle. A stored
// PNG or phone photo gives one picture. An id that is not stored (id + 7) gives neither.
TEST_F(KalkulaceSestavTisk, TheSchemaPlaceShowsThePictureAFrameForNoneAndNothingForAMissingOne) {
    const qint64 id = ulozSchema();
    const qint64 fotka = galerie::ulozObrazek(obrazky::Tabulka::Schemata, QStringLiteral("fotka.jpg"), fotkaZTelefonu());
    const struct {
        const char *nazev;
        qint64 schema;
        std::pair<int, int> obdelnikuAObrazku;
    } pripady[] = {
        {"no schema", 0, {1, 0}},
        {"a stored schema", id, {0, 1}},
        {"a phone's photo", fotka, {0, 1}},
        {"a schema that is no longer stored", id + 7, {0, 0}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const QString nazev = QString::fromLatin1(p.nazev);
        sestava(nazev, 1, {}, p.schema);
        prislusenstvi(nazev, "Pant", 10, 1);
        sestav(&pricing::SestavKalkulaciSestav, vyber({{nazev, 1}}));
        EXPECT_EQ(veSchematu(nazev + QStringLiteral(" - 1 ks - ")), p.obdelnikuAObrazku);
    }
}

// Twenty one-piece blocks run to at least three pages. Every heading's cell must start no lower
// than 2500 twips above the bottom margin.
TEST_F(KalkulaceSestavTisk, NoBlockBeginsInTheLast2500TwipsAbovePageFoot) {
    for (int i = 0; i < 20; ++i) {
        // Zero-padded names S00 to S19, matching the ones added to the selection below.
        const QString nazev = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        sestava(nazev, 1);
        prislusenstvi(nazev, "Pant", 10, 1);
    }
    pricing::VyberVypisu v = vyber({});
    for (int i = 0; i < 20; ++i) v.sestavy << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
    sestav(&pricing::SestavKalkulaciSestav, v);
    ASSERT_GE(d_.pageCount(), 3);
    const double hranice = d_.pageHeight() - d_.marginBottom() - 2500;
    int bloku = 0;
    for (int s = 1; s <= d_.pageCount(); ++s)
        for (const Text &t : texty(d_, s))
            if (t.text.endsWith(QStringLiteral(" - 1 ks - "))) {
                ++bloku;
                EXPECT_LE(t.bunka().top(), hranice) << t.text.toStdString();
            }
    EXPECT_EQ(bloku, 20);
}

}  // namespace
