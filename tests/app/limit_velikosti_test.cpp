#include "store/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

// "vardek --create-databases" run from a copy of the program in the folder, under a
// file-size limit (ulimit -f, a service's limit) with the signal such a write raises at its
// default: the program learns of the limit from the failed write, says the disk is full and
// ends as it chooses, instead of being killed in the middle of the write.
void spustPodLimitem(QProcess &p, const QTemporaryDir &dir, rlim_t limit) {
    const QString program = dir.filePath(QStringLiteral("vardek"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARDEK_PROGRAM), program));
    p.setWorkingDirectory(dir.path());
    p.setChildProcessModifier([limit] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
    });
    p.start(program, {QStringLiteral("--create-databases")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "killed by signal " << p.exitCode();
}

QByteArray obsah(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

TEST(LimitVelikostiSouboru, TheProgramReportsAFullDiskInsteadOfBeingKilled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess p;
    // Making the databases of a new program folder is the program's first write.
    ASSERT_NO_FATAL_FAILURE(spustPodLimitem(p, dir, 16 * 1024));  // less than a new main database
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Na disku není dostatek místa!!!")));
    // Nothing half made passes for a database at the next start.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files), QStringList{});
}

// The user's settings file larger than the limit (ulimit -f 1): a start that adds the
// database password to it cannot write it whole, so it writes nothing.
TEST(LimitVelikostiSouboru, TheSettingsFileStaysWholeAndTheFullDiskIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    for (const char *db : {"Data/DataS.mdb", "Data/Cenik.mdb"}) {
        QFile f(dir.filePath(QLatin1String(db)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // present: nothing to create
    }
    const QString domov = dir.filePath(QStringLiteral("domov"));
    const QString slozka = domov + QStringLiteral("/.config/Vardek");
    const QString ini = slozka + QStringLiteral("/Vardek.ini");
    nastaveni::setSettingsFile(ini);
    nastaveni::ZapisVychozichNastaveni();
    nastaveni::setSettingsFile(QString());
    const QByteArray stary = obsah(ini);
    ASSERT_GT(stary.size(), 1024);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), domov);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    p.setProcessEnvironment(env);
    ASSERT_NO_FATAL_FAILURE(spustPodLimitem(p, dir, 1024));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                    .contains(QStringLiteral("Nastavení programu nelze uložit do souboru %1.").arg(ini)));
    EXPECT_EQ(obsah(ini), stary);
    EXPECT_EQ(QDir(slozka).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vardek.ini")})
        << "no temporary file stays behind";
}

}  // namespace
