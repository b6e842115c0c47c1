// Copying an assembly into another order by dragging its node in the order tree onto
// the other order's node.
#pragma once

#include "platform/db.h"
#include "store/database_store.h"

#include <QPointF>
#include <QString>

class QTreeWidgetItem;

namespace orders {

// The first assembly name the order does not use: A, A_1, A_2, ... (each built from A).
QString VolnyNazevSestavy(const QString &zakazka, const QString &sestava, db::Database &d = store::HlavniDatabaze);

// Copies assembly `sestava` of order `zdroj` into order `cil` under a free name, in one
// transaction, and returns that name. The rows take the target's note and date; the
// source's materials that the target lacks by ID are added; a target material with a
// carried ID but other values is left as it is and the source material is added under a
// free ID (or an identical target material is used), with the copied boards pointed at
// it. The target's order header row goes. A failure throws db::Error and changes nothing.
QString ZkopirujSestavuDoZakazky(const QString &zdroj, const QString &sestava, const QString &cil,
                                 db::Database &d = store::HlavniDatabaze);

// Copies the current assembly into order `cil` and makes the copy current.
void KopirujSestavuDoZakazky(const QString &cil);

// The drag of an assembly node: started by the main window once the pointer moved away
// from the press; then pointer moves run the drag-over and the release the drop.
void ZacniTazeniSestavy();
// x, y in twips relative to the tree.
void tvzakazky_DragOver(QPointF twipy);
void tvzakazky_DragDrop();
// The node drawn as the drop target while a drag runs (nullptr: none).
QTreeWidgetItem *UzelCileTazeni();

}  // namespace orders
