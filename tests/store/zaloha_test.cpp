/*
 * Tests backup and restore of the program's databases. VytvoreniZalohy writes a copy to a file
 * chosen in a save dialog, and ObnovaZalohy puts a chosen backup in place of the live file after
 * asking first. The fixture answers file dialogs through dialogs_ and message boxes through
 * messages_, and it counts calls of the after-restore and program-end hooks. detail::setKrokHook
 * lets a test throw a db::Error at a named step. Cases cover naming, overwriting, errors reported
 * by number, targets held by a running copy, validation of the backup, another program holding the
 * data, and keeping the owner, group, bits and access list, some cases running as another user
 * under root.
 */
#include "store/zaloha.h"

#include "platform/db.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/zamek_dat.h"
#include "support/bindfs.h"
#include "support/file_faults.h"
#include "support/filedialog_double.h"
#include "support/jina_kopie.h"
#include "support/fixture.h"
#include "support/jiny_uzivatel.h"
#include "support/seznam_prav.h"
#include "support/sqlcipher_shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>


using namespace store;
using testsupport::getfacl;
using testsupport::setfacl;
using msgbox::Answer;
using msgbox::Icon;

namespace {

// Returns an empty array both for an empty file and for one that cannot be opened, so a comparison
// with it checks only content the test wrote.
QByteArray bytes(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE here returns only from writeFile, so a failed open leaves the calling test running
// with no file written.
void writeFile(const QString &file, const QByteArray &content) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Every table with its rows, rows sorted, so two databases compare by content.
QStringList dump(db::Database &d) {
    QStringList out;
    for (const QString &t : d.tables()) {
        QStringList rows;
        db::Recordset rs = d.query(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList vals;
            // Every value becomes text joined by '|', so a NULL and an empty string compare the
            // same.
            for (int c = 0; c < rs.columns().size(); ++c) vals << rs.value(c).toString();
            rows << vals.join(QLatin1Char('|'));
        }
        // Rows are sorted because SELECT * without ORDER BY fixes no order, and a restored file
        // may return rows in a different one.
        std::sort(rows.begin(), rows.end());
        out << t + QLatin1Char(':') + rows.join(QLatin1Char(';'));
    }
    return out;
}

// Opens with the program's password, so a file under another key cannot match a dump.
QStringList dumpFile(const QString &file) {
    db::Database d = db::Database::open(file, HesloDatabaze);
    return dump(d);
}

// Each order gets a ZakazkyMaterialy row as well, so a backup is compared across two tables.
void addOrder(const QString &name, const QString &note) {
    HlavniDatabaze.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, Sestava, Poznamka) VALUES (?, '', ?)"), {name, note});
    HlavniDatabaze.exec(QStringLiteral("INSERT INTO ZakazkyMaterialy (Zakazka, ID, Material, pouziti, RozmerX, RozmerY) "
                                       "VALUES (?, 7, 'Dub', 'format', 2800, 2070)"),
                        {name});
}

class ZalohaTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        // Records whether the main data are already open when the after-restore hook runs; the
        // restore test expects them to be.
        setPoObnoveZalohy([this] {
            ++refreshes_;
            mainOpenAtRefresh_ = HlavniDatabaze.isOpen();
        });
        // Counts ends instead of ending the test process, so a test can expect zero or one.
        setKonecProgramu([this](int) { ++programEnds_; });
    }
    void TearDown() override {
        setPoObnoveZalohy({});
        setKonecProgramu({});
        // Cleared so that a step hook set by one test cannot throw inside the next.
        detail::setKrokHook({});
        ProgramFolder::TearDown();
    }

    QString backupPath(const QString &name) const { return path(kSlozkaZaloh) + QLatin1Char('/') + name; }

    // Backs the main data up into the backup folder under the name; returns the path.
    QString makeBackup(const QString &name) {
        const QString p = backupPath(name);
        // The dialog double hands this path to the next file request as the chosen file.
        dialogs_.answerNext(p);
        VytvoreniZalohy();
        EXPECT_EQ(messages_.last(), "Zálohování bylo úspěšně dokončeno");
        messages_.clear();
        return p;
    }

    QStringList dataFolder() const { return QDir(path("\\Data")).entryList(QDir::Files, QDir::Name); }

    // Writes and deletes a row, so the check needs a writable handle and not only an open one. It
    // then checks that no busy cursor was left set.
    void expectMainDatabaseWorks() {
        ASSERT_TRUE(HlavniDatabaze.isOpen());
        HlavniDatabaze.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka) VALUES ('kontrola')"));
        EXPECT_EQ(
            HlavniDatabaze.scalar(QStringLiteral("SELECT count(*) FROM Zakazky WHERE Zakazka = 'kontrola' COLLATE CZ"))
                .toInt(),
            1);
        HlavniDatabaze.exec(QStringLiteral("DELETE FROM Zakazky WHERE Zakazka = 'kontrola' COLLATE CZ"));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }

    testsupport::FileDialogDouble dialogs_;
    int refreshes_ = 0;
    bool mainOpenAtRefresh_ = false;
    int programEnds_ = 0;
};

// The default name is day_month_year with no zero padding. The filter has the description|pattern
// form, which qtFilters turns into the one entry Qt shows.
TEST(ZalohaNames, DefaultNameDropsLeadingZerosAndFilterNamesTheProduct) {
    EXPECT_EQ(vychoziNazevZalohy(QDate(2024, 3, 5)), "VData5_3_2024.vdk");
    EXPECT_EQ(vychoziNazevZalohy(QDate(2031, 12, 25)), "VData25_12_2031.vdk");
    EXPECT_EQ(filtrZalohy(), "Databáze programu Vardek (*.vdk)|*.vdk");
    EXPECT_EQ(filedialog::qtFilters(filtrZalohy()), QStringList{"Databáze programu Vardek (*.vdk)"});
}

TEST_F(ZalohaTest, BackupIsACopyWithTheSamePasswordAndTheMainDataStayOpen) {
    addOrder("Kuchyň Novák", "do pátku");
    writeFile(path("\\Data\\DataZ1.mdb"), "zbytek");
    const QString target = backupPath("moje.vdk");
    dialogs_.answerNext(target);

    VytvoreniZalohy();

    ASSERT_EQ(dialogs_.requests().size(), 1u);
    const filedialog::Request &r = dialogs_.requests().front();
    EXPECT_EQ(r.kind, filedialog::Kind::Save);
    EXPECT_EQ(r.title, "Vytvoření zálohy...");
    // The offered name comes from today's date, so the expected name is computed the same way
    // instead of written out.
    EXPECT_EQ(r.fileName, vychoziNazevZalohy(QDate::currentDate()));
    EXPECT_EQ(r.initialFolder, path(kSlozkaZaloh));
    EXPECT_TRUE(QDir(r.initialFolder).exists());
    EXPECT_EQ(r.filter, filtrZalohy());

    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, "Zálohování bylo úspěšně dokončeno");
    EXPECT_EQ(messages_.messages()[0].title, "Uloženo..");
    EXPECT_EQ(messages_.messages()[0].icon, Icon::Information);

    // The backup is compared by its rows read with the same password, not by its bytes.
    EXPECT_EQ(dumpFile(target), dump(HlavniDatabaze));
    EXPECT_FALSE(QFile::exists(path("\\Data\\DataZ1.mdb")));
    // Only the chosen file is in the folder, so no temporary file of the backup stayed behind.
    EXPECT_EQ(QDir(path(kSlozkaZaloh)).entryList(QDir::Files), QStringList{"moje.vdk"});
    expectMainDatabaseWorks();
}

// No answers are queued, so each dialog returns no file. Both calls must then end without a
// message and without writing a file.
TEST_F(ZalohaTest, CancelledDialogEndsSilently) {
    VytvoreniZalohy();
    ObnovaZalohy();
    EXPECT_EQ(dialogs_.requests().size(), 2u);
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_TRUE(QDir(path(kSlozkaZaloh)).entryList(QDir::Files).isEmpty());
    expectMainDatabaseWorks();
}

