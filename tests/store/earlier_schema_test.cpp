/*
 * Checks that files made with an earlier schema, whose columns declare the CZ collation, are
 * converted by PrevodStarsihoSchematu so that the standard sqlcipher shell can query them. The
 * fixture closes the program's connections and rebuilds both files from the earlier schema
 * scripts. The text of sqlite_master is compared before and after the conversion. The conversion
 * must keep rows, rowids and indexes, and it returns true only when it changed the file. When a
 * file fault makes it throw db::Error, the schema and the rows must stay as they were.
 */
#include "platform/db.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "support/file_faults.h"
#include "support/fixture.h"
#include "support/sqlcipher_shell.h"

#include <QFile>

using testsupport::sqlcipherShell;

namespace {

class EarlierSchemaTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        // The program's own connections are closed, so the tests can delete and recreate the files
        // under them.
        testsupport::closeDatabases();
        hlavni_ = cesty::cesta(store::kHlavni);
        cenik_ = cesty::cesta(store::kCenik);
    }
    // The files as an earlier build made them, with rows whose names differ only in
    // letter case and rowids with a gap.
    void souboryStarsiVerze() {
        QFile::remove(hlavni_);
        QFile::remove(cenik_);
        {
            db::Database d = db::Database::create(hlavni_, store::HesloDatabaze);
            d.execScript(testsupport::starsiSchema("schema_main_earlier.sql"));
            // The rowids 5, 9 and 7 leave gaps and are inserted out of order. 'Čáp' and 'cihla'
            // sort differently byte by byte than under a case-insensitive collation.
            d.exec("INSERT INTO Zakazky (rowid, Zakazka, Sestava, Oznaceni, x) VALUES (5, 'Čáp', 'Skříň', 'bok', 600)");
            d.exec("INSERT INTO Zakazky (rowid, Zakazka, Sestava, Oznaceni, x) VALUES (9, 'Čáp', 'Skříň', 'Dno', 500)");
            d.exec("INSERT INTO Zakazky (rowid, Zakazka, Sestava, Oznaceni, x) VALUES (7, 'cihla', 'A', 'víko', 400)");
            d.exec("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES ('DTD Buk', 300, 200, 2)");
        }
        db::Database c = db::Database::create(cenik_, store::HesloDatabaze);
        c.execScript(testsupport::starsiSchema("schema_cenik_earlier.sql"));
        c.exec("INSERT INTO Cenik (kod, nazev, skupina) VALUES (1, 'Hrana ABS', 'hrany')");
    }
    // Joins the CREATE text of every object ordered by name, so two calls compare as one string.
    // Rows with NULL sql, such as automatic indexes, are left out.
    static QString schema(db::Database &d) {
        return d
            .scalar(
                "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name)")
            .toString();
    }
    QString hlavni_, cenik_;
};

// An ordered range scan and an equality count on the name columns. On a file that still declares
// COLLATE CZ, the shell fails with 'no such collation sequence'.
const QString kDotazNaJmena = QStringLiteral(
    "SELECT Zakazka || '/' || Oznaceni FROM Zakazky WHERE Zakazka >= 'C' ORDER BY Zakazka, Oznaceni;\n"
    "SELECT count(*) FROM Zakazky WHERE Zakazka = 'Čáp' AND Sestava = 'Skříň';");

// A file the program makes today is read by the standard shell, queries on names included.
TEST_F(EarlierSchemaTest, TheStandardShellQueriesTheNameColumnsOfTheProgramsFiles) {
    QFile::remove(hlavni_);
    QFile::remove(cenik_);
    // The files are created by the program's own code here, not from the earlier scripts.
    store::vytvorDatabazeKdyzChybi(store::HesloDatabaze);
    {
        db::Database d = store::otevri(store::kHlavni);
        d.exec(
            "INSERT INTO Zakazky (Zakazka, Sestava, Oznaceni) VALUES ('Čáp', 'Skříň', 'bok'), ('Čáp', 'Skříň', 'Dno')");
        db::Database c = store::otevri(store::kCenik);
        c.exec("INSERT INTO Cenik (kod, nazev) VALUES (1, 'Hrana ABS')");
    }
    const testsupport::VysledekShellu v = sqlcipherShell(hlavni_, store::HesloDatabaze, kDotazNaJmena);
    ASSERT_NE(v.navrat, -1) << "the sqlcipher shell did not run";
    // In byte order, 'Dno' comes before 'bok' because uppercase letters sort before lowercase
    // ones.
    EXPECT_EQ(v.vystup, QStringLiteral("Čáp/Dno\nČáp/bok\n2\n"));
    EXPECT_EQ(sqlcipherShell(cenik_, store::HesloDatabaze, "SELECT kod FROM Cenik WHERE nazev = 'Hrana ABS';").vystup,
              QStringLiteral("1\n"));
}

