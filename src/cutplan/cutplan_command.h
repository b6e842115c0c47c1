// The cut-plan command of the main window and the run that its timer starts.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class frmNovy;
class fraOptimalizace;

namespace cutplan {

// Menu "&Nářezový plán" and toolbar key "NP": choice of format and mode, then the
// progress dialog while the main window's Timer1 runs ZpracovaniNarezovehoPlanu.
void TvorbaNarezovehoPlanu();
// The run: working copy, sheet pool, piece list, the optimiser of the mode, numbering.
void ZpracovaniNarezovehoPlanu();

// What follows a finished run: compose and show the plan (given the cut-plan window's
// caption). Until it is set, the run closes the progress dialog and the working copy.
// The handler closes the progress dialog itself (ZavriDialogPostupu) before it shows
// the plan window, and closes the working copy when the window is done.
extern std::function<void(const QString &titulek)> ZobrazeniNarezovehoPlanu;

// The progress dialog of the running command and its panel (nullptr when none).
frmNovy *dialogPostupu();
fraOptimalizace *panelPostupu();
void ZavriDialogPostupu();
// The picture that TimIkona moves during the run (nullptr when none).
QWidget *ikonaPostupu();

}  // namespace cutplan
