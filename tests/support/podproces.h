// A test's own work in a child process of the test program, on the Qt platform the parent
// gives it (a real X display): main() sets the program up as for the tests, but on that
// platform, and runs the child in place of the tests.
#pragma once

#include <QStringList>

namespace testsupport {

// A static object of a test file registers its child under a name; the child returns the
// process's exit code.
struct Podproces {
    Podproces(const char *jmeno, int (*beh)());
};

// The test program's arguments that start the named child.
QStringList argumentyPodprocesu(const char *jmeno);

// main(): whether the arguments start a child, and the child's run.
bool jePodproces(int argc, char **argv);
int spustPodproces(int argc, char **argv);

}  // namespace testsupport
