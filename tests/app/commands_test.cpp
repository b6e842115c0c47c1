/*
 * Checks how the main window's commands follow the tree selection: which menus, items, buttons and
 * toolbar slots are enabled, and which command each click, key or status-bar panel runs. The
 * CommandsTest fixture seeds order A with its assembly S1, then order B. stav() moves the window
 * into one of the named selection states, and zapnuto() reads the enabled flag of a menu, action
 * or widget in a single way. Tests drive the window by simulated input or by calling its handlers
 * directly. They compare volani_, a map from command name to call count, and messages_ against
 * what should have happened.
 */
#include "orders/dostupnost.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

using testsupport::MainWindowTest;

class CommandsTest : public MainWindowTest {
protected:
    // Order A with its assembly S1 is seeded before order B, so A comes first in the tree. The
    // keyboard and deletion tests depend on that order: Down from A reaches S1, and deleting A
    // leaves B as the neighbour.
    void SetUp() override {
        MainWindowTest::SetUp();
        zakazka("A", "poznámka A", "2024-01-01 08:00:00");
        sestava("A", "S1", 2, "popis S1");
        zakazka("B", "poznámka B", "2024-01-02 08:00:00");
    }
    // The state a test row starts from: "none", "order" (A) or "assembly" (A/S1).
    void stav(const QString &s) {
        // okno() runs before any press, so the "none" state simply uses the window as it stands. A
        // string other than "order" or "assembly" matches neither branch and behaves like "none".
        okno();
        if (s == QLatin1String("order")) stiskni(uzel("A"));
        if (s == QLatin1String("assembly")) stiskni(uzel("A", "S1"));
    }
    // A submenu's entry in its parent menu is its menuAction, so that action's flag is what the
    // user sees. Any object that is neither a QMenu nor a QAction is assumed to be a QWidget by
    // the final cast.
    static bool zapnuto(QObject *o) {
        if (auto *m = qobject_cast<QMenu *>(o)) return m->menuAction()->isEnabled();
        if (auto *a = qobject_cast<QAction *>(o)) return a->isEnabled();
        return static_cast<QWidget *>(o)->isEnabled();
    }
};

// Each row lists a command's expected state for the three selections. The window is walked none →
// order → assembly → order, so commands switched on for the assembly must also switch off again.
TEST_F(CommandsTest, AvailabilityFollowsTheSelection) {
    auto &w = okno();
    struct Row {
        const char *name;
        QObject *command;
        bool none, order, assembly;
    } rows[] = {
        {"UlozeniJakoZ", w.UlozeniJakoZ, false, true, true},
        {"UpraveniZakazky", w.UpraveniZakazky, false, true, true},
        {"SmazaniZakazky", w.SmazaniZakazky, false, true, true},
        {"Sestava", w.Sestava, false, true, true},
        {"USestava", w.USestava, false, false, true},
        {"UlozeniSestavyJako", w.UlozeniSestavyJako, false, false, true},
        {"SmazaniSestavy", w.SmazaniSestavy, false, false, true},
        {"Format", w.Format, false, true, true},
        {"NF", w.NF, false, true, true},
        {"Hrana", w.Hrana, false, true, true},
        {"NH", w.NH, false, true, true},
        {"PlMaterial", w.PlMaterial, false, false, true},
        {"NovyPloM", w.NovyPloM, true, true, true},
        {"Prislusenstvi", w.Prislusenstvi, false, false, true},
        {"NoveP", w.NoveP, true, true, true},
        {"Vz", w.Vz, false, true, true},
        {"OD", w.OD, true, true, true},
        {"Vypisy", w.Vypisy, false, true, true},
        {"NP", w.NP, false, true, true},
        {"Moznosti", w.Moznosti, true, true, true},
        {"cmdNovyFormat", w.cmdNovyFormat, false, true, true},
        {"cmdNovaHrana", w.cmdNovaHrana, false, true, true},
        {"tb1 NZ", w.tlacitko(1), true, true, true},
        {"tb2 OZ", w.tlacitko(2), false, true, true},
        {"tb4 NPZ", w.tlacitko(4), false, true, true},
        {"tb5 UPZ", w.tlacitko(5), false, false, true},
        {"tb6 OPZ", w.tlacitko(6), false, false, true},
        {"tb8 NPM", w.tlacitko(8), false, false, true},
        {"tb9 UPM", w.tlacitko(9), false, false, false},  // no board in the assembly
        {"tb10 OPM", w.tlacitko(10), false, false, false},
        {"tb12 NPR", w.tlacitko(12), false, false, true},
        {"tb13 UPR", w.tlacitko(13), false, false, false},
        {"tb14 OPR", w.tlacitko(14), false, false, false},
        {"tb16 Moznosti", w.tlacitko(16), true, true, true},
        {"tb18 ZD", w.tlacitko(18), true, true, true},  // the rules switch only the menu item
        {"tb19 ODZ", w.tlacitko(19), true, true, true},
        {"tb24 NP", w.tlacitko(24), true, true, true},
        {"tb28 help", w.tlacitko(28), true, true, true},
    };
    // The pointer to member picks one bool column, so the same loop checks every row for whichever
    // state was just entered. The row name goes into the failure message.
    auto over = [&](const char *state, bool Row::*column) {
        for (const auto &r : rows)
            EXPECT_EQ(zapnuto(r.command), r.*column) << state << ": " << r.name;
    };
    // This pass comes before any stav() call, so it checks the window exactly as opened with
    // nothing selected.
    over("start", &Row::none);
    stav("order");
    over("order", &Row::order);
    stav("assembly");
    over("assembly", &Row::assembly);
    stav("order");
    over("order again", &Row::order);
    // Tab 1 of stZakazky is enabled and shown only for an assembly, as
    // PanelTextsAndTabPageFollowTheSelection checks. Going back to an order must disable it and
    // return to page 0.
    EXPECT_FALSE(w.stZakazky->isTabEnabled(1));
    EXPECT_EQ(w.stZakazky->currentIndex(), 0);
}

