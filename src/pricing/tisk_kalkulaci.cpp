/*
 * Composes a document into a preview dialog on the working database, then shows it; the three
 * entry points differ only in the composing function they pass.
 */
#include "platform/hourglass.h"
#include "platform/page_document.h"
#include "pricing/dokumenty_kalkulace.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/hlavni_okno.h"

namespace pricing {

void UkazDokument(Sestaveni sestav, const VyberVypisu &v) {
    Hourglass presypaciHodiny;
    app::frmVSP nahled(app::rodicDialogu());
    // Whatever fails here is thrown before the preview opens and the selection closes.
    sestav(nahled.dokument(), store::PracovniDatabaze, v);
    nahled.ObnovStrankovani();
    nahled.setWindowTitle(nahled.dokument().docName());
    // An empty callback is skipped, since calling an empty std::function throws.
    if (v.zavriVyber) v.zavriVyber();
    // The busy cursor ends before the preview is shown.
    presypaciHodiny.release();
    nahled.zobraz();
}

void TiskKalkulaceZakazky(const VyberVypisu &v) { UkazDokument(&SestavKalkulaciZakazky, v); }
void TiskKalkulaceSestav(const VyberVypisu &v) { UkazDokument(&SestavKalkulaciSestav, v); }
void TiskNakupuMaterialu(const VyberVypisu &v) { UkazDokument(&SestavNakupMaterialu, v); }

}  // namespace pricing
