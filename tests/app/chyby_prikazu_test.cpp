// Commands of the main window meeting the faults of real life: the data file read-only (the
// program started on it), the data folder read-only, another program holding a write lock,
// a full disk. Each failure gets its Czech message, the program goes on, the data stay as
// they were and the work on the screen is kept.
#include "app/obnova_vyberu.h"
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/panely.h"
#include "cutplan_output/frmNP.h"
#include "orders/editor_fixture.h"
#include "store/paths.h"
#include "support/file_faults.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTreeWidget>
#include <optional>

namespace {

using testsupport::Fault;

// The three failure texts are compared with the first line of the message box the program shows.
const QString kPouzivana = QStringLiteral("Databáze programu je používána jiným programem!");
const QString kChranen = QStringLiteral("Disk je chráněn proti zápisu!!!");
const QString kPlny = QStringLiteral("Na disku není dostatek místa!!!");

// The fixture fixes the cut-plan globals and counts the plans the run would show. It also builds
// the same order data again for each case.
class ChybyPrikazu : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The yield hook does nothing by default. The mid-run fault test replaces it to arm a
        // fault at the first yield.
        cutplan::nastavVyzvu([] {});
        cutplan::IntervalVyzvy = std::chrono::milliseconds::max();  // a run yields between its steps only
        // These globals outlive a test. Zeroing them keeps the run options of earlier code from
        // reaching these runs.
        cutplan::PrerusitOptimalizaci = 0;
        cutplan::PouzitVolbuSkladby = 0;
        cutplan::VolbaSkladby = 0;
        // A finished plan is not shown but counted in planu_, so the tests can tell a completed
        // run from an aborted one.
        np::frmNP::nastavModalniObsluhu([this](np::frmNP &) { ++planu_; });
        pripravData();
    }
    // Order Z: a format, an edge, assembly S with two boards and an accessory, assembly T
    // with one board; S selected.
    void pripravData() {
        // The earlier orders are removed first, so this setup can run again after each save case
        // without duplicating rows.
        data_.bezZakazek();
        zakazka(QStringLiteral("Z"), QStringLiteral("kuchyň"));
        // The format id f is shared by all three boards.
        const qint64 f = format(QStringLiteral("Z"), QStringLiteral("DTD"), 2800, 2070, 250);
        hrana(QStringLiteral("Z"), QStringLiteral("ABS"), 12.5, 2);
        sestava(QStringLiteral("Z"), QStringLiteral("S"));
        deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("bok"), f, 720, 560);
        deska(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("dno"), f, 800, 560);
        prislusenstvi(QStringLiteral("Z"), QStringLiteral("S"), QStringLiteral("pant"));
        sestava(QStringLiteral("Z"), QStringLiteral("T"));
        deska(QStringLiteral("Z"), QStringLiteral("T"), QStringLiteral("police"), f, 600, 300);
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
        okno().txtzakazka_Change();  // the selection may not have changed, the data did
    }
    void TearDown() override {
        // Resetting porucha_ ends any fault still active, for example after a failed assertion,
        // before the base teardown.
        porucha_.reset();
        np::frmNP::nastavModalniObsluhu({});
        cutplan::nastavVyzvu({});
        // The default yield interval is restored for later tests.
        cutplan::IntervalVyzvy = cutplan::kIntervalVyzvy;
        EditorTest::TearDown();
    }

    // The path of the main data file, used to aim each fault.
    QString data() const { return cesty::cesta(store::kHlavni); }

    // Every row of the order data as text.
    QStringList obsah() const {
        db::Database &d = store::HlavniDatabaze;
        QStringList out;
        for (const char *t : {"Zakazky", "ZakazkyMaterialy", "SkladOdrezku"})
            for (db::Recordset r = d.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
                 !r.eof(); r.moveNext()) {
                QStringList pole;
                for (int c = 0; c < r.columns().size(); ++c) pole << r.value(c).toString();
                out << QLatin1String(t) + QLatin1Char(':') + pole.join(QLatin1Char('|'));
            }
        return out;
    }

    // A fault of the real world, from now until konecPoruchy().
    struct Porucha {
        const char *nazev;
        // Arms the fault on the fresh Fault object, given access to the fixture for paths and the
        // database handle.
        std::function<void(Fault &, ChybyPrikazu &)> zacni;
        QString text;
    };
    // The order of the entries is relied on: tests take [2] for the write lock and [3] for the
    // full disk.
    static std::vector<Porucha> poruchy() {
        return {
            {"data file read-only",
             [](Fault &f, ChybyPrikazu &t) {
                 // The file itself is marked read-only, not its folder.
                 f.readOnly.emplace(t.data());
                 // As the program started on it: the engine opens the file read-only.
                 store::HlavniDatabaze = store::otevri(store::kHlavni);
             },
             kChranen},
            {"data folder read-only",
             [](Fault &f, ChybyPrikazu &t) { f.readOnly.emplace(QFileInfo(t.data()).path()); }, kChranen},
            {"another program holds a write lock",
             [](Fault &f, ChybyPrikazu &t) { f.holdWriteLock(t.data(), store::HesloDatabaze); }, kPouzivana},
            {"disk full", [](Fault &f, ChybyPrikazu &t) { f.fullDisk.emplace(QFileInfo(t.data()).path()); }, kPlny},
        };
    }
    // Each fault starts from a new Fault object, replacing any earlier one.
    void zacniPoruchu(const Porucha &p) {
        porucha_.emplace();
        p.zacni(*porucha_, *this);
    }
    void konecPoruchy() {
        // This is read before the reset. Both read-only cases set readOnly, and after them the
        // main database is reopened so later work writes through a writable handle again.
        const bool jenProCteni = porucha_ && porucha_->readOnly;
        porucha_.reset();
        if (jenProCteni) store::HlavniDatabaze = store::otevri(store::kHlavni);
    }

    // The one message of the failure: its first line, its title; "" when none was shown.
    QString zprava() const {
        // It reads the last message, so for a delete, which asks first, it yields the failure and
        // not the question.
        return messages_.messages().empty() ? QString() : messages_.last().split(QLatin1Char('\n')).first();
    }

    std::optional<Fault> porucha_;
    // The number of plans counted by the modal handler since the last reset.
    int planu_ = 0;
};

