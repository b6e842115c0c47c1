// The warning that another copy has taken the data comes up while the user types in a dialog:
// the real program on an X display of the test's own with openbox, keys typed through the X
// server as a keyboard types them, and the other copy by the other road to the data.
#include "platform/db.h"
#include "store/database_store.h"
#include "store/zamek_dat.h"
#include "support/bindfs.h"
#include "support/displej.h"
#include "support/fixture.h"
#include "support/jina_kopie.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>

namespace {

// The middle of the dialog's "Uložit": the button at 3360, 3840 twips (1215 x 375) of the
// panel, which lies 100 twips in.
const QPoint kUlozit{(100 + 3360 + 1215 / 2) / 15, (100 + 3840 + 375 / 2) / 15};

class VarovaniPrevzeti : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        testsupport::closeDatabases();  // the program opens them
    }

    // xdotool on the display; its standard output.
    QString xdotool(const QStringList &argumenty) {
        QProcess p;
        p.setProcessEnvironment(displej_.prostredi());
        p.start(QStringLiteral("xdotool"), argumenty);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The visible windows whose title matches.
    QStringList okna(const QString &titulek) {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titulek})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString dockejOkna(const QString &titulek) {
        QString okno;
        (void)QTest::qWaitFor(
            [&] {
                const QStringList o = okna(titulek);
                if (!o.isEmpty()) okno = o.front();
                return !okno.isEmpty();
            },
            30000);
        return okno;
    }
    // A click at the point of the window (its own coordinates).
    void klikni(const QString &okno, const QPoint &bod) {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), okno, QString::number(bod.x()),
                 QString::number(bod.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    // The order names of the main data.
    QStringList zakazky() {
        db::Database d = db::Database::open(path(store::kHlavni), store::HesloDatabaze);
        QStringList out;
        for (db::Recordset rs = d.query(QStringLiteral("SELECT DISTINCT Zakazka FROM Zakazky")); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Zakazka"));
        return out;
    }

    testsupport::Displej displej_{true};
};

TEST_F(VarovaniPrevzeti, TheWarningOfATakeoverLeavesTheKeysToTheDialogTheUserTypesIn) {
    if (displej_.displej().isEmpty()) GTEST_SKIP() << "no Xvfb to run on";
    ASSERT_TRUE(displej_.chyba().isEmpty()) << displej_.chyba().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed (scripts/deps installs it)";
    // The program in the program folder, with its language files.
    const QDir vzor = QFileInfo(QStringLiteral(VARDEK_PROGRAM)).absoluteDir();
    for (const QString &f : vzor.entryList({QStringLiteral("vardek"), QStringLiteral("*.txt")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(vzor.filePath(f), path(QLatin1Char('/') + f)));
    const testsupport::Sdilena share(dir_.path());
    if (!share.mount.pripojeno()) GTEST_SKIP() << share.mount.proc().toStdString();
    const QString &sdilena = share.cesta;
    QProcessEnvironment prostredi = displej_.prostredi();
    prostredi.insert(QStringLiteral("HOME"), share.jinde.path());
    prostredi.remove(QStringLiteral("XDG_CONFIG_HOME"));

    const struct {
        const char *co;
        QString program, jina;
    } poradi[] = {
        {"the program on the real path, the other copy through the share", dir_.path(), sdilena},
        {"the program through the share, the other copy on the real path", sdilena, dir_.path()},
    };
    const QString nazev = QStringLiteral("abcd e f g h i j k l m n o p");
    for (const auto &p : poradi) {
        SCOPED_TRACE(p.co);
        QFile::remove(path(store::kZamekDat));
        QProcess program;
        program.setProcessEnvironment(prostredi);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(p.program + QStringLiteral("/vardek"));
        ASSERT_TRUE(program.waitForStarted());
        const QString hlavni = dockejOkna(QStringLiteral("^Vardek V "));
        ASSERT_FALSE(hlavni.isEmpty()) << "no main window";
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), hlavni});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
        ASSERT_FALSE(dockejOkna(QStringLiteral("^Založení nové zakázky$")).isEmpty()) << "no dialog for a new order";
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("abc")});

        // Another copy takes the lock file first: the program stands still for that moment,
        // as between two of its checks, and the user types on.
        ASSERT_EQ(::kill(pid_t(program.processId()), SIGSTOP), 0);
        ASSERT_TRUE(QFile::remove(path(store::kZamekDat)));
        std::optional<testsupport::JinaKopie> jina(std::in_place, p.jina);
        ASSERT_TRUE(jina->drziData());
        QProcess psani;
        psani.setProcessEnvironment(displej_.prostredi());
        psani.start(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                QStringLiteral("150"), nazev.mid(3)});
        ASSERT_EQ(::kill(pid_t(program.processId()), SIGCONT), 0);
        bool behemPsani = false;
        (void)QTest::qWaitFor(
            [&] {
                behemPsani = !okna(QStringLiteral("^Vardek$")).isEmpty();
                return behemPsani || psani.state() == QProcess::NotRunning;
            },
            30000);
        EXPECT_TRUE(behemPsani) << "the warning did not come up while the user typed";
        ASSERT_TRUE(psani.waitForFinished(30000));

        // "Uložit" saves the order under all that was typed; the warning stays over the dialog
        // that comes next, and the mouse answers it there.
        const QString dialog = dockejOkna(QStringLiteral("^Založení nové zakázky$"));
        ASSERT_FALSE(dialog.isEmpty());
        klikni(dialog, kUlozit);
        EXPECT_TRUE(QTest::qWaitFor([&] { return zakazky().contains(nazev); }, 10000))
            << zakazky().join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(dockejOkna(QStringLiteral("^Přidání nového formátu$")).isEmpty());
        const QStringList varovani = okna(QStringLiteral("^Vardek$"));
        ASSERT_EQ(varovani.size(), 1) << "the warning is not up once";
        // Its one button, at the bottom right.
        const QStringList velikost =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), varovani[0]}).split(QLatin1Char('\n'));
        int sirka = 0, vyska = 0;
        for (const QString &r : velikost) {
            if (r.startsWith(QLatin1String("WIDTH="))) sirka = r.mid(6).toInt();
            if (r.startsWith(QLatin1String("HEIGHT="))) vyska = r.mid(7).toInt();
        }
        klikni(varovani[0], {sirka - 50, vyska - 25});
        EXPECT_TRUE(QTest::qWaitFor([&] { return okna(QStringLiteral("^Vardek$")).isEmpty(); }, 10000))
            << "the click did not answer the warning";
        EXPECT_FALSE(okna(QStringLiteral("^Přidání nového formátu$")).isEmpty());

        jina.reset();
        program.kill();
        program.waitForFinished();
        db::Database d = db::Database::open(path(store::kHlavni), store::HesloDatabaze);
        d.exec(QStringLiteral("DELETE FROM Zakazky"));
    }
}

}  // namespace
