// The whole road: an order in the tables, the cut-plan command with its choice and progress
// panels, the run, the plan composed into the cut-plan window and saved as PDF from there.
#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/panely.h"
#include "cutplan_output/frmNP.h"
#include "cutplan_output/zobrazeni_np.h"
#include "orders/frmNovy.h"
#include "platform/page_preview.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/filedialog_double.h"
#include "support/fixture.h"
#include "support/klavesy.h"
#include "support/pdf_tools.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// The slash in the order name must become "_" in the suggested PDF file name.
const QString kZakazka = QStringLiteral("Kuchyň Malá/Velká");
// The edge row gets kFormat + 1, and pieces point their X edges at it.
constexpr qint64 kFormat = 1700000100;

// All whitespace is removed so extracted PDF lines compare however the extractor spaced them.
QString bezMezer(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// SetUp resets the cutplan globals (cancel flag, composition choice, prompt hook) and routes plan
// display to np::ZobrazeniNarezovehoPlanu. Each test then starts as a fresh run, and TearDown
// undoes the hooks.
class CestaNP : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        app::AktualniZakazka = kZakazka;
        cutplan::tagHlavnihoOkna().clear();
        cutplan::PrerusitOptimalizaci = 0;
        cutplan::PouzitVolbuSkladby = 0;
        cutplan::VolbaSkladby = 0;
        // By default the prompt hook does nothing. Tests that need events delivered during the run
        // install their own.
        cutplan::nastavVyzvu([] {});
        cutplan::ZobrazeniNarezovehoPlanu = &np::ZobrazeniNarezovehoPlanu;

        data_.format(kZakazka, QStringLiteral("DTD 18 bílá"), 2800, 2070, 0, false, kFormat);
        data_.hrana(kZakazka, QStringLiteral("ABS bílá 2 mm"), 0, 0, 0x0000FF, kFormat + 1);
        // Adds a piece to an assembly with both X edges set to `hrana`. A value of 0 leaves the
        // piece without edges.
        auto deska = [this](const char *sestava, const char *nazev, double x, double y, int pocet, qint64 hrana) {
            data_.polozka(kZakazka, QString::fromUtf8(sestava),
                          {.oznaceni = QString::fromUtf8(nazev), .idFormat = kFormat, .x = x, .y = y,
                           .pocet = double(pocet), .idhx1 = hrana, .idhx2 = hrana});
        };
        // There are 6 + 4 + 8 pieces, enough that the plan needs at least three sheets, as the
        // end-to-end test asserts.
        deska("Skříň", "Bok", 2000, 600, 6, kFormat + 1);
        deska("Skříň", "Dno", 1200, 800, 4, 0);
        deska("Regál", "Police", 900, 400, 8, kFormat + 1);
    }
    void TearDown() override {
        frmNovy::nastavModalniObsluhu({});
        np::frmNP::nastavModalniObsluhu({});
        cutplan::nastavVyzvu({});
        cutplan::IntervalVyzvy = cutplan::kIntervalVyzvy;
        cutplan::ZobrazeniNarezovehoPlanu = nullptr;
        ProgramFolder::TearDown();
    }

    // The command driven as a user: mode index of the choice panel, then the run.
    void spust(int indexRezimu) {
        // Modal frmNovy dialogs are answered by their content. The choice panel gets the mode
        // index and its OK click. The optimisation panel has its timer handler called directly
        // instead of waiting for the timer.
        frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
            if (auto *v = d.findChild<fraVolbaNP *>()) {
                v->cmbZpusobRezani->setCurrentIndex(indexRezimu);
                QTest::mouseClick(v->cmdOKNP, Qt::LeftButton);
            } else if (d.findChild<fraOptimalizace *>()) {
                d.findChild<cutplan::CasovaceBehu *>()->Timer1_Timer();
            }
        });
        // The command runs synchronously, and the modal handlers run inside this call.
        cutplan::TvorbaNarezovehoPlanu(kZakazka);
    }
    // This double answers file dialogs with a preset path and records each request.
    testsupport::FileDialogDouble files_;
};

