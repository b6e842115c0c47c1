// Sheet formats and edge materials saved, merged and deleted through the dialog and grids.
#include "editor_fixture.h"

#include "orders/formaty.h"
#include "orders/hrany.h"
#include "platform/list_grid.h"

namespace {

using testsupport::EditorTest;

// Each test works in order Z with assembly S selected, so new materials and boards belong to it.
class MaterialyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        zakazka(QStringLiteral("Z"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
    // Sets the grid's current row, which the edit and delete commands act on. With no current row
    // they do nothing.
    void radekMrizky(platform::ListGrid *g, int radek) { g->setBookmark(radek); }
};

// With unit setting 1, typed 280 and 207 are stored as 2800 and 2070 mm, so one typed unit is 10
// mm. The price typed with a decimal comma is stored as the real 350.5.
TEST_F(MaterialyTest, NewFormatIsStoredInMillimetresWithANumericPriceAndThePanelEmptiesForTheNext) {
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("1"));
    // potom holds checks to run on the dialog once it opens, so they execute inside the
    // OtevriNovyFormat call below.
    potom([&](frmNovy &d) {
        fraMaterial &p = *d.panelMaterial();
        EXPECT_EQ(okno().stZakazky->currentIndex(), 0);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Přidání nového formátu"));
        napis(p.txtFX, QStringLiteral("280"));
        napis(p.txtFY, QStringLiteral("207"));
        napis(p.txtFormat, QStringLiteral("Buk 18"));
        napis(p.txtFCena, QStringLiteral("350,5"));
        p.chOVFormat->click();
        // Leaving the price field makes the panel process its input, which enables saving and
        // shows the preview.
        opust(p.txtFCena);
        EXPECT_TRUE(p.cmdFormatUlozit->isEnabled());
        ASSERT_TRUE(p.pctDF->obrazek->isVisible());
        // Saving a new format keeps the dialog open and empties the panel for the next one, with
        // focus back in the width field.
        QTest::keyClick(p.txtFY, Qt::Key_Return);  // Enter presses the default button
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(p.cmdFormatUlozit->isEnabled());
        for (QLineEdit *b : {p.txtFX, p.txtFY, p.txtFCena}) EXPECT_TRUE(b->text().isEmpty());
        EXPECT_TRUE(p.txtFormat->currentText().isEmpty());
        EXPECT_FALSE(p.chOVFormat->isChecked());
        EXPECT_TRUE(p.txtFX->hasFocus());
        // No drawing of the saved format is left behind.
        for (QWidget *dil : {static_cast<QWidget *>(p.pctDF->obdelnik), static_cast<QWidget *>(p.pctDF->obrazek),
                              static_cast<QWidget *>(p.pctDF->popisekX), static_cast<QWidget *>(p.pctDF->popisekY)})
            EXPECT_FALSE(dil->isVisible()) << dil->objectName().toStdString();
    });
    // ceny_ counts recomputations of the order prices, and a single save adds exactly one.
    const int cenyPredtim = ceny_;
    formaty::OtevriNovyFormat();
    EXPECT_EQ(ceny_, cenyPredtim + 1);  // the save recomputes the order prices
    // typeof shows the price is stored as a real, not as the typed text.
    db::Recordset r = radky(QStringLiteral("SELECT *, typeof(CenaBezDPH) AS t FROM ZakazkyMaterialy"));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Material")), QStringLiteral("Buk 18"));
    EXPECT_EQ(r.number(QStringLiteral("RozmerX")), 2800);
    EXPECT_EQ(r.number(QStringLiteral("RozmerY")), 2070);
    EXPECT_EQ(r.text(QStringLiteral("pouziti")), QStringLiteral("format"));
    EXPECT_TRUE(r.flag(QStringLiteral("OV")));
    EXPECT_EQ(r.text(QStringLiteral("t")), QStringLiteral("real"));
    EXPECT_EQ(r.number(QStringLiteral("CenaBezDPH")), 350.5);
    EXPECT_GT(r.integer(QStringLiteral("ID")), 1);
    // The new format becomes the grid's current row 0.
    EXPECT_EQ(okno().GridFormaty->bookmark(), std::optional<int>(0));
}

// Each case edits "Dub" into a copy of "Buk". With No, both formats stay, the board keeps the
// edited ID and row 1 stays current. With Yes, the two are merged into one, the board moves to the
// kept format's ID and no row is current.
TEST_F(MaterialyTest, EditedFormatIdenticalToAnotherIsMergedOnYesOnly) {
    struct C {
        msgbox::Answer odpoved;
        int formatu;
        std::optional<int> radek;
    };
    for (const C &c : {C{msgbox::Answer::No, 2, 1}, C{msgbox::Answer::Yes, 1, std::nullopt}}) {
        // Each round starts from an order with no materials and without the board "bok".
        data_.bezMaterialu(QStringLiteral("Z"));
        orders::model::SmazPolozku(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"));
        const qint64 cil = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
        const qint64 upraveny = format(QStringLiteral("Z"), QStringLiteral("Dub"), 2800, 2070, 350);
        // The board uses the edited format, so a merge has to repoint it at the kept one.
        deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), upraveny);
        // After reloading, row 1 is "Dub", the second format added.
        orders::NactiFormaty(QString());
        radekMrizky(okno().GridFormaty, 1);
        messages_.clear();
        messages_.answerNext(c.odpoved);
        potom([&](frmNovy &d) {
            fraMaterial &p = *d.panelMaterial();
            // On opening, the focused width shows a bare number, while height and price show their
            // unit and a two-decimal price per m2.
            EXPECT_EQ(p.txtFX->text(), QStringLiteral("2800"));  // it has the focus
            EXPECT_EQ(p.txtFY->text(), QStringLiteral("2070 mm"));
            EXPECT_EQ(p.txtFCena->text(), QStringLiteral("350,00 Kč/m2"));
            EXPECT_TRUE(p.cmdFormatUlozit->isEnabled());  // the preview decides at opening
            // Renaming "Dub" to "Buk" makes every field equal to the other format, which triggers
            // the merge question on save.
            napis(p.txtFormat, QStringLiteral("Buk"));
            QTest::mouseClick(p.cmdFormatUlozit, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        formaty::OtevriUpravuFormatu();
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QStringLiteral("V zakázce již máte formát se stejnými parametry, chcete je sloučit?"));
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Upozornění"));
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy")), c.formatu);
        const qint64 idDesky = store::HlavniDatabaze.scalar(QStringLiteral("SELECT IDFormat FROM Zakazky WHERE Oznaceni = 'bok'")).toLongLong();
        EXPECT_EQ(idDesky, c.odpoved == msgbox::Answer::Yes ? cil : upraveny);
        EXPECT_EQ(okno().GridFormaty->bookmark(), c.radek);
    }
}

// The last argument gives the two otherwise equal formats a different grain flag. Saving either
// one unchanged asks no merge question and clears the grid's current row.
TEST_F(MaterialyTest, FormatsThatDifferOnlyInGrainOrAreUnchangedAreNotMerged) {
    format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350, true);
    format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350, false);
    orders::NactiFormaty(QString());
    for (int radek : {1, 0}) {
        radekMrizky(okno().GridFormaty, radek);
        potom([&](frmNovy &d) { QTest::mouseClick(d.panelMaterial()->cmdFormatUlozit, Qt::LeftButton); });
        formaty::OtevriUpravuFormatu();
        EXPECT_TRUE(messages_.messages().empty());
        EXPECT_EQ(okno().GridFormaty->bookmark(), std::nullopt);
    }
}

