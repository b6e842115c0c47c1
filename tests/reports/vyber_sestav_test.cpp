// The report selection: the checklist of assemblies and the dispatch of "Pokračuj".
#include "reports/vyber_sestav.h"

#include "store/hlavni_okno.h"
#include "store/paths.h"
#include "support/kalkulace_fixture.h"

#include <QFile>
#include <QListWidget>
#include <QTest>

namespace {

using reports::Vypis;
using testsupport::KalkulaceTest;

// The six lists whose documents SetUp swaps for recorders and TearDown clears again; the dispatch
// test has one case for each of them.
constexpr Vypis kVypisy[] = {Vypis::SoupisProDilnu,  Vypis::SoupisProDilnuSeSchematy, Vypis::KalkulaceZakazky,
                             Vypis::KalkulaceSestav, Vypis::NakupMaterialu,           Vypis::CenovaNabidka};

// Each test opens the selection dialog through spust, with a handler that drives its panel; the
// recorders then show which document ran, with what selection, and whether the working copy was
// open at that moment.
class VyberTest : public KalkulaceTest {
protected:
    void SetUp() override {
        KalkulaceTest::SetUp();
        // The tests expect this order name to reach each document as vyber.zakazka.
        app::AktualniZakazka = QString::fromLatin1(kZakazka);
        // Every list gets a document that notes what it was given.
        for (const Vypis v : kVypisy)
            reports::dokument(v) = [this, v](const pricing::VyberVypisu &vyber) {
                // kopieOtevrena is checked as true whenever a document runs, and the working
                // database is checked as closed again after every command.
                volani_.push_back({v, vyber, store::PracovniDatabaze.isOpen()});
                // A test can run more work inside the document here, such as a pricing fill from
                // the working copy, while the recorded call is still kept.
                if (dokumentNavic_) dokumentNavic_(vyber);
            };
    }
    void TearDown() override {
        // spust's handler captures its arguments by reference, so it must not outlive the test
        // that set it.
        frmNovy::nastavModalniObsluhu({});
        // The recorders capture this fixture, so they are cleared before it goes away.
        for (const Vypis v : kVypisy) reports::dokument(v) = {};
        app::AktualniZakazka.clear();
        KalkulaceTest::TearDown();
    }

    // Runs the list's command; `obsluha` drives the open dialog through its panel.
    void spust(Vypis v, const std::function<void(frmNovy &, fraKalkulace &)> &obsluha) {
        frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
            // An ASSERT here only leaves the handler, so obsluha never runs and the test fails on
            // its later checks.
            auto *panel = d.findChild<fraKalkulace *>(QStringLiteral("fraKalkulace"));
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->isVisible());
            titulek_ = d.windowTitle();
            QStringList texty;
            // The entries are read before obsluha changes any tick, so polozky_ holds the list as
            // it was opened, with entries like "S1 (3 ks) ".
            for (int i = 0; i < panel->lstSestava->count(); ++i) texty << panel->lstSestava->item(i)->text();
            polozky_ = texty;
            obsluha(d, *panel);
            // false means the action closed the dialog. It starts true, so a handler that never
            // ran also fails the check.
            otevreny_ = frmNovy::aktualni() == &d;
        });
        const prikazy::Prikaz prikaz = reports::prikazVypisu(v);
        // prikazVypisu gives an empty command for a list without a document, and calling that
        // would fail.
        ASSERT_TRUE(prikaz);
        prikaz();
    }

    struct Volani {
        Vypis vypis;
        pricing::VyberVypisu vyber;
        bool kopieOtevrena;
    };
    std::vector<Volani> volani_;
    std::function<void(const pricing::VyberVypisu &)> dokumentNavic_;
    QString titulek_;
    QStringList polozky_;
    bool otevreny_ = true;
};

// Unticks the entries of these assemblies.
void odskrtni(fraKalkulace &p, const QStringList &sestavy) {
    for (int i = 0; i < p.lstSestava->count(); ++i) {
        QListWidgetItem *it = p.lstSestava->item(i);
        // Entries are matched on the assembly name kept under Qt::UserRole, not on their text, so
        // "A" never matches the entry "A(1) (2 ks) ".
        if (sestavy.contains(it->data(Qt::UserRole).toString())) it->setCheckState(Qt::Unchecked);
    }
}

