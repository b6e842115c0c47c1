// Boards saved, edited and deleted through the board panel.
#include "editor_fixture.h"

#include "orders/desky.h"
#include "platform/list_grid.h"

#include <QAction>
#include <QFile>

namespace {

using testsupport::EditorTest;

class DeskyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        zakazka(QStringLiteral("Z"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        buk_ = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }

    // Types one board into an open new-board panel and saves it.
    static void zadej(fraPlMat &p, const QString &nazev, const QString &x, const QString &y,
                      const QString &pocet = QStringLiteral("1")) {
        napis(p.txtX, x);
        napis(p.txtY, y);
        napis(p.txtPocetMaterial, pocet);
        if (!nazev.isEmpty()) napis(p.txtPM, nazev);
        opust(p.txtPM);
        QTest::mouseClick(p.cmdUPM, Qt::LeftButton);
    }

    qint64 buk_ = 0;
};

// The assembly starts with only its header row; the first board rewrites that row instead of
// adding one, so after the first save the whole Zakazky table still counts a single row.
TEST_F(DeskyTest, FirstBoardTakesOverTheHeaderRowAndEmptyNamesAreNumbered) {
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        // The main window's stacked page must already be at index 1 while the dialog is up.
        EXPECT_EQ(okno().stZakazky->currentIndex(), 1);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Přidání nového plošného materiálu"));
        EXPECT_EQ(p.cmbMaterial->currentText(), QStringLiteral("Buk (2800 mm x 2070 mm)"));
        // Grain is checked before typing so the test can see that it survives the reset after
        // saving.
        p.chOV->click();
        // Unnamed with quantity 2: the board gets the first free number, "deska 1".
        zadej(p, {}, QStringLiteral("600"), QStringLiteral("300"), QStringLiteral("2"));
        EXPECT_TRUE(d.isVisible());
        // Emptied for the next board; format and grain stay.
        EXPECT_TRUE(p.txtX->text().isEmpty());
        EXPECT_TRUE(p.txtPM->currentText().isEmpty());
        EXPECT_EQ(p.txtPocetMaterial->text(), QStringLiteral("1"));
        EXPECT_EQ(p.cmbMaterial->currentText(), QStringLiteral("Buk (2800 mm x 2070 mm)"));
        EXPECT_TRUE(p.chOV->isChecked());
        // With the size boxes emptied, saving stays disabled and the edge preview stays hidden
        // until new sizes are typed.
        EXPECT_FALSE(p.cmdUPM->isEnabled());
        EXPECT_FALSE(p.pctZB->isVisible());
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky")), 1);
        // "deska 3" is taken by name, so numbering fills the gaps: with {1, 3} used the next
        // unnamed board gets 2, and with {1, 2, 3} used the one after gets 4.
        zadej(p, QStringLiteral("deska 3"), QStringLiteral("500"), QStringLiteral("400"));
        zadej(p, {}, QStringLiteral("400"), QStringLiteral("300"));
        zadej(p, {}, QStringLiteral("300"), QStringLiteral("200"));
    });
    // The step queued by potom runs when this call shows the dialog; every board above is saved
    // before it returns.
    desky::OtevriNovouDesku();
    // Rows come back in rowid order, which is the order of saving rather than of the numbers.
    EXPECT_EQ(nazvy(), (QStringList{QStringLiteral("deska 1"), QStringLiteral("deska 3"), QStringLiteral("deska 2"),
                                    QStringLiteral("deska 4")}));
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky WHERE Oznaceni = 'deska 1'"));
    EXPECT_EQ(r.integer(QStringLiteral("IDFormat")), buk_);
    EXPECT_EQ(r.number(QStringLiteral("x")), 600);
    EXPECT_EQ(r.number(QStringLiteral("y")), 300);
    EXPECT_EQ(r.number(QStringLiteral("Pocet")), 2);
    EXPECT_TRUE(r.flag(QStringLiteral("OV")));
    EXPECT_GT(r.number(QStringLiteral("cas")), 0);
    // Bookmark 3 is the fourth grid row, the last board saved.
    EXPECT_EQ(okno().GPM->bookmark(), std::optional<int>(3));
}

// Here the assembly holds an accessory instead of a blank header row, so the board is appended
// after it rather than taking the row over.
TEST_F(DeskyTest, ABoardBesideAnAccessoryAddsARow) {
    orders::model::SmazSestavu(QStringLiteral("Z"), QStringLiteral("S"));
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("pant"));
    potom([&](frmNovy &d) { zadej(*d.panelPlMat(), QStringLiteral("bok"), QStringLiteral("600"), QStringLiteral("300")); });
    desky::OtevriNovouDesku();
    EXPECT_EQ(nazvy(), (QStringList{QStringLiteral("pant"), QStringLiteral("bok")}));
}

