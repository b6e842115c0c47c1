// The printed lists of an order along the whole road, with the program's own wiring: a
// menu item or a price panel opens the checklist, "Pokračuj" composes the document from
// the ticked assemblies and shows it in the shared preview; a fault shows a message instead.
#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "orders/data_model.h"
#include "platform/modalni.h"
#include "platform/page_document.h"
#include "reports/vyber_sestav.h"
#include "store/database_store.h"
#include "store/frmVSP.h"
#include "store/prikazy.h"
#include "support/fixture.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

namespace {

// Every case looks for this order's name among the preview's texts.
const QString kZakazka = QStringLiteral("Kuchyně");

// Order Kuchyně gets S1 with count 2 holding a board on "DTD bílá", and S2 holding a board on
// "Dub". Because Dub appears only in S2, its absence proves that S2 was left out.
class KalkulaceNaCeleCeste : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        namespace m = orders::model;
        m::NovaZakazka(kZakazka, QString());
        // The returned id becomes the board's idFormat. The fault test deletes material ID 100 to
        // leave that board without its format.
        const qint64 f = m::PridejMaterial(kZakazka, {.id = 100, .material = QStringLiteral("DTD bílá"),
                                                      .pouziti = QStringLiteral("format"), .rozmerX = 2800,
                                                      .rozmerY = 2070, .cenaBezDph = 400});
        const qint64 f2 = m::PridejMaterial(kZakazka, {.id = 101, .material = QStringLiteral("Dub"),
                                                       .pouziti = QStringLiteral("format"), .rozmerX = 2800,
                                                       .rozmerY = 2070, .cenaBezDph = 900});
        ASSERT_TRUE(m::NovaSestava(kZakazka, {QStringLiteral("S1"), QStringLiteral("spodní"), 2, 0}));
        ASSERT_TRUE(m::NovaSestava(kZakazka, {QStringLiteral("S2"), QString(), 1, 0}));
        m::Polozka bok;
        bok.oznaceni = QStringLiteral("Bok");
        bok.idFormat = f;
        bok.x = 720;
        bok.y = 560;
        bok.pocet = 2;
        bok.cas = 1001;
        ASSERT_GT(m::NovaPolozka(kZakazka, QStringLiteral("S1"), bok), 0);
        // The S2 board copies the S1 board and changes only its name, format and cas.
        m::Polozka dvirka = bok;
        dvirka.oznaceni = QStringLiteral("Dvířka");
        dvirka.idFormat = f2;
        dvirka.cas = 1002;
        ASSERT_GT(m::NovaPolozka(kZakazka, QStringLiteral("S2"), dvirka), 0);

        prikazy::prikazy() = {};
        // Documents and commands are wired before the window exists, so its menus reach the report
        // code.
        prikazy::propojDokumenty();
        prikazy::propojPrikazy();
        w_ = std::make_unique<app::frmVardek>();
        ASSERT_TRUE(w_->Form_Load({0}));
        // Order and assembly must be current before any command runs.
        w_->nastavZakazku(kZakazka);
        w_->nastavSestavu(QStringLiteral("S1"));
        // The checklist: S2 unticked, then "Pokračuj".
        frmNovy::nastavModalniObsluhu([this](frmNovy &d) {
            titulkyVyberu_ << d.windowTitle();
            auto *panel = d.findChild<fraKalkulace *>(QStringLiteral("fraKalkulace"));
            // Item 1 is S2, the second assembly in the checklist. Unticking it and clicking
            // cmdKalkulace continues with S1 alone.
            panel->lstSestava->item(1)->setCheckState(Qt::Unchecked);
            panel->cmdKalkulace->click();
        });
        // Every other modal dialog must be the preview. A failed ASSERT ends only this handler.
        modalni::setHandler([this](QDialog &d) {
            auto *nahled = qobject_cast<app::frmVSP *>(&d);
            ASSERT_TRUE(nahled);
            Nahled n;
            n.titulek = nahled->windowTitle();
            // Records whether the checklist had already closed and the working database was open
            // while the preview was shown.
            n.vyberZavren = frmNovy::aktualni() == nullptr;
            n.kopieOtevrena = store::PracovniDatabaze.isOpen();
            // Collects the text boxes of page 1 of the previewed document.
            for (const pg::Op &o : nahled->dokument().ops(1))
                if (const auto *t = std::get_if<pg::op::TextBox>(&o)) n.texty << t->text;
            nahledy_.push_back(n);
        });
    }
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        modalni::setHandler({});
        w_.reset();
        // Clears all six report documents so no composed document carries over to the next test.
        for (int i = 0; i < 6; ++i) reports::dokument(reports::Vypis(i)) = {};
        prikazy::prikazy() = {};
        ProgramFolder::TearDown();
    }

    struct Nahled {
        QString titulek;
        bool vyberZavren = false, kopieOtevrena = false;
        QStringList texty;
    };
    std::unique_ptr<app::frmVardek> w_;
    QStringList titulkyVyberu_;
    std::vector<Nahled> nahledy_;
};

