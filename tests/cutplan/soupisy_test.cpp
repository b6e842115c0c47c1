// Sheet pool, piece list, renumbering and the whole run on the working copy.
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/rezimy.h"
#include "cutplan/soupisy.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"
#include "support/file_faults.h"
#include "support/file_size_limit.h"
#include "support/fixture.h"
#include "support/prace_databaze.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QString>

using namespace cutplan;

namespace {

// The run's messages give their figures with the user's decimal symbol; these read them in Czech.
struct CeskaCisla {
    // Default-constructed, so it holds the default locale in force before the constructor body
    // switches it; the destructor puts that one back, and the switch lasts only as long as the
    // object.
    QLocale puvodni;
    // Czech formatting gives the comma decimal and the non-breaking-space groups that the expected
    // messages spell out, as in 0,1 mm and 100 000 mm.
    CeskaCisla() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    ~CeskaCisla() { QLocale::setDefault(puvodni); }
};

// Fixture for the list builders and the whole run: each test gets a program folder from
// ProgramFolder and works on the order "Kuchyně" through data_, the main database and the working
// copy.
class CutPlan : public testsupport::ProgramFolder {
protected:
    // The run keeps its state in globals that outlive a test, so each is reset here: the cancel
    // flag, the assembly restriction, its choice and the progress step.
    void SetUp() override {
        ProgramFolder::SetUp();
        app::AktualniZakazka = QStringLiteral("Kuchyně");
        // Tests that cancel read this back as -1, so every test starts from an uncancelled run.
        PrerusitOptimalizaci = 0;
        PouzitVolbuSkladby = 0;
        VolbaSkladby = 0;
        // The step is a float that the piece list sets and the tests compare exactly, so it starts
        // from a known value.
        KrokPostupu = 0;
        // An empty yield hook: the run's yields do nothing unless a test installs its own, as
        // BehKonciZavrenimPracovniKopie does to count them.
        nastavVyzvu([] {});
        // Only the yields between the steps, whatever the machine's speed: the tests that
        // count them stay exact.
        IntervalVyzvy = std::chrono::milliseconds::max();
    }
    // Puts back an unset hook and the normal interval, so what a test installed does not reach the
    // tests after it.
    void TearDown() override {
        nastavVyzvu({});
        IntervalVyzvy = kIntervalVyzvy;
        ProgramFolder::TearDown();
    }

    // Writes a sheet format with the given id for the order named by zakazka, which defaults to
    // "Kuchyně" rather than the current order; ov gives the format grain, which is read back as
    // FormatOV -1 and kept on grained pieces.
    void format(qint64 id, const QString &material, double x, double y, bool ov = false,
                const QString &zakazka = QStringLiteral("Kuchyně")) {
        data_.format(zakazka, material, x, y, 0, ov, id);
    }
    // Adds one board row to an assembly. pocet is the board's count and kusuSestavy the assembly
    // count the row is read with, so a row yields pocet × kusuSestavy pieces; board A in
    // SoupisDesek gives 2 × 3 = 6 rows.
    void deska(const QString &sestava, const QString &nazev, qint64 idFormat, double x, double y,
               double pocet = 1, int kusuSestavy = 1, bool ov = false) {
        const QString &zakazka = app::AktualniZakazka;
        // The first row of an assembly creates it with its count; later rows with the same name
        // reuse it.
        if (!data_.ma(zakazka, sestava)) data_.sestava(zakazka, sestava, kusuSestavy);
        // Every row carries IDHX1 7, and SoupisDesek checks that it is copied onto each piece.
        const orders::model::Polozka p{.oznaceni = nazev, .idFormat = idFormat, .x = x, .y = y, .pocet = pocet,
                                       .ov = ov, .idhx1 = 7};
        // A row whose count of the assembly's pieces differs from its assembly's comes from
        // older data.
        if (kusuSestavy == data_.kusu(zakazka, sestava))
            data_.polozka(zakazka, sestava, p);
        else
            data_.polozkaVedleHlavicky(zakazka, sestava, p, kusuSestavy);
    }
    // Inserts one stock offcut straight into the main database, with its size in mm and its count;
    // with POdrezky on, each piece becomes one sheet of the pool ahead of the format sheets.
    void sklad(const QString &material, double x, double y, int pocet) {
        store::HlavniDatabaze.exec(
            QStringLiteral("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES (?, ?, ?, ?)"),
            {material, x, y, pocet});
    }
    // The list builders write into the working copy, so a test that calls them without the whole
    // run makes the copy first.
    void pracovniKopie() { ASSERT_TRUE(store::VytvoreniPracovniKopie()); }
    // Every file of the Data folder with its size.
    QMap<QString, qint64> souboryDat() const {
        // Maps file names to sizes, so comparing two snapshots shows any file that appeared,
        // vanished or grew; hidden files are listed too.
        QMap<QString, qint64> out;
        for (const QFileInfo &f : QDir(path(QStringLiteral("Data"))).entryInfoList(QDir::Files | QDir::Hidden))
            out.insert(f.fileName(), f.size());
        return out;
    }
    // Every row of the order data and of the offcut stock, as text.
    QStringList hlavniData() const {
        // Each row becomes "table:value|value|…" in rowid order, so two snapshots compare equal
        // only when the three tables hold the same rows in the same order.
        QStringList out;
        for (const char *t : {"Zakazky", "ZakazkyMaterialy", "SkladOdrezku"})
            for (db::Recordset r = store::HlavniDatabaze.query(
                     QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
                 !r.eof(); r.moveNext()) {
                QStringList pole;
                for (int c = 0; c < r.columns().size(); ++c) pole << r.value(c).toString();
                out << QLatin1String(t) + QLatin1Char(':') + pole.join(QLatin1Char('|'));
            }
        return out;
    }
    // Queries the working copy, where all the lists live.
    db::Recordset dotaz(const QString &sql) { return store::PracovniDatabaze.query(sql); }
};

}  // namespace

TEST_F(CutPlan, SoupisTabuliSOdrezky) {
    format(100, QStringLiteral("DTD bílá"), 2800, 2070, true);
    sklad(QStringLiteral("DTD bílá"), 600, 300, 2);
    // Listed as the 500 × 300 sheet, CT 2.
    sklad(QStringLiteral("dtd BÍLÁ"), 500, 300, 1);  // the database's text comparison
    sklad(QStringLiteral("DTD bílá"), 800, 200, 1);
    // A row with count 0 yields no sheet.
    sklad(QStringLiteral("DTD bílá"), 900, 400, 0);
    // Another material is left out of the pool.
    sklad(QStringLiteral("MDF"), 100, 100, 3);
    // POdrezky 1 puts the stock offcuts into the pool; the next test writes 0 and gets only the
    // format sheets.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("1"));
    pracovniKopie();
    VytvorSoupisTabuli(app::AktualniZakazka, 100);
    EXPECT_EQ(FormatOV, -1);
    db::Recordset r = dotaz(QStringLiteral("SELECT CT, x, y, ID, OTOC, Material FROM SoupisTabuli ORDER BY CT"));
    // Two 600 × 300 pieces, one 500 × 300 and one 800 × 200 make 4 offcut sheets; with the 1000
    // format sheets that is 1004.
    ASSERT_EQ(r.count(), 1004);
    // Sizes are in tenths of a millimetre (800 mm is 8000). The expected order puts the offcuts
    // first, 800 × 200, then 500 × 300, then the two 600 × 300, and starts the format sheets at CT
    // 5.
    const qint64 ocekavane[][3] = {{1, 8000, 2000}, {2, 5000, 3000}, {3, 6000, 3000}, {4, 6000, 3000},
                                   {5, 28000, 20700}};
    for (const auto &o : ocekavane) {
        SCOPED_TRACE(o[0]);
        EXPECT_EQ(r.integer(QStringLiteral("CT")), o[0]);
        EXPECT_EQ(r.integer(QStringLiteral("x")), o[1]);
        EXPECT_EQ(r.integer(QStringLiteral("y")), o[2]);
        // Every sheet is listed with ID and OTOC false.
        EXPECT_FALSE(r.flag(QStringLiteral("ID")));
        EXPECT_FALSE(r.flag(QStringLiteral("OTOC")));
        r.moveNext();
    }
    // The last sheet is a format sheet and carries the format's spelling of the material.
    r.moveLast();
    EXPECT_EQ(r.integer(QStringLiteral("CT")), 1004);
    EXPECT_EQ(r.text(QStringLiteral("Material")), QStringLiteral("DTD bílá"));
}

TEST_F(CutPlan, SoupisTabuliBezOdrezku) {
    // 2800,5 mm becomes 28005 tenths: the half millimetre is kept, not rounded away.
    format(100, QStringLiteral("DTD"), 2800.5, 2070);
    sklad(QStringLiteral("DTD"), 600, 300, 2);
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("0"));
    pracovniKopie();
    VytvorSoupisTabuli(app::AktualniZakazka, 100);
    // A format without grain reads back as 0.
    EXPECT_EQ(FormatOV, 0);
    db::Recordset r = dotaz(QStringLiteral("SELECT CT, x, y FROM SoupisTabuli ORDER BY CT"));
    // The stock holds a DTD offcut, but with POdrezky 0 only the 1000 format sheets are listed.
    ASSERT_EQ(r.count(), 1000);
    EXPECT_EQ(r.integer(QStringLiteral("CT")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("x")), 28005);
    EXPECT_EQ(r.integer(QStringLiteral("y")), 20700);
}

