/*
 * Tests the commands that copy the selected order (UlozeniJakoZ_Click) or the selected assembly
 * within its order (UlozeniSestavyJako_Click) under a new name. SetUp writes order A with
 * assemblies S1 and S2 and two material rows, plus order B, through the model. Each test selects a
 * tree node with vyber, queues the answers the name prompt will get in an InputDouble, runs a
 * command, and then compares table rows as text through radky. Columns that a copy is expected to
 * change are left out of that text. The tests also check the prompts, the refusal messages, the
 * tree selection and the app::AktualniZakazka and app::AktualniSestava globals.
 */
#include "app/window_fixture.h"
#include "orders/data_model.h"
#include "orders/ulozit_jako.h"
#include "store/hlavni_okno.h"
#include "support/input_double.h"
#include "support/klavesy.h"

#include <QLineEdit>
#include <QMessageBox>

namespace {

using testsupport::InputDouble;

// The tests rely on the base fixture for okno(), uzel(), stiskni() and the messages_ recorder.
// This class adds the seeded data and the row-to-text helpers.
class UlozitJakoTest : public testsupport::MainWindowTest {
protected:
    // The base SetUp runs before any model call, so the rows below are written on top of whatever
    // state it prepares.
    void SetUp() override {
        MainWindowTest::SetUp();
        namespace m = orders::model;
        // Order A: assemblies S1 (two boards with edges, one accessory) and the empty S2;
        // order B with its header row only.
        m::NovaZakazka(QStringLiteral("A"), QStringLiteral("pozn A"));
        m::NovaSestava(QStringLiteral("A"), {QStringLiteral("S1"), QStringLiteral("popis 1"), 2, 7});
        m::NovaSestava(QStringLiteral("A"), {QStringLiteral("S2"), QStringLiteral("popis 2"), 1, 0});
        m::Material f;
        f.id = 100;
        f.material = QStringLiteral("DTD");
        f.pouziti = QStringLiteral("format");
        f.rozmerX = 2800;
        f.rozmerY = 2070;
        f.cenaBezDph = 350;
        m::PridejMaterial(QStringLiteral("A"), f);
        m::Material h;
        h.id = 200;
        h.material = QStringLiteral("ABS");
        h.pouziti = QStringLiteral("hrana");
        h.cenaBezDph = 12;
        h.barvaVnp = 255;
        h.presahHrany = 2;
        m::PridejMaterial(QStringLiteral("A"), h);
        m::Polozka b1{QStringLiteral("bok"), 100, 600, 400, 2, true, 200, 0, 0, 200, 0, {}, 1000};
        m::Polozka b2{QStringLiteral("dno"), 100, 500, 300, 1, false, 0, 200, 0, 0, 0, {}, 1001};
        m::Polozka p{QStringLiteral("šroub"), 1, 0, 0, 8, false, 0, 0, 0, 0, 2.5, QStringLiteral("ks"), 1002};
        m::NovaPolozka(QStringLiteral("A"), QStringLiteral("S1"), b1);
        m::NovaPolozka(QStringLiteral("A"), QStringLiteral("S1"), b2);
        m::NovaPolozka(QStringLiteral("A"), QStringLiteral("S1"), p);
        // Order B gives the order cases a taken name ("B"). Its assembly Dvirka is a name that an
        // assembly of A may reuse.
        m::NovaZakazka(QStringLiteral("B"), QStringLiteral("pozn B"));
        m::NovaSestava(QStringLiteral("B"), {QStringLiteral("Dvirka"), QString(), 1, 0});
    }

    // The whole tree is expanded first so that uzel can find assembly nodes. An empty sestava
    // selects the order node itself. A failed ASSERT only leaves this helper, and the calling test
    // keeps running.
    void vyber(const QString &zakazka, const QString &sestava = {}) {
        okno().tvzakazky->expandAll();
        stiskni(uzel(zakazka, sestava));
        ASSERT_EQ(app::AktualniZakazka, zakazka);
        ASSERT_EQ(app::AktualniSestava, sestava);
    }

