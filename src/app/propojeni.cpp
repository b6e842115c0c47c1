/*
 * Connects the command table returned by prikazy(), and the hook variables of several other
 * classes, to the procedures that carry them out, and fills the report selection's document table.
 * propojDokumenty has to run before propojPrikazy, because each printed list's command is taken
 * from reports::prikazVypisu at wiring time. Some entries point straight at a function; others are
 * lambdas that look up an argument, such as the main form, the dialog parent or the current order,
 * only when the command runs.
 */
#include "app/propojeni.h"

#include "app/frmAbout.h"
#include "app/frmNahled.h"
#include "app/frmOptions.h"
#include "app/frmSplash.h"
#include "app/frmVardek.h"
#include "app/jazyk.h"
#include "app/obnova_vyberu.h"
#include "cutplan/cutplan_command.h"
#include "cutplan_output/frmNP.h"
#include "cutplan_output/zobrazeni_np.h"
#include "materials/frmCenik.h"
#include "materials/frmGalerie.h"
#include "materials/frmSklad.h"
#include "materials/sklad_zauctovani.h"
#include "orders/desky.h"
#include "orders/cenik_combo.h"
#include "orders/formaty.h"
#include "orders/fraZakazka.h"
#include "orders/frmImport.h"
#include "orders/hrany.h"
#include "orders/kopie_sestavy.h"
#include "orders/prislusenstvi.h"
#include "orders/fraTyp.h"
#include "orders/sestavy.h"
#include "orders/ulozit_jako.h"
#include "orders/zakazky_prikazy.h"
#include "pricing/dokumenty_kalkulace.h"
#include "reports/dokumenty_soupisu.h"
#include "reports/vyber_sestav.h"
#include "store/hlavni_okno.h"
#include "store/prikazy.h"
#include "store/zaloha.h"

