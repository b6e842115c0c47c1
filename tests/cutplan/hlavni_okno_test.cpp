// The cut plan started from the main window's menu: the command, the run's Timer1 tick that
// runs the plan inside the progress dialog, and the icon timer.
#include "app/window_fixture.h"
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/panely.h"
#include "store/hlavni_okno.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

class NarezovyPlanZOkna : public testsupport::MainWindowTest {};

TEST_F(NarezovyPlanZOkna, CasovacSpustiBehVDialoguPostupu) {
    app::frmVardek &w = okno();
    // The lambda reads app::AktualniZakazka only when the command runs, so the order name set on
    // the next line is the one planned.
    prikazy::prikazy().TvorbaNarezovehoPlanu = [] { cutplan::TvorbaNarezovehoPlanu(app::AktualniZakazka); };
    app::AktualniZakazka = QStringLiteral("Kuchyně");
    data_.format(QStringLiteral("Kuchyně"), QStringLiteral("DTD"), 2800, 2070, 0, false, 10);
    data_.sestava(QStringLiteral("Kuchyně"), QStringLiteral("S1"), 4);
    // With the 4 given to S1, this item's count of 2 gives the 8 placed pieces the final query
    // expects.
    data_.polozka(QStringLiteral("Kuchyně"), QStringLiteral("S1"),
                  {.oznaceni = QStringLiteral("bok"), .idFormat = 10, .x = 720, .y = 560, .pocet = 2});
    bool dobehl = false;
    // The handler answers each modal dialog in turn: first the cut-plan choice, then the progress
    // dialog the run shows.
    frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
        if (auto *v = d.findChild<fraVolbaNP *>()) {
            // Index 1 is the choice that the window's Tag "PodelneRezy" confirms at the end.
            v->cmbZpusobRezani->setCurrentIndex(1);
            v->cmdOKNP->click();
        } else if (d.findChild<fraOptimalizace *>()) {
            auto *casovace = d.findChild<cutplan::CasovaceBehu *>();
            ASSERT_TRUE(casovace);
            EXPECT_TRUE(casovace->Timer1->isActive());
            // The progress dialog closes itself when the plan finishes; after 20 s of waiting,
            // dobehl stays false.
            dobehl = QTest::qWaitFor([&] { return !d.isVisible(); }, 20000);
            EXPECT_FALSE(casovace->Timer1->isActive());
            EXPECT_FALSE(casovace->TimIkona->isActive());
        }
    });
    prikazy::spust(prikazy::prikazy().TvorbaNarezovehoPlanu);
    // The handler captures this test's locals by reference, so it is cleared before they go out of
    // scope.
    frmNovy::nastavModalniObsluhu({});
    EXPECT_TRUE(dobehl);
    EXPECT_EQ(w.Tag, QStringLiteral("PodelneRezy"));
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    // The working database is closed after the run, so the results are read through a fresh
    // connection.
    db::Database k = store::otevri(store::kPracovni);
    EXPECT_EQ(k.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisDesek WHERE ID <> 0 AND tabule = 1")).toInt(), 8);
    EXPECT_EQ(k.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisTabuli")).toInt(), 1);
}
