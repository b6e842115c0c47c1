// Accessories saved, edited and deleted through the accessory panel.
#include "editor_fixture.h"

#include "orders/prislusenstvi.h"
#include "platform/list_grid.h"

#include <QApplication>

namespace {

using testsupport::EditorTest;

class PrislusenstviTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        zakazka(QStringLiteral("Z"));
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
    // Drives one save the way a user would: the name goes in as the editable combo's text,
    // quantity and price are typed, and Save is clicked. The dialog is not closed here, so the
    // caller's next checks see its state after the save.
    static void zadej(fraPris &p, const QString &nazev, const QString &pocet, const QString &cena) {
        p.txtNPrislusenstvi->setEditText(nazev);
        napis(p.txtPocetPrislusenstvi, pocet);
        napis(p.txtCena, cena);
        QTest::mouseClick(p.cmdUP, Qt::LeftButton);
    }
};

// One dialog takes three saves in a row. It stays open after each one and resets its boxes for the
// next entry.
TEST_F(PrislusenstviTest, NewAccessoriesFillTheHeaderRowThenAddRowsAndRefuseTakenOrLongNames) {
    // Exactly 100 characters, the longest name the panel accepts; one more character is refused at
    // the second step.
    const QString sto(100, u'x');
    // The handler given to potom runs against the frmNovy dialog that OtevriNovePrislusenstvi
    // opens below. Every check inside it happens while that dialog is still up.
    potom([&](frmNovy &d) {
        fraPris &p = *d.panelPris();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Přidání nového příslušenství"));
        // A new-accessory dialog carries no Tag; the edit dialog in the next test carries "UP".
        EXPECT_TRUE(d.Tag.isEmpty());
        // Quantity and price use a decimal comma. The saved row holds 2.5 and 12.5, checked after
        // the dialog closes.
        zadej(p, QStringLiteral("Pant"), QStringLiteral("2,5"), QStringLiteral("12,5"));
        EXPECT_TRUE(d.isVisible());
        // After a save, the name and price are cleared, the quantity goes back to "1", the unit
        // goes back to "ks", Save turns off and focus returns to the name. The next accessory can
        // be typed at once.
        EXPECT_TRUE(p.txtNPrislusenstvi->currentText().isEmpty());
        EXPECT_TRUE(p.txtCena->text().isEmpty());
        EXPECT_EQ(p.txtPocetPrislusenstvi->text(), QStringLiteral("1"));
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("ks"));
        EXPECT_FALSE(p.cmdUP->isEnabled());
        EXPECT_TRUE(p.txtNPrislusenstvi->hasFocus());
        // Still one row: the first accessory was written into the row that SetUp's order and
        // assembly already had, not into a new row.
        EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky")), 1);

        // "pant" differs from the saved "Pant" only in case and is still refused, so the name
        // check ignores letter case.
        zadej(p, QStringLiteral("pant"), QStringLiteral("1"), QStringLiteral("3"));
        EXPECT_EQ(messages_.last(),
                  QStringLiteral("Příslušenství v sestavě již pod tímto názvem existuje, zadejte jiný název !!!"));
        // After a refusal, Save stays off until the user edits again.
        EXPECT_FALSE(p.cmdUP->isEnabled());
        // 101 characters are refused with a critical message box, which the next two checks
        // inspect.
        zadej(p, sto + QStringLiteral("y"), QStringLiteral("1"), QStringLiteral("3"));
        EXPECT_EQ(messages_.last(), QStringLiteral("Název nového příslušenstvi smí obsahovat maximálně 100 znaků!!!"));
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
        // The unit is changed to "bm" before the last save to show that a typed unit is stored;
        // the row count with jednotka 'bm' checks it.
        p.txtJednotka->setEditText(QStringLiteral("bm"));
        zadej(p, sto, QStringLiteral("1"), QStringLiteral("3"));
    });
    prislusenstvi::OtevriNovePrislusenstvi();
    // Only the two accepted names remain; the refused "pant" and the 101-character name never
    // reached the table.
    EXPECT_EQ(nazvy(), (QStringList{QStringLiteral("Pant"), sto}));
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky WHERE Oznaceni = 'Pant'"));
    EXPECT_EQ(r.integer(QStringLiteral("IDFormat")), 1);
    EXPECT_EQ(r.number(QStringLiteral("Pocet")), 2.5);
    EXPECT_EQ(r.number(QStringLiteral("Cena")), 12.5);
    EXPECT_EQ(r.text(QStringLiteral("jednotka")), QStringLiteral("ks"));
    EXPECT_EQ(pocet(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE jednotka = 'bm'")), 1);
    // After the last save, the grid bookmark points at its second row, where the 100-character
    // accessory was added.
    EXPECT_EQ(okno().GPR->bookmark(), std::optional<int>(1));
    // The grid shows the quantity with three decimals and the unit appended: 2.5 and "ks" give
    // "2,500 ks".
    EXPECT_EQ(okno().GPR->cellText(0, 1), QStringLiteral("2,500 ks"));
}

TEST_F(PrislusenstviTest, EditFillsThePanelFromTheGridAndRefusesAnotherItemsName) {
    // This fixture flag is set before any rows are made. The names checked at the end therefore
    // begin with an empty-named row beside the board and the accessory.
    hlavickaVedlePolozek_ = true;
    // Only the rows in group 'P' should reach the name list. 'Buk' is in group 'PM' and is left
    // out.
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev, Cena, jednotka, skupina) VALUES "
                                              "(1, 'Úchytka', 20, 'Kč/ks', 'P'), (2, 'Lišta', 55, 'Kč/bm', 'P'), "
                                              "(3, 'Buk', 350, 'Kč/m2', 'PM'), (4, 'Pant', 30, 'ks', 'P')"));
    // The sort setting holds text that is not a known sort. The list must still come out by name,
    // and the price list must still have its four rows at the end.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Razeni"), QStringLiteral("Cena; DROP TABLE x"));
    const qint64 f = format(QStringLiteral("Z"), QStringLiteral("Buk"), 2800, 2070, 350);
    deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), f);
    // The accessory is stored with quantity 2.5, price 12.5 and unit "bm"; the edit panel must
    // show them as "2,500", "12,50" and "bm".
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Pant"), 2.5, 12.5, QStringLiteral("bm"));
    orders::NactiPrislusenstvi(QString());
    struct C {
        const char *nazev;
        bool prijato;
    };
    // "BOK" collides, regardless of case, with the board "bok" in the same assembly and is
    // refused. "pant" only changes the case of the accessory's own name and is accepted.
    for (const C &c : {C{"BOK", false}, C{"pant", true}}) {
        messages_.clear();
        // Each round starts from the grid's first row. Its text is kept so the round can check
        // what the edit records in the settings.
        okno().GPR->setBookmark(0);
        const QString predtim = okno().GPR->cellText(0, 0);
        potom([&](frmNovy &d) {
            fraPris &p = *d.panelPris();
            EXPECT_EQ(d.Tag, QStringLiteral("UP"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Upravení příslušenstvi"));
            EXPECT_EQ(p.txtPocetPrislusenstvi->text(), QStringLiteral("2,500"));
            EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("bm"));
            EXPECT_EQ(p.txtCena->text(), QStringLiteral("12,50"));
            // Save starts off in edit mode even though the panel is filled; only a change turns it
            // on.
            EXPECT_FALSE(p.cmdUP->isEnabled());
            // The list holds the accessories of the price list; an unknown sort falls back to the name.
            QStringList seznam;
            for (int i = 0; i < p.txtNPrislusenstvi->count(); ++i) seznam << p.txtNPrislusenstvi->itemText(i);
            // The names come out sorted by name, so "Úchytka" sorts after "Pant".
            EXPECT_EQ(seznam, (QStringList{QStringLiteral("Lišta"), QStringLiteral("Pant"), QStringLiteral("Úchytka")}));
            QTest::keyClick(p.txtCena, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());  // Enter saves nothing before a change
            p.txtNPrislusenstvi->setEditText(QString::fromUtf8(c.nazev));
            QTest::mouseClick(p.cmdUP, Qt::LeftButton);
            EXPECT_EQ(d.isVisible(), !c.prijato);
            // A refused rename leaves the dialog open, so the handler closes it to let
            // OtevriUpravuPrislusenstvi return.
            if (d.isVisible()) d.zavri();
        });
        prislusenstvi::OtevriUpravuPrislusenstvi();
        // Opening the edit stores the first grid cell's text under Editor/Prislusenstvi, whether
        // or not the save is accepted.
        EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Editor"), QStringLiteral("Prislusenstvi")), predtim);
        // Exactly one message box appears for the refused name and none for the accepted one.
        EXPECT_EQ(messages_.texts().size(), c.prijato ? 0 : 1);
        if (!c.prijato) {
            EXPECT_EQ(messages_.last(),
                      QStringLiteral("Příslušenstvi v sestavě již pod tímto názvem existuje, zadejte jiný nazev !!!"));
        }
    }
    // The accepted rename changed "Pant" to "pant". The refused "BOK" left "bok" as it was.
    EXPECT_EQ(nazvy(), (QStringList{QString(), QStringLiteral("bok"), QStringLiteral("pant")}));
    EXPECT_EQ(store::DatabazeCeniku.scalar(QStringLiteral("SELECT COUNT(*) FROM Cenik")).toInt(), 4);
}

