/*
 * Tests for composing a cut plan into a pg::Document. VykresleniNP1, VykresleniNP2 and
 * VykresleniNP4 lay out one, two or four used sheets a page, and VykresleniNP picks among them by
 * the Setting2/VykresleniTabule setting. The fixture fills a working copy with sheets, pieces and
 * remainders, and nastavOkrajeOknaNP sets the page margins before most compositions. The tests
 * read each page's recorded drawing operations (texts, rectangles filled in the sheet or offcut
 * grey, pictures, lines and text boxes). They also save PDFs, check the placement arithmetic of
 * umisteniTabule, and count database steps to show that the work grows in step with the sheets.
 */
#include "cutplan/soupisy.h"
#include "cutplan_output/vykresleni_np.h"

#include "plan_fixture.h"
#include "platform/page_render.h"
#include "support/fotky.h"
#include "support/pdf_tools.h"
#include "support/prace_databaze.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <optional>

using namespace plantest;

namespace {

// Fill of a sheet's area: tests count the sheets on a page by the rectangles filled in this grey.
const QColor kOdpad(0xE0, 0xE0, 0xE0);
// Fill of an offcut, counted the same way.
const QColor kOdrezek(0xC0, 0xC0, 0xC0);

// pdftotext does not keep runs of blanks.
QString bezMezer(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Encodes a solid-colour image as PNG bytes, the form in which the price list's picture table
// stores pictures.
QByteArray png(int w, int h, const QColor &c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

class DokumentTest : public PlanFixture {
protected:
    // Three edges, of which edge 14 is never given to a placed piece here, so a legend naming it
    // would be wrong.
    void SetUp() override {
        PlanFixture::SetUp();
        format(kFormat, QStringLiteral("DTD 18 dub"), 2800, 2070);
        hrana(11, QStringLiteral("ABS bílá"), 0x0000FF);
        hrana(12, QStringLiteral("ABS buk"), 0x00FF00);
        hrana(14, QStringLiteral("ABS nepoužitá"), 0xFF0000);
        kopie();
        plan.zakazka = kZakazka;
        plan.idFormat = kFormat;
    }
    // n used sheets of 2800 x 2070 mm from pool numbers CT = 2n, each with one piece and
    // one large remainder; the cut count of pool sheet CT is CT + 100.
    void tabule(int n) {
        for (int i = 1; i <= n; ++i) {
            // Sheet i comes from pool number 2i, with a cut count of 2i + 100. A header showing
            // 102 for sheet 1 therefore proves the count is read from the pool row, not from the
            // sheet's number.
            PlanFixture::tabule(2 * i, i, 28000, 20700, 2 * i + 100);
            deska({.tabule = i, .XD = 0, .YD = 0, .x = 10000, .y = 5000, .oznaceni = QStringLiteral("Bok %1").arg(i)});
            // The remainder starts at 10040, the 10000 piece plus a 40 cut (the 4 mm width the
            // header shows), and is 28000 - 10040 = 17960 wide.
            zbytek(i, QStringLiteral("ZT"), 17960, 20700, 10040, 0);
        }
    }
    // Filled once in SetUp; tests that change it work on a copy.
    np::PlanNP plan;
    // Shared by several tests; recomposing it replaces its pages, as the page counts after a
    // second composition show.
    pg::Document doc;
};

TEST_F(DokumentTest, OneSheetPerPageWithItsHeaderBand) {
    // Czech locale, so the usage share prints with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Czech));
    tabule(3);
    // 4.5 m2 of pieces on sheet 1 of 5.796 m2: 77.6 %.
    deska({.tabule = 1, .XD = 0, .YD = 5040, .x = 25000, .y = 9000});
    // Both pieces of sheet 1 become 25000 x 9000, i.e. 2500 x 900 mm each. That is 2 x 2.25 = 4.5
    // m2 of the 5.796 m2 sheet, 77.64 %, printed as "77,6".
    store::PracovniDatabaze.exec("UPDATE SoupisDesek SET x = 25000, y = 9000 WHERE tabule = 1 AND YD = 0");
    np::nastavOkrajeOknaNP(doc);
    ASSERT_TRUE(np::VykresleniNP1(doc, plan));
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.orientation(), pg::Orientation::Landscape);

    const QStringList p1 = texty(doc, 1), p2 = texty(doc, 2);
    // Captions begin with a space and are checked on page 2, so every page repeats the header, not
    // only the first.
    for (const char *popisek : {" Vzor tabule:", " Tabule:", " Rozměr tabule:", " Využití tabule [%]:", " Šířka řezu:",
                                " Počet řezů:", " Zakázka:", " Materiál:"})
        EXPECT_TRUE(p2.contains(QString::fromUtf8(popisek))) << popisek;
    EXPECT_TRUE(p1.contains(QStringLiteral("1 / 3")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2 / 3")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2800 x 2070")));
    EXPECT_TRUE(p1.contains(QStringLiteral("77,6"))) << p1.join('|').toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("4 mm")));
    // Sheets 1 and 2 come from pool sheets 2 and 4, whose cut counts are 102 and 104.
    EXPECT_TRUE(p1.contains(QStringLiteral("102")) && p2.contains(QStringLiteral("104")))
        << "cut counts of pool sheets 2 and 4";
    EXPECT_TRUE(p2.contains(kZakazka));
    EXPECT_TRUE(p2.contains(QStringLiteral("DTD 18 dub")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2800 mm")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2070 mm")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Vardek software - Vardek")));
    EXPECT_TRUE(p2.contains(QStringLiteral("www.vardek.example")));

    // The sheet is centred between the side margins below the header, fills the drawing
    // area in one direction and keeps its proportions.
    const auto listy = vyplnene(doc, 2, kOdpad);
    ASSERT_EQ(listy.size(), 1u);
    const QRectF r = listy[0];
    // The gaps to the 1000 side margins are equal within one unit, so the sheet is centred.
    EXPECT_NEAR(r.left() - 1000, doc.pageWidth() - 1000 - r.right(), 1);
    // The sheet starts below the 600 top margin plus the 1400 header band.
    EXPECT_GE(r.top(), 600 + 1400);
    EXPECT_LE(r.bottom(), doc.pageHeight() - 600);
    EXPECT_NEAR(r.width() / r.height(), 28000.0 / 20700, 0.001);
    const double m = pg::lineHeight(pg::Font{QStringLiteral("Arial"), 10}) + 200;
    // Fitted to the height: the page height less the two 600 margins, twice a 10-point Arial line
    // with 200 added, and the 1400 header, within 3.
    EXPECT_NEAR(r.height(), doc.pageHeight() - 1200 - 2 * m - 1400, 3) << "this sheet is fitted to the height";
}