// Board numbers within each assembly, pieces per board row, the grain rule and the sizes.
TEST_F(CutPlan, SoupisDesek) {
    // Format 100 has grain and 200 has none.
    format(100, QStringLiteral("DTD"), 2800, 2070, true);
    format(200, QStringLiteral("MDF"), 2800, 2070, false);
    deska(QStringLiteral("S1"), QStringLiteral("C"), 100, 300, 200);
    // S1 was made with 1 piece, so this row with 3 goes beside the header and yields 2 × 3 = 6
    // pieces.
    deska(QStringLiteral("S1"), QStringLiteral("A"), 100, 500.5, 300, 2, 3, true);
    // Same assembly but format 200: it is left out of format 100's list and takes no board number
    // there.
    deska(QStringLiteral("S1"), QStringLiteral("AA jiný formát"), 200, 400, 400, 1, 3, true);
    deska(QStringLiteral("S1"), QStringLiteral("B"), 100, 600, 400, 1, 3, false);
    deska(QStringLiteral("S2"), QStringLiteral("X"), 100, 700, 500, 1, 1, true);
    pracovniKopie();
    // Lists the pieces of format 100 only, one row per piece.
    VytvorSoupisDesek(app::AktualniZakazka, 100);
    db::Recordset r = dotaz(QStringLiteral(
        "SELECT CDesky, Sestava, Oznaceni, x, y, OV, IDHX1, ID, tabule FROM SoupisDesek ORDER BY rowid"));
    struct Ocekavany {
        int cDesky;
        const char *sestava, *nazev;
        qint64 x, y;
        bool ov;
    };
    // Board numbers count within each assembly. In S1 the rows come as A, B, C and are numbered 1
    // to 3 even though C was added first; S2 starts again at 1.
    const Ocekavany o[] = {
        {1, "S1", "A", 5005, 3000, true}, {1, "S1", "A", 5005, 3000, true}, {1, "S1", "A", 5005, 3000, true},
        {1, "S1", "A", 5005, 3000, true}, {1, "S1", "A", 5005, 3000, true}, {1, "S1", "A", 5005, 3000, true},
        {2, "S1", "B", 6000, 4000, false}, {2, "S1", "B", 6000, 4000, false}, {2, "S1", "B", 6000, 4000, false},
        {3, "S1", "C", 3000, 2000, false}, {1, "S2", "X", 7000, 5000, true},
    };
    // 6 pieces of A, 3 of B, 1 of C and 1 of X make 11 rows.
    ASSERT_EQ(r.count(), static_cast<int>(std::size(o)));
    for (const auto &e : o) {
        SCOPED_TRACE(e.nazev);
        EXPECT_EQ(r.integer(QStringLiteral("CDesky")), e.cDesky);
        EXPECT_EQ(r.text(QStringLiteral("Sestava")), QString::fromUtf8(e.sestava));
        EXPECT_EQ(r.text(QStringLiteral("Oznaceni")), QString::fromUtf8(e.nazev));
        EXPECT_EQ(r.integer(QStringLiteral("x")), e.x);
        EXPECT_EQ(r.integer(QStringLiteral("y")), e.y);
        // On a grained format each piece keeps the board's own grain: A and X have it, B does not.
        EXPECT_EQ(r.flag(QStringLiteral("OV")), e.ov);
        EXPECT_EQ(r.integer(QStringLiteral("IDHX1")), 7);
        EXPECT_FALSE(r.flag(QStringLiteral("ID")));
        // Nothing is placed yet: ID is false and the sheet is 0.
        EXPECT_EQ(r.integer(QStringLiteral("tabule")), 0);
        r.moveNext();
    }
    EXPECT_EQ(KrokPostupu, 76.0f);  // 1000 / (11 + 2)

    // A format without grain turns every piece's grain off.
    store::PracovniDatabaze.exec(QStringLiteral("DELETE FROM SoupisDesek"));
    // Format 200 has no grain, so the 3 pieces of "AA jiný formát", grained as boards, are listed
    // without it.
    VytvorSoupisDesek(app::AktualniZakazka, 200);
    EXPECT_EQ(dotaz(QStringLiteral("SELECT COUNT(*) AS n FROM SoupisDesek WHERE OV <> 0")).integer(QStringLiteral("n")), 0);
    EXPECT_EQ(dotaz(QStringLiteral("SELECT COUNT(*) AS n FROM SoupisDesek")).integer(QStringLiteral("n")), 3);
}

