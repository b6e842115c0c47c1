// Which commands of the main window are available: those that need a current order,
// and those that need a current assembly. They only set enabled states; the caller
// decides from the current selection.
#pragma once

namespace orders {

void ZakazPrikazyZakazky();
void PovolPrikazyZakazky();
void ZakazPrikazySestavy();
void PovolPrikazySestavy();

}  // namespace orders