// Emptying the command table before the window reaches the assembly state shows which commands
// depend on it. Those commands stay disabled even where the selection would allow them, while the
// window's own commands keep working.
TEST_F(CommandsTest, CommandsOfOtherPartsStayDisabledUntilConnected) {
    prikazy::prikazy() = {};
    stav("assembly");
    auto &w = okno();
    for (QObject *o : {static_cast<QObject *>(w.NZakazka), static_cast<QObject *>(w.NF),
                       static_cast<QObject *>(w.USestava), static_cast<QObject *>(w.NP),
                       static_cast<QObject *>(w.cmdNovyFormat), static_cast<QObject *>(w.tlacitko(1)),
                       static_cast<QObject *>(w.tlacitko(5)), static_cast<QObject *>(w.Anglictina)})
        EXPECT_FALSE(zapnuto(o)) << o->objectName().toStdString();
    // The main window's own commands work without anything connected.
    EXPECT_TRUE(zapnuto(w.SmazaniZakazky));
    // Toolbar slot 2 is the delete-order button (key "OZ"), which is one of the window's own
    // commands.
    EXPECT_TRUE(zapnuto(w.tlacitko(2)));
    EXPECT_TRUE(zapnuto(w.Konec));
    EXPECT_TRUE(zapnuto(w.tlacitko(28)));
    // Connecting later brings the wanted states back.
    zapojVse();
    // zapojVse refills the table, but the window takes the new connections only on obnovPropojeni.
    // Until then the states checked above stay as they were.
    w.obnovPropojeni();
    EXPECT_TRUE(zapnuto(w.USestava));
    EXPECT_TRUE(zapnuto(w.tlacitko(5)));
    // Slot 9 stays off even when connected, because it also needs a board in the assembly, as the
    // availability table notes.
    EXPECT_FALSE(zapnuto(w.tlacitko(9)));
}

// Each row sets a selection, clears the call map and clicks one panel. With nothing selected only
// panels 1 to 3 are tried. Panel 3 runs KS only for an assembly.
TEST_F(CommandsTest, StatusBarClicks) {
    struct Row {
        const char *state;
        int panel;
        const char *runs;  // "" = nothing
    } rows[] = {
        {"none", 1, ""},        {"none", 2, ""},          {"none", 3, ""},
        {"order", 1, "OtevriUpravuZakazky"}, {"order", 2, "RychlaKalkulace"}, {"order", 3, ""},
        {"order", 4, ""},       {"order", 5, ""},
        {"assembly", 1, "OtevriUpravuSestavy"}, {"assembly", 2, "RychlaKalkulace"},
        {"assembly", 3, "KS"},  {"assembly", 4, ""},      {"assembly", 5, ""},
    };
    for (const auto &r : rows) {
        stav(QString::fromLatin1(r.state));
        // Cleared per row, so a command run by an earlier row or by the stav() press cannot be
        // counted against this one.
        volani_.clear();
        QTest::mouseClick(okno().panel(r.panel), Qt::LeftButton);
        QMap<QString, int> expected;
        // A row whose runs string is empty leaves expected as an empty map, so any recorded
        // command makes the comparison fail.
        if (*r.runs) expected[QString::fromLatin1(r.runs)] = 1;
        EXPECT_EQ(volani_, expected) << r.state << " panel " << r.panel;
    }
}

