/*
 * Checks the main window's four list grids (formats, edges, boards and accessories) against an
 * order model that SetUp fills. The tests cover the cell texts in millimetres and in centimetres,
 * column widths that stay fixed with tooltips for long names, the blank row and disabled edit and
 * delete commands of an empty order, how refresh hints set the current row, how edge-colour cells
 * are painted, and which materials count as formats. Each test opens the window with okno(),
 * selects a tree node with stiskni(uzel(...)) and reads a grid through radek or through the
 * model's roles.
 */
#include "orders/mrizky.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

using testsupport::MainWindowTest;

// Order A gets assembly S1, two formats, two edges, two boards and one accessory, while order B
// stays empty, so tests can compare a full order with an empty one.
class GridsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // With the Czech locale, numbers print with a decimal comma, e.g. "350,00 Kč/m2". TearDown
        // restores the C locale so later tests are not affected.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        // Order A is created a day before order B.
        zakazka("A", "", "2024-01-01 08:00:00");
        sestava("A", "S1", 1, "");
        zakazka("B", "", "2024-01-02 08:00:00");
        // Price 350 without VAT is expected as "416,50 Kč/m2" with VAT, which is 350 × 1.19.
        material("A", 4000000001, "DTD bílá", "format", 2800, 2070, true, 350, 0, 0);
        material("A", 4000000002, "Sololit", "format", 1200, 800, false, 0, 0, 0);
        // Colour 0x0000FF is shown in the edge grid as the decimal number 255, and an overhang of
        // 2 is shown as "2 mm" or "0,2 cm".
        material("A", 4000000003, "ABS bílá", "hrana", 0, 0, false, 12.5, 0x0000FF, 2);
        // An edge with every value zero shows a blank price, "0 mm" and colour "0", and it also
        // gives the black-background case.
        material("A", 4000000004, "ABS buk", "hrana", 0, 0, false, 0, 0, 0);
        // A board on format 4000000001 with count 2 and ov set, shown as "Ano" and "2 ks".
        deska("A", "S1", "bok", 4000000001, 720, 560, 2, true, 10);
        // The width 700.5 checks that a fractional millimetre survives: "700,5 mm", then "70,05
        // cm".
        deska("A", "S1", "police", 4000000001, 700.5, 540, 3, false, 20);
        // Count 2 is expected as "2,000 ks" and price 12.5 as "12,50 Kč/ks".
        prislusenstvi("A", "S1", "úchytka", 2, 12.5, "ks", 30);
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        MainWindowTest::TearDown();
    }
    // Builds the material record with designated initializers, so every field not passed keeps its
    // default.
    void material(const QString &order, qint64 id, const QString &name, const QString &use, double x,
                  double y, bool ov, double price, qint64 colour, double overhang) {
        data_.material(order, {.id = id, .material = name, .pouziti = use, .rozmerX = x, .rozmerY = y, .ov = ov,
                               .cenaBezDph = price, .barvaVnp = colour, .presahHrany = overhang});
    }
    void deska(const QString &order, const QString &assembly, const QString &name, qint64 format,
               double x, double y, double count, bool ov, double cas) {
        data_.polozka(order, assembly,
                      {.oznaceni = name, .idFormat = format, .x = x, .y = y, .pocet = count, .ov = ov, .cas = cas});
    }
    void prislusenstvi(const QString &order, const QString &assembly, const QString &name,
                       double count, double price, const QString &unit, double cas) {
        // Accessories always pass idFormat 1 and no dimensions, unlike boards, which pass a real
        // format id.
        data_.polozka(order, assembly,
                      {.oznaceni = name, .idFormat = 1, .pocet = count, .cena = price, .jednotka = unit, .cas = cas});
    }
    // Collects every cell of one row as text, so a whole row can be compared in one expectation.
    static QStringList radek(const platform::ListGrid *g, int row) {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c) out << g->cellText(row, c);
        return out;
    }
};