TEST_F(ZalohaTest, OverwriteQuestionDecidesAboutAnExistingFile) {
    QDir().mkpath(path(kSlozkaZaloh));
    // With No, the old bytes stay. With Yes, the file becomes the backup. Either way exactly one
    // file remains, so no temporary is left.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        const QString target = backupPath(vychoziNazevZalohy(QDate::currentDate()));
        writeFile(target, "starší záloha");
        dialogs_.answerNext(target);
        // This answers the overwrite question that the existing file triggers.
        messages_.answerNext(answer);
        messages_.clear();

        VytvoreniZalohy();

        ASSERT_FALSE(messages_.messages().empty());
        EXPECT_EQ(messages_.messages()[0].text, "Soubor pod tímto názvem již existuje, chcete ho přepsat ?");
        EXPECT_EQ(messages_.messages()[0].title, "Upozornění !!!");
        EXPECT_EQ(messages_.messages()[0].icon, Icon::Warning);
        if (answer == Answer::No) {
            EXPECT_EQ(messages_.messages().size(), 1u);
            EXPECT_EQ(bytes(target), QByteArray("starší záloha"));
        } else {
            EXPECT_EQ(messages_.last(), "Zálohování bylo úspěšně dokončeno");
            EXPECT_EQ(dumpFile(target), dump(HlavniDatabaze));
        }
        EXPECT_EQ(QDir(path(kSlozkaZaloh)).entryList(QDir::Files).size(), 1);
        expectMainDatabaseWorks();
    }
}

TEST_F(ZalohaTest, FailedBackupKeepsTheOldBackupAndReportsByNumber) {
    struct Case {
        const char *step;
        int number;
        const char *text;
        const char *title;
    };
    // The step decides where the error is thrown and the number decides the text. Disk full and
    // write-protected get the title Chyba zápisu; the other errors get Chyba při zápisu.
    const Case cases[] = {
        {"komprese", db::ErrDiskFull, "Na disku není dostatek místa!!!", "Chyba zápisu"},
        {"komprese", db::ErrWriteProtected, "Disk je chráněn proti zápisu!!!", "Chyba zápisu"},
        {"komprese", db::ErrInUse, "Databáze programu je používána jiným programem!\rUkončete toto používání!!!",
         "Chyba při zápisu"},
        {"prejmenovani", db::ErrGeneral,
         "Nebylo možné data zálohovat! Ukončete užívání programu a zkuste to znovu.", "Chyba při zápisu"},
    };
    QDir().mkpath(path(kSlozkaZaloh));
    const QString target = backupPath("stara.vdk");
    writeFile(target, "starší záloha");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The hook captures c by reference and is replaced on every pass, so it throws only at
        // this case's step.
        detail::setKrokHook([&](const QString &step) {
            if (step == c.step) throw db::Error(c.number, "vložená chyba");
        });
        dialogs_.answerNext(target);
        messages_.clear();

        VytvoreniZalohy();

        ASSERT_EQ(messages_.messages().size(), 2u);  // the overwrite question, then the error
        EXPECT_EQ(messages_.messages()[1].text, c.text);
        EXPECT_EQ(messages_.messages()[1].title, c.title);
        EXPECT_EQ(messages_.messages()[1].icon, Icon::Critical);
        // The old backup keeps its bytes, so a failed backup never leaves a partial file under the
        // chosen name.
        EXPECT_EQ(bytes(target), QByteArray("starší záloha"));
        EXPECT_EQ(QDir(path(kSlozkaZaloh)).entryList(QDir::Files), QStringList{"stara.vdk"});
        expectMainDatabaseWorks();
    }
}

TEST_F(ZalohaTest, BackupAndRestoreMeetingARealFaultSayWhy) {
    struct Case {
        const char *what;
        bool restore;
        std::function<void(testsupport::Fault &)> set;
        const char *text;
    };
    // The backup to restore is made before any fault is set, so it exists and is valid for the
    // restore case.
    const QString backup = makeBackup("zaloha.vdk");
    const QString data = path("\\Data");
    const Case cases[] = {
        {"backup onto a full disk", false, [&](testsupport::Fault &f) { f.fullDisk.emplace(path(kSlozkaZaloh)); },
         "Na disku není dostatek místa!!!"},
        {"backup into a read-only folder", false,
         [&](testsupport::Fault &f) { f.readOnly.emplace(path(kSlozkaZaloh)); }, "Disk je chráněn proti zápisu!!!"},
        {"backup while another program holds the data", false,
         [&](testsupport::Fault &f) { f.holdWriteLock(path(kHlavni), HesloDatabaze); },
         "Databáze programu je používána jiným programem!\rUkončete toto používání!!!"},
        {"restore onto a full disk", true, [&](testsupport::Fault &f) { f.fullDisk.emplace(data); },
         "Na disku není dostatek místa!!!"},
    };
    // An order added after the backup makes the current data differ from the backup, so a restore
    // that went through would show up in the dump.
    addOrder("po záloze", "");
    const QStringList current = dump(HlavniDatabaze);
    const QStringList backups = QDir(path(kSlozkaZaloh)).entryList(QDir::Files);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        {
            // Unlike the step hook, Fault sets up the disk or lock state for real. Its block ends
            // it before the checks read the folders.
            testsupport::Fault f;
            c.set(f);
            dialogs_.answerNext(c.restore ? backup : backupPath("nova.vdk"));
            c.restore ? ObnovaZalohy() : VytvoreniZalohy();
        }
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages_.messages()[0].icon, Icon::Critical);
        EXPECT_EQ(QDir(path(kSlozkaZaloh)).entryList(QDir::Files), backups);
        // Only the two databases remain in the data folder: no temporary file and no safety copy
        // are left by a failure.
        EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb"}));
        EXPECT_EQ(dump(HlavniDatabaze), current);
        EXPECT_EQ(programEnds_, 0);
        expectMainDatabaseWorks();
    }
}

TEST_F(ZalohaTest, LeftoversOfAKilledBackupGoBeforeTheNextOne) {
    addOrder("Kuchyň", "");
    QDir().mkpath(path(kSlozkaZaloh));
    // Names that extend a .vdk name with .tmp are leftovers and must go. A plain .tmp file and
    // another .vdk file are not, and must stay.
    for (const char *zbytek : {"VData5_3_2024.vdk.tmp", "VData5_3_2024.vdk.tmp-journal", "stara.vdk.tmp1",
                               "nova.vdk.tmp-journal", "poznamky.tmp", "seznam.vdk"})
        writeFile(backupPath(QString::fromLatin1(zbytek)), QByteArray(2048, 'x'));

    makeBackup("nova.vdk");

    EXPECT_EQ(QDir(path(kSlozkaZaloh)).entryList(QDir::Files, QDir::Name),
              (QStringList{"nova.vdk", "poznamky.tmp", "seznam.vdk"}));
    EXPECT_EQ(dumpFile(backupPath("nova.vdk")), dump(HlavniDatabaze));
}