// Panel 1 shows the note of the selected node, and its tooltip says whether that note belongs to
// an assembly or an order.
TEST_F(CommandsTest, PanelTextsAndTabPageFollowTheSelection) {
    auto &w = okno();
    stav("assembly");
    EXPECT_EQ(w.panel(1)->text(), QStringLiteral("popis S1"));
    EXPECT_EQ(w.panel(1)->toolTip(), QStringLiteral("Poznámka k sestavě"));
    EXPECT_TRUE(w.stZakazky->isTabEnabled(1));
    EXPECT_EQ(w.stZakazky->currentIndex(), 1);
    // Text set by hand on panel 3 must be cleared when the selection moves to the order. This
    // shows the window resets the panel on each selection change.
    w.panel(3)->setText(QStringLiteral("123 Kč"));
    stav("order");
    EXPECT_EQ(w.panel(1)->text(), QStringLiteral("poznámka A"));
    EXPECT_EQ(w.panel(1)->toolTip(), QStringLiteral("Poznámka k zakázce"));
    EXPECT_EQ(w.panel(3)->text(), QString());
    EXPECT_EQ(w.panel(4)->toolTip(), QStringLiteral("Datum"));
    EXPECT_EQ(w.panel(5)->toolTip(), QStringLiteral("Čas"));
}

// The toolbar has 28 slots, numbered from 1, and slot 29 does not exist. Separators sit at 3, 7,
// 11, 15, 17, 20 and 23. Slots 25 to 27 are not separators, but they have an empty key, no
// tooltip, no icon and run nothing.
TEST_F(CommandsTest, ToolbarPositionsKeysAndCommands) {
    auto &w = okno();
    stav("assembly");
    struct Row {
        int index;
        const char *key;  // nullptr = separator
        const char *runs;
    } rows[] = {
        {1, "NZ", "OtevriNovouZakazku"}, {2, "OZ", ""}, {3, nullptr, ""},
        {4, "NPZ", "OtevriNovouSestavu"}, {5, "UPZ", "OtevriUpravuSestavy"}, {6, "OPZ", "SmazSestavu"},
        {7, nullptr, ""}, {8, "NPM", "OtevriNovouDesku"}, {9, "UPM", "OtevriUpravuDesky"},
        {10, "OPM", "SmazDesku"}, {11, nullptr, ""}, {12, "NPR", "OtevriNovePrislusenstvi"},
        {13, "UPR", "OtevriUpravuPrislusenstvi"}, {14, "OPR", "SmazPrislusenstvi"},
        {15, nullptr, ""}, {16, "Moznosti", "Moznosti"}, {17, nullptr, ""},
        {18, "ZD", "VytvoreniZalohy"}, {19, "ODZ", "ObnovaZalohy"}, {20, nullptr, ""},
        {21, "Sklad", "OtevriSkladOdrezku"}, {22, "CTM", "OtevreniCeniku"}, {23, nullptr, ""},
        {24, "NP", "TvorbaNarezovehoPlanu"}, {25, "", ""}, {26, "", ""}, {27, "", ""},
        {28, "Nápověda", ""},
    };
    // This is an ASSERT because the loops below index every slot up to 28 and dereference it.
    ASSERT_NE(w.tlacitko(28), nullptr);
    EXPECT_EQ(w.tlacitko(29), nullptr);
    for (const auto &r : rows) {
        // A null key in the table marks a separator. The check runs both ways, so a real button
        // must not report itself as a separator.
        EXPECT_EQ(w.jeOddelovac(r.index), r.key == nullptr) << r.index;
        if (r.key) {
            EXPECT_EQ(w.klicTlacitka(r.index), QString::fromUtf8(r.key)) << r.index;
        }
        if (r.index == 2) continue;  // deletes the order: its own test
        volani_.clear();
        messages_.clear();
        // The handler is called with the slot index directly. Separators and the empty slots must
        // record no call at all.
        w.tbvardek_ButtonClick(r.index);
        QMap<QString, int> expected;
        if (*r.runs) expected[QString::fromLatin1(r.runs)] = 1;
        EXPECT_EQ(volani_, expected) << r.index;
        // Only help (slot 28) shows a message. Every other index, separators included, must leave
        // messages_ empty.
        if (r.index == 28) {
            EXPECT_EQ(messages_.last(), QStringLiteral("Na aktualizaci nápovědy se pracuje..."));
        } else {
            EXPECT_TRUE(messages_.messages().empty()) << r.index;
        }
    }
    // The list is indexed from 0 while the slots start at 1, hence i - 1. The empty strings at
    // separator positions are never compared because the loop skips separators.
    const QStringList tooltips = {
        "Založení nové zakázky (CTRL+Z)", "Odstranění zakázky (Shift+Del)", "", "Vytvoření nové sestavy (CTRL+S)",
        "Upravení sestavy (CTRL+U)", "Odstranění sestavy (Del)", "", "Nový plošný materiál (CTRL+F)",
        "Upravení plošného materiálu", "Odstranění označeného plošného materiálu", "",
        "Nové příslušenství (CTRL+R)", "Upravení příslušenství", "Odstranění označení položky příslušenství", "",
        "Možnosti... (CTRL+M)", "", "Vytvoření zálohy (CTRL+L)", "Vložení zálohovaných dat (CTRL+V)", "",
        "Sklad odřezků (CTRL+D)", "Ceník vardekových materiálů (CTRL+C)", "", "Nářezový plán (CTRL+N)", "", "",
        "", "Nápověda (F1)"};
    for (int i = 1; i <= 28; ++i)
        if (!w.jeOddelovac(i)) {
            EXPECT_EQ(w.tlacitko(i)->toolTip(), tooltips[i - 1]) << i;
            // A slot has an icon exactly when it has a tooltip. For slots 25 to 27 this means both
            // are empty.
            EXPECT_EQ(w.tlacitko(i)->icon().isNull(), tooltips[i - 1].isEmpty()) << i;
        }
    // A real click reaches the same command.
    volani_.clear();
    // widgetForAction returns the tool button itself, so this click goes through Qt's toolbar
    // rather than through tbvardek_ButtonClick.
    QTest::mouseClick(w.tbvardek->widgetForAction(w.tlacitko(4)), Qt::LeftButton);
    EXPECT_EQ(volani_.value(QStringLiteral("OtevriNovouSestavu")), 1);
}

