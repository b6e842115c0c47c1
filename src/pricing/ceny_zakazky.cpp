/*
 * Computes the order's and the assembly's prices with VAT and shows them in the main window's
 * status bar. SpoctiCenyZakazky makes the TEMP tables, runs the order fill and sums it, then runs
 * the per-piece fill into the same tables and sums the assembly's rows. ZobrazCenyZakazky reads
 * the current order, assembly and currency from the main window and settings and fills panels 2
 * and 3.
 */
#include "pricing/ceny_zakazky.h"

#include "pricing/kalkulace.h"
#include "store/castky.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"
#include "store/units.h"

#include <QLabel>

namespace pricing {

std::optional<CenyZakazky> SpoctiCenyZakazky(db::Database &d, const QString &zakazka, const QString &sestava) {
    // Runs on every click in the tree: a price that cannot be computed is simply not shown,
    // a message box here would pop up again and again.
    try {
        const double dph = castky::SazbaDph();
        // The TEMP tables must exist before either fill writes to them.
        VytvorDocasneSoupisy(d);
        VytvorSoupisProKalkulaci(d, zakazka, VyberSestav::vsechny(), Soupisy::Docasne);
        CenyZakazky c;
        c.zakazka =
            castky::SDph(d.scalar(QStringLiteral("SELECT sum(Cena) FROM temp.SoupisProKalkulaci")).toDouble(), dph);
        // This fill empties SoupisProKalkulaci again, so the order's sum must be read before this
        // call.
        VytvorSoupisProKalkulaciSestav(d, zakazka, VyberSestav::vsechny(), Soupisy::Docasne);
        c.sestava = castky::SDph(d.scalar(QStringLiteral("SELECT sum(Cena) FROM temp.SoupisProKalkulaciCelkem "
                                                         "WHERE Sestava = ? COLLATE BINARY"),
                                          {sestava})
                                     .toDouble(),
                                 dph);
        return c;
    } catch (const ChybaKalkulace &) {
        return std::nullopt;
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

QString TextCenyVRadku(double cena, const QString &mena, const QLocale &locale) {
    return jednotky::TextCisla(castky::Zaokrouhli(cena, 2), locale) + QLatin1Char(' ') + mena;
}

void ZobrazCenyZakazky() {
    auto *w = app::hlavniOkno();
    // Without a main window, no panel is touched.
    if (!w) return;
    const QString sestava = w->sestava();
    const std::optional<CenyZakazky> c = SpoctiCenyZakazky(store::HlavniDatabaze, w->zakazka(), sestava);
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    w->panel(2)->setText(c ? TextCenyVRadku(c->zakazka, mena) : QString());
    // An empty assembly name means an order node is selected, so panel 3 is cleared even when the
    // price is known.
    w->panel(3)->setText(c && !sestava.isEmpty() ? TextCenyVRadku(c->sestava, mena) : QString());
}

}  // namespace pricing