TEST_F(GridsTest, TextsInMillimetresAndCentimetres) {
    auto &w = okno();
    stiskni(uzel("A", "S1"));
    // The format row holds ID, name, X, Y, ov, price without VAT and price with VAT.
    EXPECT_EQ(radek(w.GridFormaty, 0),
              (QStringList{"4000000001", "DTD bílá", "2800 mm", "2070 mm", "Ano", "350,00 Kč/m2",
                           "416,50 Kč/m2"}));
    // A price of 0: no price without VAT, zero with it.
    EXPECT_EQ(radek(w.GridFormaty, 1),
              (QStringList{"4000000002", "Sololit", "1200 mm", "800 mm", "Ne", "", "0,00 Kč/m2"}));
    EXPECT_EQ(radek(w.GridHrany, 0), (QStringList{"4000000003", "ABS bílá", "12,50 Kč/m", "2 mm", "255"}));
    EXPECT_EQ(radek(w.GridHrany, 1), (QStringList{"4000000004", "ABS buk", "", "0 mm", "0"}));
    // The last board column joins the format's name with its dimensions in the current unit.
    EXPECT_EQ(radek(w.GPM, 0), (QStringList{"4000000001", "bok", "720 mm", "560 mm", "Ano", "2 ks",
                                            "DTD bílá (2800 mm x 2070 mm)"}));
    EXPECT_EQ(radek(w.GPM, 1).at(2), QStringLiteral("700,5 mm"));
    EXPECT_EQ(radek(w.GPR, 0), (QStringList{"úchytka", "2,000 ks", "12,50 Kč/ks"}));

    // Jednotky "1" switches lengths to centimetres. The grids keep their old texts until
    // txtzakazka_Change refills them.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("1"));
    w.txtzakazka_Change();
    // 2800 mm becomes "280 cm" and 2070 mm becomes "207 cm", with no decimals when the value is
    // whole.
    EXPECT_EQ(radek(w.GridFormaty, 0).mid(2, 2), (QStringList{"280 cm", "207 cm"}));
    EXPECT_EQ(radek(w.GridHrany, 0).at(3), QStringLiteral("0,2 cm"));
    EXPECT_EQ(radek(w.GPM, 0).mid(2), (QStringList{"72 cm", "56 cm", "Ano", "2 ks", "DTD bílá (280 cm x 207 cm)"}));
    EXPECT_EQ(radek(w.GPM, 1).at(2), QStringLiteral("70,05 cm"));
}

TEST_F(GridsTest, ColumnsKeepTheirWidthsWhateverTheNamesAndTheFullNameIsInTheTooltip) {
    auto &w = okno();
    // The window must be shown so that column and viewport widths are real.
    w.show();
    stiskni(uzel("A", "S1"));
    const QList<platform::ListGrid *> mrizky = {w.GridFormaty, w.GridHrany, w.GPM, w.GPR};
    // Takes a snapshot of the width of every column of each grid, in a fixed grid order, so the
    // lists can be compared whole.
    auto sirky = [&] {
        QList<QList<int>> out;
        for (auto *g : mrizky) {
            QList<int> s;
            for (int c = 0; c < g->columnCount(); ++c) s << g->columnWidth(c);
            out << s;
        }
        return out;
    };
    const auto pred = sirky();
    // The 16-character phrase repeated 13 times gives 208 characters, and left(200) cuts that to
    // 200.
    const QString dlouhy = QStringLiteral("Bok levý dlouhý ").repeated(13).left(200);
    // Every item and material of the order renamed through the order model.
    for (const char *polozka : {"bok", "police", "úchytka"})
        data_.upravPolozku("A", QString::fromUtf8(polozka), [&](orders::model::Polozka &p) { p.oznaceni = dlouhy; });
    // Every other field is copied back from the row so that only the name changes.
    for (db::Recordset r = store::HlavniDatabaze.query(QStringLiteral("SELECT * FROM ZakazkyMaterialy")); !r.eof();
         r.moveNext())
        orders::model::UpravMaterial(r.text("Zakazka"), {.id = r.integer("ID"), .material = dlouhy, .pouziti = r.text("pouziti"),
                                                         .rozmerX = r.number("RozmerX"), .rozmerY = r.number("RozmerY"),
                                                         .ov = r.flag("OV"), .cenaBezDph = r.number("CenaBezDPH"),
                                                         .barvaVnp = r.integer("BarvaVNP"),
                                                         .presahHrany = r.number("PresahHrany")});
    w.txtzakazka_Change();
    // Runs pending events so any relayout caused by the new texts happens before the widths are
    // measured.
    QApplication::processEvents();
    // Without the new name in the grid, equal widths would prove nothing.
    ASSERT_EQ(w.GPM->cellText(0, 1), dlouhy);
    EXPECT_EQ(sirky(), pred);
    const int nazev = w.GPM->columnWidth(1);
    // The name column takes less than half of the viewport, however long the names are.
    EXPECT_LT(nazev, w.GPM->viewport()->width() / 2) << "the other columns stay in view";
    EXPECT_EQ(w.GPM->model()->index(0, 1).data(Qt::ToolTipRole).toString(), dlouhy);
}

