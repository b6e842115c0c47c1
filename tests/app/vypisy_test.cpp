// The printed lists in the main window with the program's own wiring: a list is a command
// only once its document exists; the price panels open the calculations through the
// report selection.
#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "reports/vyber_sestav.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "support/fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace {

using reports::Vypis;

// Drives the real main window with the program's own command wiring over a folder whose data holds
// order A with assembly S1.
class VypisyOkno : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        data_.sestava("A", "S1");
    }
    // The modal handler, the six documents, the commands and the current order and assembly are
    // process-wide, so each is reset before the next test.
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        for (int i = 0; i < 6; ++i) reports::dokument(Vypis(i)) = {};
        prikazy::prikazy() = {};
        app::AktualniZakazka.clear();
        app::AktualniSestava.clear();
        ProgramFolder::TearDown();
    }
    // The window with the wiring made after the given documents exist, A/S1 selected.
    std::unique_ptr<app::frmVardek> okno(std::initializer_list<Vypis> dokumenty) {
        for (const Vypis v : dokumenty)
            reports::dokument(v) = [this, v](const pricing::VyberVypisu &) { probehlo_.push_back(v); };
        prikazy::prikazy() = {};
        prikazy::propojPrikazy();
        auto w = std::make_unique<app::frmVardek>();
        EXPECT_TRUE(w->Form_Load({0}));
        // Filling the two mirrors selects A/S1, which the price panels then act on.
        w->txtzakazka->setText("A");
        w->txtSestava->setText("S1");
        return w;
    }
    std::vector<Vypis> probehlo_;
};

TEST_F(VypisyOkno, ListIsEnabledOnlyWithItsDocument) {
    const struct {
        const char *nazev;
        std::initializer_list<Vypis> dokumenty;
    } pripady[] = {
        {"no document yet", {}},
        {"the calculations", {Vypis::KalkulaceZakazky, Vypis::KalkulaceSestav, Vypis::NakupMaterialu}},
        {"all six",
         {Vypis::SoupisProDilnu, Vypis::SoupisProDilnuSeSchematy, Vypis::KalkulaceZakazky, Vypis::KalkulaceSestav,
          Vypis::NakupMaterialu, Vypis::CenovaNabidka}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Documents from the previous case are cleared first, so only this case's list exists when
        // the window is wired.
        for (int i = 0; i < 6; ++i) reports::dokument(Vypis(i)) = {};
        auto w = okno(p.dokumenty);
        const std::pair<QAction *, Vypis> polozky[] = {
            {w->SMZ, Vypis::SoupisProDilnu},         {w->SMDS, Vypis::SoupisProDilnuSeSchematy},
            {w->RychlaKalkulace, Vypis::KalkulaceZakazky}, {w->KS, Vypis::KalkulaceSestav},
            {w->NM, Vypis::NakupMaterialu},          {w->CN, Vypis::CenovaNabidka}};
        // Each menu item must be enabled exactly when its Vypis was among the installed documents,
        // e.g. in "the calculations" RychlaKalkulace, KS and NM are on while SMZ, SMDS and CN are
        // off.
        for (const auto &[polozka, vypis] : polozky)
            EXPECT_EQ(polozka->isEnabled(), std::find(p.dokumenty.begin(), p.dokumenty.end(), vypis) !=
                                                p.dokumenty.end())
                << polozka->objectName().toStdString();
    }
}

TEST_F(VypisyOkno, PricePanelsOpenTheCalculationsThroughTheSelection) {
    auto w = okno({Vypis::KalkulaceZakazky, Vypis::KalkulaceSestav});
    QStringList titulky;
    // The handler stands in for the user: it records the dialog's title and presses cmdKalkulace
    // in its fraKalkulace frame, which runs the chosen document.
    frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
        titulky << d.windowTitle();
        d.findChild<fraKalkulace *>("fraKalkulace")->cmdKalkulace->click();
    });
    // Panel 2 opens the order calculation and panel 3 the assembly calculation, each through the
    // report selection dialog.
    w->stvardek_PanelClick(2);
    w->stvardek_PanelClick(3);
    EXPECT_EQ(titulky, (QStringList{"Kalkulace zakázky...", "Kalkulace sestav..."}));
    EXPECT_EQ(probehlo_, (std::vector<Vypis>{Vypis::KalkulaceZakazky, Vypis::KalkulaceSestav}));

    // The order node: no current assembly, so panel 3 opens nothing.
    w->txtSestava->setText("");
    // With the assembly mirror empty, panel 3 shows no dialog, so no third title is recorded.
    w->stvardek_PanelClick(3);
    EXPECT_EQ(titulky.size(), 2);
}

}  // namespace