    // Rows as text without the fields that a copy changes.
    QStringList radky(const QString &sql, const db::Params &p, const QStringList &bez) {
        QStringList v;
        db::Recordset rs = store::HlavniDatabaze.query(sql, p);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int c = 0; c < rs.columns().size(); ++c)
                if (!bez.contains(rs.columns()[c])) r << rs.columns()[c] + QLatin1Char('=') + rs.value(c).toString();
            v << r.join(QLatin1Char('|'));
        }
        return v;
    }
    // Zakazka and datum are left out by default because a copy gives every row a new name and
    // date. COLLATE CZ matches the name without regard to letter case.
    QStringList radkyZakazky(const QString &z, const QStringList &bez = {QStringLiteral("Zakazka"),
                                                                          QStringLiteral("datum")}) {
        return radky(QStringLiteral("SELECT * FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY rowid"), {z}, bez);
    }
    // Only Zakazka is dropped here, so material ids must be carried into the copy unchanged.
    QStringList materialy(const QString &z) {
        return radky(QStringLiteral("SELECT * FROM ZakazkyMaterialy WHERE Zakazka = ? ORDER BY rowid"), {z},
                     {QStringLiteral("Zakazka")});
    }
    // Takes every column of both tables, so it can prove that a refused, cancelled or failed
    // command changed nothing at all.
    QStringList obsah() {
        return radky(QStringLiteral("SELECT * FROM Zakazky ORDER BY rowid"), {}, {}) +
               radky(QStringLiteral("SELECT * FROM ZakazkyMaterialy ORDER BY rowid"), {}, {});
    }

    // This shared double serves the tests that answer a single prompt. The loop test builds its
    // own doubles so that each case sees only its own requests.
    InputDouble input_;
};

