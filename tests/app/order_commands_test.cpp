/*
 * Tests the order dialog's new and edit commands through the main window. Each test triggers an
 * action, and a modal handler installed beforehand drives the dialog's order panel while the
 * dialog is open. SetUp wires the shared command table and the panel's static save hooks to the
 * orders module's functions. TearDown clears the hooks and the handler again. Results are read
 * from the main database, the order tree, the status bar panel and the recorded count of follow-up
 * calls.
 */
#include "orders/fraZakazka.h"
#include "orders/frmNovy.h"
#include "orders/zakazky_prikazy.h"
#include "store/hlavni_okno.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using testsupport::MainWindowTest;

class OrderCommandsTest : public MainWindowTest {
protected:
    // The base SetUp runs first, so the main window and its databases exist before the hooks are
    // set.
    void SetUp() override {
        MainWindowTest::SetUp();
        // p refers to the process-wide command table, so these assignments replace its entries for
        // every caller, not just this fixture.
        auto &p = prikazy::prikazy();
        p.OtevriNovouZakazku = &orders::OtevriNovouZakazku;
        p.OtevriUpravuZakazky = &orders::OtevriUpravuZakazky;
        fraZakazka::UlozNovouZakazku = &orders::UlozNovouZakazku;
        fraZakazka::UlozUpravuZakazky = &orders::UlozUpravuZakazky;
    }
    // The hooks are emptied before the base TearDown, so no later test sees this fixture's handler
    // or save functions.
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        fraZakazka::UlozNovouZakazku = {};
        fraZakazka::UlozUpravuZakazky = {};
        MainWindowTest::TearDown();
    }
    // Drives the order panel: types the name (and note unless null) and presses "Uložit";
    // reports what the dialog showed and whether it stayed open.
    struct Vysledek {
        // These are captured before anything is typed: the dialog's caption and Tag, the save
        // button's tooltip, and the name and note the panel was prefilled with.
        QString caption, tag, tip, nazevPred, poznamkaPred;
        // Both flags are read after the click. A successful save closes the dialog, so
        // zustalOtevreny becomes false; a refused name keeps it open.
        bool zustalOtevreny = false, ulozitPovoleno = false;
    };
    // The handler captures v by reference and runs inside command->trigger() while the dialog is
    // modal, so v is complete when trigger returns. A null nazev keeps the prefilled name and a
    // null poznamka pointer keeps the prefilled note.
    Vysledek vypln(QAction *command, const QString &nazev, const QString *poznamka) {
        Vysledek v;
        frmNovy::nastavModalniObsluhu([&](frmNovy &dlg) {
            fraZakazka *p = dlg.panelZakazka();
            v.caption = dlg.windowTitle();
            v.tag = dlg.Tag;
            v.tip = p->cmdZakazkaPouzit->toolTip();
            v.nazevPred = p->txtZakazka->text();
            v.poznamkaPred = p->txtPoznamka->toPlainText();
            // This tests isNull, not isEmpty, so an empty but non-null name would still clear the
            // box.
            if (!nazev.isNull()) p->txtZakazka->setText(nazev);
            if (poznamka) p->txtPoznamka->setPlainText(*poznamka);
            QTest::mouseClick(p->cmdZakazkaPouzit, Qt::LeftButton);
            // After a successful save the current dialog is no longer this one.
            v.zustalOtevreny = frmNovy::aktualni() == &dlg;
            v.ulozitPovoleno = p->cmdZakazkaPouzit->isEnabled();
        });
        command->trigger();
        return v;
    }
    // The table name is spliced into the SQL text and only the order name is bound, so table must
    // be a fixed name from the test.
    int radky(const char *table, const QString &order) {
        return store::HlavniDatabaze
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Zakazka = ?").arg(QLatin1String(table)), {order})
            .toInt();
    }
};

TEST_F(OrderCommandsTest, NewOrderIsSavedSelectedAndAsksForAFormat) {
    auto &w = okno();
    const QString pozn = QStringLiteral("řádek 1\nřádek 2");
    // The apostrophe and the Czech letters must reach the database unchanged; the row count below
    // finds the name exactly.
    const auto v = vypln(w.NZakazka, QStringLiteral("Kuchyň 'Nováková'"), &pozn);
    EXPECT_EQ(v.caption, QStringLiteral("Založení nové zakázky"));
    EXPECT_EQ(v.tag, QStringLiteral("NovaZakazka"));
    EXPECT_EQ(v.tip, QStringLiteral("Uložení nové zakázky"));
    EXPECT_FALSE(v.zustalOtevreny);
    EXPECT_EQ(radky("Zakazky", QStringLiteral("Kuchyň 'Nováková'")), 1);
    ASSERT_NE(w.tvzakazky->currentItem(), nullptr);
    EXPECT_EQ(w.tvzakazky->currentItem()->text(0), QStringLiteral("Kuchyň 'Nováková'"));
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("Kuchyň 'Nováková'"));
    // The note has two lines but the panel shows only "řádek 1".
    EXPECT_EQ(w.panel(1)->text(), QStringLiteral("řádek 1"));  // the status bar keeps one line
    EXPECT_TRUE(w.SmazaniZakazky->isEnabled());
    // Saving a new order is followed by exactly one call of OtevriNovyFormat.
    EXPECT_EQ(volani_.value(QStringLiteral("OtevriNovyFormat")), 1);
}

