/*
 * Keeps a table of named child functions that static Podproces objects fill in. main() recognises
 * the arguments "--child <name>" and runs the matching function.
 */
#include "support/podproces.h"

#include <QMap>
#include <cstring>

namespace testsupport {

namespace {
const char kPrepinac[] = "--child";

// A function-local static is built on first use, so a registration from another file's static
// object finds it ready.
QMap<QString, int (*)()> &podprocesy() {
    static QMap<QString, int (*)()> m;
    return m;
}
}  // namespace

Podproces::Podproces(const char *jmeno, int (*beh)()) { podprocesy().insert(QString::fromLatin1(jmeno), beh); }

QStringList argumentyPodprocesu(const char *jmeno) {
    return {QString::fromLatin1(kPrepinac), QString::fromLatin1(jmeno)};
}

bool jePodproces(int argc, char **argv) {
    // There must be exactly three arguments; a name that is not registered is not a child.
    return argc == 3 && std::strcmp(argv[1], kPrepinac) == 0 && podprocesy().contains(QString::fromLocal8Bit(argv[2]));
}

int spustPodproces(int argc, char **argv) {
    // 2 is the exit code when the arguments name no child.
    if (!jePodproces(argc, argv)) return 2;
    return podprocesy().value(QString::fromLocal8Bit(argv[2]))();
}

}  // namespace testsupport
