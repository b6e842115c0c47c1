// Booking a plan into the stock on the databases: the pool built as the run builds it, the
// used sheets marked and renumbered, then the write-off and the new offcuts.
#include "cutplan/cutplan_state.h"
#include "cutplan/soupisy.h"
#include "materials/sklad_zauctovani.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"
#include "sklad_fixture.h"

#include <QStringList>

namespace {

// The order the fixture marks as current and creates the format under; the tests pass it again
// when they build and book the plan.
const QString kZakazka = QStringLiteral("Kuchyně");
// The format's ID: SetUp creates the format under it, and the pool, the plan reading and every
// booking take it back.
constexpr qint64 kFormat = 100;

// One stock offcut row to add: the material text, its length and width in millimetres (tenths
// allowed) and the number of pieces.
struct Radek {
    const char *material;
    double x, y;
    int pocet;
};

class Zauctovani : public testsupport::SkladTest {
protected:
    // The format is DTD bílá 2800 x 2070, and POdrezky starts at 1, the value under which the
    // tests expect the stock offcuts in the pool and used ones written off.
    void SetUp() override {
        SkladTest::SetUp();
        app::AktualniZakazka = kZakazka;
        data_.format(kZakazka, QStringLiteral("DTD bílá"), 2800, 2070, 0, false, kFormat);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("1"));
    }

    // Rows go in in the order given, but the pool lists the offcuts narrowest first, so a case's
    // pool numbers follow size, not this order.
    void sklad(const std::vector<Radek> &radky) {
        for (const Radek &r : radky) odrezek(QString::fromUtf8(r.material), r.x, r.y, r.pocet);
    }

    // The pool as the run builds it; the sheets `pouzite` (pool numbers) get one piece each
    // in their corner and the plan is renumbered as the run leaves it.
    void plan(const std::vector<int> &pouzite) {
        // The working copy must exist before the pool is written into it; if it can't be made, the
        // case stops here.
        ASSERT_TRUE(store::VytvoreniPracovniKopie());
        // The format ID is set before the pool is built from it.
        cutplan::IDFormatNP = kFormat;
        cutplan::VytvorSoupisTabuli(kZakazka, kFormat);
        for (int ct : pouzite) {
            // Marking a pool sheet used (ID 1) and giving it one piece in its corner is all the
            // plan needs; pool numbers not listed stay unused.
            store::PracovniDatabaze.exec(QStringLiteral("UPDATE SoupisTabuli SET ID = 1 WHERE CT = ?"), {ct});
            store::PracovniDatabaze.exec(
                QStringLiteral("INSERT INTO SoupisDesek (tabule, ID, XD, YD, x, y) VALUES (?, 1, 0, 0, 500, 500)"), {ct});
        }
        // Renumbering runs after every sheet is marked, so the sheet numbers zbytek takes are the
        // plan's, counted over the used sheets: plan({1, 3}) makes pool sheet 3 the plan's sheet
        // 2.
        cutplan::PrecislovaniTabuli();
    }
    // A remainder row on the plan's sheet n.
    void zbytek(int n, qint64 x, qint64 y, qint64 dx, qint64 dy) {
        // Position and size are in tenths of a millimetre, as the expected rows show: a size of
        // 2345 x 1000 becomes the offcut 234.5 x 100.
        store::PracovniDatabaze.exec(
            QStringLiteral("INSERT INTO SoupisZbytku (Oznaceni, CT, XDP, YDP, XZP, YZP) VALUES ('ZT', ?, ?, ?, ?, ?)"),
            {n, x, y, dx, dy});
    }
    // The plan is read from the working copy and booked into the main database; the minimum 1000 x
    // 1000 is in the remainders' tenths, so a 999-long remainder is not booked.
    void zauctuj(bool odepsat = true) {
        const sklad::PlanKZauctovani p =
            sklad::NactiPlan(store::PracovniDatabaze, kZakazka, kFormat, cutplan::PocetOdrezkuVSoupisu);
        sklad::ZauctujPlan(store::HlavniDatabaze, p, odepsat, 1000, 1000);
    }
};

}  // namespace