// Three cutting modes × 1, 2 and 4 sheets a page, each run end to end.
TEST_F(CestaNP, EveryModeAndLayoutFromTheCommandToThePdf) {
    const struct {
        int index;
        const char *rezim, *titulek, *pripona;
    } rezimy[] = {
        {0, "Kombinovane", "Nářezový plán - kombinovaně", "-kombinovaně"},
        {1, "PodelneRezy", "Nářezový plán - podélné řezy", "-podélně"},
        {2, "PricneRezy", "Nářezový plán - příčné řezy", "-příčně"},
    };
    for (const auto &r : rezimy) {
        for (int naStranu : {1, 2, 4}) {
            SCOPED_TRACE(testing::Message() << r.rezim << ", " << naStranu << " a page");
            nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"),
                                      QString::number(naStranu));
            int oken = 0, tabuli = 0;
            QString soubor;
            QStringList rezy;  // cut counts of the run, by plan sheet
            // The checks here run while the plan window is modal and the working database is still
            // open. After the window closes it must be shut.
            np::frmNP::nastavModalniObsluhu([&](np::frmNP &okno) {
                ++oken;
                EXPECT_EQ(okno.windowTitle(), QString::fromUtf8(r.titulek));
                EXPECT_TRUE(!cutplan::dialogPostupu() || !cutplan::dialogPostupu()->isVisible())
                    << "the progress dialog closed first";
                ASSERT_TRUE(store::PracovniDatabaze.isOpen());
                // The sheet count is the highest sheet number given to a placed piece.
                tabuli = store::PracovniDatabaze.scalar("SELECT MAX(tabule) FROM SoupisDesek").toInt();
                for (int n = 1; n <= tabuli; ++n) {
                    // NCT is the plan's sheet number and CT the pool index. PocetRezuTabule is
                    // indexed by CT, and .at throws on an index outside it.
                    const qint64 ct =
                        store::PracovniDatabaze.scalar("SELECT CT FROM SoupisTabuli WHERE NCT = ?", {n}).toLongLong();
                    rezy << QString::number(cutplan::PocetRezuTabule.at(std::size_t(ct)));
                    EXPECT_GT(cutplan::PocetRezuTabule.at(std::size_t(ct)), 0) << n;
                }
                // This is ceiling division, so 5 sheets at 2 a page give (5 + 1) / 2 = 3 pages.
                const int stran = (tabuli + naStranu - 1) / naStranu;
                EXPECT_EQ(okno.VSP->pageCount(), stran);
                EXPECT_EQ(okno.Text1->text(), QStringLiteral("1 / %1").arg(stran));

                soubor = cesty::cesta(QStringLiteral("\\Nářezové plány")) + QStringLiteral("/plan%1.pdf").arg(naStranu);
                files_.answerNext(soubor);
                // The "UNP" button saves through the file dialog, which the double answers with
                // `soubor`. The suggested name is the order name with "/" → "_" plus the mode
                // suffix.
                okno.tbvardek_ButtonClick(QStringLiteral("UNP"));
                EXPECT_EQ(files_.requests().back().fileName,
                          QStringLiteral("Kuchyň Malá_Velká") + QString::fromUtf8(r.pripona) + QStringLiteral(".pdf"));
            });
            spust(r.index);

            ASSERT_EQ(oken, 1);
            EXPECT_FALSE(store::PracovniDatabaze.isOpen()) << "closing the window ends the working copy";
            ASSERT_GE(tabuli, 3) << "the order needs several sheets";
            const int stran = (tabuli + naStranu - 1) / naStranu;
            // The PDF must hold exactly one page per composed page.
            EXPECT_EQ(int(testsupport::pdfPageSizes(soubor).size()), stran);
            const QString vse = testsupport::pdfText(soubor);
            EXPECT_TRUE(vse.contains(kZakazka));
            EXPECT_TRUE(vse.contains(QStringLiteral("DTD 18 bílá")));
            EXPECT_TRUE(vse.contains(QStringLiteral("2800 mm")));
            EXPECT_TRUE(vse.contains(QStringLiteral("2070 mm")));
            for (int n = 1; n <= tabuli; ++n) {
                // Lines of the sheet's page without blanks: each box value stands on its own.
                QStringList radky;
                // Sheet n is on page (n − 1) / naStranu + 1, so sheet 5 at 4 a page is on page 2.
                for (const QString &r : testsupport::pdfText(soubor, (n - 1) / naStranu + 1).split('\n'))
                    radky << bezMezer(r);
                // With one sheet a page, each box value stands on its own line. With several, the
                // cut count is joined to "xřez".
                if (naStranu == 1) {
                    EXPECT_TRUE(radky.contains(QStringLiteral("Tabule:"))) << n;
                    EXPECT_TRUE(radky.contains(QStringLiteral("%1/%2").arg(n).arg(tabuli))) << n;
                    EXPECT_TRUE(radky.contains(QStringLiteral("2800x2070"))) << n;
                    EXPECT_TRUE(radky.contains(rezy[n - 1])) << n << " cuts " << rezy[n - 1].toStdString();
                } else {
                    EXPECT_TRUE(radky.contains(rezy[n - 1] + QStringLiteral("xřez"))) << n;
                }
            }
            if (naStranu > 1) {
                // The last page carries the page footer.
                EXPECT_TRUE(bezMezer(testsupport::pdfText(soubor, stran)).contains(QStringLiteral("Strana%1/%1").arg(stran)));
            }
        }
    }
}