TEST_F(DokumentTest, PatternPictureOnlyForGrainedMaterial) {
    // Cases combine the material's grain flag, a price-list item and its picture row. np1 and np2
    // give where the picture lands in the one- and two-a-page layouts.
    struct Case {
        const char *nazev;
        bool ov;
        int obr1;           // price-list item's picture (-1: no item)
        bool obrazekExistuje;
        QRectF np1, np2;    // where the picture lands (empty: none)
    } cases[] = {
        {"not grained", false, 5, true, {}, {}},
        {"no item", true, -1, false, {1000 + (1875 - 1410) / 2.0, 600 + (1300 - 735) / 2.0, 1410, 735},
         {pg::mm(20), pg::mm(10), 1410, 735}},
        {"item without picture", true, 0, false, {1000 + (1875 - 1410) / 2.0, 600 + (1300 - 735) / 2.0, 1410, 735},
         {pg::mm(20), pg::mm(10), 1410, 735}},
        {"priced picture", true, 5, true, {pg::mm(20), pg::mm(14), pg::mm(29), pg::mm(17)},
         {pg::mm(20), pg::mm(10), pg::mm(24), pg::mm(14)}},
        {"picture row missing", true, 6, false, {}, {}},
    };
    // With no item, or an item whose picture number is 0, a 1410 x 735 placeholder appears. On
    // one-a-page it is centred in the 1875 x 1300 header box (left 1000 + (1875 - 1410) / 2 =
    // 1232.5); on two-a-page it is fixed at 20 x 10 mm. A stored picture fills 29 x 17 mm or 24 x
    // 14 mm. An item pointing at a picture row that does not exist draws nothing.
    tabule(1);
    for (const Case &c : cases) {
        // The grain flag is set again for every case.
        orders::model::UpravMaterial(kZakazka, {.id = kFormat, .material = QStringLiteral("DTD 18 dub"),
                                                .pouziti = QStringLiteral("format"), .rozmerX = 2800,
                                                .rozmerY = 2070, .ov = c.ov});
        // Both price-list tables are emptied, so one case's rows never reach the next.
        store::DatabazeCeniku.exec("DELETE FROM Cenik");
        store::DatabazeCeniku.exec("DELETE FROM Obrazky");
        // The item's name differs from the material only in letter case, and the lookup still
        // finds it.
        if (c.obr1 >= 0)
            store::DatabazeCeniku.exec("INSERT INTO Cenik (nazev, obr1) VALUES ('dtd 18 DUB', ?)", {c.obr1});
        // Picture 5 is stored only where the case says so; the last case points at row 6, which is
        // never inserted.
        if (c.obrazekExistuje)
            store::DatabazeCeniku.exec("INSERT INTO Obrazky (IDE, OBR) VALUES (5, ?)", {png(40, 20, Qt::red)});
        for (int k : {1, 2}) {
            // A copy, so every composition starts from the same plan.
            np::PlanNP p = plan;
            pg::Document d;
            np::nastavOkrajeOknaNP(d);
            if (k == 1) np::VykresleniNP1(d, p);
            else np::VykresleniNP2(d, p);
            const auto obr = opsOf<pg::op::Picture>(d, 1);
            const QRectF cil = k == 1 ? c.np1 : c.np2;
            if (cil.isEmpty()) {
                EXPECT_TRUE(obr.empty()) << c.nazev << " layout " << k;
                continue;
            }
            ASSERT_EQ(obr.size(), 1u) << c.nazev << " layout " << k;
            EXPECT_NEAR(obr[0].rect.left(), cil.left(), 0.5) << c.nazev << " layout " << k;
            EXPECT_NEAR(obr[0].rect.top(), cil.top(), 0.5) << c.nazev << " layout " << k;
            EXPECT_NEAR(obr[0].rect.width(), cil.width(), 0.5) << c.nazev << " layout " << k;
            EXPECT_NEAR(obr[0].rect.height(), cil.height(), 0.5) << c.nazev << " layout " << k;
            if (c.obrazekExistuje) {
                // The top-left pixel is red, so the stored picture itself is drawn, not the
                // placeholder.
                EXPECT_EQ(obr[0].image.pixelColor(0, 0), QColor(Qt::red));
            }
        }
    }
}

