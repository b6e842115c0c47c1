/*
 * Reads a discount setting's text as a whole percent within -32768..32767, and turns a percent
 * into a price factor.
 */
#include "pricing/slevy.h"

#include "store/settings.h"
#include "store/units.h"

namespace pricing {

std::optional<int> ProcentoSlevy(const QString &text) {
    const double p = jednotky::ZaokrouhliNaSudou(nastaveni::uvodniCisloNastaveni(text), 0);
    // The negated test also rejects NaN.
    if (!(p >= -32768 && p <= 32767)) return std::nullopt;
    return int(p);
}

// 15 gives 0.85; -10 gives 1.1, a surcharge.
double FaktorSlevy(int procento) { return 1.0 - procento / 100.0; }

}  // namespace pricing
