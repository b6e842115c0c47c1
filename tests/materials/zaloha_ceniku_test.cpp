/*
 * Tests backing up and restoring the price list from its window. The backup action ZD and the
 * restore action OZ each open a file dialog that takes the next path queued in dialogy_. messages_
 * records every message box and can queue answers to them, so each test queues its answers before
 * it triggers an action. The checks read the live list from its database file through a separate
 * connection, look for files left beside the two databases in the data folder, and watch konec_,
 * which SetUp makes the program-ending callback set instead of ending the process.
 */
#include "cenik_fixture.h"

#include "materials/frmCenik.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/zaloha.h"
#include "support/sqlcipher_shell.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace testsupport;

namespace {

// SetUp fills the price list through pridejPet, and the tests then expect five items in the
// window. The ending callback is swapped for a flag, so a restore that would end the program shows
// up as konec_ being true rather than killing the test run.
class ZalohaCeniku : public CenikTest {
protected:
    void SetUp() override {
        CenikTest::SetUp();
        pridejPet();
        // Every test that checks konec_ expects it to stay false: no refused or failed restore may
        // end the program.
        store::setKonecProgramu([this](int) { konec_ = true; });
    }
    void TearDown() override {
        // The step hook and the end callback are cleared before the base teardown, so a throwing
        // hook from one test cannot reach the next test's restore.
        store::detail::setKrokHook({});
        store::setKonecProgramu({});
        CenikTest::TearDown();
    }
    // Builds the full path of a file inside the backup folder under the program folder.
    QString zalohy(const QString &nazev) const { return path(store::kSlozkaZaloh) + QLatin1Char('/') + nazev; }
    // A backup made by the window, as the user makes it.
    QString zaloha(frmCenik &w, const QString &nazev = QStringLiteral("cenik.cen")) {
        // The answer is queued before the trigger because the save dialog opened by the action
        // takes the next queued answer. The path is returned whether or not the backup was
        // written.
        dialogy_.answerNext(zalohy(nazev));
        w.ZD->trigger();
        return zalohy(nazev);
    }
    // Names in the live price list, read straight from its file.
    QStringList nazvyVSouboru() {
        // A second connection opened with the program's password shows what is committed in the
        // file, independent of the program's own open handle.
        db::Database d = db::Database::open(path(store::kCenik), store::HesloDatabaze);
        QStringList out;
        for (db::Recordset r = d.query(QStringLiteral("SELECT nazev FROM Cenik ORDER BY kod")); !r.eof(); r.moveNext())
            out << r.text(QStringLiteral("nazev"));
        return out;
    }
    // What the data folder holds besides the two databases.
    QStringList ostatniSoubory() const {
        // A restore that left behind a copy of the replaced list, or of the chosen backup, would
        // appear in this list.
        QStringList out = QDir(path(QStringLiteral("\\Data"))).entryList(QDir::Files);
        out.removeAll(QStringLiteral("DataS.mdb"));
        out.removeAll(QStringLiteral("Cenik.mdb"));
        return out;
    }

    // Set only by the end callback installed in SetUp.
    bool konec_ = false;
};

// Checks the suggested backup name for a given day and the dialog filter. It also checks that a
// cancelled backup still creates the backup folder but writes nothing into it.
TEST_F(ZalohaCeniku, DefaultNameAndFilter) {
    const store::DruhZalohy cenik = store::zalohaCeniku();
    struct Pripad {
        QDate datum;
        const char *nazev;
    };
    // Day and month carry no leading zero, as the first and third cases show.
    for (const Pripad &p : {Pripad{QDate(2026, 3, 5), "Cenik5_3_2026.cen"}, Pripad{QDate(2031, 12, 25), "Cenik25_12_2031.cen"},
                            Pripad{QDate(2024, 10, 1), "Cenik1_10_2024.cen"}})
        EXPECT_EQ(store::vychoziNazevZalohy(cenik, p.datum), QString::fromUtf8(p.nazev));
    EXPECT_EQ(store::filtrZalohy(cenik), QStringLiteral("Databáze programu Vardek (*.cen)|*.cen"));

    auto w = okno();
    // The folder is removed first, so the later isDir check shows that the action itself creates
    // the folder before it shows the dialog.
    QDir(path(store::kSlozkaZaloh)).removeRecursively();
    w->ZD->trigger();  // cancelled
    // Nothing is queued, so the dialog counts as cancelled: exactly one request is recorded, and
    // cancelling shows no message box.
    ASSERT_EQ(dialogy_.requests().size(), 1u);
    const filedialog::Request &r = dialogy_.requests().front();
    EXPECT_EQ(r.title, QStringLiteral("Vytvoření zálohy..."));
    // The suggested name depends on today's date, so it is compared with the function's result
    // rather than with a fixed string.
    EXPECT_EQ(r.fileName, store::vychoziNazevZalohy(cenik, QDate::currentDate()));
    EXPECT_EQ(QFileInfo(r.initialFolder), QFileInfo(path(store::kSlozkaZaloh)));
    EXPECT_TRUE(QFileInfo(path(store::kSlozkaZaloh)).isDir());
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_TRUE(QDir(path(store::kSlozkaZaloh)).isEmpty());
}

// Backs up, deletes one item and adds another, then restores. The test expects a confirmation
// question and a success report, the original five items with their original codes, a picture
// stored before the backup still loadable, and no files left over.
TEST_F(ZalohaCeniku, ABackupRestoresTheListAsItWas) {
    // The picture is stored before the backup, so both its data and the id record travel inside
    // the backup.
    const qint64 obrazek = ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("dub.bmp"));
    auto w = okno();
    const QString soubor = zaloha(*w);
    EXPECT_EQ(messages_.last(), QStringLiteral("Zálohování bylo úspěšně dokončeno"));
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Uloženo.."));