TEST_F(Zauctovani, UsedStockOffcutsAreWrittenOff) {
    // The pool holds only the format material's offcuts, narrowest first, then the full sheets:
    // with two 600 x 400 pieces, pool 1 and 2 are the pieces and pool 3 a full sheet; a write-off
    // takes from the very row its pool sheet came from, as the two rows differing only in case
    // show, and MDF never enters the pool.
    const struct {
        const char *pripad;
        std::vector<Radek> sklad;
        std::vector<int> pouzite;  // pool numbers: the offcuts narrowest first, then full sheets
        QStringList ocekavane;
    } pripady[] = {
        {"one of two pieces used", {{"DTD bílá", 600, 400, 2}}, {1}, {"DTD bílá 600x400 1"}},
        {"both pieces used", {{"DTD bílá", 600, 400, 2}}, {1, 2}, {}},
        {"only a full sheet used", {{"DTD bílá", 600, 400, 2}}, {3}, {"DTD bílá 600x400 2"}},
        {"a stock offcut of the format's full size", {{"DTD bílá", 2800, 2070, 1}}, {1}, {}},
        {"a full sheet as large as a stock offcut", {{"DTD bílá", 2800, 2070, 1}}, {2}, {"DTD bílá 2800x2070 1"}},
        {"as long as the format but narrower", {{"DTD bílá", 2800, 600, 1}}, {1}, {}},
        {"sizes with tenths", {{"DTD bílá", 123.4, 456.7, 1}, {"DTD bílá", 0.3, 200.1, 1}}, {1, 2}, {}},
        {"the row whose text the pool row carries",
         {{"DTD bílá", 600, 300, 1}, {"dtd BÍLÁ", 600, 300, 1}},
         {2},
         {"DTD bílá 600x300 1"}},
        {"offcuts of another material stay", {{"MDF", 600, 400, 1}, {"DTD bílá", 500, 300, 1}}, {1}, {"MDF 600x400 1"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        // Each case starts from its own stock; the next lines rebuild the pool and plan from it,
        // so the pool numbers are that case's.
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        sklad(p.sklad);
        plan(p.pouzite);
        zauctuj();
        // stav() gives each stock row as material, size and count; a row whose count falls to zero
        // is gone, as in both pieces used.
        EXPECT_EQ(stav(), p.ocekavane);
    }
}

TEST_F(Zauctovani, RemaindersBecomeOffcutsOfTheFormatMaterial) {
    sklad({{"DTD bílá", 100, 234.5, 1}, {"dtd BÍLÁ", 100, 100, 1}, {"MDF", 234.5, 100, 1}});
    // With the option at 0 before the pool is built, the expected stock shows nothing written off:
    // sheets 1 and 2 are full sheets.
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("0"));
    plan({1, 2});
    zbytek(1, 10000, 0, 2345, 1000);
    zbytek(2, 10000, 0, 2345, 1000);
    // This 100 x 100 remainder joins the existing dtd BÍLÁ 100 x 100 row, which keeps its own text
    // and rises to 2.
    zbytek(1, 0, 10000, 1000, 1000);
    zbytek(1, 20000, 0, 999, 5000);    // too short
    zbytek(1, 10000, 500, 2345, 1000);  // over the first one
    zauctuj();
    // The two 234.5 x 100 remainders, on sheets 1 and 2, make one new row with the format's text;
    // it stays apart from the 100 x 234.5 row because sizes are never turned.
    EXPECT_EQ(stav(), (QStringList{"DTD bílá 100x234.5 1", "dtd BÍLÁ 100x100 2", "MDF 234.5x100 1",
                                   "DTD bílá 234.5x100 2"}));
}

TEST_F(Zauctovani, RemainderAsLargeAsTheUsedOffcut) {
    const struct {
        int pocet;
        QStringList ocekavane;
    } pripady[] = {
        {2, {"dtd bílá 600x400 2"}},
        {1, {"DTD bílá 600x400 1"}},  // the write-off took the row; the new one has the format's text
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pocet);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        sklad({{"dtd bílá", 600, 400, p.pocet}});
        // Pool 1 is a stock offcut and pool 1 + pocet the first full sheet, the plan's sheet 2,
        // whose 6000 x 4000 remainder matches the written-off row's 600 x 400.
        plan({1, 1 + p.pocet});
        zbytek(2, 10000, 0, 6000, 4000);
        zauctuj();
        EXPECT_EQ(stav(), p.ocekavane);
    }
}