// Older data may spell an assembly's name in another letter case on some of its rows: it
// is still one assembly, each board listed once and numbered on.
TEST_F(CutPlan, SoupisDesekSestavyPsaneRuznymPismem) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("Skříň"), QStringLiteral("A"), 100, 300, 200);
    deska(QStringLiteral("Skříň"), QStringLiteral("B"), 100, 400, 200);
    deska(QStringLiteral("Stůl"), QStringLiteral("C"), 100, 500, 200);
    // Row B's assembly is rewritten in capitals, as older data may hold it.
    store::HlavniDatabaze.exec(QStringLiteral("UPDATE Zakazky SET Sestava = 'SKŘÍŇ' WHERE Oznaceni = 'B'"));
    pracovniKopie();
    VytvorSoupisDesek(app::AktualniZakazka, 100);
    QStringList radky;
    for (db::Recordset r = dotaz(QStringLiteral("SELECT CDesky, Sestava, Oznaceni FROM SoupisDesek ORDER BY rowid"));
         !r.eof(); r.moveNext())
        radky << r.text(QStringLiteral("CDesky")) + QLatin1Char(' ') + r.text(QStringLiteral("Sestava")) +
                     QLatin1Char(' ') + r.text(QStringLiteral("Oznaceni"));
    // B is numbered 2 after A of the same assembly and keeps its own spelling; Stůl starts again
    // at 1.
    EXPECT_EQ(radky, (QStringList{QStringLiteral("1 Skříň A"), QStringLiteral("2 SKŘÍŇ B"), QStringLiteral("1 Stůl C")}));
}

// The piece list reads the order's boards once: each board costs the engine the same work
// whether the order has ten assemblies or a hundred.
TEST_F(CutPlan, SoupisDesekCteZakazkuJednou) {
    // For an order of the given number of assemblies with five boards each, returns the engine's
    // steps per listed board; each call names a new order, so format gets that order explicitly.
    auto praceNaDesku = [&](int sestav) {
        app::AktualniZakazka = QStringLiteral("Zakázka %1").arg(sestav);
        format(100, QStringLiteral("DTD"), 2800, 2070, false, app::AktualniZakazka);
        for (int s = 1; s <= sestav; ++s)
            for (int d = 1; d <= 5; ++d)
                deska(QStringLiteral("Skříň %1").arg(s), QStringLiteral("díl %1").arg(d), 100, 300 + d, 200 + s);
        pracovniKopie();
        // Counts the work done on the working copy from here on.
        testsupport::PraceDatabaze prace(store::PracovniDatabaze);
        VytvorSoupisDesek(app::AktualniZakazka, 100);
        EXPECT_EQ(dotaz(QStringLiteral("SELECT COUNT(*) AS n FROM SoupisDesek")).integer(QStringLiteral("n")),
                  5 * sestav);
        // Steps divided by the 5 × sestav boards listed.
        return double(prace.kroku()) / (5 * sestav);
    };
    const double deset = praceNaDesku(10), sto = praceNaDesku(100);
    // With ten times the assemblies, the work per board may grow by less than half; a list that
    // reread the order for each assembly would grow with their count.
    EXPECT_LT(sto, 1.5 * deset) << deset << " steps a board with 10 assemblies";
}

TEST_F(CutPlan, KrokPostupu) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    struct Pripad {
        double pocet;
        float krok;
    };
    // Above 998 pieces the whole part would be 0: the share itself, so the bar still moves.
    const Pripad pripady[] = {{98, 10}, {3, 200}, {998, 1}, {1000, 1000.0f / 1002}, {50000, 1000.0f / 50002}, {0, 123}};
    // The step is 1000 / (pieces + 2). 98 pieces give 1000 / 100 = 10, 3 give 200 and 998 give 1.
    // 1000 pieces give 0,998, whose whole part is 0, so the fraction is kept. With 0 pieces the
    // step is not written and keeps the 123 set below.
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pocet);
        // Empties assembly S so each case counts only its one row.
        orders::model::SmazSestavu(app::AktualniZakazka, QStringLiteral("S"));
        deska(QStringLiteral("S"), QStringLiteral("D"), 100, 300, 200, p.pocet);
        // A fresh working copy for each case.
        pracovniKopie();
        KrokPostupu = 123;
        VytvorSoupisDesek(app::AktualniZakazka, 100);
        EXPECT_EQ(KrokPostupu, p.krok);
    }
}