    // Changes after the backup; then the restore takes the list back.
    w->vyberPolozku(QStringLiteral("cedr"));
    // Deletes the item selected just above, so the restore has to bring it back.
    w->Smazat->trigger();
    pridej(polozka(99, QStringLiteral("po záloze")));
    messages_.clear();
    dialogy_.answerNext(soubor);
    w->OZ->trigger();
    // Two boxes are expected: the confirmation question, which gets the default answer because
    // none is queued, and then the success report.
    ASSERT_EQ(messages_.messages().size(), 2u) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(messages_.messages()[0].text, QStringLiteral("Opravdu chcete nynější data nahradit za cenik.cen ?"));
    EXPECT_EQ(messages_.messages()[1].text, QStringLiteral("Obnova zálohy byla úspěšně dokončena"));
    EXPECT_EQ(messages_.messages()[1].title, QStringLiteral("Obnoveno..."));
    EXPECT_EQ(polozkySeznamu(*w), (QStringList{"cedr", "Čalounění", "dub 18 mm", "Hrana buk", "chrom úchytka"}));
    // The restored item keeps the code it had in the backup, 40, rather than getting a new one.
    EXPECT_EQ(cenik::polozkaPodleNazvu(QStringLiteral("cedr"))->kod, 40);
    EXPECT_FALSE(obrazky::NactiObrazekZDatabaze(obrazky::Tabulka::Obrazky, obrazek).isNull());
    // No copy of the replaced list stays anywhere.
    EXPECT_TRUE(ostatniSoubory().isEmpty()) << ostatniSoubory().join(' ').toStdString();
    // The id record came with the backup: the next picture does not take an id given before.
    EXPECT_EQ(ulozObrazek(obrazky::Tabulka::Obrazky, QStringLiteral("nový.bmp")), obrazek + 1);
}

// Four unsuitable files are tried: a backup of the main database, a list under another password, a
// file of filler bytes, and a list without the Obrazky table. Each must give exactly one error box
// and leave the live list open, unchanged and free of leftover files.
TEST_F(ZalohaCeniku, AFileThatIsNoPriceListBackupIsReportedAndChangesNothing) {
    auto w = okno();
    // A backup of the main data, a price list under another password, a damaged file.
    const QString hlavni = zalohy(QStringLiteral("VData1_1_2026.cen"));
    QDir().mkpath(path(store::kSlozkaZaloh));
    // The main database is written here under the price list's password, so this file opens, and
    // only its tables make it unsuitable.
    store::HlavniDatabaze.compactInto(hlavni, store::HesloDatabaze);
    const QString heslo = zalohy(QStringLiteral("jine_heslo.cen"));
    {
        // The inner block closes the database before the restore tries to open the file.
        db::Database d = db::Database::create(heslo, QStringLiteral("jiné heslo"));
        d.execScript(store::schemaCeniku());
    }
    // 4096 bytes of 'x' cannot be read as an encrypted database.
    const QString vadny = soubor(QStringLiteral("vadny.cen"), QByteArray(4096, 'x'));
    // A price list with Schemata but without Obrazky.
    const QString neuplny = zalohy(QStringLiteral("neuplny.cen"));
    {
        db::Database d = db::Database::create(neuplny, store::HesloDatabaze);
        d.execScript(store::schemaCeniku());
        // With one table dropped, the file opens and holds the rest of the schema, yet it must
        // still be refused.
        d.exec(QStringLiteral("DROP TABLE Obrazky"));
    }
    const QStringList predtim = nazvyVSouboru();
    for (const QString &f : {hlavni, heslo, vadny, neuplny}) {
        messages_.clear();
        dialogy_.answerNext(f);
        w->OZ->trigger();
        ASSERT_EQ(messages_.messages().size(), 1u) << f.toStdString();
        // The expected text begins with a space, and the comparison is exact.
        EXPECT_EQ(messages_.last(), QStringLiteral(" Vybraný soubor neobsahuje platná data pro tento program"));
        EXPECT_EQ(messages_.messages().front().title, QStringLiteral("Chybný soubor"));
        EXPECT_TRUE(store::DatabazeCeniku.isOpen());
        EXPECT_EQ(nazvyVSouboru(), predtim);
        EXPECT_TRUE(ostatniSoubory().isEmpty()) << ostatniSoubory().join(' ').toStdString();
        EXPECT_EQ(w->lstCenik->count(), 5);
    }
    // None of the four refusals may end the program.
    EXPECT_FALSE(konec_);
}

