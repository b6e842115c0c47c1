// The end of a cut-plan run: the plan composed into the cut-plan window, which is shown
// until the user closes it; closing it ends the working copy.
#pragma once

#include "cutplan/cutplan_command.h"

#include <QString>

namespace np {

// Runs after the used sheets were numbered, with the progress dialog still up; the
// caption names the cutting mode. Closes the progress dialog before the window opens, and
// builds the window only once the dialog has left the screen; a "Storno" or Esc until the
// close ends the run without the window.
void ZobrazeniNarezovehoPlanu(const QString &titulek, const cutplan::ZadaniNP &zadani);

}  // namespace np
