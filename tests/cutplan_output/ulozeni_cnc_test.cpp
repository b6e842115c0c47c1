/*
 * Tests for writing a cut plan's CNC code through np::UlozCncKod. The export asks the file-dialog
 * double for a path, may ask the recorded message box whether to overwrite, and hands the bytes to
 * a writer function (filesave::save unless a test passes another). It reports the outcome with a
 * message box and a true or false result. Once the export goes ahead, the chosen path is kept in
 * the Editor/CestaCNCKodu setting and the next dialog starts in its folder. The fixture builds a
 * format, a fresh working copy and sheet 1. Each test adds its piece, queues the dialog's answers,
 * and inspects the file, the messages and the setting.
 */
#include "cutplan_output/ulozeni_cnc.h"

#include "cutplan_output/frmNP.h"
#include "cutplan_output/vykresleni_np.h"
#include "plan_fixture.h"
#include "store/paths.h"
#include "store/zamek_dat.h"
#include "support/bindfs.h"
#include "support/file_faults.h"
#include "support/file_size_limit.h"
#include "support/filedialog_double.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace plantest;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// alike; the lock-file check relies on that.
QByteArray obsah(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are made first, so a path under a fresh folder can be written. A failed open ends
// only this helper, through the fatal assertion.
void zapisSoubor(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The disk fills up half way through the file.
filesave::Error plnyDiskVPulce(const QString &path, const QByteArray &bytes) {
    // Caps the file size at half the bytes, with integer halving (101 bytes give a 50-byte cap),
    // so the save fails part way through the file.
    testsupport::FileSizeLimit disk(rlim_t(bytes.size() / 2));
    return filesave::save(path, bytes);
}

class ExportCnc : public PlanFixture {
protected:
    // Every test starts from the same format, working copy and sheet 1. The piece is left to each
    // test, because whether it is placed changes the outcome.
    void SetUp() override {
        PlanFixture::SetUp();
        format(kFormat, QStringLiteral("DTD 18 bílá"), 2800, 2070);
        kopie();
        tabule(1, 1, 28000, 20700);
        plan.zakazka = kZakazka;
        plan.idFormat = kFormat;
    }
    // Hides the fixture's deska: these tests vary only whether their single piece is placed.
    void deska(bool umistena) { PlanFixture::deska({.x = 7200, .y = 3500, .oznaceni = "Bok", .umistena = umistena}); }
    // Reads back the setting in which the export keeps the last path.
    QString cestaCnc() const { return nastaveni::CteniNastaveni(QStringLiteral("Editor"), QStringLiteral("CestaCNCKodu")); }

    np::PlanNP plan;
    testsupport::FileDialogDouble files_;
};

TEST_F(ExportCnc, DialogStartsInTheCncFolderThenWhereTheLastFileWent) {
    deska(true);
    const QString prvni = path(QStringLiteral("CNC/OUT00000.VPF"));
    const QString druhy = path(QStringLiteral("pila/zakazka.VPF"));
    QDir().mkpath(QFileInfo(druhy).absolutePath());
    files_.answerNext(prvni);
    files_.answerNext(druhy);
    // Two saves in a row: the first dialog must start in the CNC folder, the second in the folder
    // where the first file went.
    ASSERT_TRUE(np::UlozCncKod(plan, 100, 100));
    ASSERT_TRUE(np::UlozCncKod(plan, 100, 100));

    ASSERT_EQ(files_.requests().size(), 2u);
    const filedialog::Request &r = files_.requests()[0];
    EXPECT_EQ(r.kind, filedialog::Kind::Save);
    EXPECT_EQ(r.title, QStringLiteral("Uložení CNC kódu..."));
    EXPECT_EQ(r.fileName, QStringLiteral("OUT00000.VPF"));
    EXPECT_EQ(r.initialFolder, cesty::cesta(QStringLiteral("\\CNC")));
    EXPECT_TRUE(QFileInfo(r.initialFolder).isDir()) << "the CNC folder is made";
    EXPECT_EQ(r.filter, QStringLiteral("CNC kód  (*.VPF)|*.VPF"));
    // The second request starts where the first file was written, yet still proposes the same file
    // name, not the name of the last file.
    EXPECT_EQ(files_.requests()[1].initialFolder, QFileInfo(prvni).absolutePath());
    EXPECT_EQ(files_.requests()[1].fileName, QStringLiteral("OUT00000.VPF"));
    // After the second save, the setting holds the second file's full path.
    EXPECT_EQ(cestaCnc(), druhy);

    const QByteArray soubor = obsah(druhy);
    // The file opens with its first section header and uses CRLF line ends throughout, so it is
    // compared as raw bytes.
    EXPECT_TRUE(soubor.startsWith("[COMMON]\r\n"));
    EXPECT_TRUE(soubor.contains("\r\nOrderNumber=Kuchy\xF2 Nov\xE1kov\xE1\r\n"));
    EXPECT_TRUE(soubor.contains(QByteArray("\r\nOptiProgram=Vardek ") + nastaveni::verzeProgramu().toLatin1() + "\r\n"));
    EXPECT_TRUE(soubor.contains("\r\nName=DTD 18 b\xEDl\xE1\r\n"));
    // The file ends with the part line, the remainder count and an empty line.
    EXPECT_TRUE(soubor.endsWith("\r\nPart1=1;0;0;0\r\nRestCount=0\r\n\r\n"));
    // One confirmation per save; the last is an information box.
    ASSERT_EQ(messages_.messages().size(), 2u);
    EXPECT_EQ(messages_.last(), QStringLiteral("CNC kód byl uložen"));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Uloženo.."));
    EXPECT_EQ(messages_.messages().back().icon, msgbox::Icon::Information);
}

// Over an existing file: whatever happens, the old file is replaced by a complete new one
// or stays as it was, and only a written file is reported as saved.
TEST_F(ExportCnc, ExistingFileIsReplacedOnlyByACompleteFile) {
    // Content the export never writes, so any change to the file shows.
    const QByteArray stary = "[COMMON]\r\nstarý soubor\r\n";
    const struct {
        const char *pripad;
        msgbox::Answer odpoved;
        bool umistena;
        // Writer handed to the export, which lets a row make the write fail half way.
        np::ZapisSouboru zapis;
        bool zapsano;
        bool cestaUlozena;
        const char *hlaseni;  // the message after the question; nullptr: none
    } pripady[] = {
        {"No", msgbox::Answer::No, true, filesave::save, false, false, nullptr},
        {"Yes", msgbox::Answer::Yes, true, filesave::save, true, true, "CNC kód byl uložen"},
        {"Yes, the file reaches its size limit half way", msgbox::Answer::Yes, true, plnyDiskVPulce, false, true,
         "Chyba při převodu!\nNa disku není dostatek místa!!!"},
        {"Yes, no placed piece", msgbox::Answer::Yes, false, filesave::save, false, true,
         "Nářezový plán nemá žádnou umístěnou desku, CNC kód nebyl uložen."},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        kopie();
        tabule(1, 1, 28000, 20700);
        deska(p.umistena);
        // Clears the stored path, so each row checks only what it stores itself.
        nastav("Editor", "CestaCNCKodu", QString());
        const QString soubor = path(QStringLiteral("CNC/OUT00000.VPF"));
        // The old content is written again for each row, so the overwrite question is always asked
        // and an untouched file can be told from a replaced one.
        zapisSoubor(soubor, stary);
        // Cleared so that index 0 is this row's question.
        messages_.clear();
        messages_.answerNext(p.odpoved);
        files_.answerNext(soubor);

        // The fourth argument stays null; the fifth is the row's writer.
        EXPECT_EQ(np::UlozCncKod(plan, 100, 100, nullptr, p.zapis), p.zapsano);
        ASSERT_GE(messages_.messages().size(), 1u);
        const msgbox::Message &otazka = messages_.messages()[0];
        EXPECT_EQ(otazka.text, QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"));
        EXPECT_EQ(otazka.title, QStringLiteral("Upozornění !!!"));
        EXPECT_EQ(otazka.buttons, msgbox::Buttons::YesNo);
        // Only the question when the answer is No; every Yes row adds exactly one message, success
        // or error.
        EXPECT_EQ(messages_.messages().size(), p.hlaseni ? 2u : 1u);
        if (p.hlaseni) {
            EXPECT_EQ(messages_.last(), QString::fromUtf8(p.hlaseni));
        }
        // No message box may appear while the busy pointer is still showing.
        for (std::size_t i = 0; i < messages_.messages().size(); ++i)
            EXPECT_FALSE(messages_.busy(i)) << "busy pointer over " << messages_.messages()[i].text.toStdString();
        const QByteArray ted = obsah(soubor);
        if (p.zapsano) {
            // A complete new file replaced the old one. In every other row the old bytes must be
            // untouched, including the row where the disk fills half way.
            EXPECT_TRUE(ted.startsWith("[COMMON]\r\nOrderNote="));
        } else {
            EXPECT_EQ(ted, stary);
        }
        // The folder holds only the target, so no temporary or partial file is left behind in any
        // row.
        EXPECT_EQ(QDir(QFileInfo(soubor).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file stays behind";
        // Every Yes row stores the path, even when the write then fails or nothing is placed; No
        // stores nothing.
        EXPECT_EQ(cestaCnc(), p.cestaUlozena ? soubor : QString());
    }
}

// The lock file of the running program is no place for a CNC file, reached by the real path
// or through a share of the folder: a second copy could get in beside this one.
TEST_F(ExportCnc, TheLockFileOfTheDataIsRefusedNamingIt) {
    deska(true);
    const store::ZamekDat drzi;  // this test runs as the program, holding its data
    const QString zamek = path(QStringLiteral("Data/Vardek.lock"));
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    const QString sdilena = jinde.path() + QStringLiteral("/sdilena");
    // Mounts the test folder at a second path, so the lock file can also be reached by a name that
    // differs from its real one.
    testsupport::PripojeniBindfs mount(dir_.path(), sdilena);
    const struct {
        const char *co;
        QString cil, nazev;
    } pripady[] = {
        {"the real path", zamek, QStringLiteral("Data/Vardek.lock")},
        {"through a share", sdilena + QStringLiteral("/Data/Vardek.lock"), sdilena + QStringLiteral("/Data/Vardek.lock")},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        if (p.cil.startsWith(sdilena) && !mount.pripojeno()) continue;  // FUSE cannot be mounted here
        messages_.clear();
        files_.answerNext(p.cil);
        EXPECT_FALSE(np::UlozCncKod(plan, 100, 100));
        ASSERT_EQ(messages_.messages().size(), 1u);
        // The message names the file relative to the test data for the real path, and as chosen
        // for the path through the share.
        EXPECT_EQ(messages_.last(), QStringLiteral("Vybraný soubor je zámek dat programu (%1).\n"
                                                   "Do něj CNC kód uložit nelze, zvolte jiný soubor.")
                                        .arg(p.nazev));
        EXPECT_EQ(messages_.messages()[0].title, QStringLiteral("Chyba při zápisu"));
        // The lock file stays empty: nothing was written into it by either path.
        EXPECT_EQ(obsah(zamek), QByteArray());
        // A refused file stores no path either.
        EXPECT_EQ(cestaCnc(), QString());
    }
}

TEST_F(ExportCnc, CncKeyOfThePlanWindowWritesThePlanItShows) {
    deska(true);
    np::frmNP okno;
    okno.sloz(plan);
    const QString soubor = path(QStringLiteral("CNC/OUT00000.VPF"));
    files_.answerNext(soubor);
    // The window's CNC key runs the same export for the plan the window shows, with the same
    // dialog and message.
    okno.tbvardek_ButtonClick(QStringLiteral("CNC"));
    const QByteArray text = obsah(soubor);
    EXPECT_TRUE(text.contains("\r\nOrderNumber=Kuchy\xF2 Nov\xE1kov\xE1\r\n"));
    EXPECT_TRUE(text.contains("\r\nName=DTD 18 b\xEDl\xE1\r\n"));
    EXPECT_EQ(messages_.last(), QStringLiteral("CNC kód byl uložen"));
}

TEST_F(ExportCnc, CancelledDialogDoesNothing) {
    deska(true);
    // An empty path is how the dialog double answers a cancel.
    files_.answerNext(QString());
    EXPECT_FALSE(np::UlozCncKod(plan, 100, 100));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_TRUE(cestaCnc().isEmpty());
    // No message, no stored path and no file in the CNC folder.
    EXPECT_TRUE(QDir(path(QStringLiteral("CNC"))).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportCnc, DatabaseFailureWhileNumberingIsReportedAndWritesNoFile) {
    deska(true);
    const QString soubor = path(QStringLiteral("CNC/OUT00000.VPF"));
    files_.answerNext(soubor);
    {
        // The data folder is full only inside this block, so the checks after it run on a working
        // disk.
        testsupport::FullDisk disk(path(QStringLiteral("Data")));
        EXPECT_FALSE(np::UlozCncKod(plan, 100, 100));
    }
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Na disku není dostatek místa!!!"))) << messages_.last().toStdString();
    // The failure comes before any CNC file is written.
    EXPECT_FALSE(QFileInfo::exists(soubor));
    // The scalar read of the first row's Part still gives 0.
    EXPECT_EQ(store::PracovniDatabaze.scalar("SELECT Part FROM SoupisDesek").toInt(), 0) << "no number half written";
}

}  // namespace