// The target is a file a running copy holds, this one or another, reached by any road: by
// another spelling of the path, through a share of the folder (where the device differs), or
// in another copy's folder. The message says which one, and no question is asked about
// writing over it. In a folder no copy holds a file of those names is an ordinary file.
TEST_F(ZalohaTest, BackupOntoADatabaseOfARunningCopyIsRefusedNamingItByAnyRoad) {
    // While zamek lives, this test holds the data lock as a running copy would, which is what
    // makes its own files refused below.
    const ZamekDat zamek;  // this test runs as the program, holding its data
    ASSERT_EQ(zamek.stav(), ZamekDat::Stav::Drzen);
    writeFile(path(kPracovni), "pracovní kopie");
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    const QString sdilena = jinde.path() + QStringLiteral("/sdilena");
    testsupport::PripojeniBindfs mount(dir_.path(), sdilena);
    // Another copy's program folder, and one no copy runs on.
    const QString druha = jinde.path() + QStringLiteral("/druha"), volna = jinde.path() + QStringLiteral("/volna");
    for (const QString &slozka : {druha, volna}) {
        ASSERT_TRUE(QDir().mkpath(slozka + QStringLiteral("/Data")));
        writeFile(slozka + QStringLiteral("/Data/DataS.mdb"), "data");
    }
    // A second running copy is started on druha; drziData confirms it holds that folder's lock
    // before any case runs.
    testsupport::JinaKopie jina(druha);
    ASSERT_TRUE(jina.drziData());
    const QString nelze = QStringLiteral("Vybraný soubor je %1 (%2).\nDo něj zálohu uložit nelze, zvolte jiný soubor.");
    // The '..' spells the data folder another way, so the refusal must come from the file itself,
    // not from the path text.
    const QString zde = dir_.path() + QStringLiteral("/Data/../Data/");
    const struct {
        const char *co;
        bool cenik;
        QString cil;
        QString text;  // "": written
    } pripady[] = {
        {"main data onto the main data", false, zde + QStringLiteral("DataS.mdb"),
         nelze.arg(QStringLiteral("databáze zakázek programu"), QStringLiteral("Data/DataS.mdb"))},
        {"price list onto the price list", true, zde + QStringLiteral("Cenik.mdb"),
         nelze.arg(QStringLiteral("ceník programu"), QStringLiteral("Data/Cenik.mdb"))},
        {"main data onto the price list", false, zde + QStringLiteral("Cenik.mdb"),
         nelze.arg(QStringLiteral("ceník programu"), QStringLiteral("Data/Cenik.mdb"))},
        {"price list onto the working copy", true, zde + QStringLiteral("DataK.mdb"),
         nelze.arg(QStringLiteral("pracovní kopie dat programu"), QStringLiteral("Data/DataK.mdb"))},
        {"main data onto the lock file", false, zde + QStringLiteral("Vardek.lock"),
         nelze.arg(QStringLiteral("zámek dat programu"), QStringLiteral("Data/Vardek.lock"))},
        {"main data onto the price list through the share", false, sdilena + QStringLiteral("/Data/Cenik.mdb"),
         nelze.arg(QStringLiteral("ceník programu"), sdilena + QStringLiteral("/Data/Cenik.mdb"))},
        {"price list onto the main data through the share", true, sdilena + QStringLiteral("/Data/DataS.mdb"),
         nelze.arg(QStringLiteral("databáze zakázek programu"), sdilena + QStringLiteral("/Data/DataS.mdb"))},
        {"main data onto the lock file through the share", false, sdilena + QStringLiteral("/Data/Vardek.lock"),
         nelze.arg(QStringLiteral("zámek dat programu"), sdilena + QStringLiteral("/Data/Vardek.lock"))},
        {"main data onto the working copy through the share, in other letter case", false,
         sdilena + QStringLiteral("/Data/datak.mdb"),
         nelze.arg(QStringLiteral("pracovní kopie dat programu"), sdilena + QStringLiteral("/Data/DataK.mdb"))},
        {"onto the data of another running copy", false, druha + QStringLiteral("/Data/../Data/DataS.mdb"),
         nelze.arg(QStringLiteral("databáze zakázek programu"), druha + QStringLiteral("/Data/DataS.mdb"))},
        {"onto a file of that name in a folder no copy runs on", false, volna + QStringLiteral("/Data/DataS.mdb"), {}},
    };
    addOrder("Skříň", "");
    const QStringList data = dump(HlavniDatabaze);
    const QByteArray cenik = bytes(path(kCenik));
    // The message names a file of this copy as Data/…, and another folder's file by its full path
    // with '..' resolved. A lowercase spelling is reported under the file's own letter case.
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        if (p.cil.startsWith(sdilena) && !mount.pripojeno()) continue;  // FUSE cannot be mounted here
        messages_.clear();
        dialogs_.answerNext(p.cil);

        // zalohaCeniku selects the price list as the database to back up; the plain call backs up
        // the main data.
        p.cenik ? VytvoreniZalohy(zalohaCeniku()) : VytvoreniZalohy();

        if (p.text.isEmpty()) {
            EXPECT_EQ(messages_.last(), "Zálohování bylo úspěšně dokončeno");
            EXPECT_EQ(dumpFile(p.cil), data);
            continue;
        }
        // Exactly one message: the refusal. No overwrite question comes before it.
        EXPECT_EQ(messages_.texts(), QStringList{p.text});
        EXPECT_EQ(messages_.messages()[0].title, "Chyba při zápisu");
        EXPECT_EQ(messages_.messages()[0].icon, Icon::Critical);
        EXPECT_EQ(dumpFile(path(kHlavni)), data);
        EXPECT_EQ(bytes(path(kCenik)), cenik);
        EXPECT_EQ(bytes(path(kPracovni)), QByteArray("pracovní kopie"));
        // The lock file is still empty, so the refused backup wrote nothing into it.
        EXPECT_EQ(QFileInfo(path(kZamekDat)).size(), 0);
        EXPECT_EQ(bytes(druha + QStringLiteral("/Data/DataS.mdb")), QByteArray("data"));
        // The price list handle stays open, so a refusal closes nothing.
        EXPECT_TRUE(DatabazeCeniku.isOpen());
        expectMainDatabaseWorks();
    }
}

TEST_F(ZalohaTest, RestoreBringsBackEveryRowAndKeepsTheReplacedData) {
    addOrder("Kuchyň Novák", "do pátku");
    addOrder("Šatna", "");
    HlavniDatabaze.exec(QStringLiteral("INSERT INTO SoupisZbytku (Oznaceni, CT) VALUES ('ZŘ', 3)"));
    const QStringList zalohovano = dump(HlavniDatabaze);
    const QString backup = makeBackup("VData5_3_2024.vdk");
    const QByteArray backupBytes = bytes(backup);

    HlavniDatabaze.exec(QStringLiteral("DELETE FROM Zakazky WHERE Zakazka = 'Šatna'"));
    addOrder("Předsíň", "nová");
    const QStringList nahrazeno = dump(HlavniDatabaze);
    ASSERT_NE(nahrazeno, zalohovano);

    dialogs_.answerNext(backup);
    ObnovaZalohy();

    const filedialog::Request &r = dialogs_.requests().back();
    EXPECT_EQ(r.kind, filedialog::Kind::Open);
    EXPECT_EQ(r.title, "Vložení zálohovaných dat...");
    EXPECT_TRUE(r.fileName.isEmpty());
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(r.initialFolder, path(kSlozkaZaloh));
    EXPECT_EQ(r.filter, filtrZalohy());

    // The first box asks before anything is replaced and names only the backup's file name; the
    // second reports success.
    ASSERT_EQ(messages_.messages().size(), 2u);
    EXPECT_EQ(messages_.messages()[0].text, "Opravdu chcete nynější data nahradit za VData5_3_2024.vdk ?");
    EXPECT_EQ(messages_.messages()[0].title, "Upozornění");
    EXPECT_EQ(messages_.messages()[0].icon, Icon::Question);
    EXPECT_EQ(messages_.messages()[1].text, "Obnova zálohy byla úspěšně dokončena");
    EXPECT_EQ(messages_.messages()[1].title, "Obnoveno...");

    EXPECT_EQ(dump(HlavniDatabaze), zalohovano);
    // The replaced data stay readable in kBezpecnostniKopie, while the backup file keeps its
    // bytes, as the next line checks.
    EXPECT_EQ(dumpFile(path(kBezpecnostniKopie)), nahrazeno);
    EXPECT_EQ(bytes(backup), backupBytes);
    // The folder gains exactly one file beside the two databases, and no test copy or temporary
    // stays.
    EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb", "DataZ.mdb"}));
    EXPECT_EQ(refreshes_, 1);
    // The refresh ran once, with the main data already reopened, so the program rereads the
    // restored data.
    EXPECT_TRUE(mainOpenAtRefresh_);
    expectMainDatabaseWorks();

    // A second restore replaces the safety copy.
    const QString druha = makeBackup("druha.vdk");
    addOrder("Koupelna", "");
    const QStringList predDruhou = dump(HlavniDatabaze);
    dialogs_.answerNext(druha);
    ObnovaZalohy();
    EXPECT_EQ(dumpFile(path(kBezpecnostniKopie)), predDruhou);
    EXPECT_EQ(dump(HlavniDatabaze), zalohovano);
}

TEST_F(ZalohaTest, InvalidBackupShowsItsMessageAndChangesNothing) {
    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
    };
    const Case cases[] = {
        {"not a database", [](const QString &f) { writeFile(f, "Toto není databáze, jen text.\r\n"); }},
        {"empty file", [](const QString &f) { writeFile(f, ""); }},
        {"another password",
         [](const QString &f) {
             // A file made under another key cannot be read with the program's password and must
             // be refused as invalid.
             db::Database d = db::Database::create(f, "jine-heslo");
             d.execScript(schemaHlavni());
         }},
        {"without SoupisZbytku",
         [](const QString &f) {
             db::Database d = db::Database::create(f, HesloDatabaze);
             d.execScript(schemaHlavni());
             d.exec("DROP TABLE SoupisZbytku");
         }},
        // Passed the old test of SoupisZbytku alone, and every later start ended in "no such table".
        {"without Zakazky",
         [](const QString &f) {
             db::Database d = db::Database::create(f, HesloDatabaze);
             d.execScript(schemaHlavni());
             d.exec("DROP TABLE Zakazky");
         }},
        {"Zakazky without a column",
         [](const QString &f) {
             db::Database d = db::Database::create(f, HesloDatabaze);
             d.execScript(schemaHlavni());
             d.exec("DROP TABLE Zakazky");
             // A Zakazky table that exists but has only three columns must also fail, so the check
             // covers columns as well as tables.
             d.exec("CREATE TABLE Zakazky (Zakazka TEXT, Sestava TEXT, Oznaceni TEXT)");
         }},
    };
    addOrder("Kuchyň", "");
    const QStringList before = dump(HlavniDatabaze);
    const QByteArray cenik = bytes(path(kCenik));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(path(kSlozkaZaloh));
        const QString f = backupPath(QString::fromUtf8(c.name) + ".vdk");
        c.make(f);
        dialogs_.answerNext(f);
        messages_.clear();

        ObnovaZalohy();

        ASSERT_EQ(messages_.messages().size(), 1u) << "no question may be asked";
        EXPECT_EQ(messages_.messages()[0].text, " Vybraný soubor neobsahuje platná data ");
        EXPECT_EQ(messages_.messages()[0].title, "Chybný soubor");
        EXPECT_EQ(messages_.messages()[0].icon, Icon::Critical);
        EXPECT_EQ(dump(HlavniDatabaze), before);
        EXPECT_EQ(bytes(path(kCenik)), cenik);
        // No test copy remains in the data folder, and neither hook ran.
        EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb"}));
        EXPECT_EQ(refreshes_, 0);
        EXPECT_EQ(programEnds_, 0);
        expectMainDatabaseWorks();
    }
}

