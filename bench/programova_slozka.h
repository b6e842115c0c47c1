// A fresh program folder for a benchmark: its settings, new databases and the main data open.
#pragma once

#include "store/database_store.h"
#include "store/paths.h"
#include "store/settings.h"

#include <QTemporaryDir>

struct ProgramovaSlozka {
    QTemporaryDir slozka;
    ProgramovaSlozka() {
        cesty::setProgramFolder(slozka.path());
        nastaveni::setSettingsFile(slozka.path() + QStringLiteral("/settings.ini"));
        nastaveni::ZapisVychozichNastaveni();
        store::HesloDatabaze = nastaveni::hesloDatabaze();
        store::vytvorDatabazeKdyzChybi(store::HesloDatabaze);
        store::HlavniDatabaze = store::otevri(store::kHlavni);
    }
};