// Entries are ordered by name, so S2 created first still comes second, and "A" comes before
// "A(1)". Even with every entry unticked, the document still runs once, with empty lists.
TEST_F(VyberTest, ChecklistListsEveryAssemblyTickedAndPassesTheTickedOnes) {
    const struct {
        const char *nazev;
        std::vector<std::pair<QString, int>> sestavy;  // name, pieces; each with one accessory
        QStringList odskrtnute;
        QStringList polozky;   // the list as opened
        QStringList vybrane;   // the names the document gets
        QStringList texty;     // the entries the document gets for its header
        QStringList radky;     // the assemblies the order fill then prices
    } pripady[] = {
        {"all ticked, in name order", {{"S2", 1}, {"S1", 3}}, {}, {"S1 (3 ks) ", "S2 (1 ks) "}, {"S1", "S2"},
         {"S1 (3 ks) ", "S2 (1 ks) "}, {"S1", "S2"}},
        {"one unticked", {{"S1", 3}, {"S2", 1}}, {"S1"}, {"S1 (3 ks) ", "S2 (1 ks) "}, {"S2"}, {"S2 (1 ks) "},
         {"S2"}},
        {"a name with a bracket, unticked", {{"A(1)", 2}, {"A", 1}}, {"A(1)"}, {"A (1 ks) ", "A(1) (2 ks) "},
         {"A"}, {"A (1 ks) "}, {"A"}},
        {"a name with a bracket, ticked", {{"A(1)", 2}, {"A", 1}}, {"A"}, {"A (1 ks) ", "A(1) (2 ks) "},
         {"A(1)"}, {"A(1) (2 ks) "}, {"A(1)"}},
        {"every entry unticked", {{"S1", 1}, {"S2", 1}}, {"S1", "S2"}, {"S1 (1 ks) ", "S2 (1 ks) "}, {}, {}, {}},
        {"order without assemblies", {}, {}, {}, {}, {}, {}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Each case starts on a fresh order, so no assemblies carry over from the case before.
        orders::model::SmazZakazku(QString::fromLatin1(kZakazka));
        orders::model::NovaZakazka(QString::fromLatin1(kZakazka), {});
        for (const auto &[jmeno, kusu] : p.sestavy) {
            sestava(jmeno, kusu);
            prislusenstvi(jmeno, "Pant", 10, 1);
        }
        volani_.clear();
        QStringList ocenene;
        // The calculation fill is run on the working copy with the passed selection, and it
        // records which assemblies it then priced. With this, an unticked assembly is shown to be
        // left out of the pricing as well, not only out of the header.
        dokumentNavic_ = [&](const pricing::VyberVypisu &v) {
            pricing::VytvorSoupisProKalkulaci(store::PracovniDatabaze, v.zakazka, v.vyber());
            for (const auto &r : radky(store::PracovniDatabaze)) ocenene << r.sestava;
        };
        spust(Vypis::KalkulaceZakazky, [&](frmNovy &, fraKalkulace &panel) {
            odskrtni(panel, p.odskrtnute);
            panel.cmdKalkulace->click();
        });
        EXPECT_EQ(polozky_, p.polozky);
        ASSERT_EQ(volani_.size(), 1u);
        EXPECT_EQ(volani_[0].vyber.zakazka, QString::fromLatin1(kZakazka));
        EXPECT_EQ(volani_[0].vyber.sestavy, p.vybrane);
        EXPECT_EQ(volani_[0].vyber.texty, p.texty);
        EXPECT_EQ(ocenene, p.radky);
    }
}

// The piece count is a count of pieces in every display unit; an assembly without items is
// listed like any other.
TEST_F(VyberTest, EntryTextIgnoresTheDisplayUnitAndListsItemlessAssemblies) {
    // A display unit is set, yet the entry still counts pieces as "3 ks". The assembly has no
    // items and is listed all the same.
    nastav("Setting", "Jednotky", "4");
    sestava("S1", 3);
    // Storno is used so that only the opened list is checked and no document runs.
    spust(Vypis::KalkulaceSestav, [](frmNovy &, fraKalkulace &panel) { panel.cmdStornoKalkulace->click(); });
    EXPECT_EQ(polozky_, QStringList{QStringLiteral("S1 (3 ks) ")});
}

TEST_F(VyberTest, EachCommandRunsItsOwnDocumentStornoAndEscRunNone) {
    sestava("S1", 1);
    using Akce = void (*)(frmNovy &, fraKalkulace &);
    const Akce pokracuj = [](frmNovy &, fraKalkulace &p) { p.cmdKalkulace->click(); };
    const struct {
        const char *nazev;
        Vypis vypis;
        Akce akce;
        QString titulek;
        std::optional<Vypis> dokument;  // the document that runs, if any
    } pripady[] = {
        {"SMZ", Vypis::SoupisProDilnu, pokracuj, QStringLiteral("Soupis materiálu pro dílnu..."),
         Vypis::SoupisProDilnu},
        {"SMDS", Vypis::SoupisProDilnuSeSchematy, pokracuj,
         QStringLiteral("Soupis materiálu pro dílnu se schematy..."), Vypis::SoupisProDilnuSeSchematy},
        {"RychlaKalkulace", Vypis::KalkulaceZakazky, pokracuj, QStringLiteral("Kalkulace zakázky..."),
         Vypis::KalkulaceZakazky},
        {"KS", Vypis::KalkulaceSestav, pokracuj, QStringLiteral("Kalkulace sestav..."), Vypis::KalkulaceSestav},
        {"NM", Vypis::NakupMaterialu, pokracuj, QStringLiteral("Nákup materiálu"), Vypis::NakupMaterialu},
        {"CN", Vypis::CenovaNabidka, pokracuj, QStringLiteral("Cenová nabídka..."), Vypis::CenovaNabidka},
        {"Storno", Vypis::KalkulaceZakazky,
         [](frmNovy &, fraKalkulace &p) { p.cmdStornoKalkulace->click(); },
         QStringLiteral("Kalkulace zakázky..."), std::nullopt},
        {"Esc", Vypis::NakupMaterialu,
         [](frmNovy &, fraKalkulace &p) { QTest::keyClick(p.lstSestava, Qt::Key_Escape); },
         QStringLiteral("Nákup materiálu"), std::nullopt},
        {"Enter on the list", Vypis::KalkulaceSestav,
         [](frmNovy &, fraKalkulace &p) {
             p.lstSestava->setFocus();
             // Return on the list acts as Pokračuj, while Return with Storno focused cancels, as
             // the next case shows.
             QTest::keyClick(p.lstSestava, Qt::Key_Return);
         },
         QStringLiteral("Kalkulace sestav..."), Vypis::KalkulaceSestav},
        {"Enter on Storno", Vypis::KalkulaceSestav,
         [](frmNovy &, fraKalkulace &p) {
             p.cmdStornoKalkulace->setFocus();
             QTest::keyClick(p.cmdStornoKalkulace, Qt::Key_Return);
         },
         QStringLiteral("Kalkulace sestav..."), std::nullopt},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        volani_.clear();
        // The file is removed first, so a cancelled case can show that no working copy was made.
        QFile::remove(path(store::kPracovni));
        spust(p.vypis, p.akce);
        EXPECT_EQ(titulek_, p.titulek);
        EXPECT_FALSE(otevreny_);
        if (p.dokument) {
            ASSERT_EQ(volani_.size(), 1u);
            EXPECT_EQ(volani_[0].vypis, *p.dokument);
            // The document ran while the working database was still open.
            EXPECT_TRUE(volani_[0].kopieOtevrena);
            EXPECT_EQ(volani_[0].vyber.sestavy, QStringList{QStringLiteral("S1")});
        } else {
            EXPECT_TRUE(volani_.empty());
            // Cancelling must not leave a working copy file behind.
            EXPECT_FALSE(QFile::exists(path(store::kPracovni))) << "no working copy without a document";
        }
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        // A plain run or a cancel shows the user no message.
        EXPECT_TRUE(messages_.messages().empty());
    }
}

// A list whose document does not exist has no command; the others keep theirs.
TEST_F(VyberTest, ListWithoutADocumentHasNoCommand) {
    // Clearing one list's document takes away only that list's command.
    reports::dokument(Vypis::CenovaNabidka) = {};
    EXPECT_FALSE(reports::prikazVypisu(Vypis::CenovaNabidka));
    EXPECT_TRUE(reports::prikazVypisu(Vypis::NakupMaterialu));
}

// A document that meets data it cannot price: the user reads why, the copy is closed and
// the dialog too.
TEST_F(VyberTest, DocumentFaultIsReportedAndTheCopyClosed) {
    sestava("S1", 1);
    // Format 999 was never created in this order, so the calculation fill cannot price this board.
    deska("S1", "Bok", 999, 600, 400, 1);
    dokumentNavic_ = [](const pricing::VyberVypisu &v) {
        pricing::VytvorSoupisProKalkulaci(store::PracovniDatabaze, v.zakazka, v.vyber());
        // This line runs only if the fill went on past the bad board.
        ADD_FAILURE() << "the fill went through";
    };
    spust(Vypis::KalkulaceZakazky, [](frmNovy &, fraKalkulace &p) { p.cmdKalkulace->click(); });
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("Deska „Bok“ sestavy „S1“ odkazuje na formát, který v zakázce není. "
                                         "Opravte desku, ceny bez ní nelze spočítat.")});
    // After the fault, the working copy is closed and the dialog is closed as well.
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    EXPECT_FALSE(otevreny_);
}

}  // namespace
