// The progress dialog on a real X display: once the run has closed it, its "Storno" does
// nothing, so the display must not show it any more by the time the plan window is built,
// which takes a while without the event loop. The test starts an X server of its own (with
// a window manager or without) and runs the cut plan from the main window in a child
// process on that display.
#include "app/frmVardek.h"
#include "app/propojeni.h"
#include "cutplan/cutplan_command.h"
#include "cutplan/panely.h"
#include "cutplan_output/frmNP.h"
#include "cutplan_output/zobrazeni_np.h"
#include "orders/frmNovy.h"
#include "orders/strom_zakazek.h"
#include "store/hlavni_okno.h"
#include "store/prikazy.h"
#include "store/settings.h"
#include "support/displej.h"
#include "support/fixture.h"
#include "support/podproces.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

const char kPodproces[] = "plan-on-x-display";
// The process id of a window manager that the child stops for a moment as the plan is
// composed: one slow to answer (a loaded machine).
const char kZastavSpravce[] = "VARDEK_TEST_STOP_WM";
constexpr auto kSpravceStoji = std::chrono::milliseconds(200);
const QString kZakazka = QStringLiteral("Kuchyň");
constexpr qint64 kFormat = 1700000200;

// What the display shows (the root window), as one image in screen coordinates.
QImage obrazovka() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Of the points of `kde` where the progress dialog looked other than the main window below
// it, the share that `ted` shows as the dialog.
double podilPostupu(const QImage &bezPostupu, const QImage &sPostupem, const QImage &ted, const QRect &kde) {
    long jine = 0, postup = 0;
    const QRect r = kde & bezPostupu.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (sPostupem.pixel(x, y) == bezPostupu.pixel(x, y)) continue;
            ++jine;
            if (ted.pixel(x, y) == sPostupem.pixel(x, y)) ++postup;
        }
    return jine ? double(postup) / double(jine) : 1.0;
}

// Shows on its standard output what the display holds in the progress dialog's place as the
// plan window is shown; exit code 0: the dialog is gone, 1: still shown, 2: no plan.
int planNaDispleji() {
    QTemporaryDir slozka;
    testsupport::prepareProgramFolder(slozka.path());
    testsupport::MessageDouble zpravy;
    testsupport::DataZakazek data;
    data.format(kZakazka, QStringLiteral("DTD 18 bílá"), 2800, 2070, 0, false, kFormat);
    data.polozka(kZakazka, QStringLiteral("Skříň"),
                 {.oznaceni = QStringLiteral("Bok"), .idFormat = kFormat, .x = 720, .y = 560, .pocet = 4});
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"), QStringLiteral("1"));

    prikazy::prikazy() = {};
    prikazy::propojPrikazy();
    prikazy::prikazy().UkazUvodniOkno = nullptr;
    prikazy::prikazy().ZavriUvodniOkno = nullptr;
    std::thread pokracovani;
    if (const pid_t spravce = pid_t(qEnvironmentVariableIntValue(kZastavSpravce))) {
        cutplan::ZobrazeniNarezovehoPlanu = [&, spravce](const QString &titulek, const cutplan::ZadaniNP &zadani) {
            ::kill(spravce, SIGSTOP);
            pokracovani = std::thread([spravce] {
                std::this_thread::sleep_for(kSpravceStoji);
                ::kill(spravce, SIGCONT);
            });
            np::ZobrazeniNarezovehoPlanu(titulek, zadani);
        };
    }
    app::frmVardek hlavni;
    if (!hlavni.Form_Load({0}) || !QTest::qWaitForWindowExposed(&hlavni)) return 2;
    orders::vyberUzel(hlavni.tvzakazky, orders::uzelZakazky(hlavni.tvzakazky, kZakazka));
    app::AktualniZakazka = kZakazka;
    const QImage bezPostupu = obrazovka();

    QImage sPostupem;
    QRect misto;
    bool postupNaDispleji = false;
    frmNovy::nastavModalniObsluhu([&](frmNovy &d) {
        if (auto *v = d.findChild<fraVolbaNP *>()) {
            v->cmbZpusobRezani->setCurrentIndex(1);
            v->cmdOKNP->click();
            return;
        }
        // The run waits until the dialog is on the display, then goes on as in exec().
        auto *casovace = d.findChild<cutplan::CasovaceBehu *>();
        casovace->Timer1->stop();
        if (!QTest::qWaitForWindowExposed(&d)) return;
        misto = d.geometry();
        const QImage postup = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
        postupNaDispleji = QTest::qWaitFor([&] { return obrazovka().copy(misto) == postup; }, 5000);
        sPostupem = obrazovka();
        casovace->Timer1->start();
        if (!QTest::qWaitFor([&] { return !d.isVisible(); }, 60000)) d.zavri();
    });

    // The plan window is shown: what the display holds at that moment stays there while it
    // is built.
    struct PriZobrazeni : QObject {
        std::function<void()> f;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::Show && qobject_cast<np::frmNP *>(o) && f) std::exchange(f, nullptr)();
            return false;
        }
    } priZobrazeni;
    double podil = -1;
    priZobrazeni.f = [&] { podil = podilPostupu(bezPostupu, sPostupem, obrazovka(), misto); };
    qApp->installEventFilter(&priZobrazeni);
    np::frmNP::nastavModalniObsluhu([](np::frmNP &) {});
    prikazy::spust(prikazy::prikazy().TvorbaNarezovehoPlanu);
    qApp->removeEventFilter(&priZobrazeni);
    np::frmNP::nastavModalniObsluhu({});
    frmNovy::nastavModalniObsluhu({});
    if (pokracovani.joinable()) pokracovani.join();

    for (const QString &z : zpravy.texts()) std::printf("message: %s\n", qPrintable(z));
    if (!postupNaDispleji) {
        std::printf("the progress dialog never came on the display\n");
        return 2;
    }
    if (podil < 0) {
        std::printf("no plan window\n");
        return 2;
    }
    std::printf("as the plan window is shown, %.0f %% of the progress dialog is still on the display\n", podil * 100);
    return podil < 0.5 ? 0 : 1;
}
const testsupport::Podproces podproces(kPodproces, &planNaDispleji);

TEST(ZmizeniPostupu, TheProgressLeavesTheDisplayBeforeThePlanWindowIsBuilt) {
    const struct {
        const char *pripad;
        bool spravceOken, pomalySpravce;
    } pripady[] = {
        {"no window manager", false, false},
        {"openbox", true, false},
        {"openbox slow to answer as the progress closes", true, true},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        testsupport::Displej displej(p.spravceOken);
        if (displej.displej().isEmpty()) GTEST_SKIP() << "no Xvfb to run on";
        ASSERT_TRUE(displej.chyba().isEmpty()) << displej.chyba().toStdString();

        QProcess plan;
        QProcessEnvironment prostredi = displej.prostredi();
        if (p.pomalySpravce) prostredi.insert(QLatin1String(kZastavSpravce), QString::number(displej.spravce()));
        plan.setProcessEnvironment(prostredi);
        plan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        plan.start(QCoreApplication::applicationFilePath(), testsupport::argumentyPodprocesu(kPodproces));
        ASSERT_TRUE(plan.waitForFinished(120000));
        const QString vystup = QString::fromUtf8(plan.readAllStandardOutput()).trimmed();
        EXPECT_EQ(plan.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(plan.exitCode(), 0) << vystup.toStdString();
    }
}

}  // namespace
