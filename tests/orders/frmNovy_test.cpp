/*
 * Tests the dialog frmNovy as it shows the order panel fraZakazka. Each test installs a handler
 * with nastavModalniObsluhu, and the handler runs while zobrazModalne shows the dialog. The
 * handler drives keys and clicks on the open panel, and the test checks the outcome once the modal
 * call returns. The save routines are the static hooks fraZakazka::UlozNovouZakazku and
 * UlozUpravuZakazky, which the tests replace with lambdas that count or record the calls.
 */
#include "orders/fraZakazka.h"
#include "orders/frmNovy.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FrmNovyTest : public testsupport::ProgramFolder {
protected:
    // The handler and both hooks are static and their lambdas capture locals of the finished test,
    // so they are cleared here before the next test can reach a dangling reference.
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        fraZakazka::UlozNovouZakazku = nullptr;
        fraZakazka::UlozUpravuZakazky = nullptr;
        ProgramFolder::TearDown();
    }

    // Shows the order panel in the given mode and lets `drive` work on the open dialog.
    void otevriZakazku(const QString &tag, const std::function<void(frmNovy &, fraZakazka &)> &drive) {
        frmNovy dlg;
        // The handler captures `drive` by reference, which holds because zobrazModalne runs and
        // returns inside this function.
        frmNovy::nastavModalniObsluhu([&](frmNovy &d) { drive(d, *d.panelZakazka()); });
        dlg.ukazPanel(dlg.panelZakazka(), 100, 100, 300, 500, QStringLiteral("Založení nové zakázky"));
        dlg.Tag = tag;
        dlg.zobrazModalne();
        // Once the modal call returns, the dialog must be hidden and no longer reported as the
        // current one, whatever `drive` did.
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(frmNovy::aktualni(), nullptr);
    }
};

TEST_F(FrmNovyTest, EscapeFromAnyControlClosesWithoutSaving) {
    int ulozeno = 0;
    fraZakazka::UlozNovouZakazku = [&](frmNovy &) { ++ulozeno; };
    // One opening per control, so that Escape is tried with the focus on a line edit, the plain
    // text box and the Uložit button in turn.
    for (const char *pole : {"txtZakazka", "txtPoznamka", "cmdZakazkaPouzit"}) {
        bool zavreno = false;
        otevriZakazku(QStringLiteral("NovaZakazka"), [&](frmNovy &d, fraZakazka &p) {
            p.txtZakazka->setText(QStringLiteral("A"));
            auto *w = d.findChild<QWidget *>(QString::fromLatin1(pole));
            ASSERT_NE(w, nullptr);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            // The result is taken inside the handler, while the dialog of this round can still be
            // queried.
            zavreno = !d.isVisible() && frmNovy::aktualni() == nullptr;
        });
        EXPECT_TRUE(zavreno) << pole;
    }
    // Across all three rounds no press of Escape may reach the save routine, even though a name
    // was typed each time.
    EXPECT_EQ(ulozeno, 0);
}