TEST_F(ZalohaTest, AnsweringNoRemovesTheTestCopyAndChangesNothing) {
    const QString backup = makeBackup("a.vdk");
    addOrder("Nová", "");
    const QStringList before = dump(HlavniDatabaze);
    dialogs_.answerNext(backup);
    // Declining the question must also remove the copy made for testing, as the data folder check
    // shows.
    messages_.answerNext(Answer::No);

    ObnovaZalohy();

    EXPECT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(dump(HlavniDatabaze), before);
    EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb"}));
    expectMainDatabaseWorks();
}

TEST_F(ZalohaTest, BackupNamedLikeADatabaseFileRestoresWithoutTouchingThatFile) {
    writeFile(path(kPracovni), "pracovní kopie");
    const QByteArray cenik = bytes(path(kCenik));
    // The backup names match the data files and the restore's temporary, yet Cenik.mdb and
    // DataK.mdb must keep their bytes.
    for (const char *name : {"DataS.vdk", "Cenik.vdk", "DataK.vdk", "ObnovaZalohy.vdk"}) {
        SCOPED_TRACE(name);
        // The order is named after the backup, so each round's data differ from the last.
        addOrder(QString::fromUtf8(name), "");
        const QStringList zalohovano = dump(HlavniDatabaze);
        const QString backup = makeBackup(QString::fromUtf8(name));
        addOrder("po záloze", "");
        const QStringList nahrazeno = dump(HlavniDatabaze);

        dialogs_.answerNext(backup);
        ObnovaZalohy();

        EXPECT_EQ(messages_.last(), "Obnova zálohy byla úspěšně dokončena");
        EXPECT_EQ(dump(HlavniDatabaze), zalohovano);
        EXPECT_EQ(dumpFile(path(kBezpecnostniKopie)), nahrazeno);
        EXPECT_EQ(bytes(path(kCenik)), cenik);
        EXPECT_EQ(bytes(path(kPracovni)), QByteArray("pracovní kopie"));
        // DataK.mdb here is the working copy written at the start, still untouched.
        EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataK.mdb", "DataS.mdb", "DataZ.mdb"}));
        messages_.clear();
    }
}

// Another program, in its own process, holds the main data: in the middle of a write that
// holds the whole file, of a write not yet committed, or of a read it will follow with a
// write. The restore refuses before anything moves, and that program's rows land in the
// file the program goes on using, not in a replaced one.
TEST_F(ZalohaTest, RestoreWhileAnotherProgramHoldsTheDataIsRefusedAndItsRowsStay) {
    struct Case {
        const char *what;
        const char *hold;
        const char *finish;
    };
    // The cases range from an exclusive lock through a pending write to a plain read transaction.
    // The restore must refuse in each of them.
    const Case cases[] = {
        {"a write holding the whole file", "BEGIN EXCLUSIVE; INSERT INTO Zakazky (Zakazka) VALUES ('cizí');",
         "COMMIT;"},
        {"a write not yet committed", "BEGIN IMMEDIATE; INSERT INTO Zakazky (Zakazka) VALUES ('cizí');", "COMMIT;"},
        {"a read that writes later", "BEGIN; SELECT count(*) FROM SoupisZbytku;",
         "INSERT INTO Zakazky (Zakazka) VALUES ('cizí'); COMMIT;"},
    };
    const QString backup = makeBackup("zaloha.vdk");
    addOrder("po záloze", "");
    const QStringList before = dump(HlavniDatabaze);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages_.clear();
        programEnds_ = 0;
        {
            // JinyProgram runs the SQL in its own process on the main data file and holds the
            // transaction open until told to finish.
            testsupport::JinyProgram jiny(path(kHlavni), HesloDatabaze);
            jiny.prikaz(QString::fromUtf8(c.hold));
            dialogs_.answerNext(backup);

            ObnovaZalohy();

            // The other program's commit succeeds after the refusal, so its rows land in the file
            // the program keeps using.
            EXPECT_EQ(jiny.prikaz(QString::fromUtf8(c.finish)), QString()) << "its commit went through";
            EXPECT_EQ(jiny.ukonci(), 0);
        }
        ASSERT_EQ(messages_.messages().size(), 2u);  // the question, then the refusal
        EXPECT_EQ(messages_.messages()[1].text,
                  "Databáze programu je používána jiným programem!\rAž ukončíte toto používání budete moci data obnovit !!!");
        EXPECT_EQ(messages_.messages()[1].icon, Icon::Critical);
        // The refusal ends the program once, with no refresh and no file added.
        EXPECT_EQ(programEnds_, 1);
        EXPECT_EQ(refreshes_, 0);
        EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb"}));
        ASSERT_TRUE(HlavniDatabaze.isOpen());
        // The handle still points at the same path and sees the other program's row. The row is
        // then deleted so the dump can be compared with the state from before.
        EXPECT_EQ(HlavniDatabaze.path(), path(kHlavni));
        EXPECT_EQ(HlavniDatabaze.scalar("SELECT count(*) FROM Zakazky WHERE Zakazka = 'cizí' COLLATE CZ").toInt(), 1);
        HlavniDatabaze.exec("DELETE FROM Zakazky WHERE Zakazka = 'cizí' COLLATE CZ");
        EXPECT_EQ(dump(HlavniDatabaze), before);
        expectMainDatabaseWorks();
    }
}

// The lock is taken through the engine; a live file the engine can no longer read is the
// very file a restore is for, and is replaced.
TEST_F(ZalohaTest, RestoreReplacesDataTheEngineCannotReadAnyMore) {
    addOrder("Kuchyň", "");
    const QStringList zalohovano = dump(HlavniDatabaze);
    const QString backup = makeBackup("zaloha.vdk");
    {
        QFile f(path(kHlavni));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // 200 bytes inside the first page are overwritten, so the password no longer opens the
        // file.
        f.seek(100);
        f.write(QByteArray(200, 'x'));  // the first page, which every use reads first
    }
    dialogs_.answerNext(backup);

    ObnovaZalohy();

    // Such a file is replaced all the same, and the program does not end.
    EXPECT_EQ(messages_.last(), "Obnova zálohy byla úspěšně dokončena");
    EXPECT_EQ(dump(HlavniDatabaze), zalohovano);
    EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb", "DataZ.mdb"}));
    EXPECT_EQ(programEnds_, 0);
    expectMainDatabaseWorks();
}

