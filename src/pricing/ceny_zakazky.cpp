#include "pricing/ceny_zakazky.h"

#include "store/database_store.h"
#include "store/hlavni_okno.h"

#include <QLabel>

namespace pricing {

void ZobrazCenyZakazky() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    if (!store::VytvoreniPracovniKopie()) return;
    // The calculation tables that price an order are not built yet: the panels stay
    // empty rather than show a price that was not computed.
    w->panel(2)->setText(QString());
    w->panel(3)->setText(QString());
    store::PracovniDatabaze.close();
}

}  // namespace pricing
