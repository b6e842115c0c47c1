#include "app/startup.h"

#include <QApplication>
#include <csignal>
#include <cstring>

int main(int argc, char **argv) {
    // Under a file-size limit (ulimit -f, a service's limit) a write past it would kill the
    // program unannounced; ignored, the write fails like one on a full disk and is reported
    // as such.
    std::signal(SIGXFSZ, SIG_IGN);
    // The build calls "vardek --create-databases" to make the program folder complete.
    if (argc > 1 && std::strcmp(argv[1], "--create-databases") == 0) {
        QCoreApplication app(argc, argv);
        return app::vytvorDatabaze();
    }
    QApplication app(argc, argv);
    return app::spustProgram(app);
}
