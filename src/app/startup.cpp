#include "app/startup.h"

#include "app/frmVardek.h"
#include "app/jazyk.h"
#include "app/propojeni.h"
#include "platform/db.h"
#include "platform/msgbox.h"
#include "platform/pravidla_vstupu.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/settings.h"

#include <QApplication>
#include <cstdio>

namespace app {

int vytvorDatabaze() {
    // No window in this mode: a message (a settings file that cannot be written) goes where
    // the database errors go.
    msgbox::setHandler([](const msgbox::Message &m) {
        std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
        // As a box closed without a choice.
        if (m.buttons == msgbox::Buttons::Ok) return msgbox::Answer::Ok;
        return m.buttons == msgbox::Buttons::YesNo ? msgbox::Answer::No : msgbox::Answer::Cancel;
    });
    try {
        store::vytvorDatabazeKdyzChybi(nastaveni::hesloDatabaze());
    } catch (const db::Error &e) {
        const QString duvod = store::textChybyPodleCisla(e.number());
        std::fprintf(stderr, "%s\n", (duvod.isEmpty() ? e.text() : duvod).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

int spustProgram(QApplication &app) {
    // The program speaks Czech, Qt's standard dialogs too; without the system's
    // translations they stay in English.
    NactiPrekladyQt();
    pravidla_vstupu::zapni(app);
    prikazy::propojDokumenty();
    prikazy::propojPrikazy();
    Beh beh;
    if (!beh.spust()) return 1;
    return app.exec();
}

bool Beh::spust(const MoznostiStartu &moznosti) {
    zamek_ = std::make_unique<store::ZamekDat>();
    if (zamek_->stav() == store::ZamekDat::Stav::JinyProgram) {
        msgbox::show(store::textDataPouzivaJinaKopie(), msgbox::Icon::Critical);
        return false;
    }
    okno_ = std::make_unique<frmVardek>();
    if (!okno_->Form_Load(moznosti)) return false;
    // The program goes on, and the user decides which copy ends.
    hlidani_ = std::make_unique<store::HlidaniZamku>(*zamek_, moznosti.intervalKontrolyZamku, nullptr, [] {
        msgbox::oznam(store::textDataPrevzalJinyProgram(), msgbox::Icon::Warning);
    });
    return true;
}

}  // namespace app