// The main window's buttons take Enter as the dialogs' buttons do: the focused one is
// pressed, as with Space.
TEST_F(CommandsTest, EnterOnAFocusedButtonPressesIt) {
    auto &w = okno();
    stav("order");
    // The window must be active for setFocus to give real keyboard focus, which the loop asserts
    // before sending each key.
    QApplication::setActiveWindow(&w);
    // Page 0 is fixed before the loop so every button is focused on the same page.
    w.stZakazky->setCurrentIndex(0);
    const struct {
        QPushButton *tlacitko;
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
        const char *runs;
    } rows[] = {
        {w.cmdNovyFormat, Qt::Key_Return, Qt::NoModifier, "OtevriNovyFormat"},
        {w.cmdNovyFormat, Qt::Key_Enter, Qt::KeypadModifier, "OtevriNovyFormat"},
        {w.cmdUpravitFormat, Qt::Key_Return, Qt::NoModifier, "OtevriUpravuFormatu"},
        {w.cmdNovaHrana, Qt::Key_Space, Qt::NoModifier, "OtevriNovouHranu"},
    };
    for (const auto &r : rows) {
        // The key is traced by its numeric Qt::Key value, so a failure names both the button and
        // the key that was sent.
        SCOPED_TRACE(r.tlacitko->objectName().toStdString() + " key " + std::to_string(int(r.klavesa)));
        volani_.clear();
        // Edit and delete buttons otherwise follow the grids' rows, so each button is enabled by
        // hand before focusing it.
        w.povol(r.tlacitko, true);
        r.tlacitko->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(r.tlacitko->hasFocus());
        QTest::keyClick(r.tlacitko, r.klavesa, r.modifikatory);
        // Exactly one command, counted once, must run, so a key that both pressed the button and
        // reached another handler would fail.
        EXPECT_EQ(volani_, (QMap<QString, int>{{QString::fromLatin1(r.runs), 1}}));
    }
}