// The name check ignores letter case, so "pant" collides with the accessory "Pant";
// hlavickaVedlePolozek_ keeps the header row, which is why the expected names start with an empty
// one.
TEST_F(DeskyTest, ANameUsedByAnyItemOfTheAssemblyIsRefused) {
    hlavickaVedlePolozek_ = true;
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Pant"));
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        zadej(p, QStringLiteral("pant"), QStringLiteral("600"), QStringLiteral("300"));
        EXPECT_EQ(messages_.last(), QStringLiteral("Název desky již v sestavě existuje"));
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
        EXPECT_FALSE(p.cmdUPM->isEnabled());
        // Focus returns to the name box for retyping, and the typed length is kept, now shown with
        // its unit.
        EXPECT_TRUE(p.txtPM->hasFocus());
        EXPECT_EQ(p.txtX->text(), QStringLiteral("600 mm"));  // nothing lost
    });
    desky::OtevriNovouDesku();
    EXPECT_EQ(nazvy(), (QStringList{QString(), QStringLiteral("Pant")}));
}

TEST_F(DeskyTest, EditRenamesTheBoardKeepsItsPlaceAndRefusesAnotherItemsName) {
    hlavickaVedlePolozek_ = true;
    // The edge goes into the fourth slot (IDHY2) of "Bok", so the edit can show that the untouched
    // edge slots keep their values.
    const qint64 h = hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Bok"), buk_, 600, 300, 0, 0, 0, h);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("police"), buk_);
    // Reloading puts the directly written boards into the grid that the edit dialog reads from.
    orders::NactiDesky(QString());
    struct C {
        const char *nazev;
        const char *ulozeno;  // nullptr: refused
    };
    // Letter case alone renames the board itself; an empty name takes the first free number.
    for (const C &c : {C{"police", nullptr}, C{"bok", "bok"}, C{"", "deska 1"}}) {
        messages_.clear();
        // Each pass edits grid row 0; a successful rename keeps that place, so predtim is always
        // the name the board has at that moment.
        okno().GPM->setBookmark(0);
        const QString predtim = okno().GPM->cellText(0, 1);
        potom([&](frmNovy &d) {
            fraPlMat &p = *d.panelPlMat();
            // The Tag tells the shared dialog that it is editing an existing board rather than
            // adding one.
            EXPECT_EQ(d.Tag, QStringLiteral("UpraveniPM"));
            EXPECT_EQ(p.txtPM->currentText(), predtim);
            // The length box has the focus: the grid's length without its unit.
            EXPECT_EQ(p.txtX->text() + QStringLiteral(" mm"), okno().GPM->cellText(0, 2));
            EXPECT_EQ(p.txtPocetMaterial->text(), QStringLiteral("1 ks"));
            // Slot one is empty because IDHX1 is 0; slot four shows the edge with the Czech
            // decimal comma.
            EXPECT_TRUE(p.cmbH[0]->currentText().isEmpty());
            EXPECT_EQ(p.cmbH[3]->currentText(), QStringLiteral("ABS ( 12,5 - 2 ) "));
            EXPECT_TRUE(p.cmdUPM->isEnabled());
            napis(p.txtPM, QString::fromUtf8(c.nazev));
            // For the empty case the edit text is cleared outright, so the box holds no name at
            // all.
            if (!*c.nazev) p.txtPM->setEditText(QString());
            napis(p.txtX, QStringLiteral("650"));
            QTest::mouseClick(p.cmdUPM, Qt::LeftButton);
            // A refused save keeps the dialog open; it is closed by hand so that the next pass
            // opens a fresh one.
            EXPECT_EQ(d.isVisible(), c.ulozeno == nullptr);
            if (d.isVisible()) d.zavri();
        });
        desky::OtevriUpravuDesky();
        // The setting holds the name the board had when editing began, whether or not the save
        // went through.
        EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Editor"), QStringLiteral("PM")), predtim);
        if (!c.ulozeno) {
            EXPECT_EQ(messages_.last(), QStringLiteral("Název desky již v sestavě existuje"));
            EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE x = 650")), 0);
            continue;
        }
        EXPECT_TRUE(messages_.messages().empty()) << c.nazev;
        // mid(1) skips the header row; the edited board stays ahead of "police".
        EXPECT_EQ(nazvy().mid(1), (QStringList{QString::fromUtf8(c.ulozeno), QStringLiteral("police")}));
        // The new length is saved while the edges are kept: slot four is still h and slot one is
        // still 0.
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE x = 650 AND IDHY2 = ? AND IDHX1 = 0"), {h}), 1);
        EXPECT_EQ(okno().GPM->bookmark(), std::optional<int>(0));
    }
}

