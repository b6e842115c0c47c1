#include "app/startup.h"

#include <QApplication>
#include <cstring>

int main(int argc, char **argv) {
    // The build calls "vardek --create-databases" to make the program folder complete.
    if (argc > 1 && std::strcmp(argv[1], "--create-databases") == 0) {
        QCoreApplication app(argc, argv);
        return app::vytvorDatabaze();
    }
    QApplication app(argc, argv);
    return app::spustProgram(app);
}