TEST_F(Zauctovani, WithoutWriteOffOnlyRemaindersAreAdded) {
    sklad({{"DTD bílá", 600, 400, 2}});
    plan({1});
    zbytek(1, 0, 0, 2000, 2000);  // over the piece
    zbytek(1, 1000, 0, 5000, 4000);
    // No write-off: the used stock offcut stays at 2, and only the 5000 x 4000 remainder becomes a
    // new 500 x 400 row.
    zauctuj(false);
    EXPECT_EQ(stav(), (QStringList{"DTD bílá 600x400 2", "DTD bílá 500x400 1"}));
}

TEST_F(Zauctovani, AFailureHalfWayLeavesTheStockAsItWas) {
    sklad({{"DTD bílá", 600, 400, 2}, {"DTD bílá", 100, 100, 1}});
    plan({1, 3, 4});  // the 100 x 100 offcut, one of the 600 x 400 ones and a full sheet
    zbytek(3, 10000, 0, 1000, 1000);
    zbytek(3, 10000, 2000, 2500, 1000);
    zbytek(3, 20000, 0, 2345, 1000);
    const QStringList pred = stav();
    // The disk gives out at the last new offcut, after the write-off and the other two.
    store::HlavniDatabaze.exec(
        QStringLiteral("CREATE TRIGGER plny_disk BEFORE INSERT ON SkladOdrezku WHEN NEW.x = 234.5 "
                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // The trigger aborts the 234.5 x 100 insert; the booking throws and the stock equals its state
    // before, so the write-off and the earlier inserts are undone with it.
    EXPECT_THROW(zauctuj(), db::Error);
    EXPECT_EQ(stav(), pred);
    store::HlavniDatabaze.exec(QStringLiteral("DROP TRIGGER plny_disk"));
    // The plan is still in the working copy, so a second booking without the trigger goes through.
    zauctuj();
    // Pool 1 was the 100 x 100 offcut: the write-off takes its row to zero and the 1000 x 1000
    // remainder adds one back; one 600 x 400 is written off.
    EXPECT_EQ(stav(), (QStringList{"DTD bílá 600x400 1", "DTD bílá 100x100 1", "DTD bílá 250x100 1",
                                   "DTD bílá 234.5x100 1"}));
}

// The question follows the stock option and whether the window booked its plan already; a
// second booking is asked with No as the answer Enter gives.
TEST_F(Zauctovani, TheQuestionByTheStockOptionAnEarlierBookingAndTheAnswer) {
    const QString sOdpisem = QStringLiteral("Chcete odepsat použité odřezky ze skladu odřezků a připsat nově vzniklé?");
    const QString bezOdpisu = QStringLiteral("Chcete připsat nově vzniklé odřezky do skladu odřezků?");
    const QString uz = QStringLiteral("Tento nářezový plán už byl do skladu odřezků zaúčtován.\nChcete ho zaúčtovat znovu? ");
    const QString znovuSOdpisem = uz + QStringLiteral("Použité odřezky se ze skladu odepíší a nově vzniklé připíší ještě jednou.");
    const QString znovuBezOdpisu = uz + QStringLiteral("Nově vzniklé odřezky se do skladu připíší ještě jednou.");
    const struct {
        const char *pOdrezky;
        bool znovu;
        msgbox::Answer odpoved;
        bool zauctovano;
        QStringList ocekavane;
    } pripady[] = {
        {"1", false, msgbox::Answer::Yes, true, {"DTD bílá 600x400 1", "DTD bílá 250x100 1"}},
        {"1", false, msgbox::Answer::No, false, {"DTD bílá 600x400 2"}},
        {"0", false, msgbox::Answer::Yes, true, {"DTD bílá 600x400 2", "DTD bílá 250x100 1"}},
        {"", false, msgbox::Answer::Yes, true, {"DTD bílá 600x400 2", "DTD bílá 250x100 1"}},
        {"0", false, msgbox::Answer::No, false, {"DTD bílá 600x400 2"}},
        {"1", true, msgbox::Answer::No, false, {"DTD bílá 600x400 2"}},
        {"1", true, msgbox::Answer::Yes, true, {"DTD bílá 600x400 1", "DTD bílá 250x100 1"}},
        {"0", true, msgbox::Answer::Yes, true, {"DTD bílá 600x400 2", "DTD bílá 250x100 1"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << "POdrezky '" << p.pOdrezky << "', " << (p.znovu ? "again" : "first")
                                        << ", answer " << (p.odpoved == msgbox::Answer::Yes ? "Yes" : "No"));
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        sklad({{"DTD bílá", 600, 400, 2}});
        // The option is 1 while the pool is built, so every case has the same pool with the stock
        // offcut in it; only the booking sees the case's value.
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("1"));
        plan({1, 3});  // one of the offcuts and a full sheet
        zbytek(2, 10000, 0, 2500, 1000);
        // 999 x 5000 is under the 100 x 100 mm minimum, so only the 250 x 100 remainder is ever
        // booked.
        zbytek(2, 20000, 0, 999, 5000);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QString::fromLatin1(p.pOdrezky));
        messages_.clear();
        messages_.answerNext(p.odpoved);
        EXPECT_EQ(sklad::UlozeniOdrezkuDoSkladu(kZakazka, kFormat, 100, 100, p.znovu), p.zauctovano);
        ASSERT_EQ(messages_.messages().size(), 1u);
        const msgbox::Message &m = messages_.messages()[0];
        // Only "1" means a write-off: an empty option gives the same text and stock as "0".
        const bool odpis = QLatin1String(p.pOdrezky) == QLatin1String("1");
        EXPECT_EQ(m.text, p.znovu ? (odpis ? znovuSOdpisem : znovuBezOdpisu) : (odpis ? sOdpisem : bezOdpisu));
        EXPECT_EQ(m.icon, msgbox::Icon::Question);
        EXPECT_EQ(m.buttons, msgbox::Buttons::YesNo);
        EXPECT_EQ(m.title, msgbox::applicationTitle());
        EXPECT_EQ(m.defaultAnswer, p.znovu ? std::optional(msgbox::Answer::No) : std::nullopt);
        EXPECT_EQ(stav(), p.ocekavane);
    }
}

TEST_F(Zauctovani, MinimumSizesInMillimetresWithTenths) {
    const struct {
        double xz, yz;
        qint64 x, y;
        bool zauctovan;
    } pripady[] = {
        {100, 100, 1000, 1000, true},   {100, 100, 999, 5000, false}, {200, 100, 1500, 2500, false},
        {200, 100, 2500, 1500, true},   {100.5, 100, 1005, 1000, true}, {100.5, 100, 1004, 1000, false},
        {0, 0, 1, 1, true},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << p.xz << " x " << p.yz << " mm, remainder " << p.x << " x " << p.y);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        // With no stock rows the pool has only full sheets, so nothing is written off and the row
        // count checks the remainder alone.
        plan({1});
        zbytek(1, 10000, 10000, p.x, p.y);
        // The minimum is in millimetres against remainders in tenths: 100.5 mm is 1005, so 1005
        // passes and 1004 does not, and a zero minimum still books 1 x 1; the call returns true
        // whether or not a remainder was booked.
        EXPECT_TRUE(sklad::UlozeniOdrezkuDoSkladu(kZakazka, kFormat, p.xz, p.yz));
        EXPECT_EQ(stav().size(), p.zauctovan ? 1 : 0);
    }
}