// Answering No to the confirmation must keep the item added after the backup and must create no
// files.
TEST_F(ZalohaCeniku, AnsweringNoChangesNothing) {
    auto w = okno();
    const QString soubor = zaloha(*w);
    pridej(polozka(99, QStringLiteral("po záloze")));
    messages_.answerNext(msgbox::Answer::No);
    dialogy_.answerNext(soubor);
    w->OZ->trigger();
    EXPECT_TRUE(cenik::polozkaPodleNazvu(QStringLiteral("po záloze")));
    EXPECT_TRUE(ostatniSoubory().isEmpty());
}

// For each named step of the swap, the hook throws a write-protected error. The restore must
// report that the data stayed unchanged, keep the handle open and usable for reads and writes, and
// leave no file behind.
TEST_F(ZalohaCeniku, AFailureDuringTheSwapLeavesThePriceListUnchangedAndUsable) {
    auto w = okno();
    const QString soubor = zaloha(*w);
    pridej(polozka(99, QStringLiteral("po záloze")));
    const QStringList predtim = nazvyVSouboru();
    for (const char *selze : {"bezpecnostni", "zivy", "novy", "otevreni"}) {
        // The restore calls the hook with each step's name, so throwing on one name makes only
        // that step fail.
        store::detail::setKrokHook([selze](const QString &krok) {
            if (krok == QLatin1String(selze)) throw db::Error(db::ErrWriteProtected, QStringLiteral("pokus"));
        });
        messages_.clear();
        dialogy_.answerNext(soubor);
        w->OZ->trigger();
        EXPECT_EQ(messages_.last(), QStringLiteral("Zálohovaná data nebylo možné obnovit! Nynější data zůstala beze změny."))
            << selze;
        ASSERT_TRUE(store::DatabazeCeniku.isOpen()) << selze;
        EXPECT_EQ(nazvyVSouboru(), predtim) << selze;
        // Usable: read and written through the open handle.
        EXPECT_TRUE(cenik::polozkaPodleNazvu(QStringLiteral("po záloze"))) << selze;
        // A write and delete through the open handle prove that it still points at the live file.
        // With six names before the loop, each round writes code 106 and deletes it again, so
        // every round compares against the same list.
        pridej(polozka(100 + int(predtim.size()), QStringLiteral("zápis po %1").arg(QString::fromLatin1(selze))));
        cenik::smazPolozku(QStringLiteral("zápis po %1").arg(QString::fromLatin1(selze)));
        EXPECT_TRUE(ostatniSoubory().isEmpty()) << selze << " " << ostatniSoubory().join(' ').toStdString();
    }
    EXPECT_FALSE(konec_);
}

