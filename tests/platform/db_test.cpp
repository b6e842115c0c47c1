/*
 * Tests db::Database over SQLCipher: encrypted files opened by password, the CZ collation,
 * compaction into a new file, nestable Transaction objects, execEach, and the cache of prepared
 * statements bounded by kPripravenych. They also test how engine error codes, errno values and
 * messages map to the program's error numbers. Faults injected through testsupport::Fault cover
 * read-only files, full disks and locks held by another program, during both writes and copies.
 * Every file lives in the fixture's QTemporaryDir, so each test starts with an empty folder.
 */
#include "platform/db.h"

#include "support/file_faults.h"

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

using db::Database;

namespace {

// QTemporaryDir removes its folder, with all files made in it, when the fixture is destroyed after
// each test.
class DbTest : public ::testing::Test {
protected:
    QString file(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(DbTest, EncryptedFileOpensOnlyWithItsPassword) {
    {
        Database d = Database::create(file("a.mdb"), "heslo");
        d.exec("CREATE TABLE t (x TEXT)");
        d.exec("INSERT INTO t VALUES (?)", {"tajné"});
    }
    QFile f(file("a.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A plain SQLite file starts with the text "SQLite format 3". An encrypted one must contain
    // neither that header nor the stored text.
    EXPECT_FALSE(bytes.contains("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QString("tajné").toUtf8()));

    try {
        // A wrong password reports the same number as a file that is not a database at all, as the
        // next test shows.
        Database::open(file("a.mdb"), "jine");
        FAIL() << "a wrong password opened the file";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrNotDatabase);
    }
    Database d = Database::open(file("a.mdb"), "heslo");
    EXPECT_EQ(d.scalar("SELECT x FROM t").toString(), "tajné");
}

TEST_F(DbTest, MissingFileAndNonDatabaseAreReported) {
    // Opening never creates a missing file; only create does.
    EXPECT_THROW(Database::open(file("none.mdb"), "p"), db::Error);
    QFile f(file("text.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        Database::open(file("text.mdb"), "p");
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrNotDatabase);
    }
}

// Czech order puts "ch" after "h" and "č" after "c". Equality ignores letter case but not
// diacritics, so "čáp" matches "Čáp" while "cap" does not. The column is read as "N" although it
// is named "n", so recordset lookup by name ignores letter case.
TEST_F(DbTest, NamesCompareIgnoringCaseAndSortInCzechOrder) {
    Database d = Database::create(file("c.mdb"), "p");
    d.exec("CREATE TABLE t (n TEXT COLLATE CZ)");
    for (const char *n : {"chata", "hrad", "Čáp", "cesta", "ibis", "O'Brien"}) d.exec("INSERT INTO t VALUES (?)", {QString::fromUtf8(n)});
    db::Recordset rs = d.query("SELECT n FROM t ORDER BY n");
    QStringList order;
    for (; !rs.eof(); rs.moveNext()) order << rs.text("N");
    EXPECT_EQ(order, QStringList({"cesta", "Čáp", "hrad", "chata", "ibis", "O'Brien"}));
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t WHERE n = ?", {"CHATA"}).toInt(), 1);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t WHERE n = ?", {"čáp"}).toInt(), 1);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t WHERE n = ?", {"cap"}).toInt(), 0);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t WHERE n = ?", {"o'brien"}).toInt(), 1);
}

TEST_F(DbTest, CompactionCopiesEveryRowWithThePassword) {
    Database d = Database::create(file("s.mdb"), "p");
    d.exec("CREATE TABLE t (n TEXT COLLATE CZ, v REAL, b BLOB)");
    d.exec("INSERT INTO t VALUES (?, ?, ?)", {"a", 1.5, QByteArray("\x00\x01", 2)});
    // The BLOB holds a zero byte, which the copy must keep together with the REAL value.
    d.compactInto(file("k.mdb"), "p");
    EXPECT_THROW(d.compactInto(file("k.mdb"), "p"), db::Error);  // never over an existing file
    Database k = Database::open(file("k.mdb"), "p");
    db::Recordset rs = k.query("SELECT * FROM t");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.number("v"), 1.5);
    EXPECT_EQ(rs.value("b").toByteArray(), QByteArray("\x00\x01", 2));
    // The copy is encrypted with the password it was given, so any other password is refused.
    EXPECT_THROW(Database::open(file("k.mdb"), "q"), db::Error);
    // A file that was opened (not created) compacts just as well.
    d.close();
    Database reopened = Database::open(file("s.mdb"), "p");
    reopened.compactInto(file("k2.mdb"), "p");
    EXPECT_EQ(Database::open(file("k2.mdb"), "p").scalar("SELECT n FROM t").toString(), "a");
}

// A Transaction destroyed without commit() rolls back everything done through it.
TEST_F(DbTest, TransactionRollsBackUnlessCommitted) {
    Database d = Database::create(file("t.mdb"), "p");
    d.exec("CREATE TABLE t (n INTEGER)");
    {
        db::Transaction t(d);
        d.exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        db::Transaction t(d);
        d.exec("INSERT INTO t VALUES (1)");
        t.commit();
    }
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t").toInt(), 1);
}

// One statement for many rows: each row gets its own values (an unset one is NULL), and a
// row that fails stops the rest.
TEST_F(DbTest, StatementRunsOnceForEachRowOfValues) {
    Database d = Database::create(file("e.mdb"), "p");
    d.exec("CREATE TABLE t (n INTEGER NOT NULL, s TEXT)");
    // The return value counts the rows run. The second row gives no value for s, so s is stored as
    // NULL, and an empty list runs nothing and returns 0.
    EXPECT_EQ(d.execEach("INSERT INTO t VALUES (?, ?)", {{1, "jedna"}, {2, QVariant()}, {3, "tři"}}), 3);
    EXPECT_EQ(d.execEach("INSERT INTO t VALUES (?, ?)", {}), 0);
    QStringList rows;
    for (db::Recordset rs = d.query("SELECT n, s FROM t ORDER BY rowid"); !rs.eof(); rs.moveNext())
        rows << rs.text("n") + "=" + (rs.value("s").isNull() ? "NULL" : rs.text("s"));
    EXPECT_EQ(rows, (QStringList{"1=jedna", "2=NULL", "3=tři"}));

    // The second row breaks NOT NULL. Row 4, run before it, stays in the table, and row 6 is never
    // inserted.
    EXPECT_THROW(d.execEach("INSERT INTO t VALUES (?, ?)", {{4, "a"}, {QVariant(), "b"}, {6, "c"}}), db::Error);
    EXPECT_EQ(d.scalar("SELECT group_concat(n) FROM t").toString(), "1,2,3,4");
}

// sqlite3_next_stmt walks every statement prepared on the connection, so this returns how many are
// prepared right now.
int pripravenychPrikazu(Database &d) {
    int n = 0;
    for (sqlite3_stmt *st = sqlite3_next_stmt(d.handle(), nullptr); st; st = sqlite3_next_stmt(d.handle(), st)) ++n;
    return n;
}

// Statements are kept prepared between runs: a loop prepares its statement once, no run
// sees the values of the one before, a failed run leaves the statement usable, and a kept
// statement follows the tables when they change.
TEST_F(DbTest, AStatementRunForEveryRowIsPreparedOnce) {
    Database d = Database::create(file("p.mdb"), "p");
    d.exec("CREATE TABLE t (n INTEGER NOT NULL, s TEXT)");
    const int predtim = pripravenychPrikazu(d);
    {
        db::Transaction tr(d);
        for (int i = 0; i < 1000; ++i)
            d.exec("INSERT INTO t VALUES (?, ?)", i % 2 ? db::Params{i} : db::Params{i, "sudé"});
        tr.commit();
    }
    // A thousand runs add only three statements: the INSERT plus the BEGIN and COMMIT of the
    // transaction.
    EXPECT_EQ(pripravenychPrikazu(d), predtim + 3);  // with BEGIN and COMMIT
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t WHERE s IS NULL").toInt(), 500);

    // After a NOT NULL failure, the same kept statement still inserts, and the call returns one
    // changed row.
    EXPECT_THROW(d.exec("INSERT INTO t VALUES (?, ?)", {QVariant(), "x"}), db::Error);
    EXPECT_EQ(d.exec("INSERT INTO t VALUES (?, ?)", {1000, "x"}), 1);

    const QString vse = QStringLiteral("SELECT * FROM t WHERE n = ?");
    EXPECT_EQ(d.query(vse, {1}).columns(), (QStringList{"n", "s"}));
    // A statement kept from before the ALTER must report the new column and its default.
    d.exec("ALTER TABLE t ADD COLUMN v REAL NOT NULL DEFAULT 2.5");
    db::Recordset rs = d.query(vse, {1});
    EXPECT_EQ(rs.columns(), (QStringList{"n", "s", "v"}));
    EXPECT_EQ(rs.number("v"), 2.5);
    // While the table is missing the query throws; once it is created again, the same text runs
    // and finds no rows.
    d.exec("DROP TABLE t");
    EXPECT_THROW(d.query(vse, {1}), db::Error);
    d.exec("CREATE TABLE t (n INTEGER, s TEXT)");
    EXPECT_EQ(d.query(vse, {1}).count(), 0);

    // Many different texts: only the last ones used stay prepared.
    for (int i = 0; i < 3 * Database::kPripravenych; ++i) d.scalar(QStringLiteral("SELECT %1").arg(i));
    EXPECT_EQ(pripravenychPrikazu(d), Database::kPripravenych);
    // The copy attaches, exports and detaches again through kept statements.
    d.compactInto(file("k1.mdb"), "p");
    d.exec("INSERT INTO t VALUES (7, 'sedm')");
    d.compactInto(file("k2.mdb"), "p");
    EXPECT_EQ(Database::open(file("k2.mdb"), "p").scalar("SELECT s FROM t").toString(), "sedm");
    d.close();
    EXPECT_FALSE(d.isOpen());
}

// An inner Transaction undoes only its own part when it is not committed. Its commit becomes final
// only when the outer one commits.
TEST_F(DbTest, InnerTransactionsNestInTheOuterOne) {
    Database d = Database::create(file("n.mdb"), "p");
    d.exec("CREATE TABLE t (n INTEGER)");
    {
        db::Transaction outer(d);
        d.exec("INSERT INTO t VALUES (1)");
        {
            db::Transaction inner(d);
            d.exec("INSERT INTO t VALUES (2)");
        }  // the inner part alone is undone
        {
            db::Transaction inner(d);
            d.exec("INSERT INTO t VALUES (3)");
            inner.commit();
        }
        EXPECT_EQ(d.scalar("SELECT group_concat(n) FROM t").toString(), "1,3");
    }  // the outer rollback takes the committed inner part with it
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        db::Transaction outer(d);
        db::Transaction inner(d);
        d.exec("INSERT INTO t VALUES (4)");
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t").toInt(), 1);
}

// These are standard SQLite result codes: 5 BUSY and 6 LOCKED give ErrInUse, 8 READONLY, 13 FULL,
// 26 NOTADB, 11 CORRUPT and 1 ERROR. 10|(3<<8) is the extended I/O write code and maps like 11.
TEST(DbErrors, SqliteCodesMapToProgramNumbers) {
    struct Case { int sqlite; int number; };
    const Case cases[] = {{5, db::ErrInUse}, {6, db::ErrInUse}, {8, db::ErrWriteProtected},
                          {13, db::ErrDiskFull}, {26, db::ErrNotDatabase}, {11, db::ErrFileAccess},
                          {10 | (3 << 8), db::ErrFileAccess}, {1, db::ErrGeneral}};
    for (const Case &c : cases) EXPECT_EQ(db::errorNumberFromSqlite(c.sqlite), c.number) << c.sqlite;
}


// The mapping weighs the code, the system errno, the message and whether a file is being opened.
// For example, code 14 with ENOENT gives ErrWriteProtected during a write but ErrNotDatabase while
// opening.
TEST(DbErrors, EngineReportsMapByCodeErrnoAndMessage) {
    struct Case {
        int code;
        int systemErrno;
        const char *message;
        bool opening;
        int number;
    };
    const Case cases[] = {
        {13, 0, "database or disk is full", false, db::ErrDiskFull},
        // Failures inside sqlcipher_export come back as a plain error with the real one's text.
        {1, 0, "database or disk is full", false, db::ErrDiskFull},
        {1, 0, "database is locked", false, db::ErrInUse},
        {1, 0, "database table is locked", false, db::ErrInUse},
        {1, 0, "attempt to write a readonly database", false, db::ErrWriteProtected},
        {1, 0, "no such table: Zakazky", false, db::ErrGeneral},
        // I/O and open failures say what the system said.
        {10 | (3 << 8), ENOSPC, "disk I/O error", false, db::ErrDiskFull},
        {10 | (3 << 8), EFBIG, "disk I/O error", false, db::ErrDiskFull},  // a file at its size limit
        {10 | (4 << 8), EROFS, "disk I/O error", false, db::ErrWriteProtected},
        {10, EIO, "disk I/O error", false, db::ErrFileAccess},
        {1, EACCES, "disk I/O error", false, db::ErrWriteProtected},
        {14, EACCES, "unable to open database file", false, db::ErrWriteProtected},
        {14, ENOENT, "unable to open database file", false, db::ErrWriteProtected},
        {14, ENOENT, "unable to open database file", true, db::ErrNotDatabase},
        // The errno of an earlier I/O failure is stale for any other code.
        {5, ENOSPC, "database is locked", false, db::ErrInUse},
        {19, EACCES, "UNIQUE constraint failed", false, db::ErrGeneral},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::errorNumberFromEngine(c.code, c.systemErrno, QString::fromUtf8(c.message), c.opening), c.number)
            << c.code << " " << c.systemErrno << " " << c.message;
}


using testsupport::Fault;

// SetUp does not call DbTest::SetUp, which DbTest does not override. It leaves data.mdb with the
// single row 'před', which every case must find again after its failure.
class DbFaultTest : public DbTest {
protected:
    void SetUp() override {
        Database d = Database::create(file("data.mdb"), "p");
        d.exec("CREATE TABLE t (x TEXT)");
        d.exec("INSERT INTO t VALUES ('před')");
    }