TEST_F(GridsTest, EmptyGridsShowOneBlankRowAndDisableEditAndDelete) {
    auto &w = okno();
    // Order B has no materials or items, so every grid is empty.
    stiskni(uzel("B"));
    for (auto *g : {w.GridFormaty, w.GridHrany, w.GPM, w.GPR}) {
        // An empty grid still shows one blank row, but it has no current row.
        EXPECT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->cellText(0, 0), QString());
        EXPECT_FALSE(g->bookmark().has_value());
        // Reading the current cell's text of the blank row gives an empty string.
        g->setCol(0);
        EXPECT_EQ(g->text(), QString());
    }
    for (QObject *o : QList<QObject *>{w.UF, w.SF, w.cmdUpravitFormat, w.cmdSmazatFormat, w.UH, w.SH,
                                       w.cmdUpravitHrana, w.cmdSmazatHrana, w.UpraveniPM, w.SmazaniPM,
                                       w.tlacitko(9), w.tlacitko(10), w.UpraveniP, w.SmazaniP,
                                       w.tlacitko(13), w.tlacitko(14)}) {
        // Each entry is checked as an action if qobject_cast succeeds, and otherwise as a widget,
        // so every non-action in the list must be a widget.
        auto *a = qobject_cast<QAction *>(o);
        EXPECT_FALSE(a ? a->isEnabled() : static_cast<QWidget *>(o)->isEnabled())
            << o->objectName().toStdString();
    }
    // Once assembly S1 with its data is selected, each listed command becomes enabled.
    stiskni(uzel("A", "S1"));
    for (QObject *o : QList<QObject *>{w.UF, w.SF, w.cmdUpravitFormat, w.UH, w.cmdSmazatHrana, w.UpraveniPM,
                                       w.tlacitko(9), w.tlacitko(10), w.SmazaniP, w.tlacitko(13),
                                       w.tlacitko(14), w.cmdUpravitPrislusenstvi}) {
        auto *a = qobject_cast<QAction *>(o);
        EXPECT_TRUE(a ? a->isEnabled() : static_cast<QWidget *>(o)->isEnabled())
            << o->objectName().toStdString();
    }
}

TEST_F(GridsTest, HintsSetTheCurrentRow) {
    auto &w = okno();
    stiskni(uzel("A", "S1"));
    struct Row {
        platform::ListGrid *grid;
        void (*fill)(const QString &);
        // ownEdit is the edit hint of the grid's own family, and otherEdit is the hint of the
        // other family: formats and edges use kUpraveniZaznamu, while boards and accessories use
        // kUpraveniZaznamuPolozky.
        QString ownEdit, otherEdit;
    } grids[] = {
        {w.GridFormaty, &orders::NactiFormaty, orders::kUpraveniZaznamu, orders::kUpraveniZaznamuPolozky},
        {w.GridHrany, &orders::NactiHrany, orders::kUpraveniZaznamu, orders::kUpraveniZaznamuPolozky},
        {w.GPM, &orders::NactiDesky, orders::kUpraveniZaznamuPolozky, orders::kUpraveniZaznamu},
        {w.GPR, &orders::NactiPrislusenstvi, orders::kUpraveniZaznamuPolozky, orders::kUpraveniZaznamu},
    };
    for (const auto &g : grids) {
        const char *name = g.grid->objectName().toLatin1().constData();
        EXPECT_FALSE(g.grid->bookmark().has_value()) << name << ": the refresh leaves no row";
        // A new-record hint makes the last row current, which is where the added record is.
        g.fill(orders::kNovyZaznam);
        EXPECT_EQ(g.grid->bookmark(), std::optional<int>(g.grid->rowCount() - 1)) << name;
        g.grid->setBookmark(0);
        // An edit hint of the grid's own family keeps row 0 current.
        g.fill(g.ownEdit);
        EXPECT_EQ(g.grid->bookmark(), std::optional<int>(0)) << name;
        // Any hint other than new or own edit, including an unknown word, leaves no current row.
        g.fill(g.otherEdit);
        EXPECT_FALSE(g.grid->bookmark().has_value()) << name;
        g.grid->setBookmark(0);
        g.fill(orders::kOdstraneniZaznamu);
        EXPECT_FALSE(g.grid->bookmark().has_value()) << name;
        g.grid->setBookmark(0);
        g.fill(QStringLiteral("cokoli"));
        EXPECT_FALSE(g.grid->bookmark().has_value()) << name;
    }
    // Another order refills everything without a current row.
    w.GridFormaty->setBookmark(1);
    w.GPM->setBookmark(1);
    stiskni(uzel("B"));
    stiskni(uzel("A"));
    EXPECT_FALSE(w.GridFormaty->bookmark().has_value());
    EXPECT_FALSE(w.GPM->bookmark().has_value());
}