TEST_F(DokumentTest, APhotoPatternStandsUprightAtThePixelsItPrintsAtOneCopyForAllPages) {
    orders::model::UpravMaterial(kZakazka, {.id = kFormat, .material = QStringLiteral("DTD 18 dub"),
                                            .pouziti = QStringLiteral("format"), .rozmerX = 2800, .rozmerY = 2070,
                                            .ov = true});
    store::DatabazeCeniku.exec("INSERT INTO Cenik (nazev, obr1) VALUES ('DTD 18 dub', 5)");
    store::DatabazeCeniku.exec("INSERT INTO Obrazky (IDE, OBR) VALUES (5, ?)", {testsupport::ctvrtinyNaBoku(1600, 1200)});
    tabule(4);
    // Stretched into 29 x 17 mm, or 24 x 14 mm on pages of two sheets: 300 pixels an inch.
    const struct {
        // The pixel sizes follow 300 per inch, rounded up: 29 mm x 300 / 25.4 = 342.5 gives 343;
        // 17 mm gives 200.8, so 201; 24 mm gives 283.5, so 284; 14 mm gives 165.4, so 166.
        int naStranu;
        int stran;
        QSize pixely;
    } pripady[] = {{1, 4, {343, 201}}, {2, 2, {284, 166}}};
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.naStranu);
        np::PlanNP p = plan;
        pg::Document d;
        np::nastavOkrajeOknaNP(d);
        if (c.naStranu == 1) np::VykresleniNP1(d, p);
        else np::VykresleniNP2(d, p);
        // Four sheets: 4 pages at one a page, 2 at two a page.
        ASSERT_EQ(d.pageCount(), c.stran);
        const QImage prvni = opsOf<pg::op::Picture>(d, 1).at(0).image;
        EXPECT_EQ(prvni.size(), c.pixely);
        EXPECT_EQ(testsupport::ctvrtinyJinak(prvni), QString());
        // The same cache key on every later page: all pages draw one shared image rather than a
        // copy each.
        for (int s = 2; s <= c.stran; ++s) EXPECT_EQ(opsOf<pg::op::Picture>(d, s).at(0).image.cacheKey(), prvni.cacheKey());
    }
}

TEST_F(DokumentTest, EdgeLegendListsTheEdgesOfThePageSheetsOnly) {
    tabule(3);
    // Sheet 1's pieces get edge 11 and sheet 2's get edge 12. Sheet 3's only edge is on a piece
    // that is not placed.
    store::PracovniDatabaze.exec("UPDATE SoupisDesek SET IDHX1 = 11 WHERE tabule = 1");
    store::PracovniDatabaze.exec("UPDATE SoupisDesek SET IDHY2 = 12 WHERE tabule = 2");
    deska({.tabule = 3, .hx1 = 14, .umistena = false});  // an unplaced piece does not count

    // Collects a page's legend entries, whose texts all start with "ABS", with their anchor
    // points.
    auto legenda = [](const pg::Document &d, int page) {
        std::vector<std::pair<QString, QPointF>> out;
        for (const auto &t : opsOf<pg::op::TextBox>(d, page))
            if (t.text.startsWith(QStringLiteral("ABS"))) out.emplace_back(t.text, t.ref);
        return out;
    };
    np::nastavOkrajeOknaNP(doc);
    np::VykresleniNP1(doc, plan);
    ASSERT_EQ(legenda(doc, 1).size(), 1u);
    EXPECT_EQ(legenda(doc, 1)[0].first, QStringLiteral("ABS bílá"));
    // Anchor at the 1000 side margin plus 600, at 198 mm down.
    EXPECT_EQ(legenda(doc, 1)[0].second, QPointF(1000 + 600, pg::mm(198)));
    ASSERT_EQ(legenda(doc, 2).size(), 1u);
    EXPECT_EQ(legenda(doc, 2)[0].first, QStringLiteral("ABS buk"));
    // Edge 14 sits only on the unplaced piece, so page 3 has no legend.
    EXPECT_TRUE(legenda(doc, 3).empty());
    // Swatches in the edge colours.
    EXPECT_EQ(vyplnene(doc, 1, QColor(255, 0, 0)).size(), 0u) << "swatches are text boxes, not rectangles";
    // Edge 11 was stored as 0x0000FF and its swatch is painted (255, 0, 0), so the stored value
    // keeps red in its lowest byte.
    bool cervena = false;
    // The swatch is a painted 8 x 2 mm text box in the edge's colour.
    for (const auto &t : opsOf<pg::op::TextBox>(doc, 1))
        if (t.paint && t.brush.color == QColor(255, 0, 0) && t.size == QSizeF(pg::mm(8), pg::mm(2))) cervena = true;
    EXPECT_TRUE(cervena);

    // Two sheets a page: one legend for sheets 1 and 2, rows 5 mm apart.
    np::VykresleniNP2(doc, plan);
    // One legend for the two sheets of page 1, in the same document recomposed two a page; its
    // page 2 is then empty.
    const auto l = legenda(doc, 1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].second, QPointF(pg::mm(137), pg::mm(10)));
    EXPECT_EQ(l[1].second, QPointF(pg::mm(137), pg::mm(15)));
    EXPECT_TRUE(legenda(doc, 2).empty());

    // Edges switched off: no legend and no edge lines.
    nastav("Setting2", "ZobrazeniHran", QStringLiteral("0"));
    // With the edges off, no legend and no edge lines are drawn.
    np::VykresleniNP1(doc, plan);
    EXPECT_TRUE(legenda(doc, 1).empty());
    EXPECT_TRUE(opsOf<pg::op::Line>(doc, 1).empty());
}