    struct Case {
        const char *what;
        std::function<void(Fault &, DbFaultTest &)> set;
        int number;
    };
    // Each case installs one fault into a Fault object and gives the error number that a write
    // under that fault must carry.
    std::vector<Case> cases() {
        return {
            {"data file read-only", [](Fault &f, DbFaultTest &t) { f.readOnly.emplace(t.file("data.mdb")); },
             db::ErrWriteProtected},
            {"folder read-only", [](Fault &f, DbFaultTest &t) { f.readOnly.emplace(t.dir.path()); },
             db::ErrWriteProtected},
            {"disk full", [](Fault &f, DbFaultTest &t) { f.fullDisk.emplace(t.dir.path()); }, db::ErrDiskFull},
            {"write lock of another program",
             [](Fault &f, DbFaultTest &t) { f.holdWriteLock(t.file("data.mdb"), "p"); },
             db::ErrInUse},
        };
    }
    QString content() {
        Database d = Database::open(file("data.mdb"), "p");
        return d.scalar("SELECT group_concat(x) FROM t").toString();
    }
};

TEST_F(DbFaultTest, AFailedWriteCarriesTheNumberOfItsCauseAndChangesNothing) {
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        {
            Fault f;
            c.set(f, *this);
            try {
                Database d = Database::open(file("data.mdb"), "p");
                db::Transaction t(d);
                d.exec("INSERT INTO t VALUES (?)", {QString(5000, QLatin1Char('x'))});
                t.commit();
                ADD_FAILURE() << "the write went through";
            } catch (const db::Error &e) {
                EXPECT_EQ(e.number(), c.number) << e.text().toStdString();
            }
        }
        EXPECT_EQ(content(), "před");
    }
}

