/*
 * A message-box double installs a handler that records each message and whether an override cursor
 * was up, runs the whileShown hook, then answers from the script or with a default. The
 * program-folder helpers point paths and settings at one folder, create its databases, and open
 * the main and price databases. ProgramFolder wraps each test around these helpers: SetUp first
 * drains guarded uses left by earlier tests, and TearDown closes every database before it checks
 * the uses and resets paths.
 */
#include "support/fixture.h"

#include "support/collation_guard.h"

#include "store/database_store.h"
#include "store/paths.h"
#include "store/settings.h"

#include <QGuiApplication>

namespace testsupport {

MessageDouble::MessageDouble() {
    msgbox::setHandler([this](const msgbox::Message &m) {
        messages_.push_back(m);
        busy_.push_back(QGuiApplication::overrideCursor() != nullptr);
        if (whileShown_) whileShown_(m);
        if (!answers_.empty()) {
            const msgbox::Answer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        // With the script empty, Yes/No questions get Yes and every other box gets Ok.
        return m.buttons == msgbox::Buttons::YesNo || m.buttons == msgbox::Buttons::YesNoCancel
                   ? msgbox::Answer::Yes
                   : msgbox::Answer::Ok;
    });
}

MessageDouble::~MessageDouble() { msgbox::setHandler({}); }

QStringList MessageDouble::texts() const {
    QStringList out;
    for (const auto &m : messages_) out << m.text;
    return out;
}

// Databases left open on a previous folder are closed first. The password is read from the default
// settings just written and is then used to create, guard and open both databases.
void prepareProgramFolder(const QString &folder) {
    closeDatabases();
    cesty::setProgramFolder(folder);
    nastaveni::setSettingsFile(folder + QStringLiteral("/settings.ini"));
    nastaveni::ZapisVychozichNastaveni();
    store::HesloDatabaze = nastaveni::hesloDatabaze();
    store::vytvorDatabazeKdyzChybi(store::HesloDatabaze);
    guardNameColumns(cesty::cesta(store::kHlavni), store::HesloDatabaze);
    guardNameColumns(cesty::cesta(store::kCenik), store::HesloDatabaze);
    store::HlavniDatabaze = store::otevri(store::kHlavni);
    store::DatabazeCeniku = store::otevri(store::kCenik);
}

void closeDatabases() {
    store::HlavniDatabaze.close();
    store::DatabazeCeniku.close();
    store::PracovniDatabaze.close();
    store::OverovaciDatabaze.close();
}

void ProgramFolder::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    takeGuardedUses();  // what tests without this fixture left
    prepareProgramFolder(dir_.path());
}

void ProgramFolder::TearDown() {
    closeDatabases();
    // Read after the databases are closed; any names compared without COLLATE CZ fail the test and
    // are listed.
    const QStringList bezKolace = takeGuardedUses();
    EXPECT_TRUE(bezKolace.isEmpty()) << "names compared without COLLATE CZ in:\n"
                                     << bezKolace.join(QStringLiteral("\n")).toStdString();
    // Emptied so nothing after the test reaches the temporary folder, which is removed with the
    // fixture.
    nastaveni::setSettingsFile(QString());
    cesty::setProgramFolder(QString());
}

QString ProgramFolder::path(const QString &relative) const { return cesty::cesta(relative); }

}  // namespace testsupport