TEST_F(EarlierSchemaTest, AFileOfAnEarlierBuildIsConvertedOnceKeepingRowsRowidsAndIndexes) {
    souboryStarsiVerze();
    // Checks the fixture itself: if the shell could already run the queries, the conversion below
    // would prove nothing.
    EXPECT_TRUE(
        sqlcipherShell(hlavni_, store::HesloDatabaze, kDotazNaJmena).vystup.contains("no such collation sequence"))
        << "the fixture is not the earlier schema";

    db::Database d = db::Database::open(hlavni_, store::HesloDatabaze);
    const QString pred = schema(d);
    EXPECT_TRUE(store::PrevodStarsihoSchematu(d));
    EXPECT_FALSE(schema(d).contains(QStringLiteral("CZ"))) << schema(d).toStdString();
    // With ' COLLATE CZ' removed from both texts they must be equal, so the collation clauses are
    // the only change.
    EXPECT_EQ(QString(schema(d)).replace(QStringLiteral(" COLLATE CZ"), QString()),
              QString(pred).replace(QStringLiteral(" COLLATE CZ"), QString()))
        << "tables and indexes as before, but for the collation";
    // A second call returns false because no CZ clause is left in the file.
    EXPECT_FALSE(store::PrevodStarsihoSchematu(d)) << "a converted file is left alone";
    QStringList radky;
    for (db::Recordset rs = d.query("SELECT rowid, Oznaceni, x FROM Zakazky ORDER BY rowid"); !rs.eof(); rs.moveNext())
        radky << QStringLiteral("%1 %2 %3").arg(rs.integer("rowid")).arg(rs.text("Oznaceni")).arg(rs.number("x"));
    // Rowids keep their gaps, so rows were not renumbered by being copied.
    EXPECT_EQ(radky, (QStringList{"5 bok 600", "7 víko 400", "9 Dno 500"}));
    // CZ is still registered on the program's connection, so 'dtd buk' matches 'DTD Buk'.
    EXPECT_EQ(d.scalar("SELECT Pocet FROM SkladOdrezku WHERE Material = 'dtd buk' COLLATE CZ").toInt(), 2);
    d.close();
    // The shell compares letter by letter: "cihla" after "C", "Č" after both.
    EXPECT_EQ(sqlcipherShell(hlavni_, store::HesloDatabaze, kDotazNaJmena).vystup,
              QStringLiteral("cihla/víko\nČáp/Dno\nČáp/bok\n2\n"));

    db::Database c = db::Database::open(cenik_, store::HesloDatabaze);
    EXPECT_TRUE(store::PrevodStarsihoSchematu(c));
    EXPECT_EQ(
        c.scalar("SELECT kod FROM Cenik WHERE nazev = 'hrana abs' COLLATE CZ AND skupina = 'HRANY' COLLATE CZ").toInt(),
        1);
}

// The conversion is one transaction: a fault half way leaves the file as it was.
TEST_F(EarlierSchemaTest, AConversionThatFailsLeavesTheFileAsItWas) {
    const char *pripady[] = {"read-only file", "disk full", "file locked by another program"};
    for (const char *pripad : pripady) {
        SCOPED_TRACE(pripad);
        souboryStarsiVerze();
        db::Database d = db::Database::open(hlavni_, store::HesloDatabaze);
        const QString pred = schema(d);
        {
            testsupport::Fault f;
            // These compare pointers, not text; that holds because pripad is taken from pripady
            // itself.
            if (pripad == pripady[0]) f.readOnly.emplace(hlavni_);
            if (pripad == pripady[1]) f.fullDisk.emplace(cesty::cesta(QStringLiteral("\\Data")));
            if (pripad == pripady[2]) f.holdWriteLock(hlavni_, store::HesloDatabaze);
            // For the read-only case, the connection is reopened after the file is made read-only.
            if (pripad == pripady[0]) d = db::Database::open(hlavni_, store::HesloDatabaze);
            // The block ends before the checks, so the fault is held only around the conversion.
            EXPECT_THROW(store::PrevodStarsihoSchematu(d), db::Error);
        }
        // After the failed call, the schema text and all three rows are as they were before it.
        EXPECT_EQ(schema(d), pred);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM Zakazky").toInt(), 3);
        d.close();
    }
}

}  // namespace
