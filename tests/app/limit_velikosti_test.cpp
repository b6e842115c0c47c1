#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

// A program started under a file-size limit (ulimit -f, a service's limit) with the signal
// such a write raises at its default: it learns of the limit from the failed write, says the
// disk is full and ends as it chooses, instead of being killed in the middle of the write.
TEST(LimitVelikostiSouboru, TheProgramReportsAFullDiskInsteadOfBeingKilled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("vardek"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARDEK_PROGRAM), program));

    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = 16 * 1024;  // less than a new main database
        setrlimit(RLIMIT_FSIZE, &r);
    });
    // Making the databases of a new program folder is the program's first write.
    p.start(program, {QStringLiteral("--create-databases")});
    ASSERT_TRUE(p.waitForFinished(120000));

    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << "killed by signal " << p.exitCode();
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Na disku není dostatek místa!!!")));
    // Nothing half made passes for a database at the next start.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files), QStringList{});
}

}  // namespace