// The grain column shows the words of the chosen language, and the board editor reads the
// grain from it in either language.
TEST_F(DeskyTest, TheGrainColumnSpeaksTheChosenLanguage) {
    // Any earlier copy is removed first, because QFile::copy does not overwrite an existing file.
    for (const char *soubor : {"czech.txt", "english.txt"}) {
        const QString cil = path(QStringLiteral("\\") + QLatin1String(soubor));
        QFile::remove(cil);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VARDEK_SOURCE_DATA_DIR "/") + QLatin1String(soubor), cil));
    }
    polozka(QStringLiteral("Z"), QStringLiteral("S"),
            {.oznaceni = QStringLiteral("bok"), .idFormat = buk_, .x = 600, .y = 300, .pocet = 1, .ov = true});
    polozka(QStringLiteral("Z"), QStringLiteral("S"),
            {.oznaceni = QStringLiteral("police"), .idFormat = buk_, .x = 600, .y = 300, .pocet = 1, .ov = false});
    struct Jazyk {
        // A pointer to the main window's QAction member that switches the language; it is called
        // through okno().*.
        QAction *app::frmVardek::*polozka;
        const char *ano, *ne;
    };
    for (const Jazyk &j : {Jazyk{&app::frmVardek::Anglictina, "Yes", "No"}, Jazyk{&app::frmVardek::cestina, "Ano", "Ne"}}) {
        SCOPED_TRACE(j.ano);
        (okno().*j.polozka)->trigger();
        // Reloading makes the grain column use the words of the language just chosen.
        orders::NactiDesky(QString());
        EXPECT_EQ(okno().GPM->cellText(0, 4), QLatin1String(j.ano));
        EXPECT_EQ(okno().GPM->cellText(1, 4), QLatin1String(j.ne));
        for (int radek : {0, 1}) {
            okno().GPM->setBookmark(radek);
            // vzor starts at the opposite of the expected value, so the check fails if the dialog
            // never opens and the step never runs.
            bool vzor = radek != 0;
            potom([&](frmNovy &d) { vzor = d.panelPlMat()->chOV->isChecked(); });
            desky::OtevriUpravuDesky();
            EXPECT_EQ(vzor, radek == 0) << radek;
        }
    }
    EXPECT_TRUE(messages_.messages().empty());
}

// Editing each board and saving it unchanged must keep its own format and edge ids, not those of
// the first entry with the same text.
TEST_F(DeskyTest, FormatsAndEdgesThatReadAlikeKeepTheBoardOnItsOwn) {
    // A second format and edge with the same display texts as the first ones.
    const qint64 buk2 = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 420);
    const qint64 h1 = hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
    // Only the colours differ, and the preview's first stripe is what tells the two edges apart.
    const qint64 h2 = hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 0xFF0000);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("a"), buk_, 600, 300, h1, 0, 0, 0);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("b"), buk2, 600, 300, h2, 0, 0, 0);
    orders::NactiDesky(QString());
    for (int radek : {0, 1}) {
        okno().GPM->setBookmark(radek);
        potom([&](frmNovy &d) {
            fraPlMat &p = *d.panelPlMat();
            EXPECT_EQ(p.pctZB->barvaPruhu(0), radek == 0 ? QColor(Qt::red) : QColor(Qt::blue));
            QTest::mouseClick(p.cmdUPM, Qt::LeftButton);
        });
        desky::OtevriUpravuDesky();
    }
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Oznaceni = 'a' AND IDFormat = ? AND IDHX1 = ?"),
                    {buk_, h1}),
              1);
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Oznaceni = 'b' AND IDFormat = ? AND IDHX1 = ?"),
                    {buk2, h2}),
              1);
}

// Only a chosen entry or text typed exactly as listed gives the edge; a letter-case difference or
// a partial text stores 0.
TEST_F(DeskyTest, EdgeListsGiveTheChosenEdgeAndTypedTextNone) {
    const qint64 h = hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2, 255);
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        // The order has just one edge, so each list holds a single entry.
        ASSERT_EQ(p.cmbH[0]->count(), 1);
        p.cmbH[0]->setCurrentIndex(0);
        p.cmbH[1]->setEditText(QStringLiteral("abs ( 12,5 - 2 ) "));  // letter case differs
        napis(p.cmbH[2], QStringLiteral("ABS"));
        p.cmbH[3]->setEditText(QStringLiteral("ABS ( 12,5 - 2 ) "));  // typed exactly
        zadej(p, QStringLiteral("bok"), QStringLiteral("600"), QStringLiteral("300"));
    });
    desky::OtevriNovouDesku();
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky WHERE Oznaceni = 'bok'"));
    EXPECT_EQ(r.integer(QStringLiteral("IDHX1")), h);
    EXPECT_EQ(r.integer(QStringLiteral("IDHX2")), 0);
    EXPECT_EQ(r.integer(QStringLiteral("IDHY1")), 0);
    EXPECT_EQ(r.integer(QStringLiteral("IDHY2")), h);
}

