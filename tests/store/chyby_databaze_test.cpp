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

TEST_F(HlaseniChybyTest, AWriteBlockedByAnotherConnectionIsReportedAsInUseAndChangesNothing) {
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
    druhy.exec(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Databáze programu je používána jiným programem!\n")))
        << messages_.last().toStdString();
    EXPECT_TRUE(messages_.last().endsWith(QStringLiteral("Číslo chyby: 3356")));
    EXPECT_EQ(HlavniDatabaze.scalar(QStringLiteral("SELECT count(*) FROM Zakazky")).toInt(), 0);
}

}  // namespace
