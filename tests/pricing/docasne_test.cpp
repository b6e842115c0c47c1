// The fills on TEMP tables of the main connection: the data file stays as it was.
#include "support/kalkulace_fixture.h"
#include "store/paths.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

using testsupport::KalkulaceTest;

// Gives the SHA-256 of the whole file, so any change to the data file shows as a different value.
QByteArray otisk(const QString &soubor) {
    QFile f(soubor);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST_F(KalkulaceTest, TempTablesTakeTheLinesAndTheFileStaysUnchanged) {
    format(100, "DTD", 2800, 2070, 100);
    sestava("S1", 2);
    deska("S1", "Bok", 100, 600, 400, 1);
    db::Database &d = store::HlavniDatabaze;
    const QByteArray pred = otisk(path(store::kHlavni));
    for (int i = 0; i < 2; ++i) {  // the second round finds its tables made
        pricing::VytvorDocasneSoupisy(d);
        pricing::VytvorSoupisProKalkulaci(d, QString::fromLatin1(kZakazka), pricing::VyberSestav::vsechny(),
                                          pricing::Soupisy::Docasne);
        // 48 is both pieces of S1, 2 × 0.24 m² × 100; the per-piece sum below is one piece, 24.
        // Equal totals in the second round show that a fill replaces the earlier lines rather than
        // adding to them.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT sum(Cena) FROM temp.SoupisProKalkulaci")).toDouble(), 48);
        pricing::VytvorSoupisProKalkulaciSestav(d, QString::fromLatin1(kZakazka), pricing::VyberSestav::vsechny(),
                                                pricing::Soupisy::Docasne);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT sum(Cena) FROM temp.SoupisProKalkulaciCelkem")).toDouble(), 24);
    }
    // The main. prefix reaches the stored tables behind the same-named temp ones; they must still
    // be empty.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM main.SoupisProKalkulaci")).toInt(), 0);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM main.SoupisProKalkulaciCelkem")).toInt(), 0);
    EXPECT_EQ(otisk(path(store::kHlavni)), pred);
}

}  // namespace