TEST_F(DokumentTest, FiveEdgesOnOneSheetStandInOneRow) {
    // One sheet whose five pieces, 2000 apart, each carry their own edge.
    PlanFixture::tabule(1, 1, 28000, 20700);
    for (int i = 0; i < 5; ++i) {
        hrana(20 + i, QStringLiteral("ABS %1").arg(i), 0);
        deska({.tabule = 1, .XD = 0, .YD = i * 2000, .hx1 = 20 + i});
    }
    // The working copy was made before these edges: the legend reads the main data.
    np::nastavOkrajeOknaNP(doc);
    np::VykresleniNP1(doc, plan);
    std::vector<double> x;
    for (const auto &t : opsOf<pg::op::TextBox>(doc, 1))
        if (t.text.startsWith(QStringLiteral("ABS "))) x.push_back(t.ref.x());
    // Each entry stands 4000 right of the one before, starting at 1600 (1000 margin + 600), so all
    // five share one row.
    EXPECT_EQ(x, (std::vector<double>{1600, 5600, 9600, 13600, 17600}));
}

TEST_F(DokumentTest, OffcutsAboveTheMinimumThatCoverNoPiece) {
    PlanFixture::tabule(1, 1, 28000, 20700);
    deska({.tabule = 1, .XD = 0, .YD = 0, .x = 10000, .y = 5000});
    const struct {
        const char *druh;
        int XZP, YZP, XDP, YDP;
        bool np1, np2;
    } zbytky[] = {
        {"ZT", 1000, 1000, 20000, 0, false, false},    // exactly the minimum
        {"ZT", 1001, 1001, 22000, 0, true, true},      // a tenth more
        {"KZ", 5000, 1001, 22000, 3000, true, true},
        {"ZŘ", 3000, 3000, 0, 10000, false, true},     // inside a strip: not on the one-sheet page
        {"ZT", 3000, 3000, 9000, 4000, false, false},  // covers part of the piece
    };
    // np1 and np2 count the offcuts expected to show: 2 at one a page and 3 at two a page, where
    // the "ZŘ" one is added.
    int np1 = 0, np2 = 0;
    for (const auto &z : zbytky) {
        zbytek(1, QString::fromUtf8(z.druh), z.XZP, z.YZP, z.XDP, z.YDP);
        // A bool adds 1 or 0.
        np1 += z.np1;
        np2 += z.np2;
    }
    np::nastavOkrajeOknaNP(doc);
    np::VykresleniNP1(doc, plan);
    EXPECT_EQ(int(vyplnene(doc, 1, kOdrezek).size()), np1);
    np::VykresleniNP2(doc, plan);
    EXPECT_EQ(int(vyplnene(doc, 1, kOdrezek).size()), np2);

    // A fractional minimum reads whole with either decimal symbol under any locale: the
    // options dialog stores it with the user's.
    for (const QLocale &jazyk : {QLocale::c(), QLocale(QLocale::Czech, QLocale::CzechRepublic)}) {
        QLocale::setDefault(jazyk);
        for (const char *xz : {"100,5", "100.5"}) {
            SCOPED_TRACE(jazyk.name().toStdString() + " " + xz);
            nastav("Setting2", "XZ", QString::fromLatin1(xz));
            np::VykresleniNP2(doc, plan);
            // With a minimum of 100.5, one of the offcuts drawn before is no longer drawn,
            // whichever decimal symbol and locale.
            EXPECT_EQ(int(vyplnene(doc, 1, kOdrezek).size()), np2 - 1);
        }
    }
}

TEST_F(DokumentTest, SheetWithoutRemaindersDoesNotEndTheDocument) {
    tabule(5);
    // Sheet 1 (pool sheet 2) loses all its remainders; the composers must still go on to the later
    // sheets.
    store::PracovniDatabaze.exec("DELETE FROM SoupisZbytku WHERE CT = 2");
    for (int k : {1, 2, 4}) {
        pg::Document d;
        np::nastavOkrajeOknaNP(d);
        if (k == 1) ASSERT_TRUE(np::VykresleniNP1(d, plan));
        else if (k == 2) np::VykresleniNP2(d, plan);
        else np::VykresleniNP4(d, plan);
        // Pages are 5 sheets divided by k, rounded up: k = 2 gives (5 + 1) / 2 = 3 and k = 4 gives
        // 2.
        const int stran = (5 + k - 1) / k;
        ASSERT_EQ(d.pageCount(), stran) << k;
        // The composition ends the document even though one sheet had no remainders.
        EXPECT_TRUE(d.isFinished());
        int listu = 0;
        for (int p = 1; p <= stran; ++p) listu += int(vyplnene(d, p, kOdpad).size());
        // All five sheets over all pages: none is dropped after the sheet without remainders.
        EXPECT_EQ(listu, 5) << k;
        if (k > 1) {
            // The last page's footer reads the total twice, as "Strana  3 / 3".
            EXPECT_TRUE(texty(d, stran).contains(QStringLiteral("Strana  %1 / %1").arg(stran))) << k;
        }
    }
}