// In the assembly state, every menu item and page button is enabled and then fired. Actions are
// triggered and anything else is clicked as a QPushButton. Each must run exactly its own command
// once and nothing else.
TEST_F(CommandsTest, MenusAndButtonsReachTheirCommands) {
    auto &w = okno();
    stav("assembly");
    struct Row {
        QObject *command;
        const char *runs;
    } rows[] = {
        {w.NZakazka, "OtevriNovouZakazku"}, {w.UpraveniZakazky, "OtevriUpravuZakazky"},
        {w.UlozeniJakoZ, "UlozitZakazkuJako"}, {w.NSestava, "OtevriNovouSestavu"},
        {w.USestava, "OtevriUpravuSestavy"}, {w.UlozeniSestavyJako, "UlozitSestavuJako"},
        {w.SmazaniSestavy, "SmazSestavu"}, {w.NF, "OtevriNovyFormat"}, {w.UF, "OtevriUpravuFormatu"},
        {w.SF, "SmazFormat"}, {w.NH, "OtevriNovouHranu"}, {w.UH, "OtevriUpravuHrany"},
        {w.SH, "SmazHranu"}, {w.NovyPloM, "OtevriNovouDesku"}, {w.UpraveniPM, "OtevriUpravuDesky"},
        {w.SmazaniPM, "SmazDesku"}, {w.NoveP, "OtevriNovePrislusenstvi"},
        {w.UpraveniP, "OtevriUpravuPrislusenstvi"}, {w.SmazaniP, "SmazPrislusenstvi"},
        {w.Moznosti, "Moznosti"}, {w.SO, "OtevriSkladOdrezku"}, {w.CTM, "OtevreniCeniku"},
        {w.DSS, "GalerieSchemat"}, {w.DOC, "GalerieObrazku"}, {w.Vz, "VytvoreniZalohy"},
        {w.OD, "ObnovaZalohy"}, {w.NP, "TvorbaNarezovehoPlanu"}, {w.SMZ, "SMZ"}, {w.SMDS, "SMDS"},
        {w.RychlaKalkulace, "RychlaKalkulace"}, {w.KS, "KS"}, {w.NM, "NM"}, {w.CN, "CN"},
        {w.OProgramu, "OProgramu"}, {w.Anglictina, "NastaveniJazyka"},
        {w.cmdNovyFormat, "OtevriNovyFormat"}, {w.cmdUpravitFormat, "OtevriUpravuFormatu"},
        {w.cmdSmazatFormat, "SmazFormat"}, {w.cmdNovaHrana, "OtevriNovouHranu"},
        {w.cmdUpravitHrana, "OtevriUpravuHrany"}, {w.cmdSmazatHrana, "SmazHranu"},
        {w.cmdNovyPM, "OtevriNovouDesku"}, {w.cmdUpravitPM, "OtevriUpravuDesky"},
        {w.cmdSmazatPM, "SmazDesku"}, {w.cmdImport, "OtevriImport"},
        {w.cmdNovePrislusenstvi, "OtevriNovePrislusenstvi"},
        {w.cmdUpravitPrislusenstvi, "OtevriUpravuPrislusenstvi"},
        {w.cmdSmazatPrislusenstvi, "SmazPrislusenstvi"},
    };
    for (const auto &r : rows) {
        volani_.clear();
        w.povol(r.command, true);  // edit and delete items follow the grids' rows
        // The table mixes QAction and QPushButton entries. Any entry that is not an action is cast
        // to QPushButton without a check.
        if (auto *a = qobject_cast<QAction *>(r.command))
            a->trigger();
        else
            static_cast<QPushButton *>(r.command)->click();
        EXPECT_EQ(volani_, (QMap<QString, int>{{QString::fromLatin1(r.runs), 1}}))
            << r.command->objectName().toStdString();
    }
    // The language items move the check mark.
    EXPECT_TRUE(w.Anglictina->isChecked());
    EXPECT_FALSE(w.cestina->isChecked());
    w.cestina->trigger();
    EXPECT_TRUE(w.cestina->isChecked());
    EXPECT_FALSE(w.Anglictina->isChecked());
}

