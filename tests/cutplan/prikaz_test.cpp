// The cut-plan command: its choice panel and its progress panel, driven as a user would.
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/panely.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/paths.h"
#include "support/fixture.h"
#include "support/klavesy.h"
#include "support/kolecko.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace cutplan;

namespace {

class Prikaz : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        app::AktualniZakazka = QStringLiteral("Kuchyně");
        tagHlavnihoOkna().clear();
        PrerusitOptimalizaci = 0;
        PouzitVolbuSkladby = 0;
        VolbaSkladby = 0;
        nastavVyzvu([] {});
        IntervalVyzvy = std::chrono::milliseconds::max();  // only the yields between the steps
    }
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        nastavPriZapisuVysledku({});
        nastavVyzvu({});
        IntervalVyzvy = kIntervalVyzvy;
        ProgramFolder::TearDown();
    }

public:
    void format(qint64 id, const QString &material, double x, double y, const QString &pouziti = QStringLiteral("format")) {
        data_.material(app::AktualniZakazka,
                       {.id = id, .material = material, .pouziti = pouziti, .rozmerX = x, .rozmerY = y});
    }
    void deska(const QString &sestava, const QString &nazev, qint64 idFormat) {
        data_.polozka(app::AktualniZakazka, sestava,
                      {.oznaceni = nazev, .idFormat = idFormat, .x = 500, .y = 300, .pocet = 1});
    }

    // Runs the command; `volba` drives the choice panel, `prubeh` the progress panel.
    void spust(std::function<void(frmNovy &, fraVolbaNP &)> volba,
               std::function<void(frmNovy &, fraOptimalizace &)> prubeh = {}) {
        frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
            if (auto *v = d.findChild<fraVolbaNP *>()) {
                ++volbaZobrazena;
                ASSERT_TRUE(v->isVisible());
                if (volba) volba(d, *v);
            } else if (auto *p = d.findChild<fraOptimalizace *>()) {
                ++prubehZobrazen;
                if (prubeh) prubeh(d, *p);
            }
        });
        TvorbaNarezovehoPlanu(app::AktualniZakazka);
    }
    // Runs the command in the row mode; `vyzva` acts at every yield of the run.
    void behVeRadach(std::function<void(fraOptimalizace &)> vyzva) {
        spust(
            [](frmNovy &, fraVolbaNP &v) {
                v.cmbZpusobRezani->setCurrentIndex(1);
                QTest::mouseClick(v.cmdOKNP, Qt::LeftButton);
            },
            [&](frmNovy &d, fraOptimalizace &p) {
                nastavVyzvu([&] { vyzva(p); });
                d.activateWindow();
                d.findChild<CasovaceBehu *>()->Timer1_Timer();
            });
    }
    int volbaZobrazena = 0, prubehZobrazen = 0;
};

}  // namespace

TEST_F(Prikaz, NicKNarezani) {
    struct Pripad {
        const char *nazev;
        std::function<void(Prikaz &)> data;
    };
    const Pripad pripady[] = {
        {"bez formátu", [](Prikaz &) {}},
        {"jen hrana a formát bez desek",
         [](Prikaz &t) {
             t.format(1, QStringLiteral("ABS"), 0, 0, QStringLiteral("hrana"));
             t.format(2, QStringLiteral("DTD"), 2800, 2070);
             t.deska(QStringLiteral("S"), QStringLiteral("D"), 1);
         }},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        orders::model::SmazZakazku(app::AktualniZakazka);
        messages_.clear();
        p.data(*this);
        spust({});
        EXPECT_EQ(volbaZobrazena, 0);
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QStringLiteral("V zakázce není co nařezat!!!!!"));
        EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Critical);
    }
}