TEST_F(Zauctovani, AFailedBookingIsReportedAndChangesNothing) {
    sklad({{"DTD bílá", 600, 400, 2}});
    plan({1, 3});
    zbytek(2, 10000, 0, 2345, 1000);
    store::HlavniDatabaze.exec(
        QStringLiteral("CREATE TRIGGER plny_disk BEFORE INSERT ON SkladOdrezku "
                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // The trigger aborts every insert, so the booking fails at its first new offcut; the call
    // reports it by returning false instead of throwing.
    EXPECT_FALSE(sklad::UlozeniOdrezkuDoSkladu(kZakazka, kFormat, 100, 100));
    ASSERT_EQ(messages_.messages().size(), 2u);  // the question, then the failure
    EXPECT_EQ(messages_.messages()[1].icon, msgbox::Icon::Critical);
    EXPECT_TRUE(messages_.messages()[1].text.contains(QStringLiteral("Číslo chyby")));
    // The write-off of the used 600 x 400 piece is undone too.
    EXPECT_EQ(stav(), QStringList{"DTD bílá 600x400 2"});
}

TEST_F(Zauctovani, TheMinimumSizesAsTheOptionsStoreThem) {
    // The options dialog writes them in the user's number form (a decimal comma here).
    const struct {
        const char *xz, *yz;
        qint64 x, y;
        bool zauctovan;
    } pripady[] = {
        {"100,5", "100", 1005, 1000, true},
        {"100,5", "100", 1004, 1000, false},
        {"150", "80,5", 1500, 804, false},
        {"150", "80,5", 1500, 805, true},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << p.xz << " x " << p.yz << " mm, remainder " << p.x << " x " << p.y);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        // The call below gives no sizes, so it reads XZ and YZ as stored: "80,5" is 805 tenths,
        // and a remainder 804 wide is too short.
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("XZ"), QString::fromLatin1(p.xz));
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("YZ"), QString::fromLatin1(p.yz));
        plan({1});
        zbytek(1, 10000, 10000, p.x, p.y);
        EXPECT_TRUE(sklad::UlozeniOdrezkuDoSkladu(kZakazka, kFormat));
        EXPECT_EQ(stav().size(), p.zauctovan ? 1 : 0);
    }
}

