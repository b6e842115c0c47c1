// The sheet-loop drivers: load the pool and the pieces from the working copy, run the
// optimiser with the run's progress and cancel, and write every result back in one
// transaction.
#pragma once

#include "cutplan/engine.h"

namespace cutplan {

void OptimalizacePodelneRezy();
void OptimalizacePricneRezy();
void OptimalizaceKombinovane();
// Either of the above.
void Optimalizace(Rezim rezim);

}  // namespace cutplan