TEST_F(CutPlan, PrecislovaniTabuli) {
    pracovniKopie();
    auto &w = store::PracovniDatabaze;
    // Nine sheets, of which 1, 2 and 7 are marked used (ID 1).
    for (int ct = 1; ct <= 9; ++ct)
        w.exec(QStringLiteral("INSERT INTO SoupisTabuli (CT, x, y, ID) VALUES (?, 100, 100, ?)"),
               {ct, (ct == 1 || ct == 2 || ct == 7) ? 1 : 0});
    // Pieces on sheets 1, 2, 7 and 7, plus one unplaced piece on sheet 0.
    const int desky[][2] = {{1, 1}, {2, 1}, {7, 1}, {7, 1}, {0, 0}};
    for (const auto &d : desky)
        w.exec(QStringLiteral("INSERT INTO SoupisDesek (tabule, ID) VALUES (?, ?)"), {d[0], d[1]});
    // Remainders refer to their sheet by CT.
    for (int ct : {1, 7, 7, 2})
        w.exec(QStringLiteral("INSERT INTO SoupisZbytku (Oznaceni, CT) VALUES ('KZ', ?)"), {ct});
    // Renumbering keeps only the used sheets, gives them NCT 1, 2, 3 in CT order, and maps the
    // pieces and remainders onto the new numbers.
    PrecislovaniTabuli();
    db::Recordset t = dotaz(QStringLiteral("SELECT CT, NCT FROM SoupisTabuli ORDER BY CT"));
    // The six unused sheets are removed.
    ASSERT_EQ(t.count(), 3);
    const int nct[][2] = {{1, 1}, {2, 2}, {7, 3}};
    for (const auto &p : nct) {
        EXPECT_EQ(t.integer(QStringLiteral("CT")), p[0]);
        EXPECT_EQ(t.integer(QStringLiteral("NCT")), p[1]);
        t.moveNext();
    }
    db::Recordset d = dotaz(QStringLiteral("SELECT tabule FROM SoupisDesek ORDER BY rowid"));
    // Both pieces on sheet 7 move to 3; sheet 0 stays 0.
    for (int ocek : {1, 2, 3, 3, 0}) {
        EXPECT_EQ(d.integer(QStringLiteral("tabule")), ocek);
        d.moveNext();
    }
    db::Recordset z = dotaz(QStringLiteral("SELECT CT FROM SoupisZbytku ORDER BY rowid"));
    // Remainder CTs are rewritten in place: 1, 7, 7, 2 become 1, 3, 3, 2.
    for (int ocek : {1, 3, 3, 2}) {
        EXPECT_EQ(z.integer(QStringLiteral("CT")), ocek);
        z.moveNext();
    }
}

// The whole run in the row mode: placements, remainders in creation order, numbering.
TEST_F(CutPlan, BehRadovehoRezimu) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("bok"), 100, 1000, 600);
    deska(QStringLiteral("S1"), QStringLiteral("police"), 100, 800, 400);
    deska(QStringLiteral("S2"), QStringLiteral("obr"), 100, 3000, 3000);  // fits no sheet
    // Srez is the kerf: 4 mm, or 40 tenths.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Srez"), QStringLiteral("4"));
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("ZarovnaniFormatu"), QStringLiteral("1"));
    bool zobrazeno = false;
    // The hook stands in for the plan window; with it set, the run leaves the working copy open
    // for the checks below.
    ZobrazeniNarezovehoPlanu = [&](const QString &titulek, const ZadaniNP &) {
        zobrazeno = true;
        EXPECT_EQ(titulek, QStringLiteral("Nářezový plán - podélné řezy"));
    };
    // Runs the whole plan for format 100 in the row mode.
    ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Podelne});
    ZobrazeniNarezovehoPlanu = nullptr;
    ASSERT_TRUE(zobrazeno);
    ASSERT_TRUE(store::PracovniDatabaze.isOpen());
    EXPECT_EQ(messages_.texts().size(), 1u);
    // The only message is the warning about boards larger than the sheet, raised by obr.
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("V zakázce máte desky, které jsou větší")));
    db::Recordset d = dotaz(QStringLiteral("SELECT Oznaceni, ID, tabule, XD, YD, OTOC FROM SoupisDesek ORDER BY rowid"));
    // bok sits at 40, 40. police follows on the same row at 40 + 10000 + 40 = 10080, that is bok's
    // width plus one kerf further on. obr is not placed.
    const struct {
        const char *nazev;
        bool id;
        int tabule;
        qint64 xd, yd;
    } desky[] = {{"bok", true, 1, 40, 40}, {"police", true, 1, 10080, 40}, {"obr", false, 0, 0, 0}};
    for (const auto &e : desky) {
        SCOPED_TRACE(e.nazev);
        EXPECT_EQ(d.flag(QStringLiteral("ID")), e.id);
        EXPECT_EQ(d.integer(QStringLiteral("tabule")), e.tabule);
        EXPECT_EQ(d.integer(QStringLiteral("XD")), e.xd);
        EXPECT_EQ(d.integer(QStringLiteral("YD")), e.yd);
        EXPECT_FALSE(d.flag(QStringLiteral("OTOC")));
        d.moveNext();
    }
    // Remainders are listed in the order they are made, so KZ 2 comes before KZ 1.
    db::Recordset z = dotaz(QStringLiteral(
        "SELECT Oznaceni, CT, Rada, cislo, XZP, YZP, XDP, YDP, ID FROM SoupisZbytku ORDER BY rowid"));
    ASSERT_EQ(z.count(), 3);
    // ZT below the row starts at 40 + 6000 + 40 = 6080 and measures 28000 − 40 = 27960 by 20700 −
    // 6080 = 14620. KZ 2 under police starts at 40 + 4000 + 40 = 4080 and measures 28000 − 10080 =
    // 17920 by 6000 − 4000 − 40 = 1960. KZ 1 to the right of police starts at 10080 + 8000 + 40 =
    // 18120 and measures 9880 by 4000.
    const struct {
        const char *druh;
        int rada, cislo;
        qint64 xzp, yzp, xdp, ydp;
    } zbytky[] = {{"ZT", 0, 0, 27960, 14620, 40, 6080},
                  {"KZ", 1, 2, 17920, 1960, 10080, 4080},
                  {"KZ", 1, 1, 9880, 4000, 18120, 40}};
    for (const auto &e : zbytky) {
        SCOPED_TRACE(e.cislo);
        EXPECT_EQ(z.text(QStringLiteral("Oznaceni")), QString::fromUtf8(e.druh));
        EXPECT_EQ(z.integer(QStringLiteral("Rada")), e.rada);
        EXPECT_EQ(z.integer(QStringLiteral("cislo")), e.cislo);
        EXPECT_EQ(z.integer(QStringLiteral("XZP")), e.xzp);
        EXPECT_EQ(z.integer(QStringLiteral("YZP")), e.yzp);
        EXPECT_EQ(z.integer(QStringLiteral("XDP")), e.xdp);
        EXPECT_EQ(z.integer(QStringLiteral("YDP")), e.ydp);
        z.moveNext();
    }
    // All three remainders lie on sheet 1 and are marked with ID.
    for (z.moveFirst(); !z.eof(); z.moveNext()) {
        EXPECT_EQ(z.integer(QStringLiteral("CT")), 1);
        EXPECT_TRUE(z.flag(QStringLiteral("ID")));
    }
    // After renumbering only the one used sheet remains.
    db::Recordset t = dotaz(QStringLiteral("SELECT CT, NCT FROM SoupisTabuli"));
    ASSERT_EQ(t.count(), 1);
    EXPECT_EQ(t.integer(QStringLiteral("NCT")), 1);
    // Cut counts are indexed by sheet number, so the vector reaches index 1000; sheet 1 has 6
    // cuts.
    ASSERT_GE(PocetRezuTabule.size(), 1001u);
    EXPECT_EQ(PocetRezuTabule[1], 6);
    EXPECT_EQ(PocetRezuTabule[1000], 2);
}