// Two formats with the same text are both plannable; the choice hands on the format, the
// mode and the slider, then the progress panel opens with its caption and "Storno" stops.
TEST_F(Prikaz, VolbaAPrubeh) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    format(20, QStringLiteral("MDF bez desek"), 2800, 2070);
    format(30, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 30);
    deska(QStringLiteral("S1"), QStringLiteral("B"), 30);
    deska(QStringLiteral("S2"), QStringLiteral("C"), 30);
    QString titulek, text;
    spust(
        [&](frmNovy &d, fraVolbaNP &v) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Tvorba nářezového plánu"));
            ASSERT_EQ(v.cmbMaterialNP->count(), 2);
            EXPECT_EQ(v.cmbMaterialNP->itemText(0), QStringLiteral("DTD ( 2800 x 2070 )"));
            EXPECT_EQ(v.cmbMaterialNP->itemText(1), QStringLiteral("DTD ( 2800 x 2070 )"));
            EXPECT_EQ(IDFormatNP, 10);
            EXPECT_FALSE(v.slVolba->isEnabled());  // one board row of the first format
            EXPECT_EQ(v.cmbZpusobRezani->currentText(), QStringLiteral("kombinovaně"));
            v.cmbMaterialNP->setCurrentIndex(1);
            EXPECT_EQ(IDFormatNP, 30);
            EXPECT_TRUE(v.slVolba->isEnabled());
            EXPECT_EQ(v.slVolba->maximum(), 1);  // S1 has two board rows of the format
            v.slVolba->setValue(1);
            v.cmbZpusobRezani->setCurrentIndex(2);
            QTest::mouseClick(v.cmdOKNP, Qt::LeftButton);
        },
        [&](frmNovy &d, fraOptimalizace &p) {
            titulek = d.windowTitle();
            text = p.lblNP->text();
            EXPECT_EQ(p.ProgressBar1->maximum(), 1000);
            EXPECT_EQ(p.cmdStornoNP->toolTip(), QStringLiteral("Zastavení optimalizace a návrat zpět"));
            EXPECT_EQ(ikonaPostupu(), p.imgIkona);
            QTest::mouseClick(p.cmdStornoNP, Qt::LeftButton);
        });
    EXPECT_EQ(volbaZobrazena, 1);
    EXPECT_EQ(prubehZobrazen, 1);
    EXPECT_EQ(tagHlavnihoOkna(), QStringLiteral("PricneRezy"));
    EXPECT_EQ(IDFormatNP, 30);
    EXPECT_EQ(PouzitVolbuSkladby, -1);
    EXPECT_EQ(VolbaSkladby, 1);
    EXPECT_EQ(titulek, QStringLiteral("Optimalizace nářezového plánu - příčné řezy"));
    EXPECT_EQ(text, QStringLiteral("Vytváření soupisu tabulí..."));
    EXPECT_EQ(PrerusitOptimalizaci, -1);
    EXPECT_EQ(ikonaPostupu(), nullptr);
}

// "Zpět", Esc on a button and Esc on a list all abandon the choice.
TEST_F(Prikaz, ZpetAEsc) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    const std::function<void(frmNovy &, fraVolbaNP &)> zpusoby[] = {
        [](frmNovy &, fraVolbaNP &v) { QTest::mouseClick(v.cmdStornoVNP, Qt::LeftButton); },
        [](frmNovy &, fraVolbaNP &v) { QTest::keyClick(v.cmdOKNP, Qt::Key_Escape); },
        [](frmNovy &, fraVolbaNP &v) { QTest::keyClick(v.cmbZpusobRezani, Qt::Key_Escape); },
        [](frmNovy &, fraVolbaNP &v) { QTest::keyClick(v.slVolba, Qt::Key_Escape); },
    };
    for (const auto &z : zpusoby) {
        tagHlavnihoOkna() = QStringLiteral("PodelneRezy");  // an earlier choice
        prubehZobrazen = 0;
        spust([&](frmNovy &d, fraVolbaNP &v) {
            d.activateWindow();
            z(d, v);
        });
        EXPECT_EQ(tagHlavnihoOkna(), QStringLiteral("Storno"));
        EXPECT_EQ(prubehZobrazen, 0);
    }
}

