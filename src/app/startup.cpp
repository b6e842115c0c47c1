#include "app/startup.h"

#include "platform/db.h"
#include "store/database_store.h"
#include "store/settings.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

namespace app {

int vytvorDatabaze() {
    try {
        store::vytvorDatabazeKdyzChybi(nastaveni::hesloDatabaze());
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

int spustProgram(QApplication &app) {
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Vardek V ") + nastaveni::verzeProgramu());
    w.show();
    return app.exec();
}

}  // namespace app
