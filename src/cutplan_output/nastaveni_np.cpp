/*
 * Thin readers of cut-plan settings: each passes a section and key to the settings store and turns
 * the stored value into a colour, a flag or the edge-display switch.
 */
#include "cutplan_output/nastaveni_np.h"

#include "platform/page_document.h"
#include "store/settings.h"

namespace np {

QColor barvaNastaveni(const QString &section, const QString &key) {
    return pg::vbColor(nastaveni::barva(section, key));
}

bool pravdaNastaveni(const QString &section, const QString &key) {
    return nastaveni::logickaHodnota(nastaveni::CteniNastaveni(section, key));
}

bool zobrazitHrany() { return nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("ZobrazeniHran")) == 1; }

}  // namespace np
