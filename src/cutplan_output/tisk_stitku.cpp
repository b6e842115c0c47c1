/*
 * Reads the print label grid from the settings and runs the label print command. The placed pieces
 * are read from the working database and composed into the preview window's document, and the
 * window is shown after its paging is refreshed. A database error releases the busy cursor before
 * the error is reported, and no window is shown.
 */
#include "cutplan_output/tisk_stitku.h"

#include "cutplan_output/nastaveni_np.h"
#include "cutplan_output/vykresleni_np.h"
#include "platform/hourglass.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/settings.h"

namespace np {

namespace {

// Each read within its range, or its default.
double hodnota(const char *klic) { return nastaveni::cislo(QStringLiteral("Setting"), QLatin1String(klic)); }

}  // namespace

MrizkaStitku mrizkaStitkuZNastaveni() {
    MrizkaStitku m;
    m.delka = hodnota("DelkaStitkuTisk");
    m.sirka = hodnota("SirkaStitkuTisk");
    m.zleva = hodnota("OkrajZlevaTisk");
    m.shora = hodnota("OkrajShoraTisk");
    m.mezeraX = hodnota("MezeraXMeziStitkyTisk");
    m.mezeraY = hodnota("MezeraYMeziStitkyTisk");
    m.sloupcu = int(hodnota("PocetSloupcuStitkuTisk"));
    m.radku = int(hodnota("PocetRadkuStitkuTisk"));
    return m;
}

void TiskStitkuDesek(const PlanNP &plan, const MrizkaStitku &mrizka, QWidget *owner) {
    Hourglass hodiny;
    app::frmVSP okno(owner);
    std::vector<DeskaStitku> desky;
    try {
        desky = deskyProStitky(store::PracovniDatabaze);
        // The third argument is 0 here, where the plan drawings pass plan.sirkaSamovani.
        KontextKresleni k(okno.dokument(), plan.zakazka, 0);
        SlozeniStitku(k, mrizka, desky, pismoDesky(), zobrazitHrany());
    } catch (const db::Error &e) {
        // The cursor is released before the report so the pointer is not busy over the message.
        hodiny.release();
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return;
    }
    // Paging is refreshed after composing so the window shows the final page count.
    okno.ObnovStrankovani();
    okno.setWindowTitle(QStringLiteral("Tisk štítků"));
    hodiny.release();
    okno.zobraz();
}

}  // namespace np