TEST_F(ZalohaTest, FailureDuringTheSwapLeavesTheCurrentDataWorking) {
    struct Case {
        const char *step;
        int number;
        const char *text;
        bool programEnds;
    };
    // The step names where the error is thrown during the swap. Most errors keep the program
    // going, but ErrInUse at novy and ErrFileAccess at otevreni end it.
    const Case cases[] = {
        {"bezpecnostni", db::ErrGeneral, "Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.", false},
        {"zivy", db::ErrWriteProtected, "Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.", false},
        {"novy", db::ErrGeneral, "Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.", false},
        {"otevreni", db::ErrGeneral, "Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.", false},
        {"novy", db::ErrInUse,
         "Databáze programu je používána jiným programem!\rAž ukončíte toto používání budete moci data obnovit !!!", true},
        {"otevreni", db::ErrFileAccess, "Porucha databáze - restartujte PC!", true},
    };
    // An earlier restore left a safety copy; a failed restore must keep it as well.
    const QString backup = makeBackup("zaloha.vdk");
    addOrder("předchozí", "");
    dialogs_.answerNext(backup);
    // A first restore leaves a safety copy, whose content is kept to check that failed restores
    // leave it untouched.
    ObnovaZalohy();
    const QStringList bezpecnostni = dumpFile(path(kBezpecnostniKopie));
    addOrder("Aktuální zakázka", "");
    const QStringList current = dump(HlavniDatabaze);
    // Reset so that only the failing restores are counted below.
    refreshes_ = 0;

    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.text);
        detail::setKrokHook([&](const QString &step) {
            if (step == c.step) throw db::Error(c.number, "vložená chyba");
        });
        dialogs_.answerNext(backup);
        messages_.clear();
        programEnds_ = 0;

        ObnovaZalohy();

        ASSERT_EQ(messages_.messages().size(), 2u);
        EXPECT_EQ(messages_.messages()[1].text, c.text);
        EXPECT_EQ(messages_.messages()[1].icon, Icon::Critical);
        EXPECT_EQ(programEnds_, c.programEnds ? 1 : 0);
        // Whatever step failed, the live file holds the current data and the earlier safety copy
        // is unchanged.
        EXPECT_EQ(dumpFile(path(kHlavni)), current);
        EXPECT_EQ(dumpFile(path(kBezpecnostniKopie)), bezpecnostni);
        EXPECT_EQ(dataFolder(), (QStringList{"Cenik.mdb", "DataS.mdb", "DataZ.mdb"}));
        EXPECT_EQ(refreshes_, 0);
        expectMainDatabaseWorks();
    }
}

// EXPECT instead of ASSERT: a failed stat logs the file and returns a zeroed struct, so the test
// goes on and later checks fail against zeros.
struct stat stavSouboru(const QString &file) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
    return st;
}

// The umask of the user who restores is not the folder's: the file put in place of the data
// takes the permissions and group of the file it replaces, so the other users of the
// folder open the restored data as they opened the old.
TEST_F(ZalohaTest, ARestoreUnderAStrictUmaskLeavesThePermissionsOfTheReplacedFile) {
    const bool root = ::geteuid() == 0;
    constexpr gid_t kNogroup = 65534;
    struct Pripad {
        const char *co;
        bool cenik;
        mode_t prava;
        bool skupina;  // the file belongs to another group (needs root to set up)
    };
    const Pripad pripady[] = {
        {"main data open to every user", false, 0666, false},
        {"main data readable by every user", false, 0644, false},
        {"main data of a workshop group", false, 0660, true},
        {"price list open to every user", true, 0666, false},
        {"price list of a workshop group", true, 0660, true},
    };
    // Under umask 077 a new file would get 0600: for example 0666 & ~077 = 0600. The restored file
    // must still get the replaced file's bits.
    const mode_t predtim = ::umask(077);
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        // Giving a file another group needs root, so those cases are skipped otherwise.
        if (p.skupina && !root) continue;
        const DruhZalohy druh = p.cenik ? zalohaCeniku() : zalohaHlavnichDat();
        const QString zaloha = backupPath(p.cenik ? "cenik.cen" : "data.vdk");
        dialogs_.answerNext(zaloha);
        VytvoreniZalohy(druh);
        const QString zivy = path(druh.zivy);
        const QByteArray z = QFile::encodeName(zivy);
        ASSERT_EQ(::chmod(z.constData(), p.prava), 0);
        if (p.skupina) {
            // An owner of -1 leaves the owner unchanged and sets only the group.
            ASSERT_EQ(::chown(z.constData(), static_cast<uid_t>(-1), kNogroup), 0);
        }
        const struct stat pred = stavSouboru(zivy);
        messages_.clear();

        dialogs_.answerNext(zaloha);
        ObnovaZalohy(druh);

        EXPECT_EQ(messages_.last(), "Obnova zálohy byla úspěšně dokončena");
        const struct stat po = stavSouboru(zivy);
        // A different inode shows the file was replaced by a new one, so its bits and group were
        // set on purpose and not kept from the old file.
        EXPECT_NE(po.st_ino, pred.st_ino) << "the file was not replaced";
        EXPECT_EQ(po.st_mode & 07777, p.prava);
        EXPECT_EQ(po.st_gid, pred.st_gid);
        EXPECT_EQ(po.st_uid, pred.st_uid);
    }
    ::umask(predtim);
    expectMainDatabaseWorks();
    EXPECT_TRUE(DatabazeCeniku.isOpen());
}

// Returns true only when chattr ran, exited normally and returned 0.
bool chattr(const char *prepinac, const QString &file) {
    QProcess p;
    p.start(QStringLiteral("chattr"), {QString::fromLatin1(prepinac), file});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A restored file that cannot be given those permissions would shut the others out: the
// restore stops before anything is swapped and the user learns which file and why.
TEST_F(ZalohaTest, ARestoreWhoseFileCannotTakeThosePermissionsChangesNothingAndSaysWhy) {
    const QString backup = makeBackup("zaloha.vdk");
    addOrder("Aktuální zakázka", "");
    const QStringList current = dump(HlavniDatabaze);
    ASSERT_EQ(::chmod(QFile::encodeName(path(kHlavni)).constData(), 0666), 0);
    const QString novy = path(souboryObnovyHlavnichDat().novy);
    bool nemenny = false;
    // Made immutable while the question is up, after the tested copy has been made.
    messages_.whileShown([&](const msgbox::Message &m) {
        if (m.icon == Icon::Question) nemenny = chattr("+i", novy);
    });
    const mode_t predtim = ::umask(077);
    dialogs_.answerNext(backup);
    ObnovaZalohy();
    ::umask(predtim);
    // The flag is cleared before the delete, and the skip comes only after this cleanup, so
    // nothing immutable stays behind.
    if (nemenny) chattr("-i", novy);
    QFile::remove(novy);
    if (!nemenny) GTEST_SKIP() << "chattr +i needs root and a file system that keeps the flag";

    ASSERT_EQ(messages_.messages().size(), 2u);
    // The last line compares what umask 077 would leave (rw-------) with the replaced file's
    // rw-rw-rw-.
    EXPECT_EQ(messages_.messages()[1].text,
              "Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.\n"
              "Souboru Data/DataS.mdb nelze dát přístupová práva souboru, který nahrazuje (rw-rw-rw-): "
              "program k tomu nemá oprávnění.\n"
              "Obnovená data by měla práva rw------- místo rw-rw-rw-.");
    EXPECT_EQ(messages_.messages()[1].icon, Icon::Critical);
    EXPECT_EQ(programEnds_, 0);
    EXPECT_EQ(refreshes_, 0);
    EXPECT_EQ(dumpFile(path(kHlavni)), current);
    // No safety copy exists, so the restore stopped before the swap.
    EXPECT_FALSE(QFile::exists(path(kBezpecnostniKopie)));
    EXPECT_EQ(stavSouboru(path(kHlavni)).st_mode & 0777, 0666u);
    expectMainDatabaseWorks();
}

constexpr uid_t kNikdo = 65534, kDemon = 1;
constexpr gid_t kUsers = 100;

// The owner, group, bits and access list that a test gives a file; "" lists nothing.
struct Prava {
    uid_t vlastnik;
    gid_t skupina;
    mode_t bity;
    const char *seznam;
};

// Owner and group come first. Any list from an earlier case is removed with -b before the bits are
// set, so the bits are exactly p.bity. Named entries are added last, on top of those bits.
void dejPrava(const QString &file, const Prava &p) {
    const QByteArray f = QFile::encodeName(file);
    ASSERT_EQ(::chown(f.constData(), p.vlastnik, p.skupina), 0);
    ASSERT_TRUE(setfacl({QStringLiteral("-b"), file}));
    ASSERT_EQ(::chmod(f.constData(), p.bity), 0);
    if (*p.seznam) {
        ASSERT_TRUE(setfacl({QStringLiteral("-m"), QString::fromLatin1(p.seznam), file}));
    }
}

// Saved over a file, a backup keeps what the file's users had whatever the umask: its bits,
// its access list, and its owner and group where the user may give them. What the user may
// not give is left as a new file of the user's has it, and the backup is saved all the same.
// A list that cannot be kept leaves the group what its entry gave it, not the list's mask.
TEST_F(ZalohaTest, ABackupSavedOverAFileKeepsItsBitsListOwnerAndGroupWhereItCan) {
    const bool root = ::geteuid() == 0;
    const bool seznamy = !QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty();
    addOrder("Skříň", "");
    const QStringList data = dump(HlavniDatabaze);
    const QString cil = path(QStringLiteral("\\Data\\DataZ.mdb"));
    // Both folders are opened to all, so another user can create and rename files in them.
    for (const QString &slozka : {dir_.path(), path(QStringLiteral("\\Data"))})
        ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0777), 0);
    const struct {
        const char *co;
        Prava prava;
        std::optional<uid_t> kdo;  // another user saves it
        uid_t vlastnikPo;
        const char *volba = "";  // saved through a share mounted with this option of bindfs
        // For the share case, 0640 with a list ends as bare bits: the group keeps r-- from its own
        // entry, not the list's rw- mask.
        const char *seznamPo = nullptr;  // the list it ends with (getfacl); nullptr: its own
        mode_t bityPo = 0;               // and its bits
    } pripady[] = {
        {"open to every user", {0, 0, 0666, ""}, {}, 0},
        {"readable by every user", {0, 0, 0644, ""}, {}, 0},
        {"of the owner's group", {0, 0, 0640, ""}, {}, 0},
        {"with a user in its access list", {0, 0, 0640, "u:nobody:rw"}, {}, 0},
        {"another user's, of a workshop group", {kDemon, kUsers, 0640, ""}, {}, kDemon},
        {"root's with another user in its list, saved by that user", {0, kUsers, 0640, "u:nobody:rw"}, kNikdo, kNikdo},
        {"with a user in its access list, through a share that keeps no lists", {0, 0, 0640, "u:nobody:rw"}, {}, 0,
         "--xattr-ro", "user::rw-\ngroup::r--\nother::---\n\n", 0640},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        // Setting another owner or group, or running as another user, needs root.
        if ((p.prava.vlastnik != 0 || p.prava.skupina != 0 || p.kdo) && !root) continue;
        if (*p.prava.seznam && !seznamy) continue;
        QFile::remove(cil);
        writeFile(cil, "stará záloha");
        dejPrava(cil, p.prava);
        // The expected list and bits are either given by the case or read from the file before the
        // backup.
        const QString seznam = p.seznamPo ? QString::fromUtf8(p.seznamPo) : getfacl(cil);
        const mode_t bity = p.bityPo ? p.bityPo : stavSouboru(cil).st_mode & 07777;
        QString kam = cil;
        std::optional<testsupport::Sdilena> sdilena;
        if (*p.volba) {
            sdilena.emplace(dir_.path(), QStringList{QString::fromLatin1(p.volba)});
            // When bindfs cannot mount here, the rest of the test is skipped.
            if (!sdilena->mount.pripojeno()) GTEST_SKIP() << sdilena->mount.proc().toStdString();
            kam = sdilena->cesta + QStringLiteral("/Data/DataZ.mdb");
        }
        messages_.clear();
        // Answered where it is shown: a child's answer is no answer of the parent's.
        const auto zaloha = [this, &kam] {
            dialogs_.answerNext(kam);
            VytvoreniZalohy();
            return messages_.last();
        };
        std::optional<QString> zprava;
        if (p.kdo) {
            // Closed before the child process runs as another user, and reopened after it, so the
            // handles stay with the parent.
            testsupport::closeDatabases();
            zprava = testsupport::jakoUzivatel(*p.kdo, 077, zaloha);
            HlavniDatabaze = otevri(kHlavni);
        } else {
            // The strict umask shows that the kept bits come from the replaced file and not from a
            // new file's defaults.
            const mode_t predtim = ::umask(077);
            zprava = zaloha();
            ::umask(predtim);
        }
        EXPECT_EQ(zprava, QStringLiteral("Zálohování bylo úspěšně dokončeno"));
        const struct stat po = stavSouboru(cil);
        EXPECT_EQ(po.st_mode & 07777, bity);
        EXPECT_EQ(po.st_uid, p.vlastnikPo);
        // The group is checked only when this user saved the file, since another user may not be
        // able to give it.
        if (!p.kdo) {
            EXPECT_EQ(po.st_gid, p.prava.skupina);
        }
        EXPECT_EQ(getfacl(cil), seznam);
        EXPECT_EQ(dumpFile(cil), data);
    }
}

