// The standard sqlcipher shell on a data file, as a workshop's support would open it, and
// the schemas that earlier builds of the program wrote (tests/data).
#pragma once

#include <QString>

namespace testsupport {

struct VysledekShellu {
    int navrat = -1;  // the shell's exit code; -1 when it did not run
    QString vystup;   // standard output and error together
};

// Feeds `PRAGMA key` and the statements to `sqlcipher <file>` on its standard input.
VysledekShellu sqlcipherShell(const QString &file, const QString &password, const QString &sql);

// The schema script of an earlier build: "schema_main_earlier.sql" or "schema_cenik_earlier.sql".
QString starsiSchema(const char *soubor);

}  // namespace testsupport