TEST_F(DokumentTest, TwoAndFourPerPageLayouts) {
    tabule(5);
    np::VykresleniNP2(doc, plan);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.orientation(), pg::Orientation::Portrait);
    // Five sheets two a page: the last page holds sheet 5 alone.
    EXPECT_EQ(vyplnene(doc, 3, kOdpad).size(), 1u) << "sheet 5 alone on the last page";
    EXPECT_LT(vyplnene(doc, 3, kOdpad)[0].bottom(), doc.pageHeight() / 2) << "in the upper half";
    const QStringList p1 = texty(doc, 1);
    EXPECT_TRUE(p1.contains(kZakazka));
    EXPECT_TRUE(p1.contains(QStringLiteral("DTD 18 dub")));
    // Cut counts of pool sheets 2 and 4, in the two-a-page form.
    EXPECT_TRUE(p1.contains(QStringLiteral("102 x řez")));
    EXPECT_TRUE(p1.contains(QStringLiteral("104 x řez")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Strana  1 / 3")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Vardek software - Vardek")));
    EXPECT_TRUE(texty(doc, 3).contains(QStringLiteral("Strana  3 / 3")));
    // The footers stand just below the bottom margin.
    for (const auto &t : opsOf<pg::op::TextBox>(doc, 2))
        if (t.text.startsWith(QStringLiteral("Strana"))) {
            // Footers stand lower than 20 mm above the page's bottom edge.
            EXPECT_GT(t.ref.y(), doc.pageHeight() - pg::mm(20));
        }

    np::VykresleniNP4(doc, plan);
    // Four a page: two landscape pages, four sheets on the first.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.orientation(), pg::Orientation::Landscape);
    EXPECT_EQ(vyplnene(doc, 1, kOdpad).size(), 4u);
    const auto posledni = vyplnene(doc, 2, kOdpad);
    ASSERT_EQ(posledni.size(), 1u);
    // Sheet 5 takes the top-left slot of page 2.
    EXPECT_LT(posledni[0].right(), doc.pageWidth() / 2) << "sheet 5 top left";
    EXPECT_LT(posledni[0].bottom(), doc.pageHeight() / 2);
}

// The run asks before each sheet whether to stop: a stop leaves the document unfinished,
// drawn up to the sheets before it, and nothing is asked or drawn after it.
TEST_F(DokumentTest, AStopBeforeASheetEndsTheCompositionThere) {
    tabule(5);
    for (const char *naStranu : {"1", "2", "4"}) {
        nastav("Setting2", "VykresleniTabule", QLatin1String(naStranu));
        for (int stop : {1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << naStranu << " a page, stop at " << stop);
            int dotazu = 0;
            np::PlanNP p = plan;
            // Returns true on the stop-th question. With stop = 3, sheets 1 and 2 are drawn and
            // the third question stops the run before sheet 3.
            p.prerusit = [&] { return ++dotazu == stop; };
            pg::Document d;
            np::nastavOkrajeOknaNP(d);
            // A stop makes the composition return false.
            EXPECT_FALSE(np::VykresleniNP(d, p));
            // Nothing is asked after the stop.
            EXPECT_EQ(dotazu, stop);
            std::size_t listu = 0;
            for (int strana = 1; strana <= d.pageCount(); ++strana) listu += vyplnene(d, strana, kOdpad).size();
            // stop - 1 sheets drawn, so a stop at 1 draws none.
            EXPECT_EQ(listu, std::size_t(stop - 1));
            // A stopped document is left unfinished.
            EXPECT_FALSE(d.isFinished());
        }
    }
    // A stop is not an error: no message appears.
    EXPECT_TRUE(messages_.messages().empty());
}

TEST(UmisteniTabule, WorkedExample) {
    // Sheet 2800 x 2070 mm, margins 567, 1134, 567, 1134 twips, t = 430.
    struct Case {
        int k, slot;
        double PW, PH;
        double W, H, s, DW, DH, L, T, stred;
    } cases[] = {
        {2, 0, 11906, 16838, 9912, 5355, 0.2587, 7243, 5355, 2331.5, 2564, 5953},
        {2, 1, 11906, 16838, 9912, 5355, 0.2587, 7243, 5355, 2331.5, 9349, 5953},
        {4, 0, 16838, 11906, 6992, 2889, 0.1396, 3908, 2889, 2539, 2564, 4493},
        {4, 1, 16838, 11906, 6992, 2889, 0.1396, 3908, 2889, 10391, 2564, 12345},
        {4, 2, 16838, 11906, 6992, 2889, 0.1396, 3908, 2889, 2539, 6883, 4493},
        {4, 3, 16838, 11906, 6992, 2889, 0.1396, 3908, 2889, 10391, 6883, 12345},
    };
    for (const Case &c : cases) {
        // Trace for k = 2, slot 0. The room is 11906 less the first and third margins (567 each)
        // and twice t: 9912 wide. The scale is the smaller of 9912 / 28000 and 5355 / 20700,
        // rounded to 0.2587. DW = 28000 x 0.2587 = 7243.6 and DH = 5355.09 are truncated. L = 567
        // + 430 + (9912 - 7243) / 2 = 2331.5, and stredRezu = 567 + 430 + 9912 / 2 = 5953.
        const np::UmisteniTabule u = np::umisteniTabule(c.k, c.slot, c.PW, c.PH, 567, 1134, 567, 1134, 430, 28000, 20700);
        const std::string id = std::to_string(c.k) + "/" + std::to_string(c.slot);
        // For k = 4 the width is (16838 - 567 - 567 - 4 x 430) / 2 = 6992. The scale is 2889 /
        // 20700, rounded to 0.1396, and DW = 3908.8 is truncated to 3908. Right-hand slots stand
        // 6992 + 2 x 430 = 7852 further right.
        EXPECT_DOUBLE_EQ(u.W, c.W) << id;
        EXPECT_DOUBLE_EQ(u.H, c.H) << id;
        EXPECT_DOUBLE_EQ(u.s, c.s) << id;
        EXPECT_DOUBLE_EQ(u.DW, c.DW) << id;
        EXPECT_DOUBLE_EQ(u.DH, c.DH) << id;
        EXPECT_DOUBLE_EQ(u.L, c.L) << id;
        EXPECT_DOUBLE_EQ(u.T, c.T) << id;
        EXPECT_DOUBLE_EQ(u.stredRezu, c.stred) << id;
    }
    // A sheet proportionally as wide as the room is scaled by its width.
    const np::UmisteniTabule u = np::umisteniTabule(2, 0, 11906, 16838, 567, 1134, 567, 1134, 430, 9912 * 2, 5355 * 2);
    // 9912 / 19824 and 5355 / 10710 are both exactly 0.5.
    EXPECT_DOUBLE_EQ(u.s, 0.5);
    EXPECT_DOUBLE_EQ(u.DW, 9912);
}

