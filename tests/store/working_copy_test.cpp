/*
 * Checks VytvoreniPracovniKopie, which makes the encrypted working copy kPracovni from the main
 * data and opens it as PracovniDatabaze beside HlavniDatabaze. The fixture replaces the
 * program-end hook with a recorder, so a test reads from endCodes_ whether a failure ended the
 * program, and reads shown boxes from messages_. A new copy replaces any earlier one along with
 * its side files. A full disk or a lock held by another program is reported and the program goes
 * on. A copy that cannot be removed, or main data that are missing or not a database, end the
 * program.
 */
#include "store/database_store.h"
#include "store/paths.h"

#include "support/file_faults.h"
#include "support/fixture.h"
#include "support/sqlcipher_shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace store;

namespace {

class WorkingCopyTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        testsupport::ProgramFolder::SetUp();
        // Set before each test body so that a failure which would end the program only records its
        // code. TearDown resets the hook, so no lambda holding this outlives the fixture.
        setKonecProgramu([this](int code) { endCodes_.push_back(code); });
    }
    void TearDown() override {
        setKonecProgramu({});
        testsupport::ProgramFolder::TearDown();
    }
    // Its ASSERT_TRUE returns from touch alone, not from the calling test, so a failed open lets
    // the test go on with no file.
    static void touch(const QString &path, const QByteArray &bytes = "x") {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Codes given to the program-end hook, in call order; empty means nothing ended the program.
    std::vector<int> endCodes_;
};

TEST_F(WorkingCopyTest, FreshCopyHoldsTheMainDataAndKeepsScratchRowsOutOfIt) {
    // The apostrophe and the Czech letters must come through into the copy unchanged, as the check
    // on Zakazka below shows.
    HlavniDatabaze.exec("INSERT INTO Zakazky (Zakazka, Sestava) VALUES (?, ?)",
                        {QStringLiteral("Kuchyň 'Novák'"), QStringLiteral("S1")});
    HlavniDatabaze.exec("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES ('DTD', 500, 300, 2)");
    ASSERT_FALSE(QFileInfo::exists(path(kPracovni)));

    ASSERT_TRUE(VytvoreniPracovniKopie());
    EXPECT_TRUE(endCodes_.empty());
    EXPECT_TRUE(messages_.messages().empty());
    ASSERT_TRUE(PracovniDatabaze.isOpen());
    ASSERT_TRUE(HlavniDatabaze.isOpen());
    EXPECT_EQ(PracovniDatabaze.tables(), HlavniDatabaze.tables());
    EXPECT_EQ(PracovniDatabaze.scalar("SELECT Zakazka FROM Zakazky").toString(), QStringLiteral("Kuchyň 'Novák'"));
    EXPECT_EQ(PracovniDatabaze.scalar("SELECT Pocet FROM SkladOdrezku").toInt(), 2);

    // A row in the copy's SoupisTabuli does not appear in the main data, and a row added to the
    // main Zakazky does not appear in the copy, so the two are separate files.
    PracovniDatabaze.exec("INSERT INTO SoupisTabuli (CT, x, y) VALUES (1, 28000, 20700)");
    HlavniDatabaze.exec("INSERT INTO Zakazky (Zakazka) VALUES ('B')");  // main handle still usable
    EXPECT_EQ(HlavniDatabaze.scalar("SELECT count(*) FROM SoupisTabuli").toInt(), 0);
    EXPECT_EQ(PracovniDatabaze.scalar("SELECT count(*) FROM Zakazky").toInt(), 1);
}

