// The offcut stock along the whole road, with the program's own wiring: stock offcuts offered
// to a cut plan run from the main window, the plan booked with the plan window's "Sklad" key,
// and the stock window opened from the main window's menu showing the outcome.
#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/panely.h"
#include "cutplan_output/frmNP.h"
#include "materials/frmSklad.h"
#include "orders/frmNovy.h"
#include "platform/list_grid.h"
#include "platform/modalni.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/prikazy.h"
#include "store/settings.h"
#include "store/units.h"
#include "support/fixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSet>

// Lets gtest print a QString in failure messages as quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kZakazka = QStringLiteral("Kuchyně");
const QString kMaterial = QStringLiteral("DTD 18 bílá");

class SkladNaCeleCeste : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        // The command table is emptied and then wired by propojPrikazy, the program's own wiring,
        // with the splash-screen entries then set to null.
        prikazy::prikazy() = {};
        prikazy::propojPrikazy();
        prikazy::prikazy().UkazUvodniOkno = nullptr;
        prikazy::prikazy().ZavriUvodniOkno = nullptr;
        cutplan::nastavVyzvu([] {});
        auto &m = store::HlavniDatabaze;
        // Format 10 is a 2800 x 2070 sheet of kMaterial. Both items below refer to it through
        // idFormat = 10.
        data_.format(kZakazka, kMaterial, 2800, 2070, 0, false, 10);
        // Two side panels of 720 x 560 and three shelves of 1500 x 400.
        for (const auto &[nazev, x, y, pocet] : {std::tuple{"bok", 720, 560, 2}, std::tuple{"police", 1500, 400, 3}})
            data_.polozka(kZakazka, QStringLiteral("Skříň"),
                          {.oznaceni = QString::fromLatin1(nazev), .idFormat = 10, .x = double(x), .y = double(y),
                           .pocet = double(pocet)});
        // A piece a side panel fits, and one nothing fits.
        for (const auto &[x, y] : {std::pair{800, 600}, std::pair{300, 200}})
            m.exec(QStringLiteral("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES (?, ?, ?, 1)"),
                   {kMaterial, x, y});
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("1"));
        w_ = std::make_unique<app::frmVardek>();
        // ASSERT here stops SetUp if the main window fails to load.
        ASSERT_TRUE(w_->Form_Load({0}));
        w_->nastavZakazku(kZakazka);
    }
    // Every modal handler and the prompt hook are cleared before the window is destroyed and the
    // command tables are reset.
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        np::frmNP::nastavModalniObsluhu({});
        modalni::setHandler({});
        cutplan::nastavVyzvu({});
        w_.reset();
        prikazy::prikazy() = {};
        np::prikazyNP() = {};
        ProgramFolder::TearDown();
    }
    // One string per stock row, in the same "material | x mm | y mm | n ks" form as the stock
    // window's four grid columns, so the two can be compared as sets. Duplicate rows collapse and
    // row order does not matter.
    static QSet<QString> sklad() {
        QSet<QString> out;
        db::Recordset rs = store::HlavniDatabaze.query(QStringLiteral("SELECT Material, x, y, Pocet FROM SkladOdrezku"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 | %2 mm | %3 mm | %4 ks")
                       .arg(rs.text(QStringLiteral("Material")), jednotky::TextCisla(rs.number(QStringLiteral("x"))),
                            jednotky::TextCisla(rs.number(QStringLiteral("y"))))
                       .arg(rs.integer(QStringLiteral("Pocet")));
        return out;
    }
    std::unique_ptr<app::frmVardek> w_;
};

}  // namespace