TEST_F(MaterialyTest, MaterialsInUseAreNotDeleted) {
    const qint64 f = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
    const qint64 volny = format(QStringLiteral("Z"), QStringLiteral("Dub"), 2800, 2070, 350);
    // The four edges sit each in a different one of a board's four edge slots, spread over two
    // assemblies, so deletion is refused whichever slot uses an edge.
    const qint64 h[4] = {hrana(QStringLiteral("Z"), QStringLiteral("H1"), 1, 0), hrana(QStringLiteral("Z"), QStringLiteral("H2"), 1, 0),
                         hrana(QStringLiteral("Z"), QStringLiteral("H3"), 1, 0), hrana(QStringLiteral("Z"), QStringLiteral("H4"), 1, 0)};
    const qint64 volnaHrana = hrana(QStringLiteral("Z"), QStringLiteral("H5"), 1, 0);
    // Each edge is used on one side of one board, in another assembly too.
    sestava(QStringLiteral("Z"), QStringLiteral("T"));
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("a"), f, 600, 300, h[0], 0, 0, 0);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("b"), f, 600, 300, 0, h[1], 0, 0);
    deska(QStringLiteral("Z"), QStringLiteral("T"), QStringLiteral("c"), f, 600, 300, 0, 0, h[2], 0);
    deska(QStringLiteral("Z"), QStringLiteral("T"), QStringLiteral("d"), f, 600, 300, 0, 0, 0, h[3]);
    vyber(QStringLiteral("Z"));
    orders::NactiFormaty(QString());
    orders::NactiHrany(QString());

    // Format "Buk" is in use: the confirmation is followed by a refusal with a critical icon.
    radekMrizky(okno().GridFormaty, 0);
    formaty::SmazFormat();
    EXPECT_EQ(messages_.texts(), (QStringList{QStringLiteral("Chcete odstranit formát - Buk - ?"),
                                              QStringLiteral("Formát je použit v sestavách a proto ho není možné smazat !!!")}));
    EXPECT_EQ(messages_.messages()[1].icon, msgbox::Icon::Critical);
    for (int i = 0; i < 4; ++i) {
        messages_.clear();
        radekMrizky(okno().GridHrany, i);
        hrany::SmazHranu();
        EXPECT_EQ(messages_.last(), QStringLiteral("Hrana je použita v sestavách a proto ji není možné smazat !!!")) << i;
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Odstranění hrany"));
    }
    // 7 rows: 2 formats and 5 edges, none of them deleted.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy")), 7);

    messages_.clear();
    radekMrizky(okno().GridFormaty, 1);
    // No keeps "Dub". The second call has no queued answer, and the format is deleted, so the
    // default answer confirms.
    messages_.answerNext(msgbox::Answer::No);
    formaty::SmazFormat();
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy")), 7);
    formaty::SmazFormat();
    radekMrizky(okno().GridHrany, 4);
    hrany::SmazHranu();
    EXPECT_EQ(messages_.texts().last(), QStringLiteral("Chcete odstranit tuto hranu - H5 - ?"));
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy WHERE ID IN (?, ?)"), {volny, volnaHrana}), 0);
    // 5 rows remain after removing the unused format and edge, and the edge grid is left with no
    // current row.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM ZakazkyMaterialy")), 5);
    EXPECT_EQ(okno().GridHrany->bookmark(), std::nullopt);

    // With no current row the commands do nothing.
    messages_.clear();
    formaty::SmazFormat();
    hrany::SmazHranu();
    formaty::OtevriUpravuFormatu();
    hrany::OtevriUpravuHrany();
    EXPECT_TRUE(messages_.messages().empty());
    // otevreno_ counts opened dialogs; the edit commands open none without a current row.
    EXPECT_EQ(otevreno_, 0);
}

