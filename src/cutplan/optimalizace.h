// The sheet-loop drivers: load the pool and the pieces from the working copy, run the
// optimiser with the run's progress and cancel, and write every result back in one
// transaction.
#pragma once

#include "cutplan/engine.h"

namespace cutplan {

void OptimalizacePodelneRezy();
void OptimalizacePricneRezy();
void OptimalizaceKombinovane();
// Either of the above. False when the optimiser refused a size out of range (it places
// nothing then): the run ends as a cancelled one, writing nothing.
bool Optimalizace(Rezim rezim);
// The kerf and the trimming of the sheet edges as the run reads them from the settings.
Nastaveni nastaveniRezu();

}  // namespace cutplan