TEST_F(SkladNaCeleCeste, UsedOffcutWrittenOffAndNewOffcutsBookedFromThePlanWindow) {
    // A snapshot of the stock before anything is booked.
    const QSet<QString> pred = sklad();
    // The same dialog class appears twice. The panel it contains tells the cut-method choice apart
    // from the optimisation step.
    frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
        if (auto *v = d.findChild<fraVolbaNP *>()) {
            v->cmbZpusobRezani->setCurrentIndex(1);  // row strips
            v->cmdOKNP->click();
        } else if (d.findChild<fraOptimalizace *>()) {
            d.findChild<cutplan::CasovaceBehu *>()->Timer1_Timer();  // the tick the command started
        }
    });
    int oken = 0;
    np::frmNP::nastavModalniObsluhu([&](np::frmNP &okno) {
        ++oken;
        // The plan used the 800 x 600 offcut as its first sheet, and not the 300 x 200 one.
        EXPECT_EQ(store::PracovniDatabaze.scalar(QStringLiteral("SELECT x || ' x ' || y FROM SoupisTabuli WHERE NCT = 1"))
                      .toString(),
                  QStringLiteral("8000 x 6000"));
        EXPECT_EQ(store::PracovniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisTabuli WHERE y = 2000"))
                      .toInt(),
                  0);
        QAction *klavesa = okno.klavesa(QStringLiteral("Sklad"));
        ASSERT_TRUE(klavesa->isEnabled());
        // The first press asks for confirmation and books the plan.
        okno.tbvardek_ButtonClick(QStringLiteral("Sklad"));
        const QSet<QString> poZauctovani = sklad();
        EXPECT_NE(poZauctovani, pred);
        // The key stays; a second press says the plan is booked already, and No books nothing.
        ASSERT_TRUE(klavesa->isEnabled());
        // The second press asks whether to book the plan again; answering No must leave the stock
        // unchanged.
        messages_.answerNext(msgbox::Answer::No);
        okno.tbvardek_ButtonClick(QStringLiteral("Sklad"));
        EXPECT_EQ(sklad(), poZauctovani);
    });
    // The one trigger runs the whole chain: the method choice, the optimisation tick and the plan
    // window.
    w_->NP->trigger();
    EXPECT_EQ(oken, 1);
    ASSERT_EQ(messages_.texts(),
              (QStringList{QStringLiteral("Chcete odepsat použité odřezky ze skladu odřezků a připsat nově vzniklé?"),
                           QStringLiteral("Tento nářezový plán už byl do skladu odřezků zaúčtován.\nChcete ho zaúčtovat "
                                          "znovu? Použité odřezky se ze skladu odepíší a nově vzniklé připíší ještě "
                                          "jednou.")}));
    // The re-booking question defaults to No.
    EXPECT_EQ(messages_.messages()[1].defaultAnswer, std::optional(msgbox::Answer::No));

    QSet<QString> zobrazeno;
    int okenSkladu = 0;
    modalni::setHandler([&](QDialog &d) {
        auto *okno = qobject_cast<frmSklad *>(&d);
        ASSERT_TRUE(okno);
        frmSklad &w = *okno;
        ++okenSkladu;
        for (int r = 0; r < w.GSklad->rowCount(); ++r) {
            QStringList bunky;
            // Cells are joined in the same form as sklad() builds, so the sets can be compared.
            for (int c = 0; c < 4; ++c) bunky << w.GSklad->cellText(r, c);
            zobrazeno << bunky.join(QStringLiteral(" | "));
        }
    });
    w_->SO->trigger();
    EXPECT_EQ(okenSkladu, 1);
    // The stock window shows exactly what the table holds.
    EXPECT_EQ(zobrazeno, sklad());

    // The used offcut was in stock before and is gone now, while the 300 x 200 piece stays.
    const QString pouzity = kMaterial + QStringLiteral(" | 800 mm | 600 mm | 1 ks");
    EXPECT_TRUE(pred.contains(pouzity));
    EXPECT_FALSE(zobrazeno.contains(pouzity));
    EXPECT_TRUE(zobrazeno.contains(kMaterial + QStringLiteral(" | 300 mm | 200 mm | 1 ks")));
    const QSet<QString> nove = zobrazeno - pred;
    EXPECT_FALSE(nove.isEmpty());
    for (const QString &r : nove) {
        SCOPED_TRACE(r.toStdString());
        const QStringList b = r.split(QStringLiteral(" | "));
        EXPECT_EQ(b[0], kMaterial);
        // Every new offcut is at least 100 mm on both sides. value_or(0) makes an unparsable
        // number fail the check.
        EXPECT_GE(jednotky::CisloZTextu(b[1].section(u' ', 0, 0)).value_or(0), 100);
        EXPECT_GE(jednotky::CisloZTextu(b[2].section(u' ', 0, 0)).value_or(0), 100);
    }
}