TEST_F(ChybyPrikazu, ANewOrderThatCannotBeWrittenIsReportedAndStaysInItsDialog) {
    for (const Porucha &p : poruchy()) {
        SCOPED_TRACE(p.nazev);
        messages_.clear();
        // The snapshot is taken before the dialog opens, so the comparison below covers everything
        // the command wrote.
        const QStringList pred = obsah();
        bool otevreny = false;
        QString nazev, poznamka;
        potom([&](frmNovy &d) {
            fraZakazka *z = d.panelZakazka();
            z->txtZakazka->setText(QStringLiteral("Nová"));
            z->txtPoznamka->setPlainText(QStringLiteral("na zítra"));
            // The fault starts only after the input is typed, so the click is the first attempt to
            // write.
            zacniPoruchu(p);
            z->cmdZakazkaPouzit->click();
            // A failed save must leave the same dialog current.
            otevreny = frmNovy::aktualni() == &d;
            nazev = z->txtZakazka->text();
            poznamka = z->txtPoznamka->toPlainText();
            konecPoruchy();
            // The same dialog saves once the fault is gone.
            z->cmdZakazkaPouzit->click();
        });
        // The format of the new order would be the next step: not this test's.
        potom([](frmNovy &d) { d.zavri(); });
        okno().NZakazka->trigger();

        // There is exactly one message: the failure. The successful retry shows nothing.
        ASSERT_EQ(messages_.messages().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(zprava(), p.text);
        EXPECT_EQ(messages_.messages().front().title, QStringLiteral("Chyba zápisu"));
        EXPECT_EQ(messages_.messages().front().icon, msgbox::Icon::Critical);
        EXPECT_TRUE(otevreny);
        EXPECT_EQ(nazev, QStringLiteral("Nová"));
        EXPECT_EQ(poznamka, QStringLiteral("na zítra"));
        QStringList po = obsah();
        // Exactly one row more, the order saved on retry, which removeIf strips by its leading
        // name column.
        EXPECT_EQ(po.size(), pred.size() + 1);
        po.removeIf([](const QString &r) { return r.startsWith(QStringLiteral("Zakazky:Nová|")); });
        EXPECT_EQ(po, pred) << "nothing but the saved order was written";
        // The retry made "Nová" current. It is deleted and Z/S reselected so the next fault case
        // starts from the same data and selection.
        EXPECT_EQ(app::AktualniZakazka, QStringLiteral("Nová"));
        orders::model::SmazZakazku(QStringLiteral("Nová"));
        vyber(QStringLiteral("Z"), QStringLiteral("S"));
    }
}

TEST_F(ChybyPrikazu, ABoardThatCannotBeDeletedIsReportedAndStaysInTheGrid) {
    const QStringList desky{QStringLiteral("bok"), QStringLiteral("dno")};
    for (const Porucha &p : poruchy()) {
        SCOPED_TRACE(p.nazev);
        messages_.clear();
        const QStringList pred = obsah();
        // Row 0 of the board grid is "bok", the board the delete works on.
        okno().GPM->setBookmark(0);
        zacniPoruchu(p);
        okno().SmazaniPM->trigger();
        konecPoruchy();

        ASSERT_EQ(messages_.messages().size(), 2u) << "the question, then the failure";
        EXPECT_EQ(zprava(), p.text);
        EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Chyba zápisu"));
        // Neither the data nor the grid nor its bookmark change.
        EXPECT_EQ(obsah(), pred);
        EXPECT_EQ(okno().GPM->rowCount(), 2);
        EXPECT_EQ(okno().GPM->cellText(0, 1), desky[0]);
        EXPECT_EQ(okno().GPM->bookmark(), std::optional<int>(0));
    }
    // Once the fault is gone the same delete goes through.
    QStringList zbyva = nazvy();
    // The expected list is the current one without "bok", which is still bookmarked after the
    // loop.
    zbyva.removeOne(QStringLiteral("bok"));
    okno().SmazaniPM->trigger();
    EXPECT_EQ(nazvy(), zbyva);
}

TEST_F(ChybyPrikazu, ACutPlanThatCannotBeMadeIsReportedAndClosesItsProgress) {
    for (const Porucha &p : poruchy()) {
        SCOPED_TRACE(p.nazev);
        messages_.clear();
        planu_ = 0;
        const QStringList pred = obsah();
        potom([&](frmNovy &d) {
            // The fault comes while the user makes the choice.
            zacniPoruchu(p);
            d.findChild<fraVolbaNP *>()->cmdOKNP->click();
        });
        bool postupZavren = false;
        potom([&](frmNovy &d) {
            // The progress dialog's timer tick is driven by hand. When the run fails, the dialog
            // has closed by the time the tick returns.
            d.findChild<cutplan::CasovaceBehu *>()->Timer1_Timer();
            postupZavren = frmNovy::aktualni() != &d;
        });
        okno().NP->trigger();
        // This is read before the fault ends: a failed run must already have closed its working
        // copy.
        const bool kopieOtevrena = store::PracovniDatabaze.isOpen();
        konecPoruchy();

        EXPECT_TRUE(postupZavren);
        EXPECT_FALSE(kopieOtevrena);
        EXPECT_EQ(obsah(), pred);
        // The run writes nothing but its working copy: read-only data are no obstacle.
        const bool jenData = QString::fromUtf8(p.nazev) == QLatin1String("data file read-only");
        EXPECT_EQ(planu_, jenData ? 1 : 0);
        if (jenData) {
            EXPECT_TRUE(messages_.messages().empty()) << zprava().toStdString();
            continue;
        }
        ASSERT_EQ(messages_.messages().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(zprava(), p.text);
        EXPECT_EQ(messages_.messages().front().icon, msgbox::Icon::Critical);
    }
}

// Another program holds the data: every command of the order editor that starts by reading
// or deleting reports it, opens nothing and changes nothing.
TEST_F(ChybyPrikazu, CommandsThatFindTheDataHeldReportItAndOpenNothing) {
    const struct {
        QAction *prikaz;
        // null when the command works on the current selection instead of a grid row.
        platform::ListGrid *mrizka;  // its first row is the one the command works on
        bool otazka;                 // a delete asks first
    } pripady[] = {
        {okno().UpraveniZakazky, nullptr, false}, {okno().SmazaniZakazky, nullptr, true},
        {okno().USestava, nullptr, false},        {okno().SmazaniSestavy, nullptr, true},
        {okno().UF, okno().GridFormaty, false},   {okno().SF, okno().GridFormaty, true},
        {okno().UH, okno().GridHrany, false},     {okno().SH, okno().GridHrany, true},
        {okno().NovyPloM, nullptr, false},        {okno().UpraveniPM, okno().GPM, false},
        {okno().SmazaniP, okno().GPR, true},      {okno().NP, nullptr, false},
    };
    const QStringList pred = obsah();
    QTreeWidget *strom = okno().tvzakazky;
    // The node of assembly S, which every failed command must leave current.
    QTreeWidgetItem *s = orders::uzelSestavy(strom, QStringLiteral("Z"), QStringLiteral("S"));
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.prikaz->objectName().toStdString());
        messages_.clear();
        if (c.mrizka) c.mrizka->setBookmark(0);
        // otevreno_ must not grow: a command that cannot read opens no dialog.
        const int dialogu = otevreno_;
        ASSERT_TRUE(c.prikaz->isEnabled());
        // poruchy()[2] is the write lock held by another program.
        zacniPoruchu(poruchy()[2]);
        c.prikaz->trigger();
        konecPoruchy();

        // A delete asks first, so it shows two messages, and the failure is the last, which zprava
        // reads.
        ASSERT_EQ(messages_.messages().size(), c.otazka ? 2u : 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(zprava(), kPouzivana);
        EXPECT_EQ(otevreno_, dialogu);
        EXPECT_EQ(obsah(), pred);
        EXPECT_EQ(strom->currentItem(), s);
        EXPECT_EQ(app::AktualniZakazka, QStringLiteral("Z"));
        EXPECT_EQ(app::AktualniSestava, QStringLiteral("S"));
    }
}

// Every save of the edit dialog that cannot be written keeps the dialog open with what was
// typed, writes nothing, and saves that same input once the fault is gone.
TEST_F(ChybyPrikazu, ASaveThatCannotBeWrittenKeepsTheDialogAndItsInput) {
    const struct {
        const char *nazev;
        QAction *prikaz;
        platform::ListGrid *mrizka;  // its first row is the one edited
        std::function<void(frmNovy &)> vypln;
        std::function<QPushButton *(frmNovy &)> ulozit;
        // The field is read before and after the failed save; both readings must match.
        std::function<QString(frmNovy &)> pole;  // the input that must survive
    } pripady[] = {
        {"edit of the order", okno().UpraveniZakazky, nullptr,
         [](frmNovy &d) { d.panelZakazka()->txtPoznamka->setPlainText(QStringLiteral("na zítra")); },
         [](frmNovy &d) { return d.panelZakazka()->cmdZakazkaPouzit; },
         [](frmNovy &d) { return d.panelZakazka()->txtPoznamka->toPlainText(); }},
        {"new assembly", okno().NSestava, nullptr, [](frmNovy &d) { napis(d.panelTyp()->txtNT, QStringLiteral("U")); },
         [](frmNovy &d) { return d.panelTyp()->cmdUlozitP; }, [](frmNovy &d) { return d.panelTyp()->txtNT->text(); }},
        {"edit of the assembly", okno().USestava, nullptr,
         [](frmNovy &d) { d.panelTyp()->txtP->setPlainText(QStringLiteral("horní skříňka")); },
         [](frmNovy &d) { return d.panelTyp()->cmdUlozitP; },
         [](frmNovy &d) { return d.panelTyp()->txtP->toPlainText(); }},
        {"new format", okno().NF, nullptr,
         [](frmNovy &d) {
             fraMaterial &p = *d.panelMaterial();
             napis(p.txtFX, QStringLiteral("2500"));
             napis(p.txtFY, QStringLiteral("1250"));
             napis(p.txtFormat, QStringLiteral("Dub"));
             napis(p.txtFCena, QStringLiteral("410"));
             opust(p.txtFCena);
         },
         [](frmNovy &d) { return d.panelMaterial()->cmdFormatUlozit; },
         [](frmNovy &d) { return d.panelMaterial()->txtFormat->currentText(); }},
        {"edit of a format", okno().UF, okno().GridFormaty,
         [](frmNovy &d) {
             napis(d.panelMaterial()->txtFCena, QStringLiteral("260"));
             opust(d.panelMaterial()->txtFCena);
         },
         [](frmNovy &d) { return d.panelMaterial()->cmdFormatUlozit; },
         [](frmNovy &d) { return d.panelMaterial()->txtFCena->text(); }},
        {"new edge", okno().NH, nullptr,
         [](frmNovy &d) {
             napis(d.panelHrana()->cmbHrana, QStringLiteral("PVC"));
             napis(d.panelHrana()->txtCenaHrany, QStringLiteral("14"));
         },
         [](frmNovy &d) { return d.panelHrana()->cmdUlozeniHrany; },
         [](frmNovy &d) { return d.panelHrana()->cmbHrana->currentText(); }},
        {"edit of an edge", okno().UH, okno().GridHrany,
         [](frmNovy &d) { napis(d.panelHrana()->txtCenaHrany, QStringLiteral("15")); },
         [](frmNovy &d) { return d.panelHrana()->cmdUlozeniHrany; },
         [](frmNovy &d) { return d.panelHrana()->txtCenaHrany->text(); }},
        {"new board", okno().NovyPloM, nullptr,
         [](frmNovy &d) {
             fraPlMat &p = *d.panelPlMat();
             napis(p.txtX, QStringLiteral("700"));
             napis(p.txtY, QStringLiteral("500"));
             napis(p.txtPM, QStringLiteral("záda"));
             opust(p.txtPM);
         },
         [](frmNovy &d) { return d.panelPlMat()->cmdUPM; }, [](frmNovy &d) { return d.panelPlMat()->txtPM->currentText(); }},
        {"edit of a board", okno().UpraveniPM, okno().GPM,
         [](frmNovy &d) {
             napis(d.panelPlMat()->txtX, QStringLiteral("730"));
             opust(d.panelPlMat()->txtX);
         },
         [](frmNovy &d) { return d.panelPlMat()->cmdUPM; }, [](frmNovy &d) { return d.panelPlMat()->txtX->text(); }},
        {"new accessory", okno().NoveP, nullptr,
         [](frmNovy &d) {
             fraPris &p = *d.panelPris();
             p.txtNPrislusenstvi->setEditText(QStringLiteral("úchytka"));
             napis(p.txtPocetPrislusenstvi, QStringLiteral("4"));
             napis(p.txtCena, QStringLiteral("25"));
         },
         [](frmNovy &d) { return d.panelPris()->cmdUP; },
         [](frmNovy &d) { return d.panelPris()->txtNPrislusenstvi->currentText(); }},
        {"edit of an accessory", okno().UpraveniP, okno().GPR,
         [](frmNovy &d) { napis(d.panelPris()->txtPocetPrislusenstvi, QStringLiteral("3")); },
         [](frmNovy &d) { return d.panelPris()->cmdUP; },
         [](frmNovy &d) { return d.panelPris()->txtPocetPrislusenstvi->text(); }},
    };
    // Only the write lock and the full disk are run for the saves.
    for (const Porucha &f : {poruchy()[2], poruchy()[3]}) {
        for (const auto &c : pripady) {
            SCOPED_TRACE(std::string(f.nazev) + ", " + c.nazev);
            messages_.clear();
            const QStringList pred = obsah();
            if (c.mrizka) c.mrizka->setBookmark(0);
            bool otevreny = false, ulozeno = false;
            QString predChybou, poChybe;
            potom([&](frmNovy &d) {
                c.vypln(d);
                QPushButton *ulozit = c.ulozit(d);
                // An ASSERT in the lambda returns only from the step, not from the test.
                ASSERT_TRUE(ulozit->isEnabled());
                predChybou = c.pole(d);
                zacniPoruchu(f);
                ulozit->click();
                otevreny = frmNovy::aktualni() == &d;
                poChybe = c.pole(d);
                konecPoruchy();
                ulozit->click();
                // True when the retry changed any row of the order data.
                ulozeno = obsah() != pred;
            });
            ASSERT_TRUE(c.prikaz->isEnabled());
            c.prikaz->trigger();

            ASSERT_GE(messages_.messages().size(), 1u);
            // The failure must be the first message, and the count below must be one, so the retry
            // showed nothing.
            EXPECT_EQ(messages_.messages().front().text.split(QLatin1Char('\n')).first(), f.text);
            EXPECT_EQ(messages_.messages().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
            EXPECT_TRUE(otevreny);
            EXPECT_EQ(poChybe, predChybou);
            EXPECT_TRUE(ulozeno) << "the kept input is saved once the fault is gone";
            // Each retry changed the data, so the data and the selection are built again before
            // the next case.
            pripravData();
        }
    }
}

// The run itself writes only its working copy; a fault that comes once the copy is made (at
// the first yield, after the sheet pool) ends the run through its one catch.
TEST_F(ChybyPrikazu, AFaultDuringTheRunEndsItWithTheWorkingCopyAndTheProgressClosed) {
    // The working copy's path is where the mid-run faults are aimed.
    const QString kopie = cesty::cesta(store::kPracovni);
    const struct {
        const char *nazev;
        std::function<void(Fault &)> zacni;
        QString text;
    } pripady[] = {
        {"the disk fills up", [&](Fault &f) { f.fullDisk.emplace(QFileInfo(kopie).path()); }, kPlny},
        {"another copy of the program takes the working copy",
         [&](Fault &f) { f.holdWriteLock(kopie, store::HesloDatabaze); }, kPouzivana},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.nazev);
        messages_.clear();
        planu_ = 0;
        const QStringList pred = obsah();
        // The fault is armed at the first yield, once the copy exists. The check on porucha_ keeps
        // later yields from arming it again.
        cutplan::nastavVyzvu([&] {
            if (porucha_) return;
            porucha_.emplace();
            c.zacni(*porucha_);
        });
        potom([](frmNovy &d) { d.findChild<fraVolbaNP *>()->cmdOKNP->click(); });
        bool postupZavren = false;
        potom([&](frmNovy &d) {
            d.findChild<cutplan::CasovaceBehu *>()->Timer1_Timer();
            postupZavren = frmNovy::aktualni() != &d;
        });
        okno().NP->trigger();
        // If the hook never ran, no fault was armed and the checks below would mean nothing.
        ASSERT_TRUE(porucha_) << "the run never yielded";
        // The run must have closed the working copy before returning.
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        // The hook goes back to doing nothing before the fault ends, so the rerun below is not
        // faulted again.
        cutplan::nastavVyzvu([] {});
        konecPoruchy();

        ASSERT_EQ(messages_.messages().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(zprava(), c.text);
        EXPECT_TRUE(postupZavren);
        EXPECT_EQ(planu_, 0);
        EXPECT_EQ(obsah(), pred);
        // No busy cursor is left behind by the aborted run.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The program goes on: the next plan is made.
        potom([](frmNovy &d) { d.findChild<fraVolbaNP *>()->cmdOKNP->click(); });
        // With the fault gone, the same two steps make a plan and planu_ reaches 1.
        potom([](frmNovy &d) { d.findChild<cutplan::CasovaceBehu *>()->Timer1_Timer(); });
        okno().NP->trigger();
        EXPECT_EQ(planu_, 1);
    }
}

// A refresh that cannot read (another program holds the data) reports it once and keeps
// what the window shows: the grids, the status bar and the selection they belong to.
TEST_F(ChybyPrikazu, ARefreshThatCannotReadKeepsTheGridsAndTheirSelection) {
    // Order Y gives the "another order" case a node to click. Z/S is then reselected as the
    // starting point.
    zakazka(QStringLiteral("Y"), QStringLiteral("jiná"));
    format(QStringLiteral("Y"), QStringLiteral("MDF"), 2070, 1300, 300);
    vyber(QStringLiteral("Z"), QStringLiteral("S"));
    QTreeWidget *strom = okno().tvzakazky;
    strom->expandAll();
    // A press and release at the node's centre, on the viewport, act as a mouse click on the tree.
    auto stiskni = [strom](QTreeWidgetItem *uzel) {
        const QPoint bod = strom->visualItemRect(uzel).center();
        QTest::mousePress(strom->viewport(), Qt::LeftButton, {}, bod);
        QTest::mouseRelease(strom->viewport(), Qt::LeftButton, {}, bod);
    };
    // Column 1 of each row, the names the grid lists.
    auto obsahMrizky = [](platform::ListGrid *g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->cellText(r, 1);
        return out;
    };
    QTreeWidgetItem *s = orders::uzelSestavy(strom, QStringLiteral("Z"), QStringLiteral("S"));
    const QStringList formaty = obsahMrizky(okno().GridFormaty);
    const QStringList desky = obsahMrizky(okno().GPM);
    ASSERT_EQ(desky, (QStringList{QStringLiteral("bok"), QStringLiteral("dno")}));
    // The status bar's second panel, which must keep its text.
    const QString poznamka = okno().panel(1)->text();
    const struct {
        const char *nazev;
        std::function<void()> vyber;
    } pripady[] = {
        {"another assembly", [&] { stiskni(orders::uzelSestavy(strom, QStringLiteral("Z"), QStringLiteral("T"))); }},
        {"the assembly's order", [&] { stiskni(orders::uzelZakazky(strom, QStringLiteral("Z"))); }},
        {"another order", [&] { stiskni(orders::uzelZakazky(strom, QStringLiteral("Y"))); }},
        {"a key to the next node", [&] { QTest::keyClick(strom, Qt::Key_Down); }},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.nazev);
        messages_.clear();
        // Focus is needed for the key press in the last case to reach the tree.
        strom->setFocus();
        // Every case starts with S current, which also proves the previous failed refresh restored
        // it.
        ASSERT_EQ(strom->currentItem(), s);
        zacniPoruchu(poruchy()[2]);
        c.vyber();
        konecPoruchy();

        ASSERT_EQ(messages_.messages().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(zprava(), kPouzivana);
        EXPECT_EQ(messages_.messages().front().title, QStringLiteral("Chyba čtení dat"));
        EXPECT_EQ(obsahMrizky(okno().GridFormaty), formaty);
        EXPECT_EQ(obsahMrizky(okno().GPM), desky);
        EXPECT_EQ(okno().panel(1)->text(), poznamka);
        EXPECT_EQ(strom->currentItem(), s);
        EXPECT_EQ(app::AktualniZakazka, QStringLiteral("Z"));
        EXPECT_EQ(app::AktualniSestava, QStringLiteral("S"));
        EXPECT_EQ(okno().txtzakazka->text(), QStringLiteral("Z"));
        EXPECT_EQ(okno().txtSestava->text(), QStringLiteral("S"));
        // The order editor's page, index 1, stays shown.
        EXPECT_EQ(okno().stZakazky->currentIndex(), 1);
        EXPECT_TRUE(okno().SmazaniPM->isEnabled());
    }
    // Without the fault the same click shows the other assembly.
    messages_.clear();
    // The same click without the fault proves the failures above came only from the lock.
    stiskni(orders::uzelSestavy(strom, QStringLiteral("Z"), QStringLiteral("T")));
    EXPECT_EQ(obsahMrizky(okno().GPM), QStringList{QStringLiteral("police")});
    EXPECT_EQ(app::AktualniSestava, QStringLiteral("T"));
    EXPECT_TRUE(messages_.messages().empty());
}

// After a restore the tree is rebuilt from the new data; when they cannot be read, nothing
// of the replaced data stays on the screen to be worked on.
TEST_F(ChybyPrikazu, ATreeThatCannotBeReadAfterARestoreIsReportedAndLeftEmpty) {
    // The tree must hold nodes first, or an empty tree afterwards would prove nothing.
    ASSERT_GT(okno().tvzakazky->topLevelItemCount(), 0);
    zacniPoruchu(poruchy()[2]);
    // The restore handler rebuilds the tree from the data, which the lock keeps it from reading.
    app::PoObnoveZalohy();
    konecPoruchy();

    ASSERT_EQ(messages_.messages().size(), 1u) << messages_.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(zprava(), kPouzivana);
    EXPECT_EQ(messages_.messages().front().title, QStringLiteral("Chyba čtení dat"));
    EXPECT_EQ(okno().tvzakazky->topLevelItemCount(), 0);
    EXPECT_EQ(app::AktualniZakazka, QString());
    EXPECT_EQ(app::AktualniSestava, QString());
    for (platform::ListGrid *g : {okno().GridFormaty, okno().GridHrany, okno().GPM, okno().GPR})
        EXPECT_EQ(g->cellText(0, 1), QString()) << g->objectName().toStdString();
    // With nothing selected, the delete commands are disabled.
    EXPECT_FALSE(okno().SmazaniZakazky->isEnabled());
    EXPECT_FALSE(okno().SmazaniPM->isEnabled());
}

}  // namespace