// A pick from the list replaces the price with the price-list price. It replaces the unit only
// when the price-list unit has the "Kč/" form.
TEST_F(PrislusenstviTest, PickingFromTheNameListTakesPriceAndKnownUnits) {
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev, Cena, jednotka, skupina) VALUES "
                                              "(1, 'Úchytka', 20.5, 'Kč/pár', 'P'), (2, 'Pant', 30, 'ks', 'P')"));
    // The accessory starts under a name that is not in the price list, so both picks below are
    // real changes.
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("x"));
    orders::NactiPrislusenstvi(QString());
    okno().GPR->setBookmark(0);
    potom([&](frmNovy &d) {
        fraPris &p = *d.panelPris();
        p.txtNPrislusenstvi->setCurrentIndex(p.txtNPrislusenstvi->findText(QStringLiteral("Pant")));
        // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to
        // stand in for a user's pick.
        emit p.txtNPrislusenstvi->activated(p.txtNPrislusenstvi->currentIndex());
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("30"));
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("ks"));  // "ks" is no price-list unit text
        // The unit is set to "bm" before the second pick. This shows that the "Kč/pár" entry
        // overwrites it with the text after "Kč/", giving "pár".
        p.txtJednotka->setEditText(QStringLiteral("bm"));
        p.txtNPrislusenstvi->setCurrentIndex(p.txtNPrislusenstvi->findText(QStringLiteral("Úchytka")));
        emit p.txtNPrislusenstvi->activated(p.txtNPrislusenstvi->currentIndex());
        // The picked price is shown as-is with a decimal comma, 20.5 becoming "20,5", without the
        // two-decimal padding used when the panel is filled from the grid.
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("20,5"));
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("pár"));
        // A pick counts as a change and turns Save on.
        EXPECT_TRUE(p.cmdUP->isEnabled());
        // The pick button opens the price list.
        EXPECT_TRUE(p.cmdCenikPrislusenstvi->isVisible());
        EXPECT_TRUE(p.cmdCenikPrislusenstvi->isEnabled());
    });
    prislusenstvi::OtevriUpravuPrislusenstvi();
}