// Captions include the & mnemonic exactly as set. An empty shortcut string means no shortcut,
// since an empty QKeySequence converts to an empty string.
TEST_F(CommandsTest, MenuCaptionsAndShortcuts) {
    auto &w = okno();
    struct Row {
        QAction *item;
        const char *caption;
        const char *shortcut;
    } rows[] = {
        {w.NZakazka, "&Nová zakázka", "Ctrl+Z"}, {w.UpraveniZakazky, "U&pravení zakázky", "Ctrl+P"},
        {w.UlozeniJakoZ, "Uložit j&ako...", "Ctrl+T"}, {w.SmazaniZakazky, "&Smazání zakázky", "Shift+Del"},
        {w.NSestava, "&Nová sestava", "Ctrl+S"}, {w.USestava, "&Upravení sestavy", "Ctrl+U"},
        {w.UlozeniSestavyJako, "Uložit j&ako...", "Ctrl+J"}, {w.SmazaniSestavy, "&Smazání sestavy", "Del"},
        {w.NF, "Nový formát", "Ctrl+F"}, {w.UF, "Upravení formátu", ""}, {w.NH, "Nová hrana", "Ctrl+H"},
        {w.NovyPloM, "&Nový PM", "F2"}, {w.UpraveniPM, "&Upravení PM", "F3"}, {w.SmazaniPM, "&Smazání PM", "F4"},
        {w.NoveP, "&Nové příslušenství", "F5"}, {w.UpraveniP, "&Upravení příslušenství", "F6"},
        {w.SmazaniP, "&Smazání příslušenství", "F7"}, {w.Moznosti, "&Možnosti...", "Ctrl+M"},
        {w.Konec, "&Konec", "Ctrl+X"}, {w.SO, "&Sklad odřezků", "Ctrl+D"},
        {w.CTM, "&Ceník vardekových materiálů", "Ctrl+C"}, {w.Vz, "Vytvoření &zálohy", "Ctrl+L"},
        {w.OD, "&Vložení zálohovaných dat", "Ctrl+V"}, {w.NP, "&Nářezový plán", "Ctrl+N"},
        {w.SMZ, "Soupis materiálu pro dílnu", "Ctrl+E"}, {w.RychlaKalkulace, "&Kalkulace", "Ctrl+W"},
        {w.cestina, "Č&eština", ""}, {w.OProgramu, "&O programu...", ""},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(r.item->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(r.item->shortcut().toString(), QString::fromLatin1(r.shortcut)) << r.caption;
    }
    // A fresh window with no selection checks cestina and keeps the grid-driven edit and delete
    // items disabled.
    EXPECT_TRUE(w.cestina->isChecked());
    EXPECT_FALSE(w.UpraveniPM->isEnabled());
    EXPECT_FALSE(w.SmazaniP->isEnabled());
}

// Presses on the tree choose which context menu pops up, and they arm the drag flag
// PripravaTazeni.
TEST_F(CommandsTest, TreePressesPickContextMenusAndArmTheDrag) {
    auto &w = okno();
    QTreeWidget *t = w.tvzakazky;
    const QPoint p = t->visualItemRect(uzel("A", "S1")).center();
    QTest::mousePress(t->viewport(), Qt::RightButton, {}, p);
    EXPECT_TRUE(w.PripravaTazeni);  // any button arms the drag
    // A right press on S1 must both select it and open the assembly menu, Sestava, as the active
    // popup.
    EXPECT_EQ(QApplication::activePopupWidget(), w.Sestava);
    // The popup is closed before the release so that the release reaches the tree's viewport
    // instead of the open menu.
    w.Sestava->close();
    QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, p);
    // Right press on empty space: selection unchanged, the current selection's menu.
    stiskni(nullptr, Qt::RightButton);
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
    EXPECT_FALSE(w.PripravaTazeni);
    EXPECT_EQ(QApplication::activePopupWidget(), w.Sestava);
    w.Sestava->close();
    // A right press on order B switches to the order menu, Zakazka.
    stiskni(uzel("B"), Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), w.Zakazka);
    w.Zakazka->close();
}