// Restored by a user who cannot give the new file the owner or the group of the one it
// replaces: where what the owner (the superuser aside) or the group may would change with
// them, more or less than the others may, the restore is refused naming whom, what it may
// now and what it would, and the data stay. Where it would not change, the restore goes
// through, and an access list goes over whole: the group's rights in it are its group entry
// under the mask, not the mask its bits show. In a folder where only owners may replace
// files, a live file of another owner stops the restore at its last step: the user is told
// so and nothing is left behind.
TEST_F(ZalohaTest, ARestoreByAnotherUserTakesNoRightsFromTheOwnerOrTheGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs the tests run as root";
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty()) GTEST_SKIP() << "setfacl is missing";
    const DruhZalohy druhy[] = {zalohaHlavnichDat(), zalohaCeniku()};
    const QString zalohy[] = {backupPath("data.vdk"), backupPath("cenik.cen")};
    // Both backups are made as root before any case changes the files' rights.
    for (int i = 0; i < 2; ++i) {
        dialogs_.answerNext(zalohy[i]);
        VytvoreniZalohy(druhy[i]);
    }
    // At 0755, only root may write in the program and backup folders, so the user kNikdo restores
    // into the Data folder alone.
    for (const QString &slozka : {dir_.path(), path(kSlozkaZaloh)})
        ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0755), 0);
    const QString nelze = QStringLiteral("Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.\n");
    const struct {
        const char *co;
        bool hlavni;         // the main data, else the price list
        mode_t slozka;       // of the Data folder
        Prava prava;
        // Example: the owner is daemon with rw-, the others have r--. The user kNikdo cannot give
        // the file owner daemon, so daemon would fall to the others' r--, and the restore is
        // refused. With 0666 the others also have rw-, so nothing changes and the restore goes
        // through.
        const char *odmitnuti;  // the lines below the first; nullptr: restored
    } pripady[] = {
        {"root's, closed to all but a user its list names", false, 0777, {0, 0, 0600, "u:nobody:rw"}, nullptr},
        {"root's, with a user and a group in its list", false, 0777, {0, 0, 0644, "u:nobody:rw,g:users:rw"}, nullptr},
        {"another user's, the others may only read", false, 0777, {kDemon, kUsers, 0644, ""},
         "Souboru Data/Cenik.mdb nelze dát vlastníka „daemon“ (rw-) souboru, který nahrazuje: vlastníka smí "
         "změnit jen správce systému, ne uživatel nobody.\n"
         "Uživatel daemon by k obnoveným datům měl práva r-- místo rw-."},
        {"root's, its list lets the group write", false, 0777, {0, kUsers, 0604, "g::rw,u:daemon:r"},
         "Souboru Data/Cenik.mdb nelze dát skupinu „users“ (rw-) souboru, který nahrazuje: uživatel nobody není "
         "jejím členem.\n"
         "Skupina users by k obnoveným datům měla práva r-- místo rw-."},
        {"another user's, open to every user", false, 0777, {kDemon, kUsers, 0666, ""}, nullptr},
        {"root's, the others may read", false, 0777, {0, 0, 0644, ""}, nullptr},
        {"root's, its group shut out where the others may write", false, 0777, {0, kDemon, 0606, ""},
         "Souboru Data/Cenik.mdb nelze dát skupinu „daemon“ (---) souboru, který nahrazuje: uživatel nobody není "
         "jejím členem.\n"
         "Skupina daemon by k obnoveným datům měla práva rw- místo ---."},
        {"another user's, who may less than the others", false, 0777, {kDemon, kDemon, 0466, ""},
         "Souboru Data/Cenik.mdb nelze dát vlastníka „daemon“ (r--) souboru, který nahrazuje: vlastníka smí "
         "změnit jen správce systému, ne uživatel nobody.\n"
         "Uživatel daemon by k obnoveným datům měl práva rw- místo r--."},
        {"root's, its list shuts the group out", false, 0777, {0, kUsers, 0644, "g::-,u:daemon:rw"},
         "Souboru Data/Cenik.mdb nelze dát skupinu „users“ (---) souboru, který nahrazuje: uživatel nobody není "
         "jejím členem.\n"
         "Skupina users by k obnoveným datům měla práva r-- místo ---."},
        {"root's price list in a folder where only owners replace files", false, 01777, {0, 0, 0600, "u:nobody:rw"},
         "Soubor Data/Cenik.mdb nelze nahradit: patří uživateli root a ve složce Data jej smí nahradit jen jeho "
         "vlastník."},
        {"root's main data in a folder where only owners replace files", true, 01777, {0, 0, 0600, "u:nobody:rw"},
         "Soubor Data/DataS.mdb nelze nahradit: patří uživateli root a ve složce Data jej smí nahradit jen jeho "
         "vlastník."},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        const DruhZalohy &druh = druhy[p.hlavni ? 0 : 1];
        const QString zivy = path(druh.zivy);
        // Closed before the rights change and before the child runs; both are reopened after the
        // loop.
        testsupport::closeDatabases();
        // 0777 lets the user kNikdo create and rename files in Data. 01777 adds the sticky bit,
        // under which only a file's owner may replace it.
        ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("\\Data"))).constData(), p.slozka), 0);
        dejPrava(zivy, p.prava);
        // The list, mode, inode, bytes and folder listing from before are kept to show what a
        // refusal must leave untouched.
        const QString seznam = getfacl(zivy);
        const struct stat pred = stavSouboru(zivy);
        const QByteArray obsah = bytes(zivy);
        const QStringList slozkaPred = dataFolder();
        messages_.clear();

        // Answered in the child: the parent's dialog keeps no answer for the next case.
        const std::optional<QString> zprava = testsupport::jakoUzivatel(kNikdo, 077, [&] {
            dialogs_.answerNext(zalohy[p.hlavni ? 0 : 1]);
            ObnovaZalohy(druh);
            return messages_.last();
        });

        const struct stat po = stavSouboru(zivy);
        // Whether refused or restored, the bits, the list and the folder listing come out as
        // before, so nothing is left behind.
        EXPECT_EQ(po.st_mode & 07777, pred.st_mode & 07777);
        EXPECT_EQ(getfacl(zivy), seznam);
        EXPECT_EQ(dataFolder(), slozkaPred);
        if (!p.odmitnuti) {
            EXPECT_EQ(zprava, QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
            EXPECT_NE(po.st_ino, pred.st_ino) << "the file was not replaced";
            continue;
        }
        EXPECT_EQ(zprava, nelze + QString::fromUtf8(p.odmitnuti));
        // A refusal leaves the same inode with its owner, group and bytes.
        EXPECT_EQ(po.st_ino, pred.st_ino);
        EXPECT_EQ(po.st_uid, p.prava.vlastnik);
        EXPECT_EQ(po.st_gid, p.prava.skupina);
        EXPECT_EQ(bytes(zivy), obsah);
    }
    // Reopened here because every case closed the databases.
    HlavniDatabaze = otevri(kHlavni);
    DatabazeCeniku = otevri(kCenik);
}