// Leaving a name box whose text equals a price-list entry is no pick: the accessory keeps
// the price and unit the user gave it, and Save stays off until something is changed.
TEST_F(PrislusenstviTest, LeavingTheNameBoxKeepsTheAccessorysOwnPrice) {
    // The price list has "Pant" at 30 Kč/bm. If any of the moves below were treated as a pick, the
    // price would become 30 and the unit "bm".
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev, Cena, jednotka, skupina) VALUES "
                                              "(1, 'Pant', 30, 'Kč/bm', 'P'), (2, 'Lišta', 55, 'Kč/bm', 'P')"));
    // The stored accessory has its own price 11.25 and unit "ks", which must survive every move
    // below.
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Pant"), 2, 11.25, QStringLiteral("ks"));
    orders::NactiPrislusenstvi(QString());
    okno().GPR->setBookmark(0);
    potom([&](frmNovy &d) {
        fraPris &p = *d.panelPris();
        // Shared check after each kind of move. The text passed in labels any failure with the
        // move that caused it.
        auto beze_zmeny = [&](const char *jak) {
            EXPECT_EQ(p.txtCena->text(), QStringLiteral("11,25")) << jak;
            EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("ks")) << jak;
            EXPECT_FALSE(p.cmdUP->isEnabled()) << jak;
        };
        // Tab through every box of the panel, the unit box included.
        p.txtNPrislusenstvi->setFocus();
        // At most ten Tab presses, so a focus chain that never reaches cmdKP fails the assertion
        // below instead of looping forever.
        for (int i = 0; i < 10 && QApplication::focusWidget() != p.cmdKP; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), p.cmdKP);
        beze_zmeny("Tab");
        // A click into the name's line edit, then into the quantity, moves focus out of the name
        // box with the mouse instead of the keyboard.
        QTest::mouseClick(p.txtNPrislusenstvi->lineEdit(), Qt::LeftButton);
        QTest::mouseClick(p.txtPocetPrislusenstvi, Qt::LeftButton);
        EXPECT_TRUE(p.txtPocetPrislusenstvi->hasFocus());
        beze_zmeny("click into the quantity");
        p.txtNPrislusenstvi->setFocus();
        // Enter in the name box neither picks nor saves, and the dialog stays open.
        QTest::keyClick(p.txtNPrislusenstvi, Qt::Key_Return);
        beze_zmeny("Enter");
        EXPECT_TRUE(d.isVisible());
        // Changing the quantity is the change that turns Save on. The price stays 11,25, so the
        // name was not looked up again.
        napis(p.txtPocetPrislusenstvi, QStringLiteral("3"));
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("11,25"));
        QTest::mouseClick(p.cmdUP, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    prislusenstvi::OtevriUpravuPrislusenstvi();
    // The saved row keeps price 11.25 and unit "ks" with the new quantity 3.
    db::Recordset r = radky(QStringLiteral("SELECT Cena, Pocet, jednotka FROM Zakazky WHERE Oznaceni = 'Pant'"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.number(QStringLiteral("Cena")), 11.25);
    EXPECT_EQ(r.number(QStringLiteral("Pocet")), 3);
    EXPECT_EQ(r.text(QStringLiteral("jednotka")), QStringLiteral("ks"));
}

// The arrow keys in the closed name box choose the next entry of the list: a pick.
TEST_F(PrislusenstviTest, AnArrowKeyInTheNameListIsAPick) {
    store::DatabazeCeniku.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev, Cena, jednotka, skupina) VALUES "
                                              "(1, 'Lišta', 55, 'Kč/bm', 'P'), (2, 'Pant', 30, 'Kč/pár', 'P')"));
    // The name "x" is not in the list, so the first Down lands on the list's first entry, "Lišta".
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("x"), 2, 11.25, QStringLiteral("ks"));
    orders::NactiPrislusenstvi(QString());
    okno().GPR->setBookmark(0);
    potom([&](frmNovy &d) {
        fraPris &p = *d.panelPris();
        p.txtNPrislusenstvi->setFocus();
        QTest::keyClick(p.txtNPrislusenstvi, Qt::Key_Down);
        EXPECT_EQ(p.txtNPrislusenstvi->currentText(), QStringLiteral("Lišta"));
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("55"));
        // "Kč/bm" from the price list becomes the unit "bm".
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("bm"));
        QTest::keyClick(p.txtNPrislusenstvi, Qt::Key_Down);
        EXPECT_EQ(p.txtCena->text(), QStringLiteral("30"));
        EXPECT_EQ(p.txtJednotka->currentText(), QStringLiteral("pár"));
        // Moving by arrow key counts as a change, so Save is on.
        EXPECT_TRUE(p.cmdUP->isEnabled());
    });
    prislusenstvi::OtevriUpravuPrislusenstvi();
}

