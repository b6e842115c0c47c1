// Queries must compare and sort names with the program's collation (COLLATE CZ): the data
// files name none, so a query that relies on the column's own collation compares names
// letter by letter, letter case counting. In the tests the name columns carry the
// collation HLIDAC instead, which orders as CZ but records the statement that used it
// wherever its answer differs from the letter-by-letter one.
#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// Registers HLIDAC on every connection opened from now on (test_main calls it once).
void installCollationGuard();
// Gives the name columns of a data file the collation HLIDAC (the file's tables empty).
void guardNameColumns(const QString &file, const QString &password);
// The statements that relied on a name column's own collation since the last take.
QStringList takeGuardedUses();

}  // namespace testsupport
