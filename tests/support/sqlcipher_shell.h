// The standard sqlcipher shell on a data file, as a workshop's support would open it, and
// the schemas that earlier builds of the program wrote (tests/data).
#pragma once

#include <QString>
#include <memory>

class QProcess;

namespace testsupport {

struct VysledekShellu {
    int navrat = -1;  // the shell's exit code; -1 when it did not run
    QString vystup;   // standard output and error together
};

// Feeds `PRAGMA key` and the statements to `sqlcipher <file>` on its standard input.
VysledekShellu sqlcipherShell(const QString &file, const QString &password, const QString &sql);

// The sqlcipher shell kept running on a data file: another program with its own
// connection, in its own process. Each call feeds statements and returns once they have
// run, so a lock they take is held until a later call, or the end of the shell, lets it go.
class JinyProgram {
public:
    JinyProgram(const QString &file, const QString &password);
    ~JinyProgram();  // ends the shell; an open transaction is rolled back
    JinyProgram(const JinyProgram &) = delete;
    JinyProgram &operator=(const JinyProgram &) = delete;

    // Runs the statements; what they printed, errors included.
    QString prikaz(const QString &sql);
    // Closes the shell's input and waits for its end; its exit code (-1 when it did not end).
    int ukonci();

private:
    std::unique_ptr<QProcess> p_;
};

// The schema script of an earlier build: "schema_main_earlier.sql" or "schema_cenik_earlier.sql".
QString starsiSchema(const char *soubor);

}  // namespace testsupport
