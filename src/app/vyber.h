// The current selection of the main window: the current order and the current assembly
// ("" when the order itself, or nothing, is selected). The main window's hidden mirrors
// txtzakazka and txtSestava follow them; writing a mirror runs the refresh.
#pragma once

#include <QString>

namespace app {

extern QString AktualniZakazka;
extern QString AktualniSestava;

}  // namespace app