// The trim and the kerf stored with a comma or a point are read whole by the run, whatever
// the system's locale: "2,5" under English was a trim of 2 mm.
TEST_F(CutPlan, SamovaniASirkaRezuSCarkouITeckouVKazdemJazyce) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("bok"), 100, 1000, 600);
    // An empty plan hook, so each run leaves the working copy open; it is closed at the end of
    // each pass.
    ZobrazeniNarezovehoPlanu = [](const QString &, const ZadaniNP &) {};
    // The C, English and Czech locales differ in their decimal symbol, and each must read both
    // spellings the same way.
    for (const QLocale &jazyk : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::Czech, QLocale::CzechRepublic)}) {
        QLocale::setDefault(jazyk);
        for (const char *samovani : {"2,5", "2.5"}) {
            SCOPED_TRACE(jazyk.name().toStdString() + " " + samovani);
            // Samovani is the trim: "2,5" and "2.5" must both give 25 tenths.
            nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Samovani"), QLatin1String(samovani));
            // Prepending 1 gives "12,5" or "12.5" as the kerf, which is expected as 125 tenths.
            nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Srez"),
                                      QString::fromLatin1(samovani).prepend(QLatin1Char('1')));
            ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Podelne});
            EXPECT_DOUBLE_EQ(SirkaSamovani, 25);
            EXPECT_DOUBLE_EQ(SirkaRezu, 125);
            store::PracovniDatabaze.close();
        }
    }
    ZobrazeniNarezovehoPlanu = nullptr;
    // Leaves the C locale for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

// Without a plan window to show (not yet wired), the run closes the working copy.
// A cancel while the lists are built closes it too and numbers nothing.
TEST_F(CutPlan, BehKonciZavrenimPracovniKopie) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("bok"), 100, 1000, 600);
    const ZadaniNP zadani{app::AktualniZakazka, 100, Rezim::Pricne};
    ZpracovaniNarezovehoPlanu(zadani);
    // The run ends with the working copy closed.
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());

    int vyzvy = 0;
    // The run stops at its next check: exactly two yields, its one board listed, and no sheet
    // marked used.
    nastavVyzvu([&] {
        if (++vyzvy == 2) PrerusitOptimalizaci = -1;  // "Storno" while the pieces are listed
    });
    ZpracovaniNarezovehoPlanu(zadani);
    EXPECT_EQ(vyzvy, 2);
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    // Reopens the working copy file the run left behind, to read what it held when cancelled.
    db::Database k = store::otevri(store::kPracovni);
    EXPECT_EQ(k.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisDesek")).toInt(), 1);
    EXPECT_EQ(k.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisTabuli WHERE ID <> 0")).toInt(), 0);
}

// Each mode tag runs its optimiser and names the plan window after it.
TEST_F(CutPlan, KazdyRezimUmistiDesky) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    // The first row makes S1 an assembly of 3, so each row gives 2 × 3 = 6 pieces, 12 in all, all
    // expected on sheet 1.
    deska(QStringLiteral("S1"), QStringLiteral("bok"), 100, 720, 560, 2, 3);
    deska(QStringLiteral("S1"), QStringLiteral("dvířka"), 100, 716, 396, 2, 3);
    const struct {
        const char *tag, *titulek;
    } rezimy[] = {{"PodelneRezy", "Nářezový plán - podélné řezy"},
                  {"PricneRezy", "Nářezový plán - příčné řezy"},
                  {"Kombinovane", "Nářezový plán - kombinovaně"}};
    for (const auto &r : rezimy) {
        SCOPED_TRACE(r.tag);
        QString titulek;
        ZobrazeniNarezovehoPlanu = [&](const QString &t, const ZadaniNP &) { titulek = t; };
        // popisRezimu turns the window tag into the mode value the run takes.
        ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, popisRezimu(QString::fromUtf8(r.tag))->rezim});
        ZobrazeniNarezovehoPlanu = nullptr;
        EXPECT_EQ(titulek, QString::fromUtf8(r.titulek));
        EXPECT_EQ(dotaz(QStringLiteral("SELECT COUNT(*) AS n FROM SoupisDesek WHERE ID <> 0 AND tabule = 1"))
                      .integer(QStringLiteral("n")),
                  12);
        EXPECT_GT(dotaz(QStringLiteral("SELECT COUNT(*) AS n FROM SoupisZbytku")).integer(QStringLiteral("n")), 0);
        // The plan hook keeps the copy open, so it is closed before the next mode.
        store::PracovniDatabaze.close();
    }
}

// A board whose size the optimiser cannot take, put straight into the data: the run ends
// without a plan and writes nothing, whatever the size. 0,04 mm is 0 tenths
// of a millimetre as the lists store it.
TEST_F(CutPlan, RozmerMimoRozsahNeniPouzit) {
    const CeskaCisla cesky;
    // Zero, a negative size, just above 100 000 mm, a huge value, 0,04 mm (stored as 0 tenths),
    // and a positive value far below 0,1 mm.
    const double rozmery[] = {0, -600, 100001, 1e20, 0.04, 1e-320};
    for (double x : rozmery) {
        SCOPED_TRACE(x);
        // Each case starts from an empty order.
        orders::model::SmazZakazku(app::AktualniZakazka);
        format(100, QStringLiteral("DTD"), 2800, 2070);
        deska(QStringLiteral("S1"), QStringLiteral("bok"), 100, 1000, 600);
        deska(QStringLiteral("S1"), QStringLiteral("vadná"), 100, x, 600);
        // Each run starts uncancelled, so ending without a plan comes from the size alone.
        PrerusitOptimalizaci = 0;
        bool zobrazeno = false;
        ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
        ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Kombinovane});
        ZobrazeniNarezovehoPlanu = nullptr;
        EXPECT_FALSE(zobrazeno);
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        // Refused before the working copy: no list is written.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Data/DataK.mdb"))));
        // The run names the board before the engine sees it.
        ASSERT_EQ(messages_.texts().size(), 1u);
        EXPECT_EQ(messages_.last(), QStringLiteral("Deska „vadná“ sestavy „S1“ má délku nebo šířku mimo rozsah: obě "
                                                   "musejí být nejméně 0,1\u00a0mm a nejvýše 100\u00a0000\u00a0mm."
                                                   "\nOpravte desku, nářezový plán nelze vytvořit."));
        // The refusal is shown as a critical message.
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
        // Cleared so the next case counts only its own message.
        messages_.clear();
    }
}