// Each grid opens its own menu on a right click and runs its own edit command on a double click.
TEST_F(CommandsTest, GridsOpenTheirMenusOnTheRightButtonAndEditOnDoubleClick) {
    auto &w = okno();
    stav("assembly");
    struct Row {
        platform::ListGrid *grid;
        QMenu *menu;
        const char *edit;
    } rows[] = {{w.GridFormaty, w.Format, "OtevriUpravuFormatu"},
                {w.GridHrany, w.Hrana, "OtevriUpravuHrany"},
                {w.GPM, w.PlMaterial, "OtevriUpravuDesky"},
                {w.GPR, w.Prislusenstvi, "OtevriUpravuPrislusenstvi"}};
    for (const auto &r : rows) {
        // GPM and GPR are on page 1, which the assembly state enables. The other grids are on page
        // 0.
        w.stZakazky->setCurrentIndex(r.grid == w.GPM || r.grid == w.GPR ? 1 : 0);
        // The right click and the double click use fixed viewport points, (20, 60) and (20, 10).
        // The test expects each grid's menu and edit command from those points.
        QTest::mouseClick(r.grid->viewport(), Qt::RightButton, {}, QPoint(20, 60));
        EXPECT_EQ(QApplication::activePopupWidget(), r.menu) << r.edit;
        r.menu->close();
        volani_.clear();
        QTest::mouseDClick(r.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        // value() returns 0 for a missing key, so a double click that ran nothing fails here.
        EXPECT_EQ(volani_.value(QString::fromLatin1(r.edit)), 1);
    }
}

// Arming comes from the press. Actual dragging starts only once the pointer has moved on both axes
// from the press point.
TEST_F(CommandsTest, DragStartsOnlyWhenBothCoordinatesMoved) {
    auto &w = okno();
    QTreeWidget *t = w.tvzakazky;
    const QPoint p = t->visualItemRect(uzel("A", "S1")).center();
    QTest::mousePress(t->viewport(), Qt::LeftButton, {}, p);
    ASSERT_TRUE(w.PripravaTazeni);
    auto pohyb = [&](QPoint to) {
        // The event is built by hand so that it carries the held LeftButton in its buttons. The
        // global position is mapped from the same viewport point.
        QMouseEvent e(QEvent::MouseMove, to, t->viewport()->mapToGlobal(to), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t->viewport(), &e);
    };
    // Each of these two moves is measured from p and changes only one coordinate: (10, 0) and then
    // (0, 10). Neither starts the drag, however far it goes.
    pohyb(p + QPoint(10, 0));
    pohyb(p + QPoint(0, 10));
    EXPECT_FALSE(w.Tazeni);
    EXPECT_EQ(volani_.value(QStringLiteral("ZacniTazeniSestavy")), 0);
    // A move of (4, 4) changes both coordinates, so the drag starts and ZacniTazeniSestavy runs
    // once, even though the step is shorter than the earlier ones.
    pohyb(p + QPoint(4, 4));
    EXPECT_TRUE(w.Tazeni);
    EXPECT_EQ(volani_.value(QStringLiteral("ZacniTazeniSestavy")), 1);
    // Releasing ends the drag and also disarms it, so a later move cannot resume it.
    QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, p + QPoint(4, 4));
    EXPECT_FALSE(w.Tazeni);
    EXPECT_FALSE(w.PripravaTazeni);
    // A press on an order node never arms it.
    stiskni(uzel("B"));
    EXPECT_FALSE(w.PripravaTazeni);
}

// Keyboard moves in the tree select nodes as a press would: they set the current order and
// assembly, the page, and the prices, but never arm a drag.
TEST_F(CommandsTest, KeyboardMovesSelectLikeAPress) {
    auto &w = okno();
    stiskni(uzel("A"));
    // ceny_ is read after A is already selected, so only the two Down moves below are counted: one
    // price refresh each, for a difference of 2.
    const int before = ceny_;
    // Down from A lands on its assembly S1. That selects A/S1 and shows page 1.
    QTest::keyClick(w.tvzakazky, Qt::Key_Down);
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("A"));
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
    EXPECT_EQ(w.stZakazky->currentIndex(), 1);
    EXPECT_FALSE(w.PripravaTazeni);
    // A second Down leaves A's subtree and lands on order B, which clears the current assembly.
    QTest::keyClick(w.tvzakazky, Qt::Key_Down);
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("B"));
    EXPECT_EQ(app::AktualniSestava, QString());
    EXPECT_EQ(ceny_ - before, 2);
    QTest::keyClick(w.tvzakazky, Qt::Key_Up);
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
    // Home goes to the first top-level node, A, and clears the assembly set by the previous Up.
    QTest::keyClick(w.tvzakazky, Qt::Key_Home);
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("A"));
    EXPECT_EQ(app::AktualniSestava, QString());
}

// tvzakazky_GotFocus copies the tree's current item into the mirror boxes. An order node goes to
// txtzakazka and an assembly node to txtSestava.
TEST_F(CommandsTest, FocusTakesOverTheTreeSelection) {
    auto &w = okno();
    w.tvzakazky->setCurrentItem(uzel("B"));
    w.tvzakazky_GotFocus();
    EXPECT_EQ(w.txtzakazka->text(), QStringLiteral("B"));
    // The current item is set without a press, so only the focus handler can update the mirrors.
    w.tvzakazky->setCurrentItem(uzel("A", "S1"));
    w.tvzakazky_GotFocus();
    // The order mirror is not touched for an assembly node.
    EXPECT_EQ(w.txtzakazka->text(), QStringLiteral("B"));
    EXPECT_EQ(w.txtSestava->text(), QStringLiteral("S1"));
}