namespace prikazy {

void propojPrikazy() {
    // Each subsystem adds the line that connects its procedure, e.g.
    //   p.OtevriNovouSestavu = &OtevriNovouSestavu;
    [[maybe_unused]] Prikazy &p = prikazy();

    p.UkazUvodniOkno = &app::UkazUvodniOkno;
    p.ZavriUvodniOkno = &app::ZavriUvodniOkno;
    // The main form is looked up at each call, so this can be wired before the window exists.
    p.OProgramu = [] { app::ZobrazOProgramu(app::hlavniFormular()); };
    p.Moznosti = [] { app::ZobrazMoznosti(app::hlavniFormular()); };
    p.NastaveniJazyka = &app::NastaveniJazyka;
    p.VytvoreniZalohy = [] { store::VytvoreniZalohy(); };
    p.ObnovaZalohy = [] { store::ObnovaZalohy(); };
    // After a backup is restored, the store calls back into the app to drop the old selection and
    // rebuild the order tree.
    store::setPoObnoveZalohy(&app::PoObnoveZalohy);
    p.OtevriNovouZakazku = &orders::OtevriNovouZakazku;
    p.OtevriUpravuZakazky = &orders::OtevriUpravuZakazky;
    fraZakazka::UlozNovouZakazku = &orders::UlozNovouZakazku;
    fraZakazka::UlozUpravuZakazky = &orders::UlozUpravuZakazky;

    p.OtevriNovouSestavu = &sestavy::OtevriNovouSestavu;
    p.OtevriUpravuSestavy = &sestavy::OtevriUpravuSestavy;
    p.SmazSestavu = &sestavy::SmazSestavu;
    p.ZobrazSchemaSestavy = &sestavy::ZobrazSchemaSestavy;
    p.OtevriNovyFormat = &formaty::OtevriNovyFormat;
    p.OtevriUpravuFormatu = &formaty::OtevriUpravuFormatu;
    p.SmazFormat = &formaty::SmazFormat;
    p.OtevriNovouHranu = &hrany::OtevriNovouHranu;
    p.OtevriUpravuHrany = &hrany::OtevriUpravuHrany;
    p.SmazHranu = &hrany::SmazHranu;
    p.OtevriNovouDesku = &desky::OtevriNovouDesku;
    p.OtevriUpravuDesky = &desky::OtevriUpravuDesky;
    p.SmazDesku = &desky::SmazDesku;
    p.OtevriNovePrislusenstvi = &prislusenstvi::OtevriNovePrislusenstvi;
    p.OtevriUpravuPrislusenstvi = &prislusenstvi::OtevriUpravuPrislusenstvi;
    p.SmazPrislusenstvi = &prislusenstvi::SmazPrislusenstvi;
    // Passes the order that is current when the command runs, not when it was wired.
    p.TvorbaNarezovehoPlanu = [] { cutplan::TvorbaNarezovehoPlanu(app::AktualniZakazka); };
    cutplan::ZobrazeniNarezovehoPlanu = &np::ZobrazeniNarezovehoPlanu;
    p.OtevriImport = &orders::OtevriImport;
    p.UlozitZakazkuJako = &orders::UlozeniJakoZ_Click;
    p.UlozitSestavuJako = &orders::UlozeniSestavyJako_Click;
    p.ZacniTazeniSestavy = &orders::ZacniTazeniSestavy;

    // Printed lists start from the report selection; a list gets its command once its
    // document is in reports::dokument(), so a list without one stays disabled.
    using reports::Vypis;
    // Each command is made now from the document that propojDokumenty put in for its list.
    p.SMZ = reports::prikazVypisu(Vypis::SoupisProDilnu);
    p.SMDS = reports::prikazVypisu(Vypis::SoupisProDilnuSeSchematy);
    p.RychlaKalkulace = reports::prikazVypisu(Vypis::KalkulaceZakazky);
    p.KS = reports::prikazVypisu(Vypis::KalkulaceSestav);
    p.NM = reports::prikazVypisu(Vypis::NakupMaterialu);
    p.CN = reports::prikazVypisu(Vypis::CenovaNabidka);

    p.OtevriSkladOdrezku = [] { sklad::OtevriSkladOdrezku(app::rodicDialogu()); };

    // The price list, its galleries and the picks of the edit dialog.
    p.OtevreniCeniku = [] { cenik::OtevreniCeniku(app::rodicDialogu()); };
    // No target: the gallery is only browsed, whereas the panel's pick below gives one that reads
    // and sets its schema.
    p.GalerieObrazku = [] { galerie::OtevriGalerii(obrazky::Tabulka::Obrazky, app::rodicDialogu(), std::nullopt); };
    p.GalerieSchemat = [] { galerie::OtevriGalerii(obrazky::Tabulka::Schemata, app::rodicDialogu(), std::nullopt); };
    CenikCombo::VyberZCeniku = &cenik::VyberZCeniku;
    prislusenstvi::PripravCenik = &cenik::PripravCenikProPrislusenstvi;
    fraTyp::GalerieSchemat = [](fraTyp &panel) {
        // The target's lambdas hold a reference to the panel, so the panel has to outlive the
        // gallery it opens.
        galerie::OtevriGalerii(obrazky::Tabulka::Schemata, panel.window(),
                               galerie::Cil{[&panel] { return panel.schema(); },
                                            [&panel](const QString &id) { panel.nastavSchema(id); }});
    };
    frmCenik::ZobrazDetail = &app::ZobrazNahled;
    // Forwards the order, the format id and the flag unchanged and returns the store's result.
    np::prikazyNP().UlozeniOdrezkuDoSkladu = [](const QString &zakazka, qint64 idFormat, bool znovu) {
        return sklad::UlozeniOdrezkuDoSkladu(zakazka, idFormat, znovu);
    };
}

// Sets one document per printed list; a list left out keeps no document, and its command stays
// disabled.
void propojDokumenty() {
    using reports::Vypis;
    reports::dokument(Vypis::KalkulaceZakazky) = &pricing::TiskKalkulaceZakazky;
    reports::dokument(Vypis::KalkulaceSestav) = &pricing::TiskKalkulaceSestav;
    reports::dokument(Vypis::NakupMaterialu) = &pricing::TiskNakupuMaterialu;
    reports::dokument(Vypis::SoupisProDilnu) = &reports::TiskSoupisuProDilnu;
    reports::dokument(Vypis::SoupisProDilnuSeSchematy) = &reports::TiskSoupisuProDilnuSeSchematy;
    reports::dokument(Vypis::CenovaNabidka) = &reports::TiskCenoveNabidky;
}

}  // namespace prikazy