// Counts that would make endless piece lists, and sheets out of the bounds, are refused
// by name too; the largest values within them are run.
TEST_F(CutPlan, PocetAFormatMimoRozsahJsouOdmitnutyJmenem) {
    const CeskaCisla cesky;
    const QString delky =
        QStringLiteral("délku nebo šířku mimo rozsah: obě musejí být nejméně 0,1\u00a0mm a nejvýše "
                       "100\u00a0000\u00a0mm.");
    const QString kusy = QStringLiteral("počet kusů mimo rozsah: nejvýše 32\u00a0767.");
    // Each case spoils one value: a count of 1e300, an assembly of 40 000 pieces on its own row, a
    // 1e20 mm format, a −5 mm offcut, and a format and an offcut of 0,04 mm, which store as 0
    // tenths. The last case uses 100 000 mm, the upper bound itself, and is run.
    const struct {
        const char *co;
        double formatX, pocet;
        int kusuSestavy;
        double odrezekX;
        QString zprava;
    } pripady[] = {
        {"count of the board", 2800, 1e300, 1, 500, QStringLiteral("Deska „vadná“ sestavy „S1“ má ") + kusy},
        {"count of the assembly", 2800, 1, 40000, 500, QStringLiteral("Deska „vadná“ sestavy „S1“ má ") + kusy},
        {"sheet format", 1e20, 1, 1, 500, QStringLiteral("Formát „DTD“ má ") + delky},
        {"stock offcut", 2800, 1, 1, -5, QStringLiteral("Odřezek materiálu „DTD“ na skladě (-5 × 300) má ") + delky},
        {"sheet format of 0,04 mm", 0.04, 1, 1, 500, QStringLiteral("Formát „DTD“ má ") + delky},
        {"stock offcut of 0,04 mm", 2800, 1, 1, 0.04,
         QStringLiteral("Odřezek materiálu „DTD“ na skladě (0,04 × 300) má ") + delky},
        {"all within", 100000, 2, 2, 500, QString()},
    };
    // Offcuts are in use, so the stock row is checked as well.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("1"));
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        messages_.clear();
        orders::model::SmazZakazku(app::AktualniZakazka);
        // Emptied so that only this case's offcut is in stock.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        format(100, QStringLiteral("DTD"), c.formatX, 2070);
        deska(QStringLiteral("S1"), QStringLiteral("bok"), 100, 1000, 600);
        // With kusuSestavy differing from S1's 1, this row keeps its own assembly count, which the
        // 40 000 case spoils.
        deska(QStringLiteral("S1"), QStringLiteral("vadná"), 100, 800, 400, c.pocet, c.kusuSestavy);
        sklad(QStringLiteral("DTD"), c.odrezekX, 300, 1);
        PrerusitOptimalizaci = 0;
        bool zobrazeno = false;
        ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
        ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Podelne});
        ZobrazeniNarezovehoPlanu = nullptr;
        // A plan is shown only in the case without a message.
        EXPECT_EQ(zobrazeno, c.zprava.isEmpty());
        if (c.zprava.isEmpty()) {
            EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.last().toStdString();
            // The shown plan leaves the working copy open.
            store::PracovniDatabaze.close();
            continue;
        }
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        ASSERT_EQ(messages_.texts().size(), 1u);
        EXPECT_TRUE(messages_.last().startsWith(c.zprava)) << messages_.last().toStdString();
    }
}

// An assembly of 32 767 pieces with a board counted 32 767 is within each dialog's bounds,
// but a plan of 1 073 676 289 pieces: the run refuses it by its count before it writes
// anything. So too 30 000 shelves, within the count, whose area alone is more than the
// 1000 sheets'. (The disk is bounded so that a run that lists the pieces stops soon.)
TEST_F(CutPlan, PlanSPrilisMnohaKusyJeOdmitnutPredZapisem) {
    const CeskaCisla cesky;
    // The first case is 32 767 × 32 767 = 1 073 676 289 pieces against a limit of 50 000. The
    // second is 30 000 × 500 × 400 = 6 000 000 000 mm²; divided by 5 796 000 mm² per sheet that is
    // 1035,2, so at least 1036 sheets against 1000.
    const struct {
        const char *co;
        double x, y, pocet;
        int kusuSestavy;
        QString zprava;
    } pripady[] = {
        {"the count", 500, 300, 32767, 32767,
         QStringLiteral("Nářezový plán formátu „DTD“ by měl 1\u00A0073\u00A0676\u00A0289 kusů desek (počet kusů "
                        "desky × počet kusů sestavy), jeden plán jich může mít nejvýše 50\u00A0000.\nSnižte "
                        "počty kusů nebo rozdělte zakázku, nářezový plán nelze vytvořit.")},
        {"the area", 500, 400, 30000, 1,
         QStringLiteral("Nářezový plán formátu „DTD“ by potřeboval nejméně 1\u00a0036 tabulí 2800 × 2070\u00a0mm "
                        "(tolik zaberou desky už svou plochou, bez prořezu), jeden plán jich může mít nejvýše "
                        "1\u00a0000.\nSnižte počty kusů nebo rozdělte zakázku, nářezový plán nelze vytvořit.")},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        messages_.clear();
        orders::model::SmazZakazku(app::AktualniZakazka);
        format(100, QStringLiteral("DTD"), 2800, 2070);
        deska(QStringLiteral("Skříň"), QStringLiteral("bok"), 100, c.x, c.y, c.pocet, c.kusuSestavy);
        // Snapshot of the Data folder before the run.
        const QMap<QString, qint64> pred = souboryDat();
        bool zobrazeno = false;
        ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
        {
            // The Data folder gets 32 MiB (32 << 20 bytes) of room; the guard lifts it at the end
            // of the block, before the checks.
            testsupport::FullDisk disk(path(QStringLiteral("Data")), 32 << 20);
            ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Kombinovane});
        }
        ZobrazeniNarezovehoPlanu = nullptr;
        EXPECT_FALSE(zobrazeno);
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        // Refused before any writing: the working copy was neither made nor grown.
        EXPECT_EQ(souboryDat(), pred) << "a working file was made or grew";
        ASSERT_EQ(messages_.texts().size(), 1u);
        EXPECT_EQ(messages_.last().toStdString(), c.zprava.toStdString());
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
}

