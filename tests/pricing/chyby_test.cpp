// Data a fill cannot price, and a failing write: a clear message, and no table left half
// filled or passed off as complete.
#include "support/kalkulace_fixture.h"

namespace {

using testsupport::KalkulaceTest;

using Fill = void (*)(db::Database &, const QString &, const pricing::VyberSestav &, pricing::Soupisy);

// Each entry pairs a trace label with one of the three fills; all three share the Fill signature,
// so the fault test can run every fill on the same data.
const struct {
    const char *nazev;
    Fill fill;
} kFills[] = {
    {"order", pricing::VytvorSoupisProKalkulaci},
    {"per piece", pricing::VytvorSoupisProKalkulaciSestav},
    {"purchase", pricing::VytvorSoupisProNakup},
};

// One data fault: a trace label, the setup that adds the faulty rows to the order, and a fragment
// the thrown message must contain.
struct Chyba {
    const char *nazev;
    void (*data)(KalkulaceTest &t);
    QString text;  // the message holds it
};

const Chyba kChyby[] = {
    {"board whose format row is missing",
     [](KalkulaceTest &t) {
         // Format 555 is never added, so only the second board points at nothing while the first
         // stays valid.
         t.format(100, "DTD", 2800, 2070, 100);
         t.deska("S1", "Bok", 100, 600, 400, 1);
         t.deska("S1", "Dno", 555, 600, 400, 1);
     },
     QStringLiteral("Deska „Dno“ sestavy „S1“ odkazuje na formát, který v zakázce není.")},
    {"board on an edge material's row",
     [](KalkulaceTest &t) {
         // Row 200 exists, but only as an edge material, so a format lookup must not accept it.
         t.hrana(200, "ABS", 10, 0);
         t.deska("S1", "Dno", 200, 600, 400, 1);
     },
     QStringLiteral("Deska „Dno“ sestavy „S1“ odkazuje na formát, který v zakázce není.")},
    {"edge reference to no material",
     [](KalkulaceTest &t) {
         // The x1 edge is valid; only y2 names the absent row 777.
         t.format(100, "DTD", 2800, 2070, 100);
         t.hrana(200, "ABS", 10, 0);
         t.deska("S1", "Bok", 100, 600, 400, 1, {.x1 = 200, .y2 = 777});
     },
     QStringLiteral("Deska „Bok“ sestavy „S1“ odkazuje na hranu, která v zakázce není.")},
    {"edge reference to a format",
     [](KalkulaceTest &t) {
         // Row 100 is a format, so using it for the y1 edge counts as a missing edge.
         t.format(100, "DTD", 2800, 2070, 100);
         t.deska("S1", "Bok", 100, 600, 400, 1, {.y1 = 100});
     },
     QStringLiteral("Deska „Bok“ sestavy „S1“ odkazuje na hranu, která v zakázce není.")},
    {"discount out of range",
     [](KalkulaceTest &t) {
         // A discount of 40000 % lies outside the accepted range, and the expected message repeats
         // the stored value.
         KalkulaceTest::nastav("Setting", "SlevaHrana", "40000");
         t.format(100, "DTD", 2800, 2070, 100);
         t.deska("S1", "Bok", 100, 600, 400, 1);
     },
     QStringLiteral("Sleva na hrany v nastavení (40000 %) je mimo rozsah")},
};

// The tables as a text, to see that a failed fill left them as they were.
QString obsah(db::Database &d) {
    // Both tables are read in rowid order, each row as its cells joined by '|' and rows by
    // newlines, so any added, removed or altered row changes the text.
    QStringList out;
    for (const char *t : {"SoupisProKalkulaci", "SoupisProKalkulaciCelkem"})
        for (db::Recordset rs = d.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
             !rs.eof(); rs.moveNext()) {
            QStringList radek;
            for (int i = 0; i < rs.columns().size(); ++i) radek << rs.value(i).toString();
            out << radek.join(QLatin1Char('|'));
        }
    return out.join(QLatin1Char('\n'));
}

class ChybyTest : public KalkulaceTest {
protected:
    // The result of an earlier fill.
    static void predchozi(db::Database &d) {
        // One row in each table, so a fill that emptied or rewrote either table before failing
        // would show as a difference.
        d.exec(QStringLiteral("INSERT INTO SoupisProKalkulaci (ID, cislo, Material, Cena) VALUES (1, 1, 'Pant', 20)"));
        d.exec(QStringLiteral("INSERT INTO SoupisProKalkulaciCelkem (Material, Cena, cislo) VALUES ('Pant', 20, 1)"));
    }
};

TEST_F(ChybyTest, DataFaultStopsEveryFillBeforeATableChanges) {
    // The whole setup runs again for each fault, starting from SmazZakazku, before that fault's
    // own data is added.
    for (const Chyba &c : kChyby) {
        SCOPED_TRACE(c.nazev);
        orders::model::SmazZakazku(QString::fromLatin1(kZakazka));
        orders::model::NovaZakazka(QString::fromLatin1(kZakazka), {});
        sestava("S1", 1);
        nastaveni::ZapisVychozichNastaveni();
        c.data(*this);
        db::Database &d = kopie();
        predchozi(d);
        // The snapshot is taken after the seeding, so every fill must leave the seeded rows
        // exactly as they were.
        const QString pred = obsah(d);
        for (const auto &f : kFills) {
            SCOPED_TRACE(f.nazev);
            try {
                f.fill(d, QString::fromLatin1(kZakazka), pricing::VyberSestav::vsechny(), pricing::Soupisy::Trvale);
                // Reached only when the fill returns normally, which fails the test since every
                // case holds a fault.
                ADD_FAILURE() << "no fault reported";
            } catch (const pricing::ChybaKalkulace &e) {
                EXPECT_TRUE(e.text().contains(c.text)) << e.text().toStdString();
            }
            EXPECT_EQ(obsah(d), pred);
        }
    }
}

// A faulty assembly that is not chosen does not stop the others.
TEST_F(ChybyTest, FaultInAnAssemblyLeftOutIsNotMet) {
    format(100, "DTD", 2800, 2070, 100);
    sestava("S1", 1);
    sestava("S2", 1);
    deska("S1", "Bok", 100, 600, 400, 1);
    deska("S2", "Dno", 555, 600, 400, 1);
    // S2's board points at the absent format 555; choosing only S1 must not meet it and yields
    // S1's single board line.
    db::Database &d = kopie();
    EXPECT_NO_THROW(pricing::VytvorSoupisProKalkulaci(d, QString::fromLatin1(kZakazka),
                                                      pricing::VyberSestav::jen({QStringLiteral("S1")})));
    EXPECT_EQ(radky(d).size(), 1u);
}

// The sums table cannot be written: the lines already replaced in the same fill come back.
TEST_F(ChybyTest, FailedWriteLeavesBothTablesAsTheyWere) {
    sestava("S1", 1);
    prislusenstvi("S1", "Šroub", 2, 10);
    db::Database &d = kopie();
    predchozi(d);
    const QString pred = obsah(d);
    // The trigger aborts every insert into the sums table, so the fill fails only at its first sum
    // row; the error expected is db::Error, not a pricing fault.
    d.exec(QStringLiteral("CREATE TRIGGER zadny_soucet BEFORE INSERT ON SoupisProKalkulaciCelkem "
                          "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    for (const auto &f : {pricing::VytvorSoupisProKalkulaciSestav, pricing::VytvorSoupisProNakup}) {
        EXPECT_THROW(f(d, QString::fromLatin1(kZakazka), pricing::VyberSestav::vsechny(), pricing::Soupisy::Trvale),
                     db::Error);
        EXPECT_EQ(obsah(d), pred);
    }
}

}  // namespace
