/*
 * Checks that database errors become one critical message box in Czech. For a known error number,
 * the number chooses the first line, the operation (read or write) chooses the title, and the last
 * line carries the number. The fixture's message recorder collects the boxes, so each case clears
 * it first and expects exactly one box. Engine failures are caused on the fixture's open main
 * database, among them a write blocked by a second connection that holds an exclusive lock.
 */
#include "store/chyby_databaze.h"

#include "store/database_store.h"
#include "store/paths.h"
#include "support/fixture.h"

using namespace store;

namespace {

class HlaseniChybyTest : public testsupport::ProgramFolder {};

TEST_F(HlaseniChybyTest, EachKnownNumberHasItsTextAndEveryMessageItsNumber) {
    using store::Operace;
    struct Pripad {
        int cislo;
        Operace operace;
        const char *prvniRadek;
        const char *titulek;
    };
    const Pripad pripady[] = {
        {db::ErrInUse, Operace::Zapis, "Databáze programu je používána jiným programem!", "Chyba zápisu"},
        {db::ErrWriteProtected, Operace::Zapis, "Disk je chráněn proti zápisu!!!", "Chyba zápisu"},
        {db::ErrDiskFull, Operace::Zapis, "Na disku není dostatek místa!!!", "Chyba zápisu"},
        {db::ErrGeneral, Operace::Zapis, "Data se nepodařilo zapsat, databáze zůstala beze změny.", "Chyba zápisu"},
        {db::ErrFileAccess, Operace::Zapis, "Data se nepodařilo zapsat, databáze zůstala beze změny.", "Chyba zápisu"},
        {db::ErrInUse, Operace::Cteni, "Databáze programu je používána jiným programem!", "Chyba čtení dat"},
        {db::ErrGeneral, Operace::Cteni, "Data se nepodařilo načíst.", "Chyba čtení dat"},
    };
    for (const Pripad &p : pripady) {
        // The recorder is cleared for each case, so the size check counts only this call's box.
        messages_.clear();
        HlaseniChybyDatabaze(db::Error(p.cislo, QStringLiteral("engine text")), p.operace);
        ASSERT_EQ(messages_.messages().size(), 1u) << p.cislo;
        const msgbox::Message &m = messages_.messages().front();
        const QStringList radky = m.text.split(QLatin1Char('\n'));
        EXPECT_EQ(radky.first(), QString::fromUtf8(p.prvniRadek)) << p.cislo;
        EXPECT_EQ(radky.last(), QStringLiteral("Číslo chyby: %1").arg(p.cislo));
        EXPECT_EQ(m.title, QString::fromUtf8(p.titulek)) << p.cislo;
        EXPECT_EQ(m.icon, msgbox::Icon::Critical);
        // Only the general text needs the engine's words to be of any use.
        EXPECT_EQ(m.text.contains(QStringLiteral("engine text")), textChybyPodleCisla(p.cislo).isEmpty()) << p.cislo;
    }
}

// The engine's own words ("no such table", "UNIQUE constraint failed", "syntax error") are
// English and tell a workshop nothing: what the engine reports reaches the message in Czech.
TEST_F(HlaseniChybyTest, EngineFailuresReachTheMessageInCzech) {
    // This temporary table already holds the value 1 in a UNIQUE column, so the insert case in the
    // table below fails on the constraint.
    HlavniDatabaze.exec(QStringLiteral("CREATE TEMP TABLE Jedinecne (x UNIQUE)"));
    HlavniDatabaze.exec(QStringLiteral("INSERT INTO Jedinecne VALUES (1)"));
    struct Pripad {
        const char *sql;
        const char *anglicky;
        const char *duvod;
    };
    const Pripad pripady[] = {
        {"SELECT * FROM Chybejici", "no such table", "V databázi chybí tabulka Chybejici."},
        {"SELECT Chybejici FROM Zakazky", "no such column", "V databázi chybí sloupec Chybejici."},
        {"INSERT INTO Zakazky (Chybejici) VALUES (1)", "has no column", "V tabulce Zakazky chybí sloupec Chybejici."},
        {"INSERT INTO Jedinecne VALUES (1)", "constraint",
         "Záznam odporuje pravidlům databáze (stejný záznam v ní už je, nebo chybí povinný údaj)."},
        {"SELEC 1", "syntax error", "Databáze příkaz programu odmítla."},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.sql);
        messages_.clear();
        // If the statement succeeds, there is no error to report: the case is marked failed and
        // skipped.
        try {
            HlavniDatabaze.exec(QString::fromUtf8(p.sql));
            ADD_FAILURE() << "the statement went through";
            continue;
        } catch (const db::Error &e) {
            HlaseniChybyDatabaze(e);
        }
        ASSERT_EQ(messages_.messages().size(), 1u);
        const QStringList radky = messages_.last().split(QLatin1Char('\n'));
        // The Czech reason must be the middle of three lines, and the English phrase of the engine
        // must appear nowhere in the text.
        ASSERT_EQ(radky.size(), 3);
        EXPECT_EQ(radky[1], QString::fromUtf8(p.duvod));
        EXPECT_FALSE(messages_.last().contains(QString::fromUtf8(p.anglicky), Qt::CaseInsensitive))
            << messages_.last().toStdString();
    }
}

TEST_F(HlaseniChybyTest, AWriteBlockedByAnotherConnectionIsReportedAsInUseAndChangesNothing) {
    // A second connection to the same file takes an exclusive lock, so the first connection's
    // write cannot go through.
    db::Database druhy = db::Database::open(path(kHlavni), HesloDatabaze);
    druhy.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        db::Transaction t(HlavniDatabaze);
        HlavniDatabaze.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, Sestava) VALUES ('Nová', '')"));
        t.commit();
        FAIL() << "the write went through a held lock";
    } catch (const db::Error &e) {
        HlaseniChybyDatabaze(e);
    }
    // The lock is released before the row count below, because an exclusive lock would block that
    // read as well.
    druhy.exec(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Databáze programu je používána jiným programem!\n")))
        << messages_.last().toStdString();
    EXPECT_TRUE(messages_.last().endsWith(QStringLiteral("Číslo chyby: 3356")));
    // A count of 0 shows that the blocked insert was not kept.
    EXPECT_EQ(HlavniDatabaze.scalar(QStringLiteral("SELECT count(*) FROM Zakazky")).toInt(), 0);
}

}  // namespace