// Every copy must fail with the number of its cause and leave no target file, even when the disk
// fills after 2048 bytes.
TEST_F(DbFaultTest, ACopyThatCannotBeWrittenCarriesTheNumberOfItsCauseAndLeavesNoFile) {
    QTemporaryDir target;
    const QString copy = target.filePath("kopie.mdb");
    struct CopyCase {
        const char *what;
        std::function<void(Fault &)> set;
        int number;
    };
    const CopyCase copyCases[] = {
        {"target folder read-only", [&](Fault &f) { f.readOnly.emplace(target.path()); }, db::ErrWriteProtected},
        {"target disk full", [&](Fault &f) { f.fullDisk.emplace(target.path()); }, db::ErrDiskFull},
        {"target disk full half way", [&](Fault &f) { f.fullDisk.emplace(target.path(), 2048); }, db::ErrDiskFull},
        {"source held by another program",
         [&](Fault &f) { f.holdWriteLock(file("data.mdb"), "p"); },
         db::ErrInUse},
    };
    for (const CopyCase &c : copyCases) {
        SCOPED_TRACE(c.what);
        Database source = Database::open(file("data.mdb"), "p");
        // Inserting and then deleting a 20000-character row makes each run compact a file that has
        // held a large row.
        source.exec("INSERT INTO t VALUES (?)", {QString(20000, QLatin1Char('y'))});
        source.exec("DELETE FROM t WHERE x <> 'před'");
        Fault f;
        c.set(f);
        try {
            source.compactInto(copy, "p");
            ADD_FAILURE() << "the copy was made";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.number) << e.text().toStdString();
        }
        // Whatever the failure, no partial copy may stay behind.
        EXPECT_FALSE(QFile::exists(copy));
    }
}

TEST_F(DbTest, AValueTheEngineRefusesToBindFailsTheStatementInsteadOfStoringNothing) {
    Database d = Database::create(file("b.mdb"), "p");
    d.exec("CREATE TABLE t (x TEXT)");
    // With SQLITE_LIMIT_LENGTH at 1000, binding a 2000-character text is refused by the engine.
    // The statement must throw rather than insert a row with no value.
    sqlite3_limit(d.handle(), SQLITE_LIMIT_LENGTH, 1000);
    EXPECT_THROW(d.exec("INSERT INTO t VALUES (?)", {QString(2000, QLatin1Char('a'))}), db::Error);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM t").toInt(), 0);
}

}  // namespace