TEST_F(GridsTest, EdgeColourCellsArePaintedInTheirColour) {
    auto &w = okno();
    // Edges belong to the order, so the order node alone fills GridHrany.
    stiskni(uzel("A"));
    // Reads the colour of column 4, the colour column, for the given role of a row.
    auto barva = [&](int row, int role) {
        return w.GridHrany->model()->index(row, 4).data(role).value<QColor>();
    };
    EXPECT_EQ(barva(0, Qt::BackgroundRole), QColor(255, 0, 0));  // 0x0000FF is red
    EXPECT_EQ(barva(0, Qt::ForegroundRole), QColor(255, 0, 0));
    // Colour 0 is painted black, not left unpainted.
    EXPECT_EQ(barva(1, Qt::BackgroundRole), QColor(0, 0, 0));
    // Only the colour column has a background, not the overhang column next to it.
    EXPECT_FALSE(w.GridHrany->model()->index(0, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(w.GridHrany->model()->index(0, 4).data(Qt::ToolTipRole).isValid()) << "no number in a tooltip";

    // The cell shows only its colour, on the selected row too: no number, no highlight.
    w.stZakazky->setCurrentIndex(0);
    w.resize(1400, 900);
    w.show();
    // Setting row 0 and then row 1 leaves row 1 as the selected row, which the message below
    // labels "selected".
    for (int radek : {0, 1}) w.GridHrany->setBookmark(radek);
    QApplication::processEvents();
    // Captures the painted viewport so the cells can be checked pixel by pixel.
    const QImage obraz = w.GridHrany->viewport()->grab().toImage();
    for (int radek : {0, 1}) {
        // Shrinking the cell by 2 pixels on each side leaves out grid lines and borders, and the
        // intersection keeps reads inside the image.
        const QRect bunka = w.GridHrany->visualRect(w.GridHrany->model()->index(radek, 4))
                                .adjusted(2, 2, -2, -2)
                                .intersected(obraz.rect());
        // A cell scrolled out of view would give an empty rectangle and check nothing.
        ASSERT_FALSE(bunka.isEmpty());
        int jinak = 0;
        for (int y = bunka.top(); y <= bunka.bottom(); ++y)
            for (int x = bunka.left(); x <= bunka.right(); ++x)
                if (obraz.pixelColor(x, y) != barva(radek, Qt::BackgroundRole)) ++jinak;
        EXPECT_EQ(jinak, 0) << "row " << radek << (radek == 1 ? " (selected)" : "");
    }

    // An order without edges: its blank row shows no colour (a black block looked like an edge).
    stiskni(uzel("B"));
    // Order B has no edges but still shows its blank row.
    ASSERT_GT(w.GridHrany->rowCount(), 0);
    for (int radek = 0; radek < w.GridHrany->rowCount(); ++radek)
        EXPECT_FALSE(w.GridHrany->model()->index(radek, 4).data(Qt::BackgroundRole).isValid()) << radek;
}

TEST_F(GridsTest, MaterialOfAnotherUseCountsAsFormatAndNamesIgnoreCase) {
    // A material whose use is neither "format" nor "hrana" is listed among the formats.
    material("A", 4000000009, "Jiné", "xyz", 100, 100, false, 1, 0, 0);
    auto &w = okno();
    // The lower-case "a" selects order A, and setting the text refills the grids.
    w.txtzakazka->setText(QStringLiteral("a"));  // names compare without letter case
    // The two formats from SetUp plus "Jiné" give 3 rows, and "Jiné" comes last.
    EXPECT_EQ(w.GridFormaty->rowCount(), 3);
    EXPECT_EQ(w.GridFormaty->cellText(2, 1), QStringLiteral("Jiné"));
    // The edge grid still holds only its two edges.
    EXPECT_EQ(w.GridHrany->rowCount(), 2);
}

}  // namespace
