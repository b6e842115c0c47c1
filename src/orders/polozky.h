// Row rules shared by the savers of the edit dialog: creation stamps, new material IDs,
// items written into an assembly (taking over its header row), items turned back.
#pragma once

#include "platform/db.h"

#include <QString>
#include <QVariantMap>

namespace polozky {

// Now as a count of seconds since 30 December 1899 (local time).
double casTed();
// A new ID for a material of the order: the creation time, +1 while the order uses it.
qint64 noveIdMaterialu(const QString &zakazka);
// Writes an item into the assembly: into its header row when that is its only row,
// otherwise as a new row carrying the order's and assembly's values. `hodnoty` are the
// item columns.
void pridejPolozku(const QString &zakazka, const QString &sestava, const QVariantMap &hodnoty);
// Whether any row of the assembly carries the item name (letter case ignored); a row
// named like `krome` (the item's own, letter case ignored) does not count.
bool nazevObsazen(const QString &zakazka, const QString &sestava, const QString &nazev, const QString &krome = {});
// rowid of the first row of the assembly with the item name, or -1.
qint64 radekPolozky(const QString &zakazka, const QString &sestava, const QString &nazev);
int pocetRadku(const QString &zakazka, const QString &sestava);

}  // namespace polozky