// The pieces of a plan are counted as the piece list writes them: over every assembly, the
// format's boards only, in 64 bits; a plan of exactly the limit is taken.
TEST_F(CutPlan, PocetKusuPlanu) {
    // 100 × 250 + 50 × 500 = 50 000 is exactly the limit and is taken; one more one-piece board
    // makes 50 001; the 32 767² MDF pieces count nothing for DTD; three assemblies of 32 767 × 32
    // 767 make 3 221 028 867, past the signed 32-bit maximum of 2 147 483 647.
    const struct {
        const char *co;
        std::vector<std::tuple<const char *, double, int, qint64>> desky;  // assembly, count, pieces, format
        const char *pocet;  // the count named, nullptr: within the limit
    } pripady[] = {
        {"exactly the limit over two assemblies", {{"S1", 100, 250, 100}, {"S2", 50, 500, 100}}, nullptr},
        {"one piece above", {{"S1", 100, 250, 100}, {"S2", 50, 500, 100}, {"S3", 1, 1, 100}}, "50\u00A0001"},
        {"boards of another format do not count", {{"S1", 100, 500, 100}, {"S2", 32767, 32767, 200}}, nullptr},
        {"beyond 32 bits",
         {{"S1", 32767, 32767, 100}, {"S2", 32767, 32767, 100}, {"S3", 32767, 32767, 100}},
         "3\u00A0221\u00A0028\u00A0867"},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        orders::model::SmazZakazku(app::AktualniZakazka);
        format(100, QStringLiteral("DTD"), 2800, 2070);
        format(200, QStringLiteral("MDF"), 2800, 2070);
        // Each tuple is assembly, board count, assembly pieces and format id.
        for (const auto &[sestava, pocet, kusu, idFormat] : c.desky)
            deska(QString::fromUtf8(sestava), QStringLiteral("díl"), idFormat, 300, 200, pocet, kusu);
        // Called on its own, without a run: empty when everything is within the limits, otherwise
        // the message.
        const std::optional<QString> zprava = RadekMimoMeze(app::AktualniZakazka, 100);
        if (!c.pocet) {
            // The streamed text is evaluated only when the check fails, and then the message is
            // there to print.
            EXPECT_FALSE(zprava) << zprava->toStdString();
            continue;
        }
        ASSERT_TRUE(zprava);
        EXPECT_TRUE(zprava->startsWith(QStringLiteral("Nářezový plán formátu „DTD“ by měl %1 kusů desek")
                                           .arg(QString::fromUtf8(c.pocet))))
            << zprava->toStdString();
    }
}

// A plan whose pieces cover more than the pool (the stock offcuts in use and 1000 sheets)
// by their plain area is refused before the run, naming the least number of sheets it
// takes; what no sheet takes and what the trimmed edges leave out does not count, and a
// plan of exactly the pool's area is run.
TEST_F(CutPlan, PlochaDesekNadTabulemiJeOdmitnutaPredBehem) {
    const CeskaCisla cesky;
    // Builds the expected refusal from the least sheet count and an optional note that stock
    // offcuts were counted.
    auto odmitnuti = [](const char *tabuli, const char *vedle = "") {
        return QStringLiteral("Nářezový plán formátu „DTD“ by potřeboval nejméně %1 tabulí 2800 × 2070\u00a0mm%2 "
                              "(tolik zaberou desky už svou plochou, bez prořezu), jeden plán jich může mít nejvýše "
                              "1\u00a0000.\nSnižte počty kusů nebo rozdělte zakázku, nářezový plán nelze vytvořit.")
            .arg(QString::fromUtf8(tabuli), QString::fromUtf8(vedle));
    };
    struct Deska {
        double x, y, pocet;
        bool ov = false;
    };
    // A sheet is 2800 × 2070 = 5 796 000 mm² and the pool holds 1000 of them. A 1400 × 2070 piece
    // is half a sheet, so 2000 fill the pool exactly; 2001 need 1000,5 sheets and are refused with
    // 1001.
    const struct {
        const char *co;
        std::vector<Deska> desky;
        bool zarovnani, zrnity, odrezky;
        QString zprava;  // empty: run
    } pripady[] = {
        {"30 000 pieces of 500 x 400", {{500, 400, 30000}}, true, false, false, odmitnuti("1\u00a0036")},
        {"exactly 1000 sheets", {{1400, 2070, 2000}}, false, false, false, QString()},
        {"half a sheet more", {{1400, 2070, 2001}}, false, false, false, odmitnuti("1\u00a0001")},
        {"pieces larger than the sheet", {{1400, 2070, 1900}, {3000, 3000, 500}}, false, false, false, QString()},
        {"pieces the trimmed edges leave out", {{2800, 1000, 2071}}, true, false, false, QString()},
        {"the same untrimmed", {{2800, 1000, 2071}}, false, false, false, odmitnuti("1\u00a0001")},
        {"pieces that fit turned", {{1000, 2800, 2071}}, false, false, false, odmitnuti("1\u00a0001")},
        {"grained pieces that would fit turned only", {{1000, 2800, 2071, true}}, false, true, false, QString()},
        {"a stock offcut takes the rest", {{1400, 2070, 2001}}, false, false, true, QString()},
        {"a stock offcut is not enough", {{1400, 2070, 2003}}, false, false, true,
         odmitnuti("1\u00a0001", " vedle odřezků ze skladu")},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        messages_.clear();
        orders::model::SmazZakazku(app::AktualniZakazka);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        format(100, QStringLiteral("DTD"), 2800, 2070, c.zrnity);
        // Each board gets its own assembly, S0, S1, … by its index.
        for (const Deska &d : c.desky)
            deska(QStringLiteral("S%1").arg(&d - c.desky.data()), QStringLiteral("díl"), 100, d.x, d.y, d.pocet, 1,
                  d.ov);
        // A 1400 × 2070 offcut is always in stock but counts only with POdrezky 1. Its half sheet
        // takes the 2001st half; 2003 halves still need 1001 sheets beside it.
        sklad(QStringLiteral("DTD"), 1400, 2070, 1);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("ZarovnaniFormatu"),
                                  QString::number(c.zarovnani ? 1 : 0));
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"),
                                  QString::number(c.odrezky ? 1 : 0));
        // Only pieces that some sheet can take are counted. 3000 × 3000 pieces beside 1900 halves
        // leave 950 sheets. With trimmed edges a 2800 mm piece no longer fits. Untrimmed, 2071 × 2
        // 800 000 mm² needs 1000,48 sheets, so 1001. 1000 × 2800 fits turned and counts, but
        // grained on a grained format it may not turn and counts nothing.
        const std::optional<QString> zprava = RadekMimoMeze(app::AktualniZakazka, 100);
        // An empty text means the plan may run.
        EXPECT_EQ(zprava.value_or(QString()).toStdString(), c.zprava.toStdString());
    }
}