// Enter on the button that has the focus presses that button.
TEST_F(Prikaz, EnterStiskneTlacitkoSFokusem) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    struct Pripad {
        const char *tlacitko;
        const char *tag;
        int prubeh;
    };
    for (const Pripad &c : {Pripad{"cmdOKNP", "PodelneRezy", 1}, Pripad{"cmdStornoVNP", "Storno", 0}}) {
        SCOPED_TRACE(c.tlacitko);
        tagHlavnihoOkna().clear();
        prubehZobrazen = 0;
        spust([&](frmNovy &d, fraVolbaNP &v) {
            d.activateWindow();
            v.cmbZpusobRezani->setCurrentIndex(1);
            auto *b = d.findChild<QPushButton *>(QString::fromLatin1(c.tlacitko));
            ASSERT_NE(b, nullptr);
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Return);
        });
        EXPECT_EQ(tagHlavnihoOkna(), QString::fromLatin1(c.tag));
        EXPECT_EQ(prubehZobrazen, c.prubeh);
    }
}

// "Pokračuj" with the slider at 0 disarms a restriction left from an earlier choice.
TEST_F(Prikaz, PokracujSNulouRusiVolbuSkladby) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    deska(QStringLiteral("S1"), QStringLiteral("B"), 10);
    PouzitVolbuSkladby = -1;
    VolbaSkladby = 1;
    spust([](frmNovy &, fraVolbaNP &v) {
        v.cmbZpusobRezani->setCurrentIndex(1);
        QTest::mouseClick(v.cmdOKNP, Qt::LeftButton);
    });
    EXPECT_EQ(tagHlavnihoOkna(), QStringLiteral("PodelneRezy"));
    EXPECT_EQ(PouzitVolbuSkladby, 0);
    EXPECT_EQ(VolbaSkladby, 0);
    EXPECT_EQ(PrerusitOptimalizaci, 0);
}

// Esc on the progress panel while the run works stops the run; the run ends at its next
// check, closes the working copy and shows nothing.
TEST_F(Prikaz, EscVPrubehuZastaviBeh) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    bool zobrazeno = false;
    ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
    QStringList texty;
    behVeRadach([&](fraOptimalizace &p) {
        texty << p.lblNP->text();
        if (texty.size() == 2) QTest::keyClick(p.cmdStornoNP, Qt::Key_Escape);
    });
    ZobrazeniNarezovehoPlanu = nullptr;
    EXPECT_FALSE(zobrazeno);
    EXPECT_EQ(PrerusitOptimalizaci, -1);
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    ASSERT_EQ(texty.size(), 2);
    EXPECT_EQ(texty[0], QStringLiteral("Vytváření soupisu tabulí..."));
    EXPECT_EQ(texty[1], QStringLiteral("Vytváření soupisu desek..."));
}

// Esc on the progress panel while the piece list is being written: the list stops at its
// next yield and keeps none of its rows, and the run ends without a plan. (Every point
// where the run may yield does, whatever the machine's speed.)
TEST_F(Prikaz, EscBehemSoupisuDesekHoZastavi) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    data_.polozka(app::AktualniZakazka, QStringLiteral("S1"),
                  {.oznaceni = QStringLiteral("A"), .idFormat = 10, .x = 500, .y = 300, .pocet = 500});
    IntervalVyzvy = std::chrono::milliseconds(0);
    bool zobrazeno = false;
    ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
    qint64 radkuPriStornu = -1;
    behVeRadach([&](fraOptimalizace &p) {
        if (radkuPriStornu >= 0 || p.lblNP->text() != QStringLiteral("Vytváření soupisu desek...")) return;
        radkuPriStornu = store::PracovniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisDesek")).toLongLong();
        QTest::keyClick(p.cmdStornoNP, Qt::Key_Escape);
    });
    ZobrazeniNarezovehoPlanu = nullptr;
    EXPECT_FALSE(zobrazeno);
    EXPECT_EQ(PrerusitOptimalizaci, -1);
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    EXPECT_GE(radkuPriStornu, 0) << "no yield while the pieces were listed";
    EXPECT_LT(radkuPriStornu, 500) << "Esc came only after the whole list";
    db::Database k = store::otevri(store::kPracovni);
    EXPECT_EQ(k.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisDesek")).toInt(), 0);
}