// An empty answer stands for a cancelled prompt. Each case lists every answer in order, and the
// command must ask exactly that many times. Each refused answer must produce one message in zpravy
// before the next prompt.
TEST_F(UlozitJakoTest, NamesAreAskedAgainUntilValidOrCancelled) {
    // Fifty characters is the limit the order message states, so z50 plus one letter is refused.
    const QString z50(50, QLatin1Char('z'));
    const QString kDlouhaZ = QStringLiteral("nazev zakázky smí obsahovat maximálně 50-sát znaků! ");
    const QString kDuplZ = QStringLiteral("Zakazka pod tímhle názvem již existuje, zadejte jiný nazev !!!");
    const QString kDlouhaS = QStringLiteral("Název sestavy smí obsahovat maximálně 7 znaků! ");
    const QString kDuplS = QStringLiteral("Sestava pod tímhle názvem již v  zakázce existuje, zadejte jiný název !!!");
    struct {
        const char *nazev;
        bool sestava;
        QStringList odpovedi;
        QStringList zpravy;
        QString vysledek;  // the new order or assembly, "" when nothing is copied
    } pripady[] = {
        {"order: 51 characters refused, 50 taken", false, {z50 + QLatin1Char('z'), z50}, {kDlouhaZ}, z50},
        {"order: own name in other letter case refused, then cancel", false, {QStringLiteral("a"), QString()},
         {kDuplZ}, QString()},
        {"order: another order's name refused", false, {QStringLiteral("B"), QStringLiteral("C")}, {kDuplZ},
         QStringLiteral("C")},
        {"order: cancel at once", false, {QString()}, {}, QString()},
        {"assembly: 8 characters refused, 7 taken", true, {QStringLiteral("12345678"), QStringLiteral("1234567")},
         {kDlouhaS}, QStringLiteral("1234567")},
        {"assembly: names of the order refused in any case", true,
         {QStringLiteral("s1"), QStringLiteral("S2"), QString()}, {kDuplS, kDuplS}, QString()},
        {"assembly: a name of another order taken", true, {QStringLiteral("Dvirka")}, {}, QStringLiteral("Dvirka")},
        // A NUL pasted into the box is no part of the name; a TAB or a line end keeps words
        // apart, at the end of the name it goes.
        {"order: control characters dropped", false, {QStringLiteral("C\tD\r\n") + QChar(0)}, {},
         QStringLiteral("C D")},
        {"assembly: control characters dropped before the length counts", true,
         {QStringLiteral("7654321\t") + QChar(0x1b)}, {}, QStringLiteral("7654321")},
    };
    // Copies made by earlier cases stay in the database, so every expected name in the table
    // differs from the names produced before it.
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        // A successful copy moves the selection to the copy, so A (or A/S1) is selected again at
        // the start of each case.
        vyber(QStringLiteral("A"), p.sestava ? QStringLiteral("S1") : QString());
        const QStringList pred = obsah();
        InputDouble input;
        for (const QString &o : p.odpovedi) input.answerNext(o);
        // Cleared here so that texts() holds only the refusals of this case.
        messages_.clear();
        if (p.sestava)
            orders::UlozeniSestavyJako_Click();
        else
            orders::UlozeniJakoZ_Click();

        // This must be fatal: the loop below reads odpovedi[i-1] for each request, which would run
        // past the list if more prompts came than answers.
        ASSERT_EQ(input.requests().size(), size_t(p.odpovedi.size()));
        for (size_t i = 0; i < input.requests().size(); ++i) {
            const auto &r = input.requests()[i];
            EXPECT_EQ(r.prompt, p.sestava ? QStringLiteral("Zadejte název sestavy ")
                                          : QStringLiteral("Zadejte název zakázky "));
            EXPECT_EQ(r.title, QStringLiteral("Uložit jako..."));
            // In the 51-character case, the second prompt starts with the refused 51-character
            // name already filled in.
            EXPECT_EQ(r.defaultText, i == 0 ? QString() : p.odpovedi[int(i) - 1]) << "the refused name comes back";
        }
        EXPECT_EQ(messages_.texts(), p.zpravy);
        for (const auto &m : messages_.messages()) {
            EXPECT_EQ(m.icon, msgbox::Icon::Critical);
            // Only the long-order-name refusal has its own title; every other refusal uses the
            // application title.
            EXPECT_EQ(m.title, m.text == kDlouhaZ ? QStringLiteral("Příliš dlouhý nazev") : msgbox::applicationTitle());
        }
        // No result means the command was cancelled, so both tables must match the snapshot taken
        // before the command ran.
        if (p.vysledek.isEmpty()) {
            EXPECT_EQ(obsah(), pred);
        } else if (p.sestava) {
            EXPECT_EQ(app::AktualniZakazka, QStringLiteral("A"));
            EXPECT_EQ(app::AktualniSestava, p.vysledek);
            EXPECT_EQ(okno().tvzakazky->currentItem(), uzel(QStringLiteral("A"), p.vysledek));
        } else {
            EXPECT_EQ(app::AktualniZakazka, p.vysledek);
            EXPECT_EQ(app::AktualniSestava, QString());
            EXPECT_EQ(okno().txtzakazka->text(), p.vysledek);
            EXPECT_EQ(okno().tvzakazky->currentItem(), uzel(p.vysledek));
        }
    }
    // A new run of the command starts with an empty box again.
    vyber(QStringLiteral("A"));
    // The last case accepted its first answer, but case six refused twice; this fresh run must
    // still start with an empty default text.
    InputDouble znovu;
    znovu.answerNext(QString());
    orders::UlozeniJakoZ_Click();
    ASSERT_EQ(znovu.requests().size(), 1u);
    EXPECT_EQ(znovu.requests()[0].defaultText, QString());
}

