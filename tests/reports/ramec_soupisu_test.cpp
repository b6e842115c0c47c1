// The frame of the lists composed per assembly, on composed pages: where blocks begin and
// end, the heading bar and the schema box.
#include "reports/ramec_soupisu.h"

#include "platform/page_table.h"
#include "store/database_store.h"
#include "support/fixture.h"
#include "support/stranky.h"
#include "support/tisk_textu.h"

#include <QBuffer>
#include <QImage>

namespace {

using namespace testsupport;

// Fixture for the frame tests. The default locale is switched to Czech for each test and put back
// afterwards. puvodni_ is filled when the fixture is constructed, which happens before SetUp
// changes the default, so it holds the locale that was in force before the test.
class RamecSoupisu : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    void TearDown() override {
        // Restores the locale before the base fixture's teardown, undoing SetUp in reverse order.
        QLocale::setDefault(puvodni_);
        ProgramFolder::TearDown();
    }

    // Each test passes a frame built here to ZahajeniSoupisu at the start and an equal one to
    // DokonceniSoupisu at the end.
    static pricing::RamecKalkulace ramec(const QString &poznamka = QStringLiteral("lakovat")) {
        return reports::RamecSPoznamkou(QStringLiteral("T I T U L"), QStringLiteral("Titulek"),
                                        QStringLiteral("Zakázka 7"), poznamka);
    }
    // A body table of `radku` rows of `vyska` twips, flush right beside the schema.
    static pg::TablePlacement telo(pg::Document &d, int radku, double vyska) {
        // The single 150 mm column is the width of the body beside the schema. Rows and columns
        // are addressed from 1, as the loop below shows.
        pg::Table t = d.startTable({"150mm"}, radku);
        for (int i = 1; i <= radku; ++i) {
            t.setText(i, 1, QStringLiteral("řádek %1").arg(i));
            t.setRowHeight(i, vyska);
        }
        // The returned placement lets the tests read where each row landed, for example the top
        // and right edge of row 1.
        return d.table(t);
    }

    QLocale puvodni_ = QLocale();
};

// The heading bar of an assembly and the first row of its table.
struct Blok {
    // The page the heading was found on, counted from 1, as najdi and d.ops take it.
    int strana = 0;
    double nadpis = 0;  // top of the heading bar
};

// Each case lays out two blocks, A and B, with a table under each, and checks the page and top of
// both heading bars.
TEST_F(RamecSoupisu, WhereBlocksBeginAndEnd) {
    // MB and MT are the bottom and top margins the frame is expected to keep. A block pushed onto
    // a new page starts at MT.
    const double PH = pg::Document().pageHeight(), MB = pg::mm(20), MT = pg::mm(52);
    // Every table begins this far under its block's top, because the heading bar sits above it.
    const double bar = pg::mm(7);
    const struct {
        const char *nazev;
        std::optional<double> y;  // where the second block is asked to begin; none: after the first
        int radku;                 // rows of 5 mm in the first block
        Blok prvni, druhy;
    } pripady[] = {
        {"the first block at 55 mm, a short one takes 2200 twips", std::nullopt, 1, {1, pg::mm(55)},
         {1, pg::mm(55) + 2200}},
        {"a longer block is followed by 200 twips", std::nullopt, 10, {1, pg::mm(55)},
         {1, pg::mm(55) + bar + 10 * pg::mm(5) + 200}},
        {"less than 2500 twips above the bottom margin: the next page at its top", PH - MB - 2499, 1,
         {1, pg::mm(55)}, {2, MT}},
        {"exactly 2500 twips above it: the same page", PH - MB - 2500, 1, {1, pg::mm(55)}, {1, PH - MB - 2500}},
        // 44 rows run from 55 mm over the page foot; the last one stands alone at the top of
        // page 2, and the next block follows it there 200 twips under it.
        {"a table continued on the next page", std::nullopt, 44, {1, pg::mm(55)}, {2, MT + pg::mm(5) + 200}},
    };
    // Case 2 as numbers: 10 rows of 5 mm under the 7 mm bar come to 57 mm, about 3231 twips. That
    // is more than the 2200 twips of case 1, so the 200-twip gap after the table decides where B
    // begins. Cases 3 and 4 place B 2499 and 2500 twips above the bottom margin. They show that at
    // least 2500 twips of room keep B on the same page.
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        reports::ZahajeniSoupisu(d, ramec());
        // The Blok returned here must be handed back to KonecBlokuSestavy after the block's table.
        // Its horni is the top of the heading bar.
        const pricing::Blok top1 = reports::ZacatekBlokuSestavy(d, QStringLiteral("A"), 2, QStringLiteral("skříň"), 0);
        const pg::TablePlacement t1 = telo(d, p.radku, pg::mm(5));
        EXPECT_NEAR(t1.row(1).rect.top(), top1.horni + bar, 1e-6) << "the table begins under the bar";
        EXPECT_NEAR(t1.row(1).rect.right(), d.pageWidth() - d.marginRight(), 1e-6) << "at the right margin";
        reports::KonecBlokuSestavy(d, top1);
        // Overrides where the next block would start, to test the page-break threshold.
        if (p.y) d.setCurrentY(*p.y);
        const double top2 = reports::ZacatekBlokuSestavy(d, QStringLiteral("B"), 1, QString(), 0).horni;
        telo(d, 1, pg::mm(5));
        reports::DokonceniSoupisu(d, ramec());

        // The heading reads "name - count ks - description". An empty description still leaves the
        // trailing separator, as in "B - 1 ks - ".
        for (const auto &[blok, text] : {std::pair{p.prvni, QStringLiteral("A - 2 ks - skříň")},
                                         std::pair{p.druhy, QStringLiteral("B - 1 ks - ")}}) {
            SCOPED_TRACE(text.toStdString());
            const std::optional<Text> nadpis = najdi(d, blok.strana, text);
            ASSERT_TRUE(nadpis);
            EXPECT_NEAR(nadpis->bunka().top(), blok.nadpis, 1e-6);
        }
        // The top returned for B matches the heading's cell top, even after B moved to page 2.
        EXPECT_NEAR(top2, p.druhy.nadpis, 1e-6);
    }
}

