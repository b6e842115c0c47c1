// The command table: every row is one command of the menus and the toolbar, and the window
// builds exactly what the rows say.
#include "app/tabulka_prikazu.h"
#include "support/kontrast.h"
#include "window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

namespace {

using app::RadekPrikazu;
using app::tabulkaPrikazu;
using testsupport::MainWindowTest;

class TabulkaPrikazuTest : public MainWindowTest {
protected:
    QAction *polozka(const RadekPrikazu &r) {
        return r.nazev ? okno().findChild<QAction *>(QString::fromUtf8(r.nazev)) : nullptr;
    }
};

TEST(TabulkaPrikazu, NamesKeysAndPositionsAreUniqueAndMenusComeFirst) {
    QSet<QString> nazvy, klice, menu;
    QSet<int> pozice;
    for (const RadekPrikazu &r : tabulkaPrikazu()) {
        const QString nazev = QString::fromUtf8(r.nazev);
        SCOPED_TRACE(r.nazev ? r.nazev : r.klic);
        if (r.nazev) {
            EXPECT_FALSE(nazvy.contains(nazev));
            nazvy << nazev;
        }
        if (r.menu) {
            EXPECT_TRUE(menu.contains(QString::fromUtf8(r.menu))) << "its menu is a row before it";
        }
        if (r.podmenu) menu << nazev;
        EXPECT_EQ(r.text != nullptr, r.nazev != nullptr) << "a named row is a menu or an item";
        EXPECT_TRUE(r.podmenu || r.slot || r.obsluha) << "something runs it";
        if (r.pozice) {
            EXPECT_GE(r.pozice, 1);
            EXPECT_LE(r.pozice, app::kPocetTlacitek);
            EXPECT_FALSE(pozice.contains(r.pozice));
            pozice << r.pozice;
            for (int o : app::kOddelovaceListy) EXPECT_NE(r.pozice, o) << "a separator's position";
            ASSERT_TRUE(r.klic);
            EXPECT_FALSE(klice.contains(QString::fromUtf8(r.klic)));
            klice << QString::fromUtf8(r.klic);
        }
    }
}

// Rows with a menu item and a toolbar key: the item is the button, so one call enables or
// disables both; a row whose button keeps a state of its own has a second action that runs
// the same command.
TEST_F(TabulkaPrikazuTest, MenuItemAndToolbarButtonAreOneActionUnlessTheButtonIsSwitchedApart) {
    auto &w = okno();
    auto &p = prikazy::prikazy();
    int spusteno = 0;
    for (const RadekPrikazu &r : tabulkaPrikazu()) {
        if (!r.text || !r.pozice) continue;
        SCOPED_TRACE(r.nazev);
        QAction *a = polozka(r);
        QAction *b = w.tlacitko(r.pozice);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(w.klicTlacitka(r.pozice), QString::fromUtf8(r.klic));
        if (!r.vlastniTlacitko) {
            EXPECT_EQ(a, b);
            for (bool on : {false, true}) {
                w.povol(QString::fromUtf8(r.nazev), on);
                EXPECT_EQ(b->isEnabled(), on);
                EXPECT_EQ(w.tbvardek->widgetForAction(b)->isEnabled(), on);
            }
            continue;
        }
        EXPECT_NE(a, b);
        ASSERT_TRUE(r.slot);
        const auto puvodni = p.*r.slot;
        p.*r.slot = [&] { ++spusteno; };
        spusteno = 0;
        for (QAction *x : {a, b}) {
            w.povol(x, true);
            x->trigger();
        }
        EXPECT_EQ(spusteno, 2);
        p.*r.slot = puvodni;
    }
}

// Every row with a slot runs that slot from its item (or its button), and stays disabled
// while the slot is empty.
TEST_F(TabulkaPrikazuTest, EveryRowRunsItsSlotAndIsOffWhileItIsEmpty) {
    auto &w = okno();
    auto &p = prikazy::prikazy();
    for (const RadekPrikazu &r : tabulkaPrikazu()) {
        if (!r.slot) continue;
        SCOPED_TRACE(r.nazev ? r.nazev : r.klic);
        QAction *a = r.text ? polozka(r) : w.tlacitko(r.pozice);
        ASSERT_TRUE(a);
        const auto puvodni = p.*r.slot;
        p.*r.slot = nullptr;
        w.obnovPropojeni();
        w.povol(a, true);
        EXPECT_FALSE(a->isEnabled());
        int spusteno = 0;
        p.*r.slot = [&] { ++spusteno; };
        w.povol(a, true);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(spusteno, 1);
        p.*r.slot = puvodni;
    }
}

// The menus hold the rows in table order, with the separators the rows ask for.
TEST_F(TabulkaPrikazuTest, MenusHoldTheirRowsInOrder) {
    auto &w = okno();
    QHash<QString, QStringList> ocekavane;
    QStringList hlavni;
    for (const RadekPrikazu &r : tabulkaPrikazu()) {
        if (!r.nazev) continue;
        QStringList &cil = r.menu ? ocekavane[QString::fromUtf8(r.menu)] : hlavni;
        if (r.oddelit) cil << QStringLiteral("-");
        cil << QString::fromUtf8(r.nazev);
    }
    QStringList bar;
    for (QAction *a : w.menuBar()->actions()) bar << a->objectName();
    EXPECT_EQ(bar, hlavni);
    for (auto it = ocekavane.cbegin(); it != ocekavane.cend(); ++it) {
        auto *m = w.findChild<QMenu *>(it.key());
        ASSERT_TRUE(m) << it.key().toStdString();
        QStringList skutecne;
        for (QAction *a : m->actions()) skutecne << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        EXPECT_EQ(skutecne, it.value()) << it.key().toStdString();
    }
}

// An enabled toolbar button plainly stands out ("new assembly" too, whose blank sheet alone
// looked disabled); a disabled one is plainly faint: its picture stands out from the
// toolbar at most half as much as the enabled one (a grey picture that only loses its colour
// does not).
TEST_F(TabulkaPrikazuTest, EnabledToolbarButtonsStandOutAndDisabledOnesLookFaint) {
    auto &w = okno();
    const QColor pozadi = w.tbvardek->palette().color(QPalette::Window);
    auto kontrast = [&](const QPixmap &pm) { return testsupport::kontrastIkony(pm, pozadi); };
    for (int i = 1; i <= app::kPocetTlacitek; ++i) {
        if (w.klicTlacitka(i).isEmpty()) continue;
        SCOPED_TRACE(w.klicTlacitka(i).toStdString());
        const QIcon ikona = w.tlacitko(i)->icon();
        const QSize velikost = w.tbvardek->iconSize();
        EXPECT_GE(kontrast(ikona.pixmap(velikost)), testsupport::kZretelnaIkona);
        EXPECT_LE(kontrast(ikona.pixmap(velikost, QIcon::Disabled)), kontrast(ikona.pixmap(velikost)) / 2);
    }
}

}  // namespace