// Esc at the first yield of a run, before the working copy is made (its key derivation and
// the copy of the main data each take a while): the run ends without making it and says
// nothing.
TEST_F(Prikaz, EscPredPracovniKopiiJiNevytvori) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    IntervalVyzvy = std::chrono::milliseconds(0);
    bool zobrazeno = false;
    ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
    bool kopieByla = true;
    behVeRadach([&](fraOptimalizace &p) {
        if (PrerusitOptimalizaci == -1) return;
        kopieByla = QFileInfo::exists(cesty::cesta(store::kPracovni));
        QTest::keyClick(p.cmdStornoNP, Qt::Key_Escape);
    });
    ZobrazeniNarezovehoPlanu = nullptr;
    EXPECT_FALSE(zobrazeno);
    EXPECT_EQ(PrerusitOptimalizaci, -1);
    EXPECT_FALSE(kopieByla) << "the first yield came only after the working copy was made";
    EXPECT_FALSE(QFileInfo::exists(cesty::cesta(store::kPracovni)));
    EXPECT_FALSE(store::PracovniDatabaze.isOpen());
    EXPECT_TRUE(messages_.messages().empty());
}

// A plan of more than 998 pieces, whose whole step per piece is 0, moves the bar with its
// pieces all the same: from the start of its first sheet to the full bar.
TEST_F(Prikaz, PrubehVelkehoPlanuSeHybe) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    data_.polozka(app::AktualniZakazka, QStringLiteral("S1"),
                  {.oznaceni = QStringLiteral("police"), .idFormat = 10, .x = 300, .y = 200, .pocet = 1100});
    QList<int> hodnoty;  // at the optimiser's yields: one a sheet, then the one after it
    behVeRadach([&](fraOptimalizace &p) {
        if (p.lblNP->text().startsWith(QStringLiteral("Optimalizuji"))) hodnoty << p.ProgressBar1->value();
    });
    ASSERT_GE(hodnoty.size(), 3);
    EXPECT_TRUE(std::is_sorted(hodnoty.begin(), hodnoty.end()));
    EXPECT_LT(hodnoty.first(), 10);
    EXPECT_TRUE(std::any_of(hodnoty.begin(), hodnoty.end(), [](int v) { return v > 50 && v < 950; }));
    EXPECT_GE(hodnoty.last(), 999);
}

namespace {
// Message boxes as the program shows them, each closed, once the events queued before it
// opened have been read, if they left it open (as a user would close it).
struct SkutecneSchranky : QObject {
    SkutecneSchranky() {
        msgbox::setHandler({});
        qApp->installEventFilter(this);
    }
    ~SkutecneSchranky() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *box = qobject_cast<QMessageBox *>(o);
        if (box && e->type() == QEvent::Show) {
            texty << box->text();
            QTimer::singleShot(0, box, [box] {
                if (box->isVisible()) box->close();
            });
        }
        return false;
    }
    QStringList texty;
};
}  // namespace

// "Storno" or Esc while the results are committed, where the run cannot read events: the
// press waits, and the run answers it before it would warn of pieces left over (the
// warning's box, modal, would take the press and the plan would open). The run ends as a
// cancelled one: no warning, no plan, the working copy closed.
TEST_F(Prikaz, StornoPriZapisuVysledkuZastaviBehPredUpozornenim) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    data_.polozka(app::AktualniZakazka, QStringLiteral("S2"),
                  {.oznaceni = QStringLiteral("stůl"), .idFormat = 10, .x = 3000, .y = 3000, .pocet = 1});
    const struct {
        const char *co;
        std::function<void()> stisk;  // as the window system delivers it
    } zpusoby[] = {
        {"Esc",
         [] {
             QWidget *nahore = QApplication::activeModalWidget();
             testsupport::posliKlavesy(nahore ? nahore : dialogPostupu(), {{QEvent::KeyPress, Qt::Key_Escape, 1},
                                                                          {QEvent::KeyRelease, Qt::Key_Escape, 2}});
         }},
        {"Storno",
         [] {
             QWidget *b = panelPostupu()->cmdStornoNP;
             QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {},
                               b->mapTo(b->window(), b->rect().center()));
         }},
    };
    for (const auto &z : zpusoby) {
        SCOPED_TRACE(z.co);
        SkutecneSchranky schranky;
        bool zobrazeno = false;
        ZobrazeniNarezovehoPlanu = [&](const QString &, const ZadaniNP &) { zobrazeno = true; };
        int zapisu = 0;
        nastavPriZapisuVysledku([&] {
            ++zapisu;
            QTimer::singleShot(0, qApp, z.stisk);  // read at the next look at the events
        });
        behVeRadach([](fraOptimalizace &) { QCoreApplication::processEvents(); });
        nastavPriZapisuVysledku({});
        ZobrazeniNarezovehoPlanu = nullptr;
        EXPECT_EQ(zapisu, 1);
        EXPECT_FALSE(zobrazeno);
        EXPECT_EQ(PrerusitOptimalizaci, -1);
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        EXPECT_TRUE(schranky.texty.isEmpty()) << schranky.texty.join(QLatin1Char('/')).toStdString();
        PrerusitOptimalizaci = 0;
    }
}