// An access list names users and groups besides the file's own: a restore under a strict
// umask keeps it, so a user named there opens the restored data as before.
TEST_F(ZalohaTest, ARestoreKeepsTheAccessListOfTheReplacedFile) {
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty()) GTEST_SKIP() << "setfacl is missing";
    for (const QString &slozka : {dir_.path(), path(QStringLiteral("\\Data"))})
        ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0755), 0);
    for (const bool cenik : {false, true}) {
        SCOPED_TRACE(cenik ? "price list" : "main data");
        const DruhZalohy druh = cenik ? zalohaCeniku() : zalohaHlavnichDat();
        const QString zaloha = backupPath(cenik ? "cenik.cen" : "data.vdk");
        dialogs_.answerNext(zaloha);
        VytvoreniZalohy(druh);
        const QString zivy = path(druh.zivy);
        ASSERT_EQ(::chmod(QFile::encodeName(zivy).constData(), 0640), 0);
        // The test is skipped when the file system will not take a named entry.
        if (!setfacl({QStringLiteral("-m"), QStringLiteral("u:nobody:rw"), zivy}))
            GTEST_SKIP() << "this file system keeps no access lists";
        const QString seznam = getfacl(zivy);
        ASSERT_TRUE(seznam.contains(QStringLiteral("user:nobody:rw-"))) << seznam.toStdString();
        const ino_t pred = stavSouboru(zivy).st_ino;
        messages_.clear();

        const mode_t predtim = ::umask(077);
        dialogs_.answerNext(zaloha);
        ObnovaZalohy(druh);
        ::umask(predtim);

        EXPECT_EQ(messages_.last(), "Obnova zálohy byla úspěšně dokončena");
        EXPECT_NE(stavSouboru(zivy).st_ino, pred) << "the file was not replaced";
        EXPECT_EQ(getfacl(zivy), seznam);
        // As root, the test also checks that the user named in the list can open the restored file
        // for writing.
        if (::geteuid() == 0) {
            const std::optional<QString> otevren = testsupport::jakoUzivatel(kNikdo, 022, [&zivy] {
                const int fd = ::open(QFile::encodeName(zivy).constData(), O_RDWR);
                if (fd < 0) return QStringLiteral("nelze");
                ::close(fd);
                return QStringLiteral("ano");
            });
            EXPECT_EQ(otevren, QStringLiteral("ano"));
        }
    }
    expectMainDatabaseWorks();
}

// A file system that reports the change of the bits as done and keeps none, or that refuses
// an access list (a share mounted so), would leave the restored data closed to the others:
// refused as when the bits cannot be set, naming what could not be given.
TEST_F(ZalohaTest, ARestoreWhoseFileSystemKeepsNoBitsOrListChangesNothingAndSaysWhy) {
    const QString backup = makeBackup("zaloha.vdk");
    addOrder("Aktuální zakázka", "");
    const QStringList current = dump(HlavniDatabaze);
    const bool seznamy = !QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty();
    const struct {
        const char *co;
        const char *volba;
        mode_t bity;
        const char *seznam;
        const char *proc;  // and, below it, what would change for whom
    } pripady[] = {
        {"bits that are not kept", "--chmod-ignore", 0666, "",
         "Souboru Data/DataS.mdb nelze dát přístupová práva souboru, který nahrazuje (rw-rw-rw-): souborový "
         "systém je nepřijal.\n"
         "Obnovená data by měla práva rw------- místo rw-rw-rw-."},
        {"an access list that is refused", "--xattr-ro", 0666, "u:nobody:rw",
         "Souboru Data/DataS.mdb nelze dát seznam přístupových práv souboru, který nahrazuje "
         "(user::rw-,user:nobody:rw-,group::rw-,mask::rw-,other::rw-): program k tomu nemá oprávnění.\n"
         "Obnovená data by měla práva rw-rw-rw- místo user::rw-,user:nobody:rw-,group::rw-,mask::rw-,other::rw-."},
        {"an access list that is refused, whose user and group would lose their rights", "--xattr-ro", 0640,
         "u:nobody:rw,g:daemon:r",
         "Souboru Data/DataS.mdb nelze dát seznam přístupových práv souboru, který nahrazuje "
         "(user::rw-,user:nobody:rw-,group::r--,group:daemon:r--,mask::rw-,other::---): program k tomu nemá "
         "oprávnění.\n"
         "Uživatel nobody by k obnoveným datům ztratil práva rw-. Skupina daemon by k obnoveným datům ztratila "
         "práva r--."},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        if (*p.seznam && !seznamy) continue;
        const QString zivy = path(kHlavni);
        // Clears any list left by an earlier case, so only this case's bits and list apply.
        if (seznamy) {
            ASSERT_TRUE(setfacl({QStringLiteral("-b"), zivy}));  // the list an earlier case gave it
        }
        ASSERT_EQ(::chmod(QFile::encodeName(zivy).constData(), p.bity), 0);
        if (*p.seznam && !setfacl({QStringLiteral("-m"), QString::fromLatin1(p.seznam), zivy}))
            GTEST_SKIP() << "this file system keeps no access lists";
        // The rights as the real folder holds them, to compare with after the refused restore.
        const mode_t prava = stavSouboru(zivy).st_mode & 0777;
        const QString seznam = getfacl(zivy);
        // The share shows the program folder through bindfs with this case's option, which either
        // ignores chmod or refuses extended attributes.
        const testsupport::Sdilena sdilena(dir_.path(), {QString::fromLatin1(p.volba)});
        if (!sdilena.mount.pripojeno()) GTEST_SKIP() << sdilena.mount.proc().toStdString();
        // The program runs on the folder through the share.
        const auto spustNa = [](const QString &slozka) {
            testsupport::closeDatabases();
            cesty::setProgramFolder(slozka);
            HlavniDatabaze = otevri(kHlavni);
            DatabazeCeniku = otevri(kCenik);
        };
        spustNa(sdilena.cesta);
        messages_.clear();

        const mode_t predtim = ::umask(077);
        dialogs_.answerNext(backup);
        ObnovaZalohy();
        ::umask(predtim);
        // Back on the real folder before the checks, so they read the files themselves and not the
        // share's view.
        spustNa(dir_.path());

        ASSERT_EQ(messages_.messages().size(), 2u);
        EXPECT_EQ(messages_.messages()[1].text,
                  QStringLiteral("Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny.\n") +
                      QString::fromUtf8(p.proc));
        EXPECT_EQ(programEnds_, 0);
        EXPECT_EQ(refreshes_, 0);
        EXPECT_EQ(dumpFile(path(kHlavni)), current);
        // Neither a safety copy nor a test copy remains, so the refusal came before the swap.
        EXPECT_FALSE(QFile::exists(path(kBezpecnostniKopie)));
        EXPECT_FALSE(QFile::exists(path(souboryObnovyHlavnichDat().novy)));
        EXPECT_EQ(stavSouboru(zivy).st_mode & 0777, prava);
        EXPECT_EQ(getfacl(zivy), seznam);
        expectMainDatabaseWorks();
    }
}

