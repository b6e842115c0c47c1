// The cut-plan command of the main window and the run that its timer starts.
//
// Running a cut plan from the menu: the main window's command table (app/tabulka_prikazu)
// runs the slot TvorbaNarezovehoPlanu, which the wiring (app/propojeni.cpp) fills with
// TvorbaNarezovehoPlanu(current order). The command asks for the format and the mode
// (fraVolbaNP, cutplan/panely), opens the progress dialog and starts the run's Timer1;
// its tick runs ZpracovaniNarezovehoPlanu with the choice, which hands the finished plan
// to ZobrazeniNarezovehoPlanu (cutplan_output/zobrazeni_np).
#pragma once

#include "cutplan/engine.h"

#include <QObject>
#include <QString>
#include <functional>

class QTimer;
class QWidget;
class frmNovy;
class fraOptimalizace;

namespace cutplan {

// What a run plans: the order, the sheet format (ZakazkyMaterialy.ID) and the mode.
struct ZadaniNP {
    QString zakazka;
    qint64 idFormat = 0;
    Rezim rezim = Rezim::Kombinovane;
};

// Menu "&Nářezový plán" and toolbar key "NP" for the order: choice of format and mode,
// then the progress dialog while the run's Timer1 runs ZpracovaniNarezovehoPlanu.
void TvorbaNarezovehoPlanu(const QString &zakazka);
// The run: working copy, sheet pool, piece list, the optimiser of the mode, numbering.
void ZpracovaniNarezovehoPlanu(const ZadaniNP &zadani);

// What follows a finished run: compose and show the plan, given the plan window's caption.
// Until it is set, the run closes the progress dialog and the working copy. The handler
// runs with the progress dialog up and its "Storno" live: it looks at the cancel flag
// (vyzvaObcas) while it works and, cancelled, closes the working copy and shows nothing.
// It closes the progress dialog itself (ZavriDialogPostupu) before it shows the plan
// window, and closes the working copy when the window is done.
extern std::function<void(const QString &titulek, const ZadaniNP &zadani)> ZobrazeniNarezovehoPlanu;

// The progress dialog of the running command and its panel (nullptr when none).
frmNovy *dialogPostupu();
fraOptimalizace *panelPostupu();
// Closes the progress dialog as the run's own step: no cancel.
void ZavriDialogPostupu();
// The picture that TimIkona moves during the run (nullptr when none).
QWidget *ikonaPostupu();

// The two timers of a run, owned by its progress dialog. Timer1 (1 ms) ticks once and runs
// the plan inside its tick; TimIkona (400 ms) meanwhile swings the progress icon between
// its home and a point 50 twips to the left and 50 twips lower. The run stops TimIkona.
class CasovaceBehu : public QObject {
    Q_OBJECT
public:
    CasovaceBehu(QObject *parent, std::function<void()> beh, std::function<QWidget *()> ikona);

    QTimer *Timer1;
    QTimer *TimIkona;
    double IkonaTop = 0, IkonaLeft = 0;  // the icon's home, twips
    static QString TimIkonaTag;          // "1" while the icon is away; kept from run to run

    void Timer1_Timer();
    void TimIkona_Timer();

private:
    std::function<void()> beh_;
    std::function<QWidget *()> ikona_;
};

}  // namespace cutplan