// Settings a hand edit spoiled are read as their defaults: a negative kerf made pieces
// overlap and a huge edge trim left every sheet empty.
TEST_F(CestaNP, SpoiledCuttingSettingsRunAsTheirDefaults) {
    // Writes the kerf and edge-trim settings, runs longitudinal cuts (index 1), and lists each
    // placed piece's sheet, position and turn in a fixed order.
    auto plan = [&](const char *srez, const char *samovani) {
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Srez"), QLatin1String(srez));
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("Samovani"), QLatin1String(samovani));
        QStringList polohy;
        np::frmNP::nastavModalniObsluhu([&](np::frmNP &) {
            db::Recordset rs = store::PracovniDatabaze.query(
                "SELECT tabule, XD, YD, OTOC FROM SoupisDesek ORDER BY tabule, XD, YD");
            for (; !rs.eof(); rs.moveNext())
                polohy << QStringLiteral("%1:%2,%3,%4").arg(rs.text("tabule"), rs.text("XD"), rs.text("YD"), rs.text("OTOC"));
        });
        spust(1);
        return polohy;
    };
    // "4" and "0" are the defaults, and both spoiled pairs must reproduce this layout exactly.
    const QStringList vychozi = plan("4", "0");
    ASSERT_FALSE(vychozi.isEmpty());
    EXPECT_EQ(plan("-4", "1e9"), vychozi);
    EXPECT_EQ(plan("abc", "-2"), vychozi);
}

}  // namespace

namespace {

// The end of the run on its own: a plan that cannot be drawn opens no window and ends the
// working copy; a layout setting of no known value opens the window with an empty plan.
TEST_F(CestaNP, EndOfTheRunWithoutADrawablePlan) {
    const struct {
        const char *pripad;
        const char *naStranu;
        bool listVPoolu;
        int oken;
        int stran;
    } pripady[] = {
        {"numbered sheet missing from the pool", "1", false, 0, 0},
        {"unknown layout", "3", true, 1, 0},
        {"one sheet", "1", true, 1, 1},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"),
                                  QLatin1String(p.naStranu));
        ASSERT_TRUE(store::VytvoreniPracovniKopie());
        // Without this pool row, the piece points at sheet 1 with nothing behind it. No window
        // opens, the message is shown and the flag is set to −1.
        if (p.listVPoolu)
            store::PracovniDatabaze.exec("INSERT INTO SoupisTabuli (CT, NCT, x, y, ID) VALUES (1, 1, 28000, 20700, 1)");
        store::PracovniDatabaze.exec(
            "INSERT INTO SoupisDesek (Oznaceni, x, y, ID, tabule) VALUES ('Bok', 20000, 6000, 1, 1)");
        cutplan::PrerusitOptimalizaci = 0;
        // PocetRezuTabule[1], the CT of the only sheet, holds 9, which must reach
        // SoupisTabuli.PocetRezu.
        cutplan::PocetRezuTabule.assign(3, 9);
        messages_.clear();
        int oken = 0, stran = -1;
        QString rezy;
        np::frmNP::nastavModalniObsluhu([&](np::frmNP &okno) {
            ++oken;
            stran = okno.VSP->pageCount();
            rezy = store::PracovniDatabaze.scalar("SELECT PocetRezu FROM SoupisTabuli WHERE NCT = 1").toString();
        });
        // The composition is called directly on the hand-built working copy, without the command.
        np::ZobrazeniNarezovehoPlanu(QStringLiteral("Nářezový plán - podélné řezy"),
                                     {kZakazka, kFormat, cutplan::Rezim::Podelne});
        EXPECT_EQ(oken, p.oken);
        EXPECT_FALSE(store::PracovniDatabaze.isOpen());
        if (p.oken) {
            EXPECT_EQ(stran, p.stran);
            EXPECT_EQ(rezy, QStringLiteral("9")) << "the run's cut counts go to the sheets";
            EXPECT_TRUE(messages_.messages().empty());
            EXPECT_EQ(cutplan::PrerusitOptimalizaci, 0);
        } else {
            EXPECT_EQ(messages_.last(), QStringLiteral("Žádná deska se nedá usadit do nářezového plánu"));
            EXPECT_EQ(cutplan::PrerusitOptimalizaci, -1);
        }
    }
}