// The run's timers: Timer1 ticks once and runs the plan from its tick; TimIkona swings the
// progress icon 50 twips left and down and back.
TEST(CasovaceBehuTest, Timer1RunsOnceAndTimIkonaSwingsTheIcon) {
    QWidget ikona;
    ikona.move(90, 60);  // 1350, 900 twips
    int behu = 0;
    CasovaceBehu c(nullptr, [&] { ++behu; }, [&] { return &ikona; });
    CasovaceBehu::TimIkonaTag.clear();
    c.Timer1->start();
    c.Timer1_Timer();
    EXPECT_FALSE(c.Timer1->isActive());
    EXPECT_TRUE(c.TimIkona->isActive());
    EXPECT_EQ(behu, 1);
    EXPECT_EQ(c.IkonaLeft, 1350);
    EXPECT_EQ(c.IkonaTop, 900);
    c.TimIkona_Timer();
    EXPECT_EQ(ikona.pos(), QPoint(87, 63));  // 50 twips left and down
    EXPECT_EQ(c.TimIkonaTag, QStringLiteral("1"));
    c.TimIkona_Timer();
    EXPECT_EQ(ikona.pos(), QPoint(90, 60));
    EXPECT_EQ(c.TimIkonaTag, QString());
    c.TimIkona->stop();
}

// With the focus on "Pokračuj", the wheel over the format list, the mode list or the slider
// changes no choice: the panel gets the wheel.
TEST_F(Prikaz, KoleckoNadVolbouBezFokusuNicNemeni) {
    format(10, QStringLiteral("DTD"), 2800, 2070);
    format(20, QStringLiteral("MDF"), 2800, 2070);
    deska(QStringLiteral("S1"), QStringLiteral("A"), 10);
    deska(QStringLiteral("S1"), QStringLiteral("B"), 10);
    deska(QStringLiteral("S1"), QStringLiteral("C"), 10);
    deska(QStringLiteral("S1"), QStringLiteral("D"), 20);
    spust([&](frmNovy &d, fraVolbaNP &v) {
        d.activateWindow();
        ASSERT_TRUE(v.slVolba->isEnabled());
        v.slVolba->setValue(1);
        v.cmdOKNP->setFocus(Qt::TabFocusReason);
        testsupport::KoleckoDoslo panel(&v);
        for (QWidget *nad : std::initializer_list<QWidget *>{v.cmbMaterialNP, v.cmbZpusobRezani, v.slVolba}) {
            for (int delta : {-120, 120}) {
                SCOPED_TRACE(nad->objectName().toStdString() + " " + std::to_string(delta));
                testsupport::otocKoleckem(nad, delta);
                EXPECT_EQ(IDFormatNP, 10);
                EXPECT_EQ(v.cmbZpusobRezani->currentIndex(), 0);
                EXPECT_EQ(v.slVolba->value(), 1);
                EXPECT_TRUE(v.cmdOKNP->hasFocus());
            }
        }
        EXPECT_EQ(panel.pocet, 6);
        QTest::mouseClick(v.cmdStornoVNP, Qt::LeftButton);
    });
}
