#include "app/obnova_vyberu.h"

#include "app/frmVardek.h"
#include "orders/strom_zakazek.h"
#include "store/hlavni_okno.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace app {

void PoObnoveZalohy() {
    frmVardek *w = hlavniFormular();
    if (!w) return;
    // Nodes of the replaced data must not stay: a tree that cannot be read is reported and
    // left empty.
    if (!orders::ObnovStromZakazek(w->tvzakazky)) w->tvzakazky->clear();
    AktualniZakazka.clear();
    AktualniSestava.clear();
    // The note and the prices of the old selection go with it.
    for (int i = 1; i <= 3; ++i) w->panel(i)->clear();
    const bool zmena = !w->txtzakazka->text().isEmpty();
    w->txtSestava->blockSignals(true);
    w->txtSestava->clear();
    w->txtSestava->blockSignals(false);
    if (zmena)
        w->txtzakazka->clear();  // its refresh empties the grids and the commands
    else
        w->txtzakazka_Change();
}

}  // namespace app