// "Storno" or Esc while the plan is composed, the progress dialog still up: the run ends as
// a cancelled one, with no plan window, no message and the working copy closed. Pressed as
// the composition begins (read at its first look at the events), at its first look, at its
// second (a sheet drawn already) and at its last, just before the progress dialog goes; in
// each layout.
TEST_F(CestaNP, StornoWhileThePlanIsComposedEndsTheRunWithoutThePlan) {
    // An interval of 0 makes the prompt hook run at every point where the run can look at events.
    cutplan::IntervalVyzvy = std::chrono::milliseconds(0);  // every point where a stop can act
    const struct {
        const char *co;
        std::function<void()> stisk;  // as the window system delivers it
    } zpusoby[] = {
        {"Esc",
         [] {
             testsupport::posliKlavesy(cutplan::dialogPostupu(), {{QEvent::KeyPress, Qt::Key_Escape, 1},
                                                                 {QEvent::KeyRelease, Qt::Key_Escape, 2}});
         }},
        {"Storno",
         [] {
             // The click goes to the window handle at the button's centre in window coordinates.
             // It arrives as a window-system mouse event, not a call on the widget.
             QWidget *b = cutplan::panelPostupu()->cmdStornoNP;
             QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {},
                               b->mapTo(b->window(), b->rect().center()));
         }},
    };
    bool skladani = false;             // the plan is being composed
    std::function<void()> priZacatku;  // as the composition begins
    // The wrapper marks the composition so the hooks count only its looks. It also runs priZacatku
    // just before the composition starts.
    cutplan::ZobrazeniNarezovehoPlanu = [&](const QString &titulek, const cutplan::ZadaniNP &zadani) {
        skladani = true;
        if (priZacatku) priZacatku();
        np::ZobrazeniNarezovehoPlanu(titulek, zadani);
        skladani = false;
    };
    for (int naStranu : {1, 2, 4}) {
        nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"),
                                  QString::number(naStranu));
        // The composition's looks at the events in a run left alone, which opens the plan.
        int pohledu = 0, oken = 0;
        // A run left alone first counts the composition's looks. At least 3 are required so looks
        // 1, 2 and the last are distinct points.
        cutplan::nastavVyzvu([&] {
            if (skladani) ++pohledu;
            QCoreApplication::processEvents();
        });
        np::frmNP::nastavModalniObsluhu([&](np::frmNP &) { ++oken; });
        spust(1);
        ASSERT_EQ(oken, 1) << naStranu;
        EXPECT_EQ(cutplan::PrerusitOptimalizaci, 0) << "the run's own close of the progress is no cancel";
        EXPECT_GE(pohledu, 3) << naStranu;

        for (const auto &z : zpusoby) {
            for (int kdy : {0, 1, 2, pohledu}) {  // 0: waiting in the queue as the composition begins
                SCOPED_TRACE(testing::Message() << z.co << " at look " << kdy << " of " << pohledu << ", "
                                                << naStranu << " a page");
                messages_.clear();
                int pohled = 0;
                priZacatku = [&] {
                    // For look 0, a zero-delay single shot queues the press. It is then delivered
                    // at the composition's first processEvents.
                    if (kdy == 0) QTimer::singleShot(0, qApp, z.stisk);
                };
                cutplan::nastavVyzvu([&] {
                    // Presses at the chosen look, then processes events so the press is delivered
                    // before the composition goes on.
                    if (skladani && ++pohled == kdy) z.stisk();
                    QCoreApplication::processEvents();
                });
                oken = 0;
                spust(1);
                priZacatku = nullptr;
                if (kdy > 0) {
                    // The run must stop at the press, so no further look is counted.
                    EXPECT_EQ(pohled, kdy);
                }
                EXPECT_EQ(oken, 0);
                EXPECT_EQ(cutplan::PrerusitOptimalizaci, -1);
                EXPECT_FALSE(store::PracovniDatabaze.isOpen());
                EXPECT_TRUE(messages_.messages().empty());
                // The cancel flag is reset only in SetUp, so it is cleared here for the next case.
                cutplan::PrerusitOptimalizaci = 0;
            }
        }
    }
}

}  // namespace