TEST_F(OrderCommandsTest, TakenNamesAreRefusedAndNothingIsWritten) {
    zakazka("A", "", "2024-01-01 08:00:00");
    zakazka("B", "", "2024-01-02 08:00:00");
    auto &w = okno();
    // nic is a null QString. Passing its address makes vypln set an empty note rather than keep
    // the prefilled one.
    const QString nic;
    struct Case {
        const char *what;
        QAction *command;
        QString name;
    } cases[] = {
        {"new order, other letter case", w.NZakazka, QStringLiteral("a")},
        {"rename onto another order", w.UpraveniZakazky, QStringLiteral("B")},
        {"rename changing only the letter case", w.UpraveniZakazky, QStringLiteral("a")},
    };
    // Selecting A makes both edit cases edit A. The new-order case does not depend on the
    // selection.
    stiskni(uzel("A"));
    for (const auto &c : cases) {
        // The log is cleared per case, so the size check counts only this case's message.
        messages_.clear();
        const auto v = vypln(c.command, c.name, &nic);
        // A taken name, even differing only in letter case, keeps the dialog open and leaves
        // "Uložit" disabled.
        EXPECT_TRUE(v.zustalOtevreny) << c.what;
        EXPECT_FALSE(v.ulozitPovoleno) << c.what;
        ASSERT_EQ(messages_.messages().size(), 1u) << c.what;
        EXPECT_EQ(messages_.last(), QStringLiteral("Zakazka pod tímhle názvem již existuje, zadejte jiný nazev !!!"));
        EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Špatné zadání názvu zakázky"));
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
    // Still exactly one row for A and two orders in all: nothing was inserted or renamed.
    EXPECT_EQ(radky("Zakazky", QStringLiteral("A")), 1);
    EXPECT_EQ(store::HlavniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM Zakazky")).toInt(), 2);
    EXPECT_EQ(volani_.value(QStringLiteral("OtevriNovyFormat")), 0);
}

TEST_F(OrderCommandsTest, EditingTheNoteShowsItAtOnce) {
    zakazka("A", "stará", "2024-01-01 08:00:00");
    sestava("A", "S1", 1, "");
    sestava("A", "S2", 1, "");
    auto &w = okno();
    stiskni(uzel("A"));
    const QString nova = QStringLiteral("nová poznámka");
    const auto v = vypln(w.UpraveniZakazky, QStringLiteral("A"), &nova);
    EXPECT_EQ(v.caption, QStringLiteral("Upravení zakázky"));
    EXPECT_EQ(v.tag, QStringLiteral("UpraveniZakazky"));
    EXPECT_EQ(v.tip, QStringLiteral("Uložení úprav v zakázce"));
    EXPECT_EQ(v.nazevPred, QStringLiteral("A"));
    EXPECT_EQ(v.poznamkaPred, QStringLiteral("stará"));
    EXPECT_FALSE(v.zustalOtevreny);
    // Zakazky holds a row per assembly, so A with S1 and S2 has two rows, and the new note must be
    // on both.
    EXPECT_EQ(store::HlavniDatabaze
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Poznamka = ?"), {nova})
                  .toInt(),
              2);
    EXPECT_EQ(w.panel(1)->text(), nova);
    EXPECT_EQ(w.panel(1)->toolTip(), QStringLiteral("Poznámka k zakázce"));
}

// Tab and Shift+Tab leave the note as they leave any box; Enter starts a new line in it, and
// on the focused "Uložit" saves.
TEST_F(OrderCommandsTest, TabLeavesTheNoteAndNoTabIsStored) {
    zakazka("A", "", "2024-01-01 08:00:00");
    auto &w = okno();
    stiskni(uzel("A"));
    frmNovy::nastavModalniObsluhu([&](frmNovy &dlg) {
        fraZakazka &p = *dlg.panelZakazka();
        p.txtPoznamka->setFocus();
        QTest::keyClicks(p.txtPoznamka, "prvni");
        // In the note, Return inserts a line break; it does not save.
        QTest::keyClick(p.txtPoznamka, Qt::Key_Return);
        QTest::keyClicks(p.txtPoznamka, "druha");
        QTest::keyClick(p.txtPoznamka, Qt::Key_Tab);
        // Tab leaves the note for "Zpět" instead of being typed into the text.
        EXPECT_TRUE(p.cmdZakazkaZpet->hasFocus());
        QTest::keyClick(p.cmdZakazkaZpet, Qt::Key_Backtab);
        EXPECT_TRUE(p.txtPoznamka->hasFocus());
        QTest::keyClick(p.txtPoznamka, Qt::Key_Backtab);
        EXPECT_TRUE(p.txtZakazka->hasFocus());
        // Shift+Tab on to "Uložit", the last stop, and Enter saves.
        QTest::keyClick(p.txtZakazka, Qt::Key_Backtab);
        // ASSERT stops here so Return is not pressed on the wrong widget.
        ASSERT_TRUE(p.cmdZakazkaPouzit->hasFocus());
        QTest::keyClick(p.cmdZakazkaPouzit, Qt::Key_Return);
    });
    w.UpraveniZakazky->trigger();
    // The stored note holds only the Return's "\n", with no tab character from the key presses.
    EXPECT_EQ(store::HlavniDatabaze.scalar(QStringLiteral("SELECT Poznamka FROM Zakazky WHERE Zakazka = 'A'")).toString(),
              QStringLiteral("prvni\ndruha"));
}

TEST_F(OrderCommandsTest, NotesOfSeveralLinesShowTheirFirstLineInTheStatusBar) {
    const struct {
        const char *poznamka;
        const char *panel;
    } cases[] = {
        {"jeden řádek", "jeden řádek"},
        {"dvířka bílá\núchytky zlaté", "dvířka bílá"},
        {"z importu\r\ndruhý", "z importu"},
        {"starý soubor\rdruhý", "starý soubor"},
    };
    zakazka("A", "", "2024-01-01 08:00:00");
    sestava("A", "S1", 1, "");
    auto &w = okno();
    for (const auto &c : cases) {
        const QString poznamka = QString::fromUtf8(c.poznamka);
        const QString panel = QString::fromUtf8(c.panel);
        // The note is set on the order and its assembly through the model directly, so each case
        // starts from that note without using the dialog.
        orders::model::UpravZakazku(QStringLiteral("A"), QStringLiteral("A"), poznamka);
        orders::model::UpravSestavu(QStringLiteral("A"), QStringLiteral("S1"), {QStringLiteral("S1"), poznamka, 1, 0});
        // Selecting the assembly (its description), then the order, then the edit of the note.
        w.tvzakazky->expandAll();
        stiskni(uzel("A", "S1"));
        EXPECT_EQ(w.panel(1)->text(), panel) << "assembly: " << c.poznamka;
        stiskni(uzel("A"));
        EXPECT_EQ(w.panel(1)->text(), panel) << "order: " << c.poznamka;
        // Saving the same note through the dialog must keep the first-line cut, for \n, \r\n and a
        // lone \r alike.
        vypln(w.UpraveniZakazky, QStringLiteral("A"), &poznamka);
        EXPECT_EQ(w.panel(1)->text(), panel) << "edited: " << c.poznamka;
    }
}

TEST_F(OrderCommandsTest, RenamingMovesEveryRowAndSelectsTheNewNode) {
    zakazka("A", "n", "2024-01-01 08:00:00");
    sestava("A", "S1", 1, "");
    // A material row under A shows whether the rename also moves rows of ZakazkyMaterialy.
    data_.material(QStringLiteral("A"), {.id = 4000000001, .material = QStringLiteral("DTD"), .pouziti = QStringLiteral("format")});
    auto &w = okno();
    // The edit starts with the assembly selected. After the rename, the order node is current and
    // AktualniSestava is empty.
    stiskni(uzel("A", "S1"));
    // With nullptr the note "n" stays as it was prefilled.
    const auto v = vypln(w.UpraveniZakazky, QStringLiteral("B"), nullptr);
    EXPECT_FALSE(v.zustalOtevreny);
    EXPECT_EQ(radky("Zakazky", QStringLiteral("A")), 0);
    EXPECT_EQ(radky("ZakazkyMaterialy", QStringLiteral("A")), 0);
    EXPECT_EQ(radky("Zakazky", QStringLiteral("B")), 1);
    EXPECT_EQ(radky("ZakazkyMaterialy", QStringLiteral("B")), 1);
    ASSERT_NE(w.tvzakazky->currentItem(), nullptr);
    EXPECT_EQ(orders::klicUzlu(w.tvzakazky->currentItem()), QStringLiteral("Ba"));
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("B"));
    EXPECT_EQ(app::AktualniSestava, QString());
    // The formats grid is reloaded for B and shows the moved material in column 1.
    EXPECT_EQ(w.GridFormaty->cellText(0, 1), QStringLiteral("DTD"));
}

TEST_F(OrderCommandsTest, EditCutsALongNameToThirtyCharacters) {
    // A 40-character name, stored directly, so it skips the dialog's length limit.
    const QString dlouhy = QString(40, QLatin1Char('x'));
    zakazka(dlouhy, "", "2024-01-01 08:00:00");
    auto &w = okno();
    stiskni(uzel(dlouhy));
    // The name box was prefilled with only the first 30 characters, so saving it unchanged renames
    // the order to 30 x's.
    const auto v = vypln(w.UpraveniZakazky, QString(), nullptr);  // saves the name as shown
    EXPECT_EQ(v.nazevPred, QString(30, QLatin1Char('x')));
    EXPECT_FALSE(v.zustalOtevreny);
    EXPECT_EQ(radky("Zakazky", QString(30, QLatin1Char('x'))), 1);
    EXPECT_EQ(app::AktualniZakazka, QString(30, QLatin1Char('x')));
}

}  // namespace