TEST_F(PrislusenstviTest, DeletingTheOnlyAccessoryLeavesTheHeaderRow) {
    // The assembly SetUp made is removed through the model first. The accessory added next is then
    // the only row under S, and the count after the delete is 1.
    orders::model::SmazSestavu(QStringLiteral("Z"), QStringLiteral("S"));
    prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("Pant"));
    orders::NactiPrislusenstvi(QString());
    okno().GPR->setBookmark(0);
    // The first delete is answered No and must change nothing. The second call has no answer
    // queued and goes ahead.
    messages_.answerNext(msgbox::Answer::No);
    prislusenstvi::SmazPrislusenstvi();
    EXPECT_EQ(messages_.last(), QStringLiteral("Chcete odstranit toto příslušenství - Pant - ?"));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Odstranění příslušenství"));
    EXPECT_EQ(nazvy(), QStringList{QStringLiteral("Pant")});
    prislusenstvi::SmazPrislusenstvi();
    // The last accessory's row is not deleted. Its name, format, quantity and price are cleared,
    // so the assembly keeps its row.
    db::Recordset r = radky(QStringLiteral("SELECT * FROM Zakazky WHERE Sestava = 'S'"));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Oznaceni")), QString());
    EXPECT_EQ(r.integer(QStringLiteral("IDFormat")), 0);
    EXPECT_EQ(r.number(QStringLiteral("Pocet")), 0);
    EXPECT_EQ(r.number(QStringLiteral("Cena")), 0);
    // With the accessory gone, the grid has no current row.
    EXPECT_EQ(okno().GPR->bookmark(), std::nullopt);
}

}  // namespace