TEST_F(RamecSoupisu, HeadingBarAcrossTheBodyAndTheSchemaBoxBesideTheTable) {
    // A 40x30 blue PNG is stored as schema 3. Schema 4 refers to no stored row, which lets the
    // test see what a missing schema draws.
    QImage obrazek(40, 30, QImage::Format_RGB32);
    obrazek.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    obrazek.save(&b, "PNG");
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Schemata (IDE, nazev, OBR) VALUES (3, 'skrin.png', ?)"),
                               {png});
    const struct {
        const char *nazev;
        qint64 schema;
        bool ram, obrazek;
    } pripady[] = {
        {"no schema: an empty white frame", 0, true, false},
        {"a stored schema: its picture", 3, false, true},
        {"a schema no longer stored: nothing", 4, false, false},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pg::Document d;
        reports::ZahajeniSoupisu(d, ramec());
        reports::ZacatekBlokuSestavy(d, QStringLiteral("K1"), 3, QStringLiteral("kuchyň"), p.schema);
        telo(d, 1, pg::mm(5));
        reports::DokonceniSoupisu(d, ramec());

        const std::optional<Text> nadpis = najdi(d, 1, QStringLiteral("K1 - 3 ks - kuchyň"));
        ASSERT_TRUE(nadpis);
        // The bar starts at 10 mm and spans the full width between the margins. It is 7 mm high
        // and holds regular 10 pt text, centred vertically.
        EXPECT_NEAR(nadpis->bunka().left(), pg::mm(10), 1e-6);
        EXPECT_NEAR(nadpis->bunka().width(), d.pageWidth() - d.marginLeft() - d.marginRight(), 1e-6);
        EXPECT_NEAR(nadpis->bunka().height(), pg::mm(7), 1e-6);
        EXPECT_EQ(nadpis->font.size, 10);
        EXPECT_FALSE(nadpis->font.bold);
        EXPECT_EQ(nadpis->align, pg::Align::LeftMiddle);
        EXPECT_EQ(pozadi(d, 1, nadpis->box.center()), QColor(255, 224, 192));

        // The schema box sits 100 twips right of the 10 mm edge and 100 twips under the bar, and
        // measures 1500 by 1300 twips. The rectangles are compared with ==, so the frame or
        // picture must land exactly there.
        const QRectF box(pg::mm(10) + 100, nadpis->bunka().bottom() + 100, 1500, 1300);
        bool ram = false, kresba = false;
        for (const pg::Op &o : d.ops(1)) {
            // Without a schema, the box is a white rectangle with a black outline. A stored schema
            // draws its picture in the box, and no rectangle shows at the box's exact place. A
            // schema id with no stored row draws neither.
            if (const auto *r = std::get_if<pg::op::Rect>(&o); r && r->rect == box) {
                ram = true;
                EXPECT_EQ(r->brush.color, QColor(Qt::white));
                EXPECT_EQ(r->pen.color, QColor(Qt::black));
            }
            if (const auto *o2 = std::get_if<pg::op::Picture>(&o)) {
                kresba = true;
                EXPECT_EQ(o2->rect, box);
            }
        }
        EXPECT_EQ(ram, p.ram);
        EXPECT_EQ(kresba, p.obrazek);
    }
}

// The bar holds one line of 10 pt: a description too long for it is set smaller instead of
// being clipped by its 7 mm row.
TEST_F(RamecSoupisu, ALongDescriptionReadsWholeInTheHeadingBar) {
    const QString popis = QStringLiteral("vysoká skříň 2200 na vestavnou troubu a lednici, s výsuvnou spížní "
                                         "policí, dvířka bez úchytek na systém tip-on, korpus bílý, záda HDF");
    pg::Document d;
    reports::ZahajeniSoupisu(d, ramec());
    // The description alone is far wider than one 10 pt line across the bar.
    reports::ZacatekBlokuSestavy(d, QStringLiteral("V1"), 1, popis, 0);
    telo(d, 1, pg::mm(5));
    reports::DokonceniSoupisu(d, ramec());
    const std::optional<Text> nadpis = najdi(d, 1, QStringLiteral("V1 - 1 ks - ") + popis);
    ASSERT_TRUE(nadpis);
    // The bar keeps its 7 mm height. The font shrinks to fit the text whole, but stays at 5 pt or
    // more.
    EXPECT_NEAR(nadpis->bunka().height(), pg::mm(7), 1e-6);
    EXPECT_TRUE(celyVBunce(*nadpis)) << nadpis->font.size;
    EXPECT_GE(nadpis->font.size, 5);
}

}  // namespace