TEST_F(DokumentTest, PlanWithoutPlacedPiecesHasNoPage) {
    // One sheet and a single piece, not placed and wider than the sheet.
    PlanFixture::tabule(1, 0, 28000, 20700);
    deska({.x = 40000, .umistena = false});
    for (const char *naStranu : {"1", "2", "4", "3"}) {
        nastav("Setting2", "VykresleniTabule", QLatin1String(naStranu));
        pg::Document d;
        // An empty plan is no error in any layout, "3" included: true with no page.
        EXPECT_TRUE(np::VykresleniNP(d, plan)) << naStranu;
        EXPECT_EQ(d.pageCount(), 0) << naStranu;
    }
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(DokumentTest, LayoutSettingChoosesTheComposer) {
    tabule(3);
    const struct {
        const char *hodnota;
        int stran;
        pg::Orientation o;
    } cases[] = {{"1", 3, pg::Orientation::Landscape}, {"2", 2, pg::Orientation::Portrait},
                 {"4", 1, pg::Orientation::Landscape}, {"3", 0, pg::Orientation::Portrait}};
    // "3" is none of the three layouts: it composes nothing and still returns true.
    for (const auto &c : cases) {
        nastav("Setting2", "VykresleniTabule", QLatin1String(c.hodnota));
        pg::Document d;
        ASSERT_TRUE(np::VykresleniNP(d, plan));
        EXPECT_EQ(d.pageCount(), c.stran) << c.hodnota;
        if (c.stran) {
            EXPECT_EQ(d.orientation(), c.o) << c.hodnota;
        }
    }
}

TEST_F(DokumentTest, NumberedSheetMissingFromThePoolStopsTheOneSheetDocument) {
    tabule(2);
    // Deletes the pool row with NCT = 2, which the one-sheet composer then cannot find.
    store::PracovniDatabaze.exec("DELETE FROM SoupisTabuli WHERE NCT = 2");
    np::nastavOkrajeOknaNP(doc);
    EXPECT_FALSE(np::VykresleniNP1(doc, plan));
    ASSERT_EQ(messages_.messages().size(), 1u);
    // The run stops with this critical message and leaves the document unfinished.
    EXPECT_EQ(messages_.last(), QStringLiteral("Žádná deska se nedá usadit do nářezového plánu"));
    EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Rozměrová chyba"));
    EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
    EXPECT_FALSE(doc.isFinished());
}

TEST_F(DokumentTest, PdfOfEachLayout) {
    tabule(5);
    const struct {
        int k;
        int stran;
        double w, h;  // points
    } cases[] = {{1, 5, 842, 595}, {2, 3, 595, 842}, {4, 2, 842, 595}};
    // A4 at 842 x 595 points: landscape for one and four a page, portrait for two.
    for (const auto &c : cases) {
        pg::Document d;
        np::nastavOkrajeOknaNP(d);
        if (c.k == 1) np::VykresleniNP1(d, plan);
        else if (c.k == 2) np::VykresleniNP2(d, plan);
        else np::VykresleniNP4(d, plan);
        // The name with a leading backslash, as the other tests pass their paths.
        const QString soubor = path(QStringLiteral("\\plan%1.pdf").arg(c.k));
        ASSERT_EQ(pg::savePdf(d, soubor), pg::SaveError::None);
        const auto velikosti = testsupport::pdfPageSizes(soubor);
        ASSERT_EQ(int(velikosti.size()), c.stran) << c.k;
        EXPECT_NEAR(velikosti[0].width(), c.w, 1) << c.k;
        EXPECT_NEAR(velikosti[0].height(), c.h, 1) << c.k;
        const QString text = testsupport::pdfText(soubor);
        EXPECT_TRUE(text.contains(kZakazka)) << c.k;
        EXPECT_TRUE(text.contains(QStringLiteral("2800 mm"))) << c.k;
        // The label of sheet 5's piece appears in every layout.
        EXPECT_TRUE(text.contains(QStringLiteral("Bok 5 (S)"))) << c.k;
        if (c.k == 1) {
            // Whitespace is stripped before the search, since pdftotext breaks up runs of blanks.
            EXPECT_TRUE(bezMezer(testsupport::pdfText(soubor, 5)).contains(QStringLiteral("5/5")));
            EXPECT_TRUE(text.contains(QStringLiteral("Tabule:")));
        } else {
            // Cut count of sheet 5, from pool sheet 10: 110.
            EXPECT_TRUE(text.contains(QStringLiteral("110 x řez"))) << c.k;
            EXPECT_TRUE(bezMezer(testsupport::pdfText(soubor, c.stran)).contains(QStringLiteral("Strana%1/%1").arg(c.stran)))
                << c.k;
        }
    }
}

// Figures of a huge plan stand whole: sheet 1000 of 1000, a sheet and a board of 99999,9 mm
// and 9999 cuts. In the one-sheet header every figure stays inside its box (a figure wider
// than its box would run under the next box, which covers it); in every layout the sizes
// and the cut count read whole.
TEST_F(DokumentTest, HugeFiguresOfASheetStandWholeInTheirBoxes) {
    QLocale::setDefault(QLocale(QLocale::Czech));
    {
        db::Transaction t(store::PracovniDatabaze);
        // 1000 sheets, each from pool number n, of 999999 each way (printed 99999,9 mm); only the
        // last has 9999 cuts. One transaction covers all the inserts.
        for (int n = 1; n <= 1000; ++n) PlanFixture::tabule(n, n, 999999, 999999, n == 1000 ? 9999 : 1);
        t.commit();
    }
    // A board that fills sheet 1000.
    deska({.tabule = 1000, .x = 999999, .y = 999999, .oznaceni = QStringLiteral("D")});
    const QString rozmer = QStringLiteral("99999,9");
    // A value may wrap inside its box, so line breaks are dropped before comparing.
    const auto bezZlomu = [](QString t) { return t.remove(QLatin1Char('\n')); };

    np::nastavOkrajeOknaNP(doc);
    ASSERT_TRUE(np::VykresleniNP1(doc, plan));
    ASSERT_EQ(doc.pageCount(), 1000);
    // Each box is drawn, then its caption, then its value.
    const std::map<QString, QString> hodnoty{{QStringLiteral(" Tabule:"), QStringLiteral("1000 / 1000")},
                                             {QStringLiteral(" Rozměr tabule:"), rozmer + " x " + rozmer},
                                             {QStringLiteral(" Počet řezů:"), QStringLiteral("9999")}};
    std::optional<QRectF> box;
    QString popisek;
    int nalezeno = 0;
    // Walks page 1000 in drawing order. Each rectangle becomes the current box, a caption text
    // arms the check, and the next text is its value, tested against that box.
    for (const pg::Op &o : doc.ops(1000)) {
        if (const auto *r = std::get_if<pg::op::Rect>(&o)) box = r->rect;
        const auto *t = std::get_if<pg::op::TextBox>(&o);
        if (!t) continue;
        if (hodnoty.count(t->text)) {
            popisek = t->text;
            continue;
        }
        if (popisek.isEmpty()) continue;
        SCOPED_TRACE(popisek.toStdString());
        ASSERT_TRUE(box);
        EXPECT_EQ(bezZlomu(t->text), hodnoty.at(popisek));
        const QRectF hodnota(t->ref, t->size);
        // The value's own box lies inside the header box it belongs to.
        EXPECT_TRUE(box->contains(hodnota)) << hodnota.left() << ".." << hodnota.right() << " in " << box->left()
                                            << ".." << box->right();
        // The value's text fits its box in width and height.
        EXPECT_LE(pg::textWidth(t->font, t->text), t->size.width()) << "the value's box clips none of it";
        EXPECT_LE(pg::textHeight(t->font, t->text), t->size.height());
        ++nalezeno;
        popisek.clear();
    }
    EXPECT_EQ(nalezeno, 3);
    const QStringList p1000 = texty(doc, 1000);
    EXPECT_TRUE(p1000.contains(rozmer + " mm")) << "the sheet's sizes beside it";
    // Two bare "99999,9": the board's width and height drawn in it.
    EXPECT_EQ(p1000.count(rozmer), 2) << "the board's sizes in it";

    for (const int naStranu : {2, 4}) {
        SCOPED_TRACE(naStranu);
        pg::Document d;
        naStranu == 2 ? np::VykresleniNP2(d, plan) : np::VykresleniNP4(d, plan);
        // 1000 / 2 = 500 and 1000 / 4 = 250 pages; the last page holds sheet 1000.
        ASSERT_EQ(d.pageCount(), 1000 / naStranu);
        bool rezy = false;
        for (const auto &t : opsOf<pg::op::TextBox>(d, d.pageCount()))
            if (t.text == QStringLiteral("9999 x řez")) {
                rezy = true;
                EXPECT_LE(pg::textWidth(t.font, t.text), t.size.width());
            }
        EXPECT_TRUE(rezy);
        const QStringList posledni = texty(d, d.pageCount());
        EXPECT_TRUE(posledni.contains(rozmer + " mm"));
        EXPECT_EQ(posledni.count(rozmer), 2);
    }
}

// Long names (the longest order name save-as takes, a material and an edge from the price
// list) end in "…" on one line inside their boxes and the page's margin, in every layout.
TEST_F(DokumentTest, LongNamesEndInAnEllipsisInsideTheirBoxes) {
    // 50 characters, the longest order name the test takes.
    const QString zakazka(50, QLatin1Char('W'));
    const QString material = QStringLiteral("Dřevotříska ") + QString(100, QLatin1Char('M'));
    const QString hranaJmeno = QStringLiteral("ABS ") + QString(80, QLatin1Char('E'));
    // The format and the edge belong to the order with the long name.
    format(kFormat + 1, material, 2800, 2070, false, zakazka);
    hrana(21, hranaJmeno, 0x0000FF, zakazka);
    kopie();
    plan.zakazka = zakazka;
    plan.idFormat = kFormat + 1;
    PlanFixture::tabule(1, 1, 28000, 20700);
    deska({.tabule = 1, .x = 10000, .y = 5000, .hx1 = 21});
    for (const int naStranu : {1, 2, 4}) {
        SCOPED_TRACE(naStranu);
        pg::Document d;
        np::nastavOkrajeOknaNP(d);
        if (naStranu == 1) ASSERT_TRUE(np::VykresleniNP1(d, plan));
        else if (naStranu == 2) np::VykresleniNP2(d, plan);
        else np::VykresleniNP4(d, plan);
        int nazvu = 0;
        for (const auto &t : opsOf<pg::op::TextBox>(d, 1)) {
            // Only the three long names are checked: the order, the material and the edge.
            const bool nazev = t.text.startsWith(QStringLiteral("WWW")) || t.text.startsWith(QStringLiteral("Dřevo")) ||
                               t.text.startsWith(QStringLiteral("ABS E"));
            if (!nazev) continue;
            SCOPED_TRACE(t.text.toStdString());
            ++nazvu;
            // Shortened with U+2026 at the end.
            EXPECT_TRUE(t.text.endsWith(QChar(0x2026)));
            EXPECT_FALSE(t.text.contains(QLatin1Char('\n')));
            EXPECT_LE(pg::textWidth(t.font, t.text), t.size.width()) << "its box clips none of it";
            // The right end stays within the page's right margin, allowing one unit.
            EXPECT_LE(t.ref.x() + t.size.width(), d.pageWidth() - d.marginRight() + 1);
        }
        EXPECT_EQ(nazvu, 3) << "the order, the material and the edge";
    }
}

// The work of numbering the used sheets and of composing the plan grows with the sheets,
// not with their square: counted as the engine's work (its virtual-machine steps on every
// database the steps read), not timed.
TEST_F(DokumentTest, NumberingAndComposingCostTheSameForEverySheetFromFiftyToFiveHundred) {
    // A finished run in a fresh working copy: a pool of 1000 sheets of which every other
    // one, up to `tabuli`, got four pieces and left three remainders.
    auto behSTabulemi = [&](int tabuli) {
        // A fresh working copy for each run, so the 500-sheet run starts without the rows of the
        // 50-sheet run.
        kopie();
        db::Transaction t(store::PracovniDatabaze);
        for (int ct = 1; ct <= 1000; ++ct) {
            // Even pool numbers up to 2 x tabuli are used: at 50 sheets, CT 2 to 100. The other
            // pool rows stay unused, so both runs keep a pool of 1000.
            const bool pouzita = ct % 2 == 0 && ct / 2 <= tabuli;
            store::PracovniDatabaze.exec(
                "INSERT INTO SoupisTabuli (CT, Material, x, y, ID) VALUES (?, 'DTD', 28000, 20700, ?)",
                {ct, pouzita ? 1 : 0});
            if (!pouzita) continue;
            // Four pieces a sheet, each with edge 12, and every other one also edge 11.
            for (int i = 0; i < 4; ++i)
                deska({.tabule = ct, .XD = 0, .YD = 5040 * i, .x = 10000, .y = 5000,
                       .oznaceni = QStringLiteral("Bok %1").arg(i), .hx1 = i % 2 ? 11 : 0, .hy2 = 12});
            // Three remainders a sheet, one of each kind.
            zbytek(ct, QStringLiteral("ZT"), 17960, 20700, 10040, 0);
            zbytek(ct, QStringLiteral("ZŘ"), 5000, 1000, 5000, 0);
            zbytek(ct, QStringLiteral("KZ"), 10000, 500, 0, 20160);
        }
        t.commit();
    };
    // Steps on the working copy, the main data and the price list while `krok` runs.
    auto prace = [](const std::function<void()> &krok) {
        // Counts the steps on the three databases for the duration of krok only.
        testsupport::PraceDatabaze p(store::PracovniDatabaze), h(store::HlavniDatabaze), c(store::DatabazeCeniku);
        krok();
        return double(p.kroku() + h.kroku() + c.kroku());
    };
    for (int naStranu : {1, 2, 4}) {
        SCOPED_TRACE(naStranu);
        nastav("Setting2", "VykresleniTabule", QString::number(naStranu));
        struct Prace {
            double cislovani, slozeni;
        };
        auto naTabuli = [&](int tabuli) {
            behSTabulemi(tabuli);
            Prace p;
            // Steps divided by sheets: the work a sheet, comparable between runs.
            p.cislovani = prace([] { cutplan::PrecislovaniTabuli(); }) / tabuli;
            p.slozeni = prace([&] { EXPECT_TRUE(np::VykresleniNP(doc, plan)); }) / tabuli;
            // Pages are the sheets divided by the count a page, rounded up, e.g. 500 two a page
            // gives 250.
            EXPECT_EQ(doc.pageCount(), (tabuli + naStranu - 1) / naStranu);
            return p;
        };
        const Prace padesat = naTabuli(50), petSet = naTabuli(500);
        // Ten times the sheets, ten times the work; a look at every piece or remainder of the
        // plan for each sheet would make each sheet ten times dearer.
        EXPECT_LT(petSet.cislovani, 1.5 * padesat.cislovani) << padesat.cislovani << " steps a sheet at 50 sheets";
        // A 1.5 bound allows fixed overhead, while per-sheet work that grew with the plan would be
        // about ten times larger at 500 sheets.
        EXPECT_LT(petSet.slozeni, 1.5 * padesat.slozeni) << padesat.slozeni << " steps a sheet at 50 sheets";
    }
}

}  // namespace