// While an accessory remains, deleting the board removes its row; deleting the only item rewrites
// that row as an empty header row.
TEST_F(DeskyTest, DeletingTheOnlyBoardLeavesTheHeaderRow) {
    orders::model::SmazSestavu(QStringLiteral("Z"), QStringLiteral("S"));
    // Nonzero edge ids, so that the second part can see them reset to 0.
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), buk_, 600, 300, 5, 6, 7, 8);
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("pant"));
    // Units setting "1" makes the confirmation give sizes in centimetres: 600 x 300 mm is quoted
    // as "60 cm x 30 cm".
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("1"));
    orders::NactiDesky(QString());
    okno().GPM->setBookmark(0);
    desky::SmazDesku();
    EXPECT_EQ(messages_.last(), QStringLiteral("Chcete odstranit tuto desku - bok (60 cm x 30 cm) - ?"));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Odstranění desky"));
    EXPECT_EQ(nazvy(), QStringList{QStringLiteral("pant")});

    orders::model::SmazSestavu(QStringLiteral("Z"), QStringLiteral("S"));
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), buk_, 600, 300, 5, 6, 7, 8);
    orders::NactiDesky(QString());
    okno().GPM->setBookmark(0);
    desky::SmazDesku();
    // Exactly one row is left for the assembly: a header with an empty name and every numeric
    // field 0.
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky WHERE Sestava = 'S'"));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Oznaceni")), QString());
    for (const char *pole : {"IDFormat", "x", "y", "Pocet", "OV", "IDHX1", "IDHX2", "IDHY1", "IDHY2", "cas"})
        EXPECT_EQ(r.number(QString::fromLatin1(pole)), 0) << pole;
    // With no board left, the grid has no current row and shows no text.
    EXPECT_EQ(okno().GPM->bookmark(), std::nullopt);
    EXPECT_EQ(okno().GPM->text(), QString());
}

TEST_F(DeskyTest, AnOrderEnteredInInchesReadsBackInMillimetres) {
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("4"));
    // This leaves Z without materials, so the format read back below is the one typed here.
    data_.bezMaterialu(QStringLiteral("Z"));
    potom([&](frmNovy &d) {
        fraMaterial &p = *d.panelMaterial();
        napis(p.txtFX, QStringLiteral("110,236"));
        napis(p.txtFY, QStringLiteral("81,5"));
        napis(p.txtFormat, QStringLiteral("Buk"));
        napis(p.txtFCena, QStringLiteral("350"));
        opust(p.txtFCena);
        EXPECT_EQ(p.txtFX->text(), QStringLiteral("110,236 \""));
        // The price is shown with two decimals per square foot once the box loses focus.
        EXPECT_EQ(p.txtFCena->text(), QStringLiteral("350,00 Kč/ft2"));
        QTest::mouseClick(p.cmdFormatUlozit, Qt::LeftButton);
    });
    // NF opens the material panel; NovyPloM later opens the board panel on the format just saved.
    okno().NF->trigger();
    potom([&](frmNovy &d) {
        fraPlMat &p = *d.panelPlMat();
        EXPECT_EQ(p.txtPocetMaterial->text(), QStringLiteral("1 pcs"));
        EXPECT_EQ(p.cmbMaterial->currentText(), QStringLiteral("Buk (110,236 \" x 81,5 \")"));
        zadej(p, QStringLiteral("bok"), QStringLiteral("10"), QStringLiteral("0,3"));
    });
    okno().NovyPloM->trigger();
    db::Recordset f = radky(QStringLiteral("SELECT * FROM ZakazkyMaterialy"));
    EXPECT_NEAR(f.number(QStringLiteral("RozmerX")), 2800, 1e-9);
    EXPECT_NEAR(f.number(QStringLiteral("RozmerY")), 2070.1, 1e-9);
    db::Recordset b = radky(QStringLiteral("SELECT * FROM Zakazky WHERE Oznaceni = 'bok'"));
    EXPECT_NEAR(b.number(QStringLiteral("x")), 254, 1e-9);
    EXPECT_NEAR(b.number(QStringLiteral("y")), 7.6, 1e-9);
    // The board is linked to the newly stored format by its id.
    EXPECT_EQ(b.integer(QStringLiteral("IDFormat")), f.integer(QStringLiteral("ID")));
}

}  // namespace