// When the 1000 sheets are used up with pieces left that fit a sheet, the warning says so
// with their count, not that they are larger than the sheet; pieces larger than the sheet
// keep their warning, and both are said when both happen. The plan opens with what it holds.
TEST_F(CutPlan, VycerpaneTabuleSeOhlasiSPoctemDesek) {
    const CeskaCisla cesky;
    const QString vetsi = QStringLiteral("V zakázce máte desky, které jsou větší než je rozměr tabule \n"
                                         "a proto je nelze usadit do nářezového plánu!!!\n");
    const QString plno = QStringLiteral("Nářezový plán může mít nejvýše 1\u00a0000 tabulí formátu a všechny jsou "
                                        "použité.\nPočet kusů desek, které se na tabule vejdou, ale do plánu se už "
                                        "nevešly: 100.\n");
    const QString vypis = QStringLiteral("Tyto desky jsou vypsány ve - Výpisu plošného materiálu -");
    // A 2000 × 2000 board takes a whole 2800 × 2070 sheet, so 1100 of them use all 1000 sheets and
    // leave the 100 named in the message; 5 of them use 5 sheets, and a 3000 × 3000 board fits
    // none.
    const struct {
        const char *co;
        double kusu2000, kusu3000;
        QString zprava;
    } pripady[] = {
        {"the pool used up", 1100, 0, plno + vypis},
        {"larger than the sheet", 5, 1, vetsi + vypis},
        {"both", 1100, 1, vetsi + plno + vypis},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        messages_.clear();
        orders::model::SmazZakazku(app::AktualniZakazka);
        format(100, QStringLiteral("DTD"), 2800, 2070);
        deska(QStringLiteral("Skříň"), QStringLiteral("deska"), 100, 2000, 2000, c.kusu2000);
        if (c.kusu3000 > 0) deska(QStringLiteral("Stůl"), QStringLiteral("deska"), 100, 3000, 3000, c.kusu3000);
        int tabuli = -1;
        // Counts the sheets while the plan is open, after the unused ones are removed.
        ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) {
            tabuli = dotaz(QStringLiteral("SELECT COUNT(*) AS n FROM SoupisTabuli")).integer(QStringLiteral("n"));
        };
        ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Podelne});
        ZobrazeniNarezovehoPlanu = nullptr;
        store::PracovniDatabaze.close();
        // As many sheets as 2000 × 2000 boards, at most 1000.
        EXPECT_EQ(tabuli, std::min(c.kusu2000, 1000.0));
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last().toStdString(), c.zprava.toStdString());
        // One box titled "Upozornění" holds both warnings and the note about the listing.
        EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Upozornění"));
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
}

// A disk that fills while the run writes its lists: the message of a full disk, the order
// and the stock as they were, no plan, and no working copy holding the space. The disk fills in the middle of the piece list: as
// the test layer under the engine fakes it, and as a limit on a file's size does.
TEST_F(CutPlan, PlnyDiskBehemBehu) {
    format(100, QStringLiteral("DTD"), 2800, 2070);
    // 100 × 300 = 30 000 pieces, a piece list large enough to run into the limits below.
    deska(QStringLiteral("Skříň"), QStringLiteral("bok"), 100, 500, 300, 100, 300);
    // With POdrezky on, the stock is read by the run and is compared before and after.
    sklad(QStringLiteral("DTD"), 600, 300, 2);
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("1"));
    // Size of the main data file; each case's room is set from it.
    const qint64 hlavni = QFileInfo(path(QStringLiteral("Data/DataS.mdb"))).size();
    // Either the disk has room for the main file plus 512 KiB, or any file may grow only to that
    // size, or any file may reach only half the main file, so the working copy itself cannot be
    // made.
    const struct {
        const char *co;
        std::function<void(std::optional<testsupport::FullDisk> &, std::optional<testsupport::FileSizeLimit> &)> plny;
    } pripady[] = {
        {"no room left on the disk",
         [&](auto &disk, auto &) { disk.emplace(path(QStringLiteral("Data")), hlavni + (512 << 10)); }},
        {"a file may not grow further", [&](auto &, auto &limit) { limit.emplace(rlim_t(hlavni + (512 << 10))); }},
        {"the working copy itself does not fit", [&](auto &, auto &limit) { limit.emplace(rlim_t(hlavni / 2)); }},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.co);
        messages_.clear();
        // Rows of the order and the stock before the run.
        const QStringList pred = hlavniData();
        bool zobrazeno = false;
        ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
        {
            // Declared inside the block, so the disk or size limit is lifted before the checks
            // that follow.
            std::optional<testsupport::FullDisk> disk;
            std::optional<testsupport::FileSizeLimit> limit;
            c.plny(disk, limit);
            ZpracovaniNarezovehoPlanu({app::AktualniZakazka, 100, Rezim::Podelne});
        }
        ZobrazeniNarezovehoPlanu = nullptr;
        EXPECT_FALSE(zobrazeno);
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        EXPECT_EQ(hlavniData(), pred);
        ASSERT_EQ(messages_.texts().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
        // Every way the disk fills gives the same message and error number.
        EXPECT_EQ(messages_.last().toStdString(), "Na disku není dostatek místa!!!\nČíslo chyby: 3799");
        // The space the run took is given back at once, not at the next plan.
        for (const char *soubor : {"Data/DataK.mdb", "Data/DataK.mdb-journal"})
            EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(soubor)))) << soubor;
    }
}