TEST_F(MaterialyTest, NewEdgeKeepsTheDialogOpenAndStoresOverhangColourAndPrice) {
    struct C {
        int jednotky;
        const char *presah;
        double mm;
    };
    // Each case gives a unit setting, the typed overhang and the stored millimetres: empty becomes
    // 0, "0,2" in unit 1 becomes 2 and "1,5" in unit 0 stays 1.5.
    const C pripady[] = {{0, "", 0}, {1, "0,2", 2}, {0, "1,5", 1.5}};
    for (const C &c : pripady) {
        data_.bezMaterialu(QStringLiteral("Z"));
        nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QString::number(c.jednotky));
        QColor vychozi;
        potom([&](frmNovy &d) {
            fraHrana &p = *d.panelHrana();
            // The default edge colour is the panel's Button palette colour. After a save the panel
            // returns to it.
            vychozi = p.pctBarvaHrany->barva();
            EXPECT_EQ(vychozi, p.palette().color(QPalette::Button));
            EXPECT_EQ(p.txtPresahHrany->text(), QStringLiteral("0"));
            napis(p.cmbHrana, QStringLiteral("ABS 2"));
            napis(p.txtCenaHrany, QStringLiteral("12,5"));
            napis(p.txtPresahHrany, QString::fromUtf8(c.presah));
            // An empty case clears the field explicitly, so the save sees no overhang at all.
            if (!*c.presah) p.txtPresahHrany->clear();
            QTest::mouseClick(p.cmdUlozeniHrany, Qt::LeftButton);
            // Saving a new edge keeps the dialog open and resets it: empty name and price,
            // overhang "0", default colour and save disabled.
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(p.cmbHrana->currentText().isEmpty());
            EXPECT_TRUE(p.txtCenaHrany->text().isEmpty());
            EXPECT_EQ(p.txtPresahHrany->text(), QStringLiteral("0"));
            EXPECT_EQ(p.pctBarvaHrany->barva(), vychozi);
            EXPECT_FALSE(p.cmdUlozeniHrany->isEnabled());
        });
        hrany::OtevriNovouHranu();
        db::Recordset r = radky(QStringLiteral("SELECT * FROM ZakazkyMaterialy"));
        ASSERT_EQ(r.count(), 1) << c.presah;
        EXPECT_EQ(r.text(QStringLiteral("pouziti")), QStringLiteral("hrana"));
        EXPECT_EQ(r.number(QStringLiteral("CenaBezDPH")), 12.5);
        EXPECT_NEAR(r.number(QStringLiteral("PresahHrany")), c.mm, 1e-9) << c.presah;
        // BarvaVNP holds the colour as an integer, and naQColor turns it back into the default
        // colour chosen in the panel.
        EXPECT_EQ(nastaveni::naQColor(unsigned(r.integer(QStringLiteral("BarvaVNP")))), vychozi);
        EXPECT_EQ(okno().GridHrany->bookmark(), std::optional<int>(0));
    }
}