// Clicking the picture asks for the assembly edit only when an assembly is selected. The two
// checks click different widgets, pct1 and img1.
TEST_F(CommandsTest, PictureClickEditsOnlyAnAssembly) {
    auto &w = okno();
    stav("order");
    QTest::mouseClick(w.pct1, Qt::LeftButton);
    EXPECT_EQ(volani_.value(QStringLiteral("OtevriUpravuSestavy")), 0);
    stav("assembly");
    QTest::mouseClick(w.img1, Qt::LeftButton);
    // volani_ is not cleared between the two clicks, so the count of 1 also confirms that the
    // click in the order state recorded nothing.
    EXPECT_EQ(volani_.value(QStringLiteral("OtevriUpravuSestavy")), 1);
}

TEST_F(CommandsTest, DeletingTheCurrentOrderSelectsItsNeighbour) {
    auto &w = okno();
    stav("assembly");
    // The next confirmation is answered No, so the first trigger must leave both orders and the S1
    // selection untouched.
    messages_.answerNext(msgbox::Answer::No);
    w.SmazaniZakazky->trigger();
    // The question names the order being deleted, which is A, the order of the selected assembly,
    // not the assembly itself.
    EXPECT_EQ(messages_.last(), QStringLiteral("Chcete zakázku:  A      odstranit ?"));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Odstranění zakázky"));
    EXPECT_EQ(w.tvzakazky->topLevelItemCount(), 2);
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));

    w.SmazaniZakazky->trigger();  // Yes
    // The database is queried directly, so the row must be gone from the table and not merely from
    // the tree.
    EXPECT_EQ(store::HlavniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM Zakazky WHERE Zakazka = 'A'")).toInt(), 0);
    ASSERT_EQ(w.tvzakazky->topLevelItemCount(), 1);
    // With A gone, B becomes the current order. Its note replaces A's in panel 1, and the assembly
    // commands turn off because nothing is selected below B.
    EXPECT_EQ(app::AktualniZakazka, QStringLiteral("B"));
    EXPECT_EQ(app::AktualniSestava, QString());
    EXPECT_EQ(w.panel(1)->text(), QStringLiteral("poznámka B"));
    EXPECT_FALSE(w.USestava->isEnabled());

    // Slot 2 deletes the current order as the menu item does. Once no order is left, the commands
    // that need an order are disabled.
    w.tbvardek_ButtonClick(2);  // the last order
    EXPECT_EQ(w.tvzakazky->topLevelItemCount(), 0);
    EXPECT_EQ(app::AktualniZakazka, QString());
    EXPECT_FALSE(w.SmazaniZakazky->isEnabled());
    EXPECT_FALSE(w.NF->isEnabled());
}

}  // namespace

namespace {

// Shortcuts of items inside a disabled submenu must not run their commands.
TEST_F(CommandsTest, ShortcutsOfADisabledSubmenuDoNothing) {
    auto &w = okno();
    // In the order state the availability table shows NovyPloM (F2) and NoveP (F5) enabled
    // themselves, while their submenus are disabled. Their shortcuts must still not fire.
    stav("order");
    w.activateWindow();
    // The window is made active so window shortcuts can reach it. Otherwise a missing call would
    // prove nothing.
    QApplication::setActiveWindow(&w);
    struct Row {
        Qt::Key key;
        const char *command;
    } rows[] = {{Qt::Key_F2, "OtevriNovouDesku"}, {Qt::Key_F5, "OtevriNovePrislusenstvi"}};
    for (const auto &r : rows) {
        volani_.clear();
        // The key is sent to the tree, so it reaches the item only through the window's shortcut
        // handling.
        QTest::keyClick(w.tvzakazky, r.key);
        EXPECT_EQ(volani_.value(QString::fromLatin1(r.command)), 0) << r.command;
    }
    // In the assembly state the board submenu is enabled, so the same F2 must now run
    // OtevriNovouDesku exactly once.
    stav("assembly");
    volani_.clear();
    QTest::keyClick(w.tvzakazky, Qt::Key_F2);
    EXPECT_EQ(volani_.value(QStringLiteral("OtevriNovouDesku")), 1);
}

}  // namespace