// Another program, in its own process, holds the price list: a write holding the whole
// file, or a read it will follow with a write. The restore refuses before anything moves;
// that program's item lands in the price list the program goes on using.
TEST_F(ZalohaCeniku, ARestoreWhileAnotherProgramHoldsThePriceListIsRefusedAndItsItemStays) {
    // The row the other process inserts. Its own code and name let the test find it and delete it
    // at the end of each case.
    const QString vlozeni =
        QStringLiteral("INSERT INTO Cenik (kod, nazev, Cena, jednotka, skupina) VALUES (100000, 'cizí', 5, 'ks', 'P');");
    struct Pripad {
        const char *co;
        QString drzi;
        QString dokonci;
    };
    // Two ways to hold the file: an exclusive transaction that has already inserted, or a read
    // transaction that inserts and commits only after the restore has run.
    const Pripad pripady[] = {
        {"a write holding the whole file", QStringLiteral("BEGIN EXCLUSIVE;") + vlozeni, QStringLiteral("COMMIT;")},
        {"a read that writes later", QStringLiteral("BEGIN; SELECT count(*) FROM Obrazky;"),
         vlozeni + QStringLiteral("COMMIT;")},
    };
    auto w = okno();
    const QString soubor = zaloha(*w);
    pridej(polozka(99, QStringLiteral("po záloze")));
    const QStringList predtim = nazvyVSouboru();
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        messages_.clear();
        {
            // The other program exists only inside this block, so it has committed and finished
            // before the checks below read the file.
            JinyProgram jiny(path(store::kCenik), store::HesloDatabaze);
            jiny.prikaz(p.drzi);
            dialogy_.answerNext(soubor);

            w->OZ->trigger();

            // An empty reply means the other program's pending insert and commit succeeded after
            // the restore gave up.
            EXPECT_EQ(jiny.prikaz(p.dokonci), QString()) << "its commit went through";
            EXPECT_EQ(jiny.ukonci(), 0);
        }
        // The confirmation question comes first, then the critical in-use message, and the restore
        // stops without moving any file.
        ASSERT_EQ(messages_.messages().size(), 2u) << messages_.texts().join('|').toStdString();
        EXPECT_EQ(messages_.messages()[1].text, QStringLiteral("Databáze programu je používána jiným programem!\r"
                                                               "Až ukončíte toto používání budete moci data obnovit !!!"));
        EXPECT_EQ(messages_.messages()[1].icon, msgbox::Icon::Critical);
        EXPECT_FALSE(konec_);
        EXPECT_TRUE(ostatniSoubory().isEmpty()) << ostatniSoubory().join(' ').toStdString();
        // The other program's item comes last because the list is ordered by kod and 100000 is
        // above every other code.
        EXPECT_EQ(nazvyVSouboru(), predtim + QStringList{QStringLiteral("cizí")});
        ASSERT_TRUE(store::DatabazeCeniku.isOpen());
        EXPECT_TRUE(cenik::polozkaPodleNazvu(QStringLiteral("cizí")));
        // Removed so that the next case starts from the same list.
        cenik::smazPolozku(QStringLiteral("cizí"));
    }
}

// Backing up onto an existing file asks first. No keeps the old backup without the later item, and
// a second attempt overwrites it. Choosing the live price list file as the target is refused.
TEST_F(ZalohaCeniku, OverwritingAnEarlierBackupAsksFirst) {
    auto w = okno();
    const QString soubor = zaloha(*w);
    pridej(polozka(99, QStringLiteral("po záloze")));
    messages_.answerNext(msgbox::Answer::No);
    // The No queued above answers the overwrite question, so this attempt leaves the earlier
    // backup as it was.
    zaloha(*w);
    EXPECT_EQ(messages_.messages().back().text, QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"));
    {
        db::Database d = db::Database::open(soubor, store::HesloDatabaze);
        EXPECT_FALSE(d.scalar(QStringLiteral("SELECT 1 FROM Cenik WHERE kod = 99")).isValid());
    }
    // No answer is queued now, so the overwrite question gets the default answer and the file is
    // replaced.
    zaloha(*w);
    db::Database d = db::Database::open(soubor, store::HesloDatabaze);
    EXPECT_TRUE(d.scalar(QStringLiteral("SELECT 1 FROM Cenik WHERE kod = 99")).isValid());
    // The live price list is never a backup target.
    messages_.clear();
    dialogy_.answerNext(path(store::kCenik));
    w->ZD->trigger();
    EXPECT_EQ(messages_.last(), QStringLiteral("Vybraný soubor je ceník programu (Data/Cenik.mdb).\n"
                                               "Do něj zálohu uložit nelze, zvolte jiný soubor."));
    // Six items remain, the five from SetUp plus code 99, so the refused target was left
    // untouched.
    EXPECT_EQ(nazvyVSouboru().size(), 6);
}

// Ctrl+V in the search box opens the restore dialog, which requires an existing file, instead of
// pasting text.
TEST_F(ZalohaCeniku, CtrlVInTheSearchBoxRestores) {
    // The callback is registered before the window is opened by OtevreniCeniku below, and it
    // receives that window.
    potom<frmCenik>([&](frmCenik &w) {
        w.txtMaterial->setFocus();
        QTest::keyClick(w.txtMaterial, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(dialogy_.requests().size(), 1u);
        EXPECT_EQ(dialogy_.requests().front().title, QStringLiteral("Vložení zálohovaných dat..."));
        EXPECT_TRUE(dialogy_.requests().front().mustExist);
        // The search box stays empty, because the key was taken as the restore shortcut.
        EXPECT_TRUE(w.txtMaterial->text().isEmpty());
    });
    cenik::OtevreniCeniku(nullptr);
}

}  // namespace
