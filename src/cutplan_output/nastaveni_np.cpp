#include "cutplan_output/nastaveni_np.h"

#include "platform/page_document.h"
#include "store/settings.h"
#include "store/units.h"

namespace np {

QColor barvaNastaveni(const QString &section, const QString &key) {
    return pg::vbColor(nastaveni::barva(section, key));
}

bool pravdaNastaveni(const QString &section, const QString &key) {
    const QString t = nastaveni::CteniNastaveni(section, key).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (auto v = jednotky::CisloZTextu(t)) return *v != 0;
    return nastaveni::uvodniCislo(t) != 0;
}

bool zobrazitHrany() { return nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("ZobrazeniHran")) == 1; }

}  // namespace np