TEST_F(FrmNovyTest, EnterNeverSavesTheOrderPanel) {
    int ulozeno = 0;
    fraZakazka::UlozNovouZakazku = [&](frmNovy &) { ++ulozeno; };
    otevriZakazku(QStringLiteral("NovaZakazka"), [&](frmNovy &d, fraZakazka &p) {
        p.txtZakazka->setText(QStringLiteral("A"));
        QTest::keyClick(p.txtZakazka, Qt::Key_Return);
        // Return in the note box goes to the plain text edit as text, so the note ends up as a
        // single newline and the dialog stays open.
        QTest::keyClick(p.txtPoznamka, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(p.txtPoznamka->toPlainText(), QStringLiteral("\n"));
    });
    EXPECT_EQ(ulozeno, 0);
}

// Enter and the keypad's Enter press the button that has the focus; in a box of the order
// panel, which has no default button, Enter still does nothing.
TEST_F(FrmNovyTest, EnterPressesTheFocusedButton) {
    // One case: the key and modifiers pressed on the control named by `kde`, then the expected
    // number of saves and whether the dialog is still open afterwards.
    struct Pripad {
        const char *jak;
        const char *kde;  // the control that has the focus
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
        int ulozeno;
        bool otevreny;
    };
    // Uložit saves and keeps the dialog open for both Return and keypad Enter, Zpět closes without
    // saving, and Return in the name box does nothing.
    const Pripad pripady[] = {
        {"Shift+Tab onto Uložit, Enter", "cmdZakazkaPouzit", Qt::Key_Return, Qt::NoModifier, 1, true},
        {"keypad Enter on Uložit", "cmdZakazkaPouzit", Qt::Key_Enter, Qt::KeypadModifier, 1, true},
        {"Enter on Zpět", "cmdZakazkaZpet", Qt::Key_Return, Qt::NoModifier, 0, false},
        {"Enter in the name box", "txtZakazka", Qt::Key_Return, Qt::NoModifier, 0, true},
    };
    for (const Pripad &c : pripady) {
        SCOPED_TRACE(c.jak);
        int ulozeno = 0;
        fraZakazka::UlozNovouZakazku = [&](frmNovy &) { ++ulozeno; };
        bool otevreny = false;
        otevriZakazku(QStringLiteral("NovaZakazka"), [&](frmNovy &d, fraZakazka &p) {
            p.txtZakazka->setFocus();
            // Typing a name enables Uložit, which is disabled while the name is empty (see
            // OrderNameRuleAndThirtyCharacterCut).
            QTest::keyClicks(p.txtZakazka, "A");
            auto *w = d.findChild<QWidget *>(QString::fromLatin1(c.kde));
            ASSERT_NE(w, nullptr);
            if (w != p.txtZakazka) {
                QTest::keyClick(p.txtZakazka, Qt::Key_Backtab);  // Uložit is the last stop
                // From the name box, one Backtab reaches Uložit and a second one, from Uložit,
                // reaches Zpět; the assertion below confirms the focus before the key is sent.
                if (w == p.cmdZakazkaZpet) QTest::keyClick(p.cmdZakazkaPouzit, Qt::Key_Backtab);
            }
            ASSERT_TRUE(w->hasFocus());
            QTest::keyClick(w, c.klavesa, c.modifikatory);
            otevreny = d.isVisible();
        });
        EXPECT_EQ(ulozeno, c.ulozeno);
        EXPECT_EQ(otevreny, c.otevreny);
    }
}

TEST_F(FrmNovyTest, SaveRunsTheRoutineOfTheMode) {
    QStringList volano;
    fraZakazka::UlozNovouZakazku = [&](frmNovy &) { volano << QStringLiteral("nova"); };
    fraZakazka::UlozUpravuZakazky = [&](frmNovy &) { volano << QStringLiteral("uprava"); };
    // Only NovaZakazka and UpraveniZakazky have save routines, so the tags NovyPM and "" record
    // nothing, and the list ends with exactly two entries in tag order.
    for (const char *tag : {"NovaZakazka", "UpraveniZakazky", "NovyPM", ""}) {
        otevriZakazku(QString::fromLatin1(tag), [&](frmNovy &, fraZakazka &p) {
            p.txtZakazka->setText(QStringLiteral("A"));
            QTest::mouseClick(p.cmdZakazkaPouzit, Qt::LeftButton);
        });
    }
    EXPECT_EQ(volano, (QStringList{QStringLiteral("nova"), QStringLiteral("uprava")}));
}

// Uložit is enabled by any non-empty name, a lone blank included, and the note has no effect on
// it. The name holds at most 30 characters.
TEST_F(FrmNovyTest, OrderNameRuleAndThirtyCharacterCut) {
    otevriZakazku(QStringLiteral("NovaZakazka"), [&](frmNovy &d, fraZakazka &p) {
        EXPECT_FALSE(p.cmdZakazkaPouzit->isEnabled());
        d.Tag = QStringLiteral("Najeti");  // plays no part for the order panel
        p.txtZakazka->setText(QStringLiteral(" "));
        EXPECT_TRUE(p.cmdZakazkaPouzit->isEnabled());
        p.txtZakazka->clear();
        EXPECT_FALSE(p.cmdZakazkaPouzit->isEnabled());
        p.txtPoznamka->setPlainText(QStringLiteral("poznámka"));
        EXPECT_FALSE(p.cmdZakazkaPouzit->isEnabled());

        const QString tricet = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
        p.txtZakazka->setText(tricet);
        p.txtZakazka->setFocus();
        p.txtZakazka->setCursorPosition(30);
        // With 30 characters and the cursor at the end, a typed X is refused and the text stays
        // unchanged.
        QTest::keyClick(p.txtZakazka, Qt::Key_X);
        EXPECT_EQ(p.txtZakazka->text(), tricet);
        p.txtZakazka->setCursorPosition(2);
        // Typing at position 2 inserts the X and drops the last character, and the cursor is
        // expected at 30 afterwards.
        QTest::keyClick(p.txtZakazka, Qt::Key_X);
        EXPECT_EQ(p.txtZakazka->text(), QStringLiteral("abxcdefghijklmnopqrstuvwxyz012"));
        EXPECT_EQ(p.txtZakazka->cursorPosition(), 30);
        // A longer text set from code is cut to its first 30 characters.
        p.txtZakazka->setText(tricet + QStringLiteral("456"));
        EXPECT_EQ(p.txtZakazka->text(), tricet);
    });
}

// Typing done in one opening must not carry over: the next opening has its own Tag, empty boxes
// and a disabled Uložit.
TEST_F(FrmNovyTest, EveryOpeningStartsFromTheDesignState) {
    otevriZakazku(QStringLiteral("UpraveniZakazky"), [&](frmNovy &, fraZakazka &p) {
        p.txtZakazka->setText(QStringLiteral("A"));
        p.txtPoznamka->setPlainText(QStringLiteral("n"));
    });
    otevriZakazku(QStringLiteral("NovaZakazka"), [&](frmNovy &d, fraZakazka &p) {
        EXPECT_EQ(d.Tag, QStringLiteral("NovaZakazka"));
        EXPECT_TRUE(p.txtZakazka->text().isEmpty());
        EXPECT_TRUE(p.txtPoznamka->toPlainText().isEmpty());
        EXPECT_FALSE(p.cmdZakazkaPouzit->isEnabled());
    });
}

// A panel of another subsystem shown through the same protocol.
class CiziPanel : public NovyPanel {
public:
    // The panel size 3000 × 2000 given here is what ukazPanel sizes the dialog around.
    explicit CiziPanel(QWidget *d) : NovyPanel(d, QStringLiteral("fraCizi"), 3000, 2000) {}
};

TEST_F(FrmNovyTest, AnyPanelIsShownAloneWithTheDialogSizedAroundIt) {
    frmNovy dlg;
    auto *cizi = new CiziPanel(&dlg);
    frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
        // While the modal call runs, aktualni() reports the dialog being shown.
        EXPECT_EQ(frmNovy::aktualni(), &d);
        EXPECT_TRUE(cizi->isVisible());
        EXPECT_FALSE(d.panelZakazka()->isVisible());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cizí"));
        // 3000 + 200 = 3200 and 2000 + 500 = 2500: the last two numbers passed to ukazPanel are
        // added to the panel's own size.
        EXPECT_EQ(d.velikostTw(), QSize(3200, 2500));
    });
    dlg.ukazPanel(cizi, 100, 100, 200, 500, QStringLiteral("Cizí"));
    dlg.zobrazModalne();
}

}  // namespace