// Space held on the refusal of a taken name: the real boxes. The refusal closes on a repeat
// that the window system did not mark, and the rest of the hold reaches the name asked again,
// where the refused name stands selected: it stays, and a new press types at once.
TEST_F(UlozitJakoTest, ASpaceHeldOnARefusalTypesNothingInTheNameAskedAgain) {
    constexpr auto Stisk = QEvent::KeyPress;
    constexpr auto Uvolneni = QEvent::KeyRelease;
    vyber(QStringLiteral("A"));
    const QStringList pred = obsah();
    // Empty handlers let the real input and message boxes open. ModalniOkna then drives them one
    // after another, in the order of its list.
    inputbox::setHandler({});
    msgbox::setHandler({});
    bool odmitnuto = false;
    QString poDrzeni, poNovemStisku;
    {
        const testsupport::ModalniOkna okna({
            [](QWidget &box) {  // the name
                QApplication::setActiveWindow(&box);
                box.findChild<QLineEdit *>()->setText(QStringLiteral("B"));
                // Return at time 100 accepts "B", a name that order B already holds, so a refusal
                // must follow.
                testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Return, 100}});
            },
            [&](QWidget &box) {  // its refusal
                QApplication::setActiveWindow(&box);
                odmitnuto = qobject_cast<QMessageBox *>(&box) != nullptr;
                // This box receives the Return release left over from the name box and the start
                // of the Space hold; none of these events sets the fourth flag.
                testsupport::posliKlavesy(&box, {{Uvolneni, Qt::Key_Return, 150},
                                                 {Stisk, Qt::Key_Space, 1000},
                                                 {Uvolneni, Qt::Key_Space, 1500}});
            },
            [&](QWidget &box) {  // the name asked again
                QApplication::setActiveWindow(&box);
                // The rest of the hold is sent with timestamps from 1500 to 1700, some events with
                // the flag set. The name box must still read "B" after it.
                testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Space, 1500},
                                                 {Uvolneni, Qt::Key_Space, 1533, true},
                                                 {Stisk, Qt::Key_Space, 1533, true},
                                                 {Uvolneni, Qt::Key_Space, 1566},
                                                 {Stisk, Qt::Key_Space, 1566},
                                                 {Uvolneni, Qt::Key_Space, 1700}});
                poDrzeni = box.findChild<QLineEdit *>()->text();
                // A fresh press after the hold replaces the selected "B" with a single space,
                // which shows the text really was selected.
                testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Space, 2000}, {Uvolneni, Qt::Key_Space, 2050}});
                poNovemStisku = box.findChild<QLineEdit *>()->text();
                // Escape cancels the prompt, so no copy is made and the tables must match the
                // earlier snapshot.
                testsupport::posliKlavesy(&box, {{Stisk, Qt::Key_Escape, 3000}});
            },
        });
        orders::UlozeniJakoZ_Click();
    }
    EXPECT_TRUE(odmitnuto);
    EXPECT_EQ(poDrzeni, QStringLiteral("B"));
    EXPECT_EQ(poNovemStisku, QStringLiteral(" "));
    EXPECT_EQ(obsah(), pred);
}

TEST_F(UlozitJakoTest, SaveOrderAsCopiesEveryRowOfBothTablesWithOneDateOfNow) {
    vyber(QStringLiteral("A"));
    // The source rows are captured with every column, so the later check also covers the name and
    // date of order A.
    const QStringList zdroj = radkyZakazky(QStringLiteral("A"), {}) + materialy(QStringLiteral("A"));
    input_.answerNext(QStringLiteral("Kopie"));
    orders::UlozeniJakoZ_Click();

    // These compare without Zakazka and datum, so every other column of the header and item rows
    // must match the source.
    EXPECT_EQ(radkyZakazky(QStringLiteral("Kopie")), radkyZakazky(QStringLiteral("A")));
    EXPECT_EQ(materialy(QStringLiteral("Kopie")), materialy(QStringLiteral("A"))) << "IDs carried over";
    // DISTINCT yields one row only if all rows of the copy share a single datum value.
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT DISTINCT datum FROM Zakazky WHERE Zakazka = 'Kopie'"));
    ASSERT_EQ(rs.count(), 1);
    const QDateTime datum = QDateTime::fromString(rs.text(QStringLiteral("datum")), Qt::ISODate);
    // The copy's date must lie within five seconds of the current time.
    EXPECT_LE(std::abs(datum.secsTo(QDateTime::currentDateTime())), 5);
    // The source is untouched, and the copy is the last order of the tree.
    EXPECT_EQ(radkyZakazky(QStringLiteral("A"), {}) + materialy(QStringLiteral("A")), zdroj);
    QTreeWidget *t = okno().tvzakazky;
    // The copy is appended as the last top-level item of the tree and selected.
    EXPECT_EQ(t->topLevelItem(t->topLevelItemCount() - 1)->text(0), QStringLiteral("Kopie"));
    EXPECT_EQ(t->currentItem(), uzel(QStringLiteral("Kopie")));

    // An order without assemblies: one header row with the note.
    orders::model::SmazZakazku(QStringLiteral("B"));
    orders::model::NovaZakazka(QStringLiteral("B"), QStringLiteral("pozn B"));
    orders::NactiStromZakazek();
    vyber(QStringLiteral("B"));
    input_.answerNext(QStringLiteral("B2"));
    orders::UlozeniJakoZ_Click();
    EXPECT_EQ(radkyZakazky(QStringLiteral("B2")), radkyZakazky(QStringLiteral("B")));
    EXPECT_EQ(radkyZakazky(QStringLiteral("B2")).size(), 1);
}