// A booking never takes a row beyond 32 767 pieces, after which every cut plan of the
// material would be refused: it is refused as a whole, naming the piece, and the stock
// keeps the write-off it would have made too.
TEST_F(Zauctovani, ABookingStaysWithinTheLargestCount) {
    const QString kZprava = QStringLiteral(
        "Odřezek materiálu „DTD bílá“ (250 mm x 100 mm) by s odřezky tohoto plánu měl ve skladu víc kusů, než sklad u "
        "jednoho odřezku pojme (nejvýše 32767 ks).\nPlán nebyl do skladu zaúčtován, sklad zůstal beze změny.");
    const struct {
        int ulozeno;     // the 250 x 100 row before
        int zbytku;      // remainders of that size in the plan
        bool zauctovano;
    } pripady[] = {
        {32766, 1, true}, {32767, 1, false}, {32765, 2, true}, {32766, 2, false},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << p.ulozeno << " + " << p.zbytku);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM SkladOdrezku"));
        sklad({{"DTD bílá", 600, 400, 2}});
        plan({1, 3});  // one of the offcuts and a full sheet
        sklad({{"DTD bílá", 250, 100, p.ulozeno}});  // after the pool: not one sheet per piece
        // Remainders 2000 apart in y with a height of 1000 don't overlap, so each one counts.
        for (int i = 0; i < p.zbytku; ++i) zbytek(2, 10000, 2000 * i, 2500, 1000);
        const QStringList pred = stav();
        messages_.clear();
        messages_.answerNext(msgbox::Answer::Yes);
        // 32766 + 1 reaches 32767 and is booked; 32766 + 2 would be 32768 and is refused.
        EXPECT_EQ(sklad::UlozeniOdrezkuDoSkladu(kZakazka, kFormat, 100, 100), p.zauctovano);
        if (p.zauctovano) {
            // Every booked case ends at exactly 32767, with one 600 x 400 written off.
            EXPECT_EQ(stav(), (QStringList{"DTD bílá 600x400 1", "DTD bílá 250x100 32767"}));
            EXPECT_EQ(messages_.messages().size(), 1u) << messages_.last().toStdString();
            continue;
        }
        ASSERT_EQ(messages_.messages().size(), 2u);  // the question, then the refusal
        EXPECT_EQ(messages_.last(), kZprava);
        EXPECT_EQ(messages_.messages()[1].icon, msgbox::Icon::Critical);
        // A refused case also keeps the 600 x 400 count it would have written off.
        EXPECT_EQ(stav(), pred);
    }
}
