// The prices of the current order and assembly in the main window's status bar.
#pragma once

namespace pricing {

// Panel 2: the order's price with VAT; panel 3: one piece of the current assembly.
void ZobrazCenyZakazky();

}  // namespace pricing