TEST_F(UlozitJakoTest, SaveAssemblyAsCopiesItsRowsOnly) {
    const QStringList materialyPred = materialy(QStringLiteral("A"));
    // The Sestava column is dropped, so Zakazka and all other fields of the copied rows must equal
    // the rows of the source assembly.
    auto sestavy = [this](const QString &s) {
        return radky(QStringLiteral("SELECT * FROM Zakazky WHERE Zakazka = 'A' AND Sestava = ? ORDER BY rowid"), {s},
                     {QStringLiteral("Sestava")});
    };
    vyber(QStringLiteral("A"), QStringLiteral("S1"));
    input_.answerNext(QStringLiteral("S1b"));
    orders::UlozeniSestavyJako_Click();
    EXPECT_EQ(sestavy(QStringLiteral("S1b")), sestavy(QStringLiteral("S1")));
    EXPECT_EQ(sestavy(QStringLiteral("S1b")).size(), 3);

    vyber(QStringLiteral("A"), QStringLiteral("S2"));
    input_.answerNext(QStringLiteral("S2b"));
    orders::UlozeniSestavyJako_Click();
    EXPECT_EQ(sestavy(QStringLiteral("S2b")), sestavy(QStringLiteral("S2")));
    EXPECT_EQ(sestavy(QStringLiteral("S2b")).size(), 1) << "an empty assembly stays one header row";
    // An assembly copy writes no material rows: A's materials, ids included, stay exactly as
    // before.
    EXPECT_EQ(materialy(QStringLiteral("A")), materialyPred);
    EXPECT_EQ(okno().tvzakazky->currentItem(), uzel(QStringLiteral("A"), QStringLiteral("S2b")));
}

// The first trigger aborts every material insert for the order copy "Kopie". The second aborts the
// assembly copy "Nova" at the "dno" row, after the "bok" row ahead of it is written. So both
// commands fail after part of their rows are in.
TEST_F(UlozitJakoTest, AFailureHalfWayLeavesBothTablesAsTheyWere) {
    store::HlavniDatabaze.exec(QStringLiteral(
        "CREATE TRIGGER selhani BEFORE INSERT ON ZakazkyMaterialy WHEN NEW.Zakazka = 'Kopie' "
        "BEGIN SELECT RAISE(ABORT, 'x'); END"));
    store::HlavniDatabaze.exec(QStringLiteral(
        "CREATE TRIGGER selhani2 BEFORE INSERT ON Zakazky WHEN NEW.Sestava = 'Nova' AND NEW.Oznaceni = 'dno' "
        "BEGIN SELECT RAISE(ABORT, 'x'); END"));
    const QStringList pred = obsah();
    vyber(QStringLiteral("A"));
    input_.answerNext(QStringLiteral("Kopie"));
    orders::UlozeniJakoZ_Click();
    EXPECT_EQ(obsah(), pred);
    vyber(QStringLiteral("A"), QStringLiteral("S1"));
    input_.answerNext(QStringLiteral("Nova"));
    orders::UlozeniSestavyJako_Click();
    EXPECT_EQ(obsah(), pred);
    // One write-error message is expected per failed command, two in all.
    ASSERT_EQ(messages_.messages().size(), 2u);
    for (const auto &m : messages_.messages()) EXPECT_EQ(m.title, QStringLiteral("Chyba zápisu"));
    // A failed order copy adds no tree node. A failed assembly copy leaves S1 selected.
    EXPECT_EQ(uzel(QStringLiteral("Kopie")), nullptr);
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("S1"));
}

}  // namespace