TEST_F(MaterialyTest, EditedEdgeKeepsItsIdSoBoardsKeepTheirEdge) {
    const qint64 f = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
    const qint64 h = hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), f, 600, 300, h, h, 0, 0);
    orders::NactiHrany(QString());
    radekMrizky(okno().GridHrany, 0);
    potom([&](frmNovy &d) {
        fraHrana &p = *d.panelHrana();
        // The colour picker hook is replaced so that clicking the swatch returns blue without
        // showing a dialog.
        fraHrana::VyberBarvy = [](const QColor &) { return std::optional<QColor>(QColor(0, 0, 255)); };
        QTest::mouseClick(p.pctBarvaHrany, Qt::LeftButton);
        napis(p.txtCenaHrany, QStringLiteral("14"));
        QTest::mouseClick(p.cmdUlozeniHrany, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    hrany::OtevriUpravuHrany();
    db::Recordset r = radky(QStringLiteral("SELECT * FROM ZakazkyMaterialy WHERE ID = ?"), {h});
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.number(QStringLiteral("CenaBezDPH")), 14);
    // Blue (0, 0, 255) is stored as 0xFF0000, with blue in the high byte.
    EXPECT_EQ(r.integer(QStringLiteral("BarvaVNP")), 0xFF0000);
    EXPECT_EQ(r.number(QStringLiteral("PresahHrany")), 2);
    // Editing keeps the edge's ID, so the board still refers to it on both X sides.
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE IDHX1 = ? AND IDHX2 = ?"), {h, h}), 1);
    EXPECT_EQ(okno().GridHrany->bookmark(), std::optional<int>(0));
}

// Both dimension labels of the format preview show their whole text inside the preview box,
// for the sizes the panel takes (1 mm to 100 m) in every unit: a 2440 x 1220 sheet no longer
// reads "0 mm" beside its drawing.
TEST_F(MaterialyTest, TheFormatPreviewShowsBothLabelsWholeAtEverySize) {
    // Each case is a unit setting with a typed width and height, covering both orientations and
    // values near the panel's limits.
    const struct {
        const char *jednotky;
        const char *x, *y;
    } pripady[] = {
        {"0", "2440", "1220"},       {"0", "1220", "2440"},         {"0", "100000", "1"},
        {"0", "1", "100000"},        {"0", "99999,9", "99999,9"},   {"0", "4100", "600"},
        {"1", "10000", "0,1"},       {"2", "999,999", "1000"},      {"3", "100", "99,9999"},
        {"4", "3937,008", "48,031"}, {"4", "0,039", "3937,008"},
    };
    for (const auto &c : pripady) {
        nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QString::fromUtf8(c.jednotky));
        potom([&](frmNovy &d) {
            fraMaterial &p = *d.panelMaterial();
            napis(p.txtFX, QString::fromUtf8(c.x));
            napis(p.txtFY, QString::fromUtf8(c.y));
            // Leaving the height field redraws the preview with both labels.
            opust(p.txtFY);
            const NahledBox &box = *p.pctDF;
            ASSERT_TRUE(box.obdelnik->isVisible());
            for (const QLabel *l : {box.popisekX, box.popisekY}) {
                SCOPED_TRACE(l->text().toStdString());
                EXPECT_TRUE(l->isVisible());
                // Each label must lie inside the box, be wide enough for its whole text and not
                // overlap the drawn rectangle.
                EXPECT_TRUE(box.rect().contains(l->geometry())) << "inside the box";
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << "the whole text";
                EXPECT_FALSE(l->geometry().intersects(box.obdelnik->geometry())) << "beside the drawing";
            }
            EXPECT_EQ(box.popisekX->text(), p.txtFX->text());
            EXPECT_EQ(box.popisekY->text(), p.txtFY->text());
        });
        // The trace is set before the call, so failures inside the dialog callback are reported
        // with this case.
        SCOPED_TRACE(std::string(c.x) + " x " + c.y + " in unit " + c.jednotky);
        formaty::OtevriNovyFormat();
    }
}

}  // namespace