// The cut plan's tables are found by sheet in the copy, which the standard shell still
// reads; the main data file keeps its schema as it was.
TEST_F(WorkingCopyTest, TheCopyFindsTheCutPlanRowsOfASheetWithoutReadingTheWholeTable) {
    // Read before any copy is made, so the comparison after two copies shows that the indexes used
    // below exist only in the copy.
    const QString schemaHlavni =
        HlavniDatabaze.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
    ASSERT_TRUE(VytvoreniPracovniKopie());
    ASSERT_TRUE(VytvoreniPracovniKopie());  // a second copy makes them again
    EXPECT_EQ(HlavniDatabaze.scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString(), schemaHlavni);
    for (const char *dotaz : {"SELECT * FROM SoupisDesek WHERE tabule = 3 ORDER BY YD",
                              "UPDATE SoupisDesek SET tabule = 2 WHERE tabule = 3",
                              "SELECT * FROM SoupisZbytku WHERE CT = 3 AND Oznaceni <> 'ZR'",
                              "UPDATE SoupisZbytku SET CT = 2 WHERE CT = 3",
                              "SELECT x, y FROM SoupisTabuli WHERE NCT = 3 ORDER BY x, y"}) {
        QStringList plan;
        // Each EXPLAIN QUERY PLAN row holds a detail text. Joined, it must start with SEARCH and
        // name an index beginning with Soupis, which SQLite reports when it looks rows up through
        // that index instead of scanning the table.
        for (db::Recordset rs = PracovniDatabaze.query(QStringLiteral("EXPLAIN QUERY PLAN ") + dotaz); !rs.eof();
             rs.moveNext())
            plan << rs.text(QStringLiteral("detail"));
        EXPECT_TRUE(plan.join(' ').contains(QRegularExpression(QStringLiteral("^SEARCH .* INDEX Soupis"))))
            << dotaz << ": " << plan.join(' ').toStdString();
    }
    PracovniDatabaze.exec("INSERT INTO SoupisDesek (tabule, x) VALUES (1, 5005), (2, 3000)");
    // Closed so the sqlcipher shell, a separate process, reads the file while no handle of this
    // process holds it; navrat -1 means the shell could not be started.
    PracovniDatabaze.close();
    const testsupport::VysledekShellu v =
        testsupport::sqlcipherShell(path(kPracovni), HesloDatabaze, "SELECT x FROM SoupisDesek WHERE tabule = 2;");
    ASSERT_NE(v.navrat, -1) << "the sqlcipher shell did not run";
    EXPECT_EQ(v.vystup, QStringLiteral("3000\n"));
}

TEST_F(WorkingCopyTest, NextCopyReplacesTheOldOneAndItsSideFiles) {
    ASSERT_TRUE(VytvoreniPracovniKopie());
    PracovniDatabaze.exec("INSERT INTO SoupisDesek (x, y) VALUES (5005, 3000)");
    // The previous user left the copy open; stale side files lie beside it.
    const QString kopie = path(kPracovni);
    // These are the suffixes SQLite gives its rollback journal, write-ahead log and shared-memory
    // files, made one byte long as if left by a copy still open.
    for (const char *side : {"-journal", "-wal", "-shm"}) touch(kopie + QLatin1String(side));
    HlavniDatabaze.exec("INSERT INTO Zakazky (Zakazka) VALUES ('nová')");

    ASSERT_TRUE(VytvoreniPracovniKopie());
    for (const char *side : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(kopie + QLatin1String(side))) << side;
    // No SoupisDesek rows shows the second copy was made afresh, not kept. 'NOVÁ' finds 'nová'
    // under COLLATE CZ, so the copy holds the order added after the first copy.
    EXPECT_EQ(PracovniDatabaze.scalar("SELECT count(*) FROM SoupisDesek").toInt(), 0);
    EXPECT_EQ(PracovniDatabaze.scalar("SELECT count(*) FROM Zakazky WHERE Zakazka = 'NOVÁ' COLLATE CZ").toInt(), 1);
}

TEST_F(WorkingCopyTest, CopyOpensOnlyWithThePassword) {
    ASSERT_TRUE(VytvoreniPracovniKopie());
    PracovniDatabaze.close();
    try {
        // A wrong key shows up as ErrNotDatabase, the same number a file that is no database
        // gives.
        db::Database::open(path(kPracovni), HesloDatabaze + QStringLiteral("x"));
        FAIL() << "opened with a wrong password";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrNotDatabase);
    }
    db::Database d = db::Database::open(path(kPracovni), HesloDatabaze);
    EXPECT_TRUE(d.tableExists("SoupisProDilnu"));
}