// Another running copy's data folder is known by the folder's own lock, whatever stands in
// its lock file's place: a lock file of another user that this one may not open, a FIFO, a
// folder or a link that the copy cannot lock (it keeps the lock of the file it had), or no
// file at all in the moment after it was deleted. A backup by another user aimed at that
// copy's main data is refused, and the data stay.
TEST_F(ZalohaTest, ABackupIntoTheDataOfARunningCopyIsRefusedWhateverStandsInItsLockFilesPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs the tests run as root";
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    const QString druha = jinde.path() + QStringLiteral("/druha");
    const QString data = druha + QStringLiteral("/Data");
    // odlozeny is where the lock file is renamed while a case puts something else in its place.
    const QString zamek = data + QStringLiteral("/Vardek.lock"), odlozeny = data + QStringLiteral("/Vardek.puvodni");
    const QByteArray z = QFile::encodeName(zamek);
    const QString cil = data + QStringLiteral("/DataS.mdb");
    ASSERT_TRUE(QDir().mkpath(data));
    writeFile(cil, "data");
    // The folders on the way are readable by all, while both Data folders and the target are
    // writable, so only the lock can stop the other user.
    for (const QString &slozka : {jinde.path(), druha, dir_.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0755), 0);
    for (const QString &slozka : {data, path(QStringLiteral("\\Data"))})
        ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cil).constData(), 0666), 0);

    // The locked file renamed aside, something else made under its name.
    const auto vMiste = [&](std::function<void()> udelej) {
        // udelej is copied into the returned lambda because vMiste's parameter dies when vMiste
        // returns. The rest is captured by reference to locals that live for the whole test.
        return [&, udelej](testsupport::JinaKopie &kopie) {
            ASSERT_EQ(::rename(z.constData(), QFile::encodeName(odlozeny).constData()), 0);
            udelej();
            // The test waits until the other copy's check has seen the lock file gone, so the case
            // runs with the copy already reacting to it.
            ASSERT_TRUE(kopie.dockejKontroly(ZamekDat::Kontrola::BezZamku));
        };
    };
    const struct {
        const char *co;
        std::function<void()> predStartem;
        std::function<void(testsupport::JinaKopie &)> zaBehu;
    } pripady[] = {
        {"a lock file of another user, closed to the others",
         [&] {
             // Owned by kDemon with 0600, the lock file cannot be opened by the user kNikdo who
             // runs the backup.
             writeFile(zamek, "");
             ASSERT_EQ(::chown(z.constData(), kDemon, kDemon), 0);
             ASSERT_EQ(::chmod(z.constData(), 0600), 0);
         },
         {}},
        {"a FIFO in its place", {}, vMiste([&] { ASSERT_EQ(::mkfifo(z.constData(), 0666), 0); })},
        {"a folder in its place", {}, vMiste([&] { ASSERT_EQ(::mkdir(z.constData(), 0777), 0); })},
        {"a link in its place", {}, vMiste([&] { ASSERT_EQ(::symlink("Vardek.puvodni", z.constData()), 0); })},
        // The copy is stopped for the moment, as it is between two checks.
        {"deleted, before the copy makes it again", {},
         [&](testsupport::JinaKopie &kopie) {
             ASSERT_EQ(::kill(pid_t(kopie.pid()), SIGSTOP), 0);
             ASSERT_EQ(::unlink(z.constData()), 0);
         }},
    };
    const QString odmitnuti = QStringLiteral(
        "Vybraný soubor je databáze zakázek programu (%1).\nDo něj zálohu uložit nelze, zvolte jiný soubor.")
                                  .arg(cil);
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        // Each of the two names may be left from the last case as a file, FIFO, link or folder;
        // unlink removes the first three and rmdir a folder.
        for (const QString &f : {zamek, odlozeny})
            if (::unlink(QFile::encodeName(f).constData()) != 0) ::rmdir(QFile::encodeName(f).constData());
        if (p.predStartem) p.predStartem();
        testsupport::JinaKopie kopie(druha);
        ASSERT_TRUE(kopie.drziData());
        if (p.zaBehu) p.zaBehu(kopie);

        testsupport::closeDatabases();
        messages_.clear();
        dialogs_.answerNext(cil);
        const std::optional<QString> zprava = testsupport::jakoUzivatel(kNikdo, 022, [&] {
            VytvoreniZalohy();
            // All messages are joined, so an extra question or error would show in the comparison.
            return messages_.texts().join(QStringLiteral("\n--\n"));
        });
        HlavniDatabaze = otevri(kHlavni);
        DatabazeCeniku = otevri(kCenik);
        ::kill(pid_t(kopie.pid()), SIGCONT);

        // The refusal names the other copy's data by its full path, and the data keep their bytes.
        EXPECT_EQ(zprava, odmitnuti);
        EXPECT_EQ(bytes(cil), QByteArray("data"));
    }
}

// This copy's own data folder, reached by another path (a link to the program folder), is
// known as the folder it holds without a look at its lock file or a lock of the folder: on
// NFS a lock of its own would replace the one the copy holds. Nothing of the folder is opened,
// and its files are refused by name whatever stands in the lock file's place.
TEST_F(ZalohaTest, TheOwnDataFolderByAnotherPathIsKnownWithoutALookAtItsLock) {
    const ZamekDat zamek;
    ASSERT_EQ(zamek.stav(), ZamekDat::Stav::Drzen);
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    const QString odkaz = jinde.path() + QStringLiteral("/program");
    // A link to the program folder reaches this copy's own Data folder by another path.
    ASSERT_EQ(::symlink(QFile::encodeName(dir_.path()).constData(), QFile::encodeName(odkaz).constData()), 0);
    const QString slozkaDat = path(QStringLiteral("\\Data"));
    const QByteArray z = QFile::encodeName(path(kZamekDat));
    const QString nelze = QStringLiteral("Vybraný soubor je %1 (%2).\nDo něj zálohu uložit nelze, zvolte jiný soubor.");
    const struct {
        const char *co;
        std::function<void()> zamek;  // what stands in the lock file's place
        QString cil;
        QString text;
    } pripady[] = {
        {"the working copy in other letter case, the lock file in place", [] {},
         odkaz + QStringLiteral("/Data/datak.mdb"),
         nelze.arg(QStringLiteral("pracovní kopie dat programu"), QStringLiteral("Data/DataK.mdb"))},
        {"the lock file in other letter case, a FIFO in its place",
         [&] {
             ASSERT_EQ(::unlink(z.constData()), 0);
             ASSERT_EQ(::mkfifo(z.constData(), 0666), 0);
         },
         odkaz + QStringLiteral("/Data/VARDEK.LOCK"),
         nelze.arg(QStringLiteral("zámek dat programu"), QStringLiteral("Data/Vardek.lock"))},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        p.zamek();
        // Watches every open in the Data folder from here on. The buffer is nonblocking, so
        // reading it later returns what was logged and then stops.
        const int sledovani = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(sledovani, 0);
        ASSERT_GE(::inotify_add_watch(sledovani, QFile::encodeName(slozkaDat).constData(), IN_OPEN), 0);
        messages_.clear();
        dialogs_.answerNext(p.cil);

        VytvoreniZalohy();

        EXPECT_EQ(messages_.texts(), QStringList{p.text});
        // The lowercase target was not created beside DataK.mdb.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("\\Data\\datak.mdb"))));
        // Every open in the folder until then, the folder's own among them.
        QStringList otevreno;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(sledovani, buffer, sizeof buffer)) > 0;)
            for (char *i = buffer; i < buffer + n;) {
                const auto *u = reinterpret_cast<const inotify_event *>(i);
                // An event with no name is an open of the watched folder itself, listed as Data.
                otevreno << (u->len ? QString::fromLocal8Bit(u->name) : QStringLiteral("Data"));
                // Each event is a header followed by len bytes of name, so this steps to the next
                // one.
                i += sizeof(inotify_event) + u->len;
            }
        ::close(sledovani);
        // No open of the folder or of any file in it may have happened while the backup was
        // refused.
        EXPECT_EQ(otevreno, QStringList()) << "the look at the folder opened these";
    }
}

}  // namespace
