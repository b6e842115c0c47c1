#include "cutplan_output/tisk_stitku.h"

#include "cutplan_output/nastaveni_np.h"
#include "cutplan_output/vykresleni_np.h"
#include "platform/hourglass.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/settings.h"
#include "store/units.h"

#include <cmath>

namespace np {

namespace {

std::optional<double> cisloNastaveni(const char *klic) {
    const QString t = nastaveni::CteniNastaveni(QStringLiteral("Setting"), QLatin1String(klic));
    if (auto v = jednotky::CisloZTextu(t)) return v;
    return jednotky::CisloZTextu(t, QLocale::c());
}

void delka(double &hodnota, const char *klic, bool nulaPlati) {
    if (auto v = cisloNastaveni(klic); v && (nulaPlati ? *v >= 0 : *v > 0)) hodnota = *v;
}

void pocet(int &hodnota, const char *klic) {
    if (auto v = cisloNastaveni(klic); v && *v >= 1 && *v <= 1e6 && *v == std::floor(*v)) hodnota = int(*v);
}

}  // namespace

MrizkaStitku mrizkaStitkuZNastaveni() {
    MrizkaStitku m;
    delka(m.delka, "DelkaStitkuTisk", false);
    delka(m.sirka, "SirkaStitkuTisk", false);
    delka(m.zleva, "OkrajZlevaTisk", true);
    delka(m.shora, "OkrajShoraTisk", true);
    delka(m.mezeraX, "MezeraXMeziStitkyTisk", true);
    delka(m.mezeraY, "MezeraYMeziStitkyTisk", true);
    pocet(m.sloupcu, "PocetSloupcuStitkuTisk");
    pocet(m.radku, "PocetRadkuStitkuTisk");
    return m;
}

void TiskStitkuDesek(const PlanNP &plan, const MrizkaStitku &mrizka, QWidget *owner) {
    Hourglass hodiny;
    app::frmVSP okno(owner);
    std::vector<DeskaStitku> desky;
    try {
        desky = deskyProStitky(store::PracovniDatabaze);
        KontextKresleni k(okno.dokument(), plan.zakazka, 0);
        SlozeniStitku(k, mrizka, desky, pismoDesky(), zobrazitHrany());
    } catch (const db::Error &e) {
        hodiny.release();
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    okno.ObnovStrankovani();
    okno.setWindowTitle(QStringLiteral("Tisk štítků"));
    hodiny.release();
    okno.zobraz();
}

}  // namespace np