TEST_F(KalkulaceNaCeleCeste, EachDocumentOpensThroughTheChecklistForTheTickedAssemblies) {
    // The trailing blank is part of the expected text.
    const QString kalkulace[] = {QStringLiteral("S1 (2 ks) "), QStringLiteral("Celkem včetně DPH")};
    const struct {
        const char *nazev;
        void (*spust)(app::frmVardek &w);
        const char *vyber, *titulek, *titul;
        std::vector<QString> texty;  // besides the title and the order
    } pripady[] = {
        {"menu Kalkulace", [](app::frmVardek &w) { w.RychlaKalkulace->trigger(); }, "Kalkulace zakázky...",
         "Kalkulace zakázky", "K A L K U L A C E", {kalkulace[0], kalkulace[1], "DTD bílá (2800mm x 2070mm)"}},
        {"menu Kalkulace sestav", [](app::frmVardek &w) { w.KS->trigger(); }, "Kalkulace sestav...",
         "Výpis kalkulace sestav", "KALKULACE SESTAV",
         {kalkulace[0], kalkulace[1], "S1 - 2 ks - spodní", "DTD bílá (2800 mm x 2070 mm)"}},
        {"menu Nákup materiálu", [](app::frmVardek &w) { w.NM->trigger(); }, "Nákup materiálu", "Nákup materiálu",
         "NÁKUP MATERIÁLU", {kalkulace[0], kalkulace[1], "DTD bílá (2800mm x 2070mm)"}},
        {"order price panel", [](app::frmVardek &w) { w.stvardek_PanelClick(2); }, "Kalkulace zakázky...",
         "Kalkulace zakázky", "K A L K U L A C E", {kalkulace[0], kalkulace[1]}},
        {"assembly price panel", [](app::frmVardek &w) { w.stvardek_PanelClick(3); }, "Kalkulace sestav...",
         "Výpis kalkulace sestav", "KALKULACE SESTAV", {kalkulace[0], kalkulace[1]}},
        {"menu Soupis materiálu pro dílnu", [](app::frmVardek &w) { w.SMZ->trigger(); },
         "Soupis materiálu pro dílnu...", "Soupis materiálu pro dílnu", "SOUPIS MATERIÁLU PRO DÍLNU",
         {"Poznámka:", "S1 - 2 ks - spodní", "DTD bílá (2800 mm x 2070 mm)", "Bok (720 mm x 560 mm)", "4 ks"}},
        {"menu Soupis materiálu pro dílnu se schematy", [](app::frmVardek &w) { w.SMDS->trigger(); },
         "Soupis materiálu pro dílnu se schematy...", "Soupis materiálu pro dílnu", "SOUPIS MATERIÁLU PRO DÍLNU",
         {"Poznámka:", "S1 - 2 ks - spodní", "DTD bílá (2800 mm x 2070 mm)", "Bok", "720", "560", "4 ks"}},
        {"menu Cenová nabídka", [](app::frmVardek &w) { w.CN->trigger(); }, "Cenová nabídka...", "Cenová nabídka",
         "CENOVÁ NABÍDKA", {kalkulace[0], kalkulace[1], "S1 - 2 ks - spodní", "celkem s DPH:"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        titulkyVyberu_.clear();
        nahledy_.clear();
        p.spust(*w_);
        // Exactly one checklist opens per command, with that document's title.
        EXPECT_EQ(titulkyVyberu_, QStringList{QString::fromUtf8(p.vyber)});
        ASSERT_EQ(nahledy_.size(), 1u);
        const Nahled &n = nahledy_.front();
        EXPECT_EQ(n.titulek, QString::fromUtf8(p.titulek));
        EXPECT_TRUE(n.vyberZavren);
        EXPECT_TRUE(n.kopieOtevrena);
        EXPECT_TRUE(n.texty.contains(QString::fromUtf8(p.titul)));
        EXPECT_TRUE(n.texty.contains(kZakazka));
        for (const QString &t : p.texty) EXPECT_TRUE(n.texty.contains(t)) << t.toStdString();
        // The unticked assembly and its material are nowhere.
        EXPECT_TRUE(n.texty.filter(QStringLiteral("S2")).isEmpty());
        EXPECT_TRUE(n.texty.filter(QStringLiteral("Dub")).isEmpty());
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        EXPECT_TRUE(messages_.texts().isEmpty());
    }
}

TEST_F(KalkulaceNaCeleCeste, AFaultWhileComposingIsReportedAndNoPreviewOpens) {
    const struct {
        const char *nazev;
        const char *sql;
        void (*spust)(app::frmVardek &w);
        const char *hlaseni;
    } pripady[] = {
        {"a table the working copy lacks", "DROP TABLE main.SoupisProKalkulaciCelkem",
         [](app::frmVardek &w) { w.NM->trigger(); }, "SoupisProKalkulaciCelkem"},
        {"the workshop table missing", "DROP TABLE main.SoupisProDilnu", [](app::frmVardek &w) { w.SMZ->trigger(); },
         "SoupisProDilnu"},
        {"a board of a format that is gone", "DELETE FROM ZakazkyMaterialy WHERE ID = 100",
         [](app::frmVardek &w) { w.RychlaKalkulace->trigger(); }, "odkazuje na formát"},
        {"the same in the workshop list", "", [](app::frmVardek &w) { w.SMZ->trigger(); },
         "soupis bez ní nelze sestavit"},
        {"the same in the workshop list with schemas", "", [](app::frmVardek &w) { w.SMDS->trigger(); },
         "soupis bez ní nelze sestavit"},
        {"the same in the price offer", "", [](app::frmVardek &w) { w.CN->trigger(); }, "odkazuje na formát"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        // An empty sql reuses the state left by earlier cases, since dropped tables and the
        // deleted format 100 persist through the loop in order.
        if (*p.sql) store::HlavniDatabaze.exec(QString::fromUtf8(p.sql));
        messages_.clear();
        nahledy_.clear();
        p.spust(*w_);
        EXPECT_TRUE(nahledy_.empty());
        // The fault appears as exactly one message containing the given fragment.
        ASSERT_EQ(messages_.texts().size(), 1);
        EXPECT_TRUE(messages_.last().contains(QString::fromUtf8(p.hlaseni))) << messages_.last().toStdString();
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        // The checklist does not stay open after a failure.
        EXPECT_EQ(frmNovy::aktualni(), nullptr);
    }
}

}  // namespace