TEST_F(WorkingCopyTest, ACopyBlockedByTheDiskOrAnotherProgramIsReportedAndTheProgramGoesOn) {
    struct Case {
        const char *what;
        std::function<void(testsupport::Fault &)> set;
        const char *text;
    };
    const Case cases[] = {
        {"disk full", [this](testsupport::Fault &f) { f.fullDisk.emplace(path("\\Data")); },
         "Na disku není dostatek místa!!!"},
        {"another program holds the data", [this](testsupport::Fault &f) { f.holdWriteLock(path(kHlavni), HesloDatabaze); },
         "Databáze programu je používána jiným programem!"},
    };
    HlavniDatabaze.exec("INSERT INTO Zakazky (Zakazka, Sestava) VALUES ('A', '')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so the single-message check below sees only this case's box.
        messages_.clear();
        {
            // The Fault lives only in this block, so its full disk or held lock is gone before the
            // checks and before the final copy.
            testsupport::Fault f;
            c.set(f);
            EXPECT_FALSE(VytvoreniPracovniKopie());
        }
        ASSERT_EQ(messages_.messages().size(), 1u);
        // Only the first line of the message is fixed; whatever follows the newline may vary.
        EXPECT_TRUE(messages_.last().startsWith(QString::fromUtf8(c.text) + QLatin1Char('\n'))) << messages_.last().toStdString();
        EXPECT_TRUE(endCodes_.empty());
        EXPECT_FALSE(PracovniDatabaze.isOpen());
        EXPECT_FALSE(QFileInfo::exists(path(kPracovni)));
        ASSERT_TRUE(HlavniDatabaze.isOpen());
        EXPECT_EQ(HlavniDatabaze.scalar("SELECT count(*) FROM Zakazky").toInt(), 1);
    }
    // With the faults gone, a copy succeeds again, so a failed copy left nothing behind that
    // blocks the next one.
    EXPECT_TRUE(VytvoreniPracovniKopie());
}

TEST_F(WorkingCopyTest, FailureIsReportedAndEndsTheProgram) {
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> breakIt;
        QString message;
    };
    const QString porucha = QStringLiteral("Porucha databáze - restartujte PC!");
    const QString pouzivana =
        QStringLiteral("Databáze programu je používána jiným programem!\nUkončete toto používání!!!");
    const std::vector<Case> cases = {
        // The old copy cannot be removed: a file access error.
        {"old copy not removable",
         [](const QString &) { QDir().mkpath(cesty::cesta(kPracovni) + QStringLiteral("/x")); }, porucha},
        // The main data is missing or not a database of ours.
        {"main data missing", [](const QString &) { QFile::remove(cesty::cesta(kHlavni)); }, pouzivana},
        {"main data not a database",
         [this](const QString &) {
             QFile::remove(cesty::cesta(kHlavni));
             touch(cesty::cesta(kHlavni), QByteArray(4096, 'z'));
         },
         pouzivana},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works in a fresh program folder named after it, so what one case broke does
        // not reach the next.
        testsupport::prepareProgramFolder(dir_.path() + QStringLiteral("/") + QString::fromLatin1(c.what));
        messages_.clear();
        endCodes_.clear();
        // Closed so that breakIt can remove or overwrite the main data file.
        HlavniDatabaze.close();
        c.breakIt(cesty::programFolder());
        EXPECT_FALSE(VytvoreniPracovniKopie());
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), c.message);
        // These failures show a critical box with the program's title and call the program-end
        // hook exactly once, unlike the disk and lock faults, which leave the program running.
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        EXPECT_EQ(messages_.messages()[0].title, msgbox::applicationTitle());
        EXPECT_EQ(endCodes_.size(), 1u);
        EXPECT_FALSE(PracovniDatabaze.isOpen());
    }
}

}  // namespace
