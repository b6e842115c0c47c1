// Look-ups of items shared by the savers of the edit dialog.
#pragma once

#include "platform/db.h"

#include <QString>

namespace polozky {

// Whether any row of the assembly carries the item name (letter case ignored); a row
// named like `krome` (the item's own, letter case ignored) does not count.
bool nazevObsazen(const QString &zakazka, const QString &sestava, const QString &nazev, const QString &krome = {});
// rowid of the first row of the assembly with the item name, or -1.
qint64 radekPolozky(const QString &zakazka, const QString &sestava, const QString &nazev);

}  // namespace polozky
