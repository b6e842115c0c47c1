#include "platform/db.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using db::Database;

namespace {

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
    EXPECT_FALSE(bytes.contains("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QString("tajné").toUtf8()));

    try {
        Database::open(file("a.mdb"), "jine");
        FAIL() << "a wrong password opened the file";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrNotDatabase);
    }
    Database d = Database::open(file("a.mdb"), "heslo");
    EXPECT_EQ(d.scalar("SELECT x FROM t").toString(), "tajné");
}

TEST_F(DbTest, MissingFileAndNonDatabaseAreReported) {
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
    d.compactInto(file("k.mdb"), "p");
    EXPECT_THROW(d.compactInto(file("k.mdb"), "p"), db::Error);  // never over an existing file
    Database k = Database::open(file("k.mdb"), "p");
    db::Recordset rs = k.query("SELECT * FROM t");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.number("v"), 1.5);
    EXPECT_EQ(rs.value("b").toByteArray(), QByteArray("\x00\x01", 2));
    EXPECT_THROW(Database::open(file("k.mdb"), "q"), db::Error);
    // A file that was opened (not created) compacts just as well.
    d.close();
    Database reopened = Database::open(file("s.mdb"), "p");
    reopened.compactInto(file("k2.mdb"), "p");
    EXPECT_EQ(Database::open(file("k2.mdb"), "p").scalar("SELECT n FROM t").toString(), "a");
}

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

TEST(DbErrors, SqliteCodesMapToProgramNumbers) {
    struct Case { int sqlite; int number; };
    const Case cases[] = {{5, db::ErrInUse}, {6, db::ErrInUse}, {8, db::ErrWriteProtected},
                          {13, db::ErrDiskFull}, {26, db::ErrNotDatabase}, {11, db::ErrFileAccess},
                          {10 | (3 << 8), db::ErrFileAccess}, {1, db::ErrGeneral}};
    for (const Case &c : cases) EXPECT_EQ(db::errorNumberFromSqlite(c.sqlite), c.number) << c.sqlite;
}

}  // namespace
