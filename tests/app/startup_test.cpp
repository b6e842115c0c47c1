#include "app/frmVardek.h"
#include "app/startup.h"
#include "store/database_store.h"
#include "store/paths.h"
#include "store/prikazy.h"
#include "store/settings.h"
#include "store/soubory_programu.h"
#include "store/zaloha.h"
#include "store/zamek_dat.h"
#include "support/bindfs.h"
#include "support/file_faults.h"
#include "platform/file_save.h"
#include "support/fixture.h"
#include "support/jina_kopie.h"
#include "support/sqlcipher_shell.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTest>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using app::frmVardek;

namespace {

class StartTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        testsupport::closeDatabases();  // start-up opens them itself
        prikazy::prikazy() = {};
    }
    void TearDown() override {
        prikazy::prikazy() = {};
        ProgramFolder::TearDown();
    }
    app::MoznostiStartu rychle() const { return {0}; }
};

TEST_F(StartTest, OpensDatabasesAndShowsCaptionWithVersion) {
    frmVardek w;
    ASSERT_TRUE(w.Form_Load(rychle()));
    EXPECT_TRUE(store::HlavniDatabaze.isOpen());
    EXPECT_TRUE(store::DatabazeCeniku.isOpen());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vardek V ") + nastaveni::verzeProgramu());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.tvzakazky->topLevelItemCount(), 0);
}

TEST_F(StartTest, MissingPriceListEndsWithTheEngineTextAndWritesNoSetting) {
    QFile::remove(path(QStringLiteral("\\Data\\Cenik.mdb")));
    nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze"), QStringLiteral("0.0.1"));
    frmVardek w;
    EXPECT_FALSE(w.Form_Load(rychle()));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_FALSE(messages_.last().isEmpty());
    EXPECT_FALSE(w.isVisible());
    // The version check comes after both opens: nothing was rewritten.
    EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze")),
              QStringLiteral("0.0.1"));
}

TEST_F(StartTest, AFileThatCannotBeOpenedIsNamedInCzechWithItsReasonBelow) {
    struct Pripad {
        const char *co;
        QString soubor;
        std::function<void(const QString &)> pokaz;
    };
    const Pripad pripady[] = {
        {"price list missing", QStringLiteral("Data/Cenik.mdb"), [](const QString &f) { QFile::remove(f); }},
        {"main data not a database", QStringLiteral("Data/DataS.mdb"),
         [](const QString &f) {
             QFile::remove(f);
             QFile z(f);
             ASSERT_TRUE(z.open(QIODevice::WriteOnly));
             z.write(QByteArray(4096, 'z'));
         }},
        {"main data without its tables", QStringLiteral("Data/DataS.mdb"),
         [](const QString &f) {
             QFile::remove(f);
             db::Database::create(f, store::HesloDatabaze);
         }},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        testsupport::prepareProgramFolder(dir_.path() + QLatin1Char('/') + QString::fromLatin1(p.co));
        testsupport::closeDatabases();
        p.pokaz(path(QLatin1Char('/') + p.soubor));
        messages_.clear();
        frmVardek w;
        EXPECT_FALSE(w.Form_Load(rychle()));
        ASSERT_EQ(messages_.messages().size(), 1u);
        const QStringList radky = messages_.last().split(QLatin1Char('\n'));
        ASSERT_EQ(radky.size(), 2);
        EXPECT_EQ(radky[0], QStringLiteral("Databázi programu %1 nelze otevřít.").arg(p.soubor));
        EXPECT_FALSE(radky[1].isEmpty());
        EXPECT_FALSE(radky[1].contains(QStringLiteral("SELECT"))) << radky[1].toStdString();
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
    }
}

// Garbles the page of a table: the file opens and its schema reads, its rows do not.
void poskodTabulku(const QString &soubor, const QString &tabulka) {
    qint64 strana = 0, velikost = 0;
    {
        db::Database d = db::Database::open(soubor, store::HesloDatabaze);
        strana = d.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {tabulka}).toLongLong();
        velikost = d.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_GT(strana, 1);
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((strana - 1) * velikost + velikost / 2));
    f.write(QByteArray(16, 'x'));
}

// The reason comes in Czech; the engine's own words ("file is encrypted or is not a
// database", "database disk image is malformed", "database is locked") tell a workshop
// nothing it can act on.
TEST_F(StartTest, AFileThatCannotBeUsedGetsItsReasonInCzech) {
    struct Pripad {
        const char *co;
        QString soubor;
        std::function<void(testsupport::Fault &, const QString &)> pokaz;
        QString duvod;
    };
    const QString cizi = QStringLiteral("Soubor není databází tohoto programu, nebo má jiné heslo.");
    const Pripad pripady[] = {
        {"a file of another program as the main data", QStringLiteral("Data/DataS.mdb"),
         [](testsupport::Fault &, const QString &f) {
             QFile z(f);
             ASSERT_TRUE(z.open(QIODevice::WriteOnly | QIODevice::Truncate));
             z.write(QByteArray(4096, 'z'));
         },
         cizi},
        {"a price list with another password", QStringLiteral("Data/Cenik.mdb"),
         [](testsupport::Fault &, const QString &f) {
             QFile::remove(f);
             db::Database d = db::Database::create(f, QStringLiteral("jiné heslo"));
             d.execScript(store::schemaCeniku());
         },
         cizi},
        {"damaged main data", QStringLiteral("Data/DataS.mdb"),
         [](testsupport::Fault &, const QString &f) { poskodTabulku(f, QStringLiteral("Zakazky")); },
         QStringLiteral("Soubor je poškozený.")},
        {"main data another program holds", QStringLiteral("Data/DataS.mdb"),
         [](testsupport::Fault &fault, const QString &f) { fault.holdWriteLock(f, store::HesloDatabaze); },
         QStringLiteral("Databáze programu je používána jiným programem!")},
        {"a price list that cannot be read", QStringLiteral("Data/Cenik.mdb"),
         [](testsupport::Fault &fault, const QString &f) { fault.unreadable.emplace(f); },
         QStringLiteral("Soubor nelze přečíst: program k němu nemá přístup, nebo jej nelze načíst z disku.")},
        {"an empty main data file", QStringLiteral("Data/DataS.mdb"),
         [](testsupport::Fault &, const QString &f) {
             QFile z(f);
             ASSERT_TRUE(z.open(QIODevice::WriteOnly | QIODevice::Truncate));
         },
         QStringLiteral("Soubor je prázdný, nejsou v něm žádná data programu.")},
        {"a price list without its table of schemas", QStringLiteral("Data/Cenik.mdb"),
         [](testsupport::Fault &, const QString &f) {
             db::Database d = db::Database::open(f, store::HesloDatabaze);
             d.exec(QStringLiteral("DROP TABLE Schemata"));
         },
         QStringLiteral("V souboru chybí části dat programu (Schemata).")},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        testsupport::prepareProgramFolder(dir_.path() + QLatin1Char('/') + QString::fromLatin1(p.co));
        testsupport::closeDatabases();
        testsupport::Fault fault;
        p.pokaz(fault, path(QLatin1Char('/') + p.soubor));
        messages_.clear();
        frmVardek w;

        EXPECT_FALSE(w.Form_Load(rychle()));

        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.last(), QStringLiteral("Databázi programu %1 nelze otevřít.\n").arg(p.soubor) + p.duvod);
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
        testsupport::closeDatabases();
    }
}

TEST_F(StartTest, ARestoreCutShortByAPowerLossIsFinishedBeforeTheDataOpen) {
    const store::SouboryVymeny s = store::souboryObnovyHlavnichDat();
    {
        db::Database obnovena = db::Database::create(path(s.novy), store::HesloDatabaze);
        obnovena.execScript(store::schemaHlavni());
        testsupport::DataZakazek(obnovena).zakazka(QStringLiteral("Obnovená zakázka"));
    }
    ASSERT_TRUE(QFile::rename(path(s.zivy), path(s.bezpecnostni)));

    frmVardek w;
    ASSERT_TRUE(w.Form_Load(rychle()));
    ASSERT_GE(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].text.startsWith(QStringLiteral("Obnova zálohovaných dat byla přerušena.")));
    EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Information);
    ASSERT_EQ(w.tvzakazky->topLevelItemCount(), 1);
    EXPECT_EQ(w.tvzakazky->topLevelItem(0)->text(0), QStringLiteral("Obnovená zakázka"));
    EXPECT_TRUE(QFile::exists(path(s.bezpecnostni)));
    EXPECT_FALSE(QFile::exists(path(s.novy)));
}

TEST_F(StartTest, APriceListRestoreCutShortIsFinishedOrTakenBackAtStart) {
    const store::SouboryVymeny s = store::souboryObnovyCeniku();
    struct Pripad {
        bool novyPouzitelny;  // the restored copy was written whole
        const char *polozka;  // what the price list holds after the start
        const char *zprava;
    };
    const Pripad pripady[] = {
        {true, "obnovená", "Nyní byla dokončena: soubor Data/Cenik.mdb obsahuje obnovená data."},
        {false, "před obnovou", "Soubor Data/Cenik.mdb byl vrácen do stavu před obnovou."},
    };
    for (const Pripad &p : pripady) {
        messages_.clear();
        {
            db::Database zivy = db::Database::open(path(s.zivy), store::HesloDatabaze);
            zivy.exec(QStringLiteral("DELETE FROM Cenik"));
            zivy.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev) VALUES (1, 'před obnovou')"));
        }
        if (p.novyPouzitelny) {
            db::Database obnovena = db::Database::create(path(s.novy), store::HesloDatabaze);
            obnovena.execScript(store::schemaCeniku());
            obnovena.exec(QStringLiteral("INSERT INTO Cenik (kod, nazev) VALUES (2, 'obnovená')"));
        } else {
            QFile f(path(s.novy));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("useknuto");
        }
        // The power went while the live file was renamed away.
        ASSERT_TRUE(QFile::rename(path(s.zivy), path(s.bezpecnostni)));

        {
            frmVardek w;
            ASSERT_TRUE(w.Form_Load(rychle())) << p.polozka;
            ASSERT_GE(messages_.messages().size(), 1u);
            EXPECT_TRUE(messages_.messages()[0].text.endsWith(QString::fromUtf8(p.zprava))) << messages_.messages()[0].text.toStdString();
            EXPECT_EQ(store::DatabazeCeniku.scalar(QStringLiteral("SELECT nazev FROM Cenik")).toString(),
                      QString::fromUtf8(p.polozka));
        }
        EXPECT_FALSE(QFile::exists(path(s.novy)));
        testsupport::closeDatabases();
        QFile::remove(path(s.bezpecnostni));
    }
}

// The price list keeps no copy of a list that a restore replaced: one that a restore cut
// short left behind goes once the price list has opened, and stays while it cannot open.
// The main data keep their safety copy.
TEST_F(StartTest, AReplacedPriceListLeftByARestoreCutShortGoesOnceTheListOpens) {
    const store::SouboryVymeny s = store::souboryObnovyCeniku();
    enum class Stav { PoVymene, MeziPrejmenovanimi, ZivyNejdeOtevrit };
    struct Pripad {
        const char *kdy;
        Stav stav;
    };
    const Pripad pripady[] = {
        {"cut short after the swap, before the replaced list went", Stav::PoVymene},
        {"cut short between the renames: the start finishes the swap", Stav::MeziPrejmenovanimi},
        {"the price list does not open", Stav::ZivyNejdeOtevrit},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.kdy);
        testsupport::prepareProgramFolder(dir_.path() + QLatin1Char('/') + QString::number(int(p.stav)));
        testsupport::closeDatabases();
        {
            db::Database nahrazeny = db::Database::create(path(s.bezpecnostni), store::HesloDatabaze);
            nahrazeny.execScript(store::schemaCeniku());
        }
        for (const QString &f : {path(s.bezpecnostni) + QStringLiteral("-journal"), path(store::kBezpecnostniKopie)}) {
            QFile z(f);
            ASSERT_TRUE(z.open(QIODevice::WriteOnly));
            z.write(QByteArray(512, 'j'));
        }
        if (p.stav == Stav::MeziPrejmenovanimi) {
            ASSERT_TRUE(QFile::rename(path(s.zivy), path(s.novy)));
        }
        if (p.stav == Stav::ZivyNejdeOtevrit) {
            QFile z(path(s.zivy));
            ASSERT_TRUE(z.open(QIODevice::WriteOnly | QIODevice::Truncate));
            z.write(QByteArray(4096, 'z'));
        }
        messages_.clear();
        {
            frmVardek w;
            EXPECT_EQ(w.Form_Load(rychle()), p.stav != Stav::ZivyNejdeOtevrit);
        }
        const bool zustava = p.stav == Stav::ZivyNejdeOtevrit;
        EXPECT_EQ(QFile::exists(path(s.bezpecnostni)), zustava);
        EXPECT_EQ(QFile::exists(path(s.bezpecnostni) + QStringLiteral("-journal")), zustava);
        EXPECT_TRUE(QFile::exists(path(store::kBezpecnostniKopie))) << "the main data's safety copy stays";
        testsupport::closeDatabases();
    }
}

// Files of an earlier build name the collation CZ in their schema: the start rebuilds them
// without it, and a file it cannot rewrite still opens.
bool chattr(const char *prepinac, const QString &file) {
    QProcess p;
    p.start(QStringLiteral("chattr"), {QString::fromLatin1(prepinac), file});
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A restore copy that a killed restore left and that cannot be removed: the refusal names
// that file and why, not the data file.
TEST_F(StartTest, ARestoreLeftoverThatCannotBeRemovedIsNamedInTheRefusal) {
    const QString zbytek = path(store::souboryObnovyHlavnichDat().novy);
    {
        QFile f(zbytek);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    if (!chattr("+i", zbytek)) GTEST_SKIP() << "chattr +i needs root and a file system that keeps the flag";
    bool spusten = false;
    {
        app::Beh beh;
        spusten = beh.spust(rychle());
    }
    chattr("-i", zbytek);
    EXPECT_FALSE(spusten);
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("Obnova zálohovaných dat byla přerušena a program ji nemůže dokončit.\n"
                                         "Soubor Data/ObnovaZalohy.tmp nelze smazat: program k tomu nemá oprávnění.")});
}

TEST_F(StartTest, FilesOfAnEarlierBuildAreConvertedAtStart) {
    for (const bool jenKCteni : {false, true}) {
        SCOPED_TRACE(jenKCteni ? "read-only main data" : "writable");
        for (const auto &[soubor, schema] : {std::pair{store::kHlavni, "schema_main_earlier.sql"},
                                             std::pair{store::kCenik, "schema_cenik_earlier.sql"}}) {
            QFile::remove(cesty::cesta(soubor));
            db::Database d = db::Database::create(cesty::cesta(soubor), store::HesloDatabaze);
            d.execScript(testsupport::starsiSchema(schema));
            if (soubor == store::kHlavni)
                d.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, Sestava) VALUES ('Čáp', 'A'), ('cihla', 'B')"));
        }
        std::optional<testsupport::ReadOnly> ro;
        if (jenKCteni) ro.emplace(cesty::cesta(store::kHlavni));
        frmVardek w;
        ASSERT_TRUE(w.Form_Load(rychle()));
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
        ASSERT_EQ(w.tvzakazky->topLevelItemCount(), 2);
        for (db::Database *d : {&store::HlavniDatabaze, &store::DatabazeCeniku}) {
            const bool prevedeno =
                !d->scalar(QStringLiteral("SELECT group_concat(sql) FROM sqlite_master")).toString().contains(" CZ");
            EXPECT_EQ(prevedeno, !(jenKCteni && d == &store::HlavniDatabaze));
        }
        testsupport::closeDatabases();
    }
}

// Every file and folder under `root`, each with its modification and change times to the
// nanosecond and, for a file, a hash of its bytes.
QString stavSlozky(const QString &root) {
    QStringList radky;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList cesty{root};
    while (it.hasNext()) cesty << it.next();
    for (const QString &c : cesty) {
        struct stat st {};
        if (::lstat(QFile::encodeName(c).constData(), &st) != 0) {
            radky << c + QStringLiteral(" ?");
            continue;
        }
        QString radek = QStringLiteral("%1 m%2.%3 c%4.%5")
                            .arg(c)
                            .arg(st.st_mtim.tv_sec)
                            .arg(st.st_mtim.tv_nsec, 9, 10, QLatin1Char('0'))
                            .arg(st.st_ctim.tv_sec)
                            .arg(st.st_ctim.tv_nsec, 9, 10, QLatin1Char('0'));
        QFile f(c);
        if (S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly))
            radek += QLatin1Char(' ') + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
        radky << radek;
    }
    radky.sort();
    return radky.join(QLatin1Char('\n'));
}

const QString kJinaKopieBezi =
    QStringLiteral("Databáze programu je používána jiným programem!\nProgram Vardek s těmito daty již běží.");

// Two copies on one folder would remake the working copy under each other and save over
// each other's work: a second start is refused before it opens or writes anything, the
// first goes on, and its end lets the folder go.
TEST_F(StartTest, ASecondStartOnDataInUseIsRefusedAndChangesNoFile) {
    std::optional<app::Beh> prvni;
    prvni.emplace();
    ASSERT_TRUE(prvni->spust(rychle()));
    messages_.clear();
    const QString pred = stavSlozky(dir_.path());

    {
        app::Beh druhy;
        EXPECT_FALSE(druhy.spust(rychle()));
        EXPECT_EQ(druhy.okno(), nullptr);
    }

    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last(), kJinaKopieBezi);
    EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Critical);
    EXPECT_EQ(messages_.messages()[0].buttons, msgbox::Buttons::Ok);
    EXPECT_EQ(stavSlozky(dir_.path()).toStdString(), pred.toStdString());
    EXPECT_TRUE(prvni->okno()->isVisible());
    EXPECT_TRUE(store::HlavniDatabaze.isOpen());
    EXPECT_TRUE(store::DatabazeCeniku.isOpen());

    prvni.reset();
    messages_.clear();
    app::Beh dalsi;
    EXPECT_TRUE(dalsi.spust(rychle()));
    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
}

// A copy in a process of its own holds only its own folder, and a copy killed with kill -9
// leaves nothing that stops the next start.
TEST_F(StartTest, AnotherCopyHoldsOnlyItsOwnFolderAndOnlyWhileItRuns) {
    const QString slozka = dir_.path();
    testsupport::JinaKopie jina(slozka);
    ASSERT_TRUE(jina.drziData());
    {
        app::Beh beh;
        EXPECT_FALSE(beh.spust(rychle()));
        EXPECT_EQ(messages_.texts(), QStringList{kJinaKopieBezi});
    }
    {
        testsupport::prepareProgramFolder(slozka + QStringLiteral("/jiná složka programu"));
        testsupport::closeDatabases();
        messages_.clear();
        app::Beh beh;
        EXPECT_TRUE(beh.spust(rychle()));
        EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
    }

    jina.zabij();
    testsupport::prepareProgramFolder(slozka);
    testsupport::closeDatabases();
    messages_.clear();
    app::Beh beh;
    EXPECT_TRUE(beh.spust(rychle()));
    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
}

void zapisSoubor(const QString &cesta, const QByteArray &obsah) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(obsah);
}

// The lock is the folder's, so nothing done to a file of it, whatever its name, lets a second
// copy in: not a backup or PDF saved under the old lock file's name, a user deleting what
// looks like a stale lock, nor a FIFO or a link put there.
TEST_F(StartTest, NothingDoneToTheFilesOfTheFolderLetsASecondCopyIn) {
    const QString slozka = dir_.path();
    const QString zamek = path(QStringLiteral("\\Data\\Vardek.lock"));
    const QByteArray z = QFile::encodeName(zamek);
    struct Pripad {
        const char *co;
        std::function<void()> pred;  // before the first copy starts
        std::function<void()> behem; // while it runs
    };
    const Pripad pripady[] = {
        {"the lock file is deleted", [] {}, [&] { QFile::remove(zamek); }},
        {"a file is saved under its name", [] {},
         [&] { ASSERT_EQ(filesave::save(zamek, "%PDF-1.4\n"), filesave::Error::None); }},
        {"another file is renamed over it", [] {},
         [&] {
             const QString jiny = path(QStringLiteral("\\Data\\jiny.txt"));
             zapisSoubor(jiny, "x");
             ASSERT_EQ(::rename(QFile::encodeName(jiny).constData(), z.constData()), 0);
         }},
        {"a FIFO of its name", [&] { ASSERT_EQ(::mkfifo(z.constData(), 0666), 0); }, [] {}},
        {"a link of its name to a file elsewhere", [] {},
         [&] {
             QFile::remove(zamek);
             ASSERT_EQ(::symlink(QFile::encodeName(slozka + QStringLiteral("/jinde")).constData(), z.constData()), 0);
         }},
        {"an old lock file left from before", [&] { zapisSoubor(zamek, ""); }, [] {}},
        {"a folder of its name", [&] { ASSERT_TRUE(QDir().mkpath(zamek)); }, [] {}},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        QFile::remove(zamek);
        QDir().rmdir(zamek);
        p.pred();
        testsupport::JinaKopie prvni(slozka);
        ASSERT_TRUE(prvni.drziData());
        p.behem();
        {
            messages_.clear();
            app::Beh druhy;
            EXPECT_FALSE(druhy.spust(rychle()));
            EXPECT_EQ(messages_.texts(), QStringList{kJinaKopieBezi});
        }
        testsupport::JinaKopie treti(slozka);
        EXPECT_EQ(treti.stav(), store::ZamekDat::Stav::JinyProgram);
        prvni.zabij();
        testsupport::JinaKopie po(slozka);
        EXPECT_TRUE(po.drziData());
    }
}

// Users of one data folder keep their own umask: a first start under a strict one leaves
// nothing that another user cannot take or that lets that user's start in beside it.
TEST_F(StartTest, ACopyStartedUnderAStrictUmaskKeepsOutEveryOtherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs the tests run as root";
    const QString slozka = dir_.path();
    ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("\\Data"))).constData(), 0755), 0);
    constexpr unsigned kNikdo = 65534;
    for (const unsigned umask : {0077u, 0027u}) {
        SCOPED_TRACE(umask);
        testsupport::JinaKopie prvni(slozka, {umask, {}});
        ASSERT_TRUE(prvni.drziData());
        testsupport::JinaKopie jinyUzivatel(slozka, {{}, kNikdo});
        EXPECT_EQ(jinyUzivatel.stav(), store::ZamekDat::Stav::JinyProgram);
        prvni.zabij();
        testsupport::JinaKopie sam(slozka, {{}, kNikdo});
        EXPECT_TRUE(sam.drziData());
    }
}

using testsupport::Sdilena;

// The two roads to one data folder in both orders: the first copy by one, the later by the other.
struct Poradi {
    const char *co;
    QString prvni, druha;
};
std::array<Poradi, 2> obePoradi(const QString &skutecna, const QString &pripojena) {
    return {{{"first through the real path, then through the share", skutecna, pripojena},
             {"first through the share, then through the real path", pripojena, skutecna}}};
}

// A folder's lock stays on its mount, so two copies that reach one data folder by two
// roads, one of them a network or FUSE share, meet only at the lock file's lock.
TEST_F(StartTest, ACopyThroughAShareThatForwardsLocksAndOneThroughTheRealPathKeepEachOtherOut) {
    const QString skutecna = dir_.path();
    const Sdilena sdilena(skutecna);
    if (!sdilena.mount.pripojeno()) GTEST_SKIP() << sdilena.mount.proc().toStdString();
    const QString &pripojena = sdilena.cesta;
    ASSERT_TRUE(QFileInfo::exists(pripojena + QStringLiteral("/Data/DataS.mdb")));
    for (const Poradi &p : obePoradi(skutecna, pripojena)) {
        SCOPED_TRACE(p.co);
        QFile::remove(path(QStringLiteral("\\Data\\Vardek.lock")));
        testsupport::JinaKopie prvni(p.prvni);
        ASSERT_TRUE(prvni.drziData());
        testsupport::JinaKopie druhy(p.druha);
        EXPECT_EQ(druhy.stav(), store::ZamekDat::Stav::JinyProgram);
        druhy.zabij();
        prvni.zabij();
        testsupport::JinaKopie po(p.druha);
        EXPECT_TRUE(po.drziData());
    }
    // The program itself, started on the real path while a copy runs through the share.
    testsupport::JinaKopie prvni(pripojena);
    ASSERT_TRUE(prvni.drziData());
    messages_.clear();
    app::Beh druhy;
    EXPECT_FALSE(druhy.spust(rychle()));
    EXPECT_EQ(messages_.texts(), QStringList{kJinaKopieBezi});
}

using Kontrola = store::ZamekDat::Kontrola;

// The lock file is a regular file every user may open for writing.
void ocekavejZamekProVsechny(const QByteArray &zamek) {
    struct stat st {};
    ASSERT_EQ(::lstat(zamek.constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// The lock file deleted, or replaced by a rename or a save, under a running copy (by a user
// who takes it for a stale lock): within a moment the copy makes and locks it again, so a
// copy that comes later by the other road is refused all the same.
TEST_F(StartTest, ALockFileDeletedOrReplacedUnderARunningCopyIsLockedAgainAndKeepsTheOtherRoadOut) {
    const QString skutecna = dir_.path();
    const Sdilena sdilena(skutecna);
    if (!sdilena.mount.pripojeno()) GTEST_SKIP() << sdilena.mount.proc().toStdString();
    const QString &pripojena = sdilena.cesta;
    const QString zamek = path(store::kZamekDat);
    const QByteArray z = QFile::encodeName(zamek);
    struct Zmena {
        const char *co;
        std::function<void()> proved;
    };
    const Zmena zmeny[] = {
        {"deleted", [&] { ASSERT_EQ(::unlink(z.constData()), 0); }},
        {"renamed over",
         [&] {
             const QString jiny = path(QStringLiteral("\\Data\\jiny.txt"));
             zapisSoubor(jiny, "x");
             ASSERT_EQ(::rename(QFile::encodeName(jiny).constData(), z.constData()), 0);
         }},
        {"saved over", [&] { ASSERT_EQ(filesave::save(zamek, "%PDF-1.4\n"), filesave::Error::None); }},
    };
    for (const Zmena &zmena : zmeny) {
        for (const Poradi &cesta : obePoradi(skutecna, pripojena)) {
            SCOPED_TRACE(std::string(zmena.co) + ", " + cesta.co);
            QFile::remove(zamek);
            testsupport::JinaKopie prvni(cesta.prvni);
            ASSERT_TRUE(prvni.drziData());
            zmena.proved();
            ASSERT_TRUE(prvni.dockejKontroly(Kontrola::Obnoven));
            testsupport::JinaKopie druha(cesta.druha);
            EXPECT_EQ(druha.stav(), store::ZamekDat::Stav::JinyProgram);
            ocekavejZamekProVsechny(z);
        }
    }
}

// Whether a running copy holds the file: a lock of its own on it cannot be had.
bool drzenyZamek(const QString &soubor) {
    const int fd = ::open(QFile::encodeName(soubor).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool drzen = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return drzen;
}

// Whether this process itself holds the file's lock, as the system lists it. A copy through a
// share that ended may keep the file locked a moment longer, under the share's process.
bool drzenTimtoProcesem(const QString &soubor) {
    struct stat st {};
    if (::stat(QFile::encodeName(soubor).constData(), &st) != 0) return false;
    QFile zamky(QStringLiteral("/proc/locks"));
    if (!zamky.open(QIODevice::ReadOnly)) return false;
    const QByteArray uzel = QStringLiteral("%1:%2:%3")
                                .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                                .arg(st.st_ino)
                                .toLatin1();
    for (const QByteArray &radek : zamky.readAll().split('\n')) {
        const QList<QByteArray> pole = radek.simplified().split(' ');
        if (pole.size() > 5 && pole[1] == "FLOCK" && pole[3] == "WRITE" && pole[5] == uzel &&
            pole[4].toLongLong() == ::getpid())
            return true;
    }
    return false;
}

// Whether the lock of the file comes to be held within the time, the events running meanwhile.
bool dockejZamku(const QString &soubor, int ms, bool (*drzen)(const QString &)) {
    QElapsedTimer cas;
    cas.start();
    while (!drzen(soubor)) {
        if (cas.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// The lock file replaced under the running program, and another copy through the share has
// taken the new one first: the user is told, the program goes on, and it takes the file again
// once the other copy has ended, while the warning is still up. Each takeover is told once.
TEST_F(StartTest, ARunningProgramIsToldOfEachTakeoverAndChecksOnWhileTheWarningIsUp) {
    const Sdilena sdilena(dir_.path());
    if (!sdilena.mount.pripojeno()) GTEST_SKIP() << sdilena.mount.proc().toStdString();
    const QString zamek = path(store::kZamekDat);  // by the real path
    app::MoznostiStartu moznosti = rychle();
    moznosti.intervalKontrolyZamku = 20;
    const QString varovani = QStringLiteral(
        "Databáze programu je používána jiným programem!\nSoubor zámku dat Data/Vardek.lock byl smazán nebo "
        "nahrazen a s těmito daty nyní pracuje i jiný spuštěný program Vardek.\nUkončete jeden z nich, aby si "
        "navzájem nepřepsaly práci.");
    // The program first, the other copies by the other road.
    for (const Poradi &c : obePoradi(dir_.path(), sdilena.cesta)) {
        SCOPED_TRACE(c.co);
        // The program's lock, under its own process on the real path; through the share, the
        // only one left once the other copy has ended.
        const auto drziProgram = c.prvni == dir_.path() ? drzenTimtoProcesem : drzenyZamek;
        testsupport::closeDatabases();
        cesty::setProgramFolder(c.prvni);
        app::Beh beh;
        ASSERT_TRUE(beh.spust(moznosti));
        messages_.clear();

        ASSERT_TRUE(QFile::remove(zamek));
        std::optional<testsupport::JinaKopie> jina(std::in_place, c.druha);
        ASSERT_TRUE(jina->drziData());
        // While the first warning is up, the other copy ends and a third one comes.
        bool zpet = false;
        std::optional<store::ZamekDat::Stav> treti;
        messages_.whileShown([&](const msgbox::Message &) {
            if (messages_.messages().size() != 1) return;
            jina.reset();
            zpet = dockejZamku(zamek, 5000, drziProgram);
            testsupport::JinaKopie dalsi(c.druha);
            treti = dalsi.stav();
        });
        QElapsedTimer cas;
        cas.start();
        while (messages_.messages().empty() && cas.elapsed() < 20000) QTest::qWait(20);
        ASSERT_EQ(messages_.texts(), QStringList{varovani});
        EXPECT_EQ(messages_.messages()[0].icon, msgbox::Icon::Warning);
        EXPECT_TRUE(zpet) << "the program did not take the lock file again while its warning was up";
        EXPECT_EQ(treti, store::ZamekDat::Stav::JinyProgram);
        EXPECT_TRUE(beh.okno()->isVisible());
        EXPECT_TRUE(store::HlavniDatabaze.isOpen());

        // A second takeover is told again, once.
        ASSERT_TRUE(dockejZamku(zamek, 5000, drziProgram));
        ASSERT_TRUE(QFile::remove(zamek));
        testsupport::JinaKopie druha(c.druha);
        ASSERT_TRUE(druha.drziData());
        cas.restart();
        while (messages_.messages().size() < 2 && cas.elapsed() < 20000) QTest::qWait(20);
        QTest::qWait(300);  // checks after the takeover
        EXPECT_EQ(messages_.texts(), (QStringList{varovani, varovani}));

        druha.zabij();
        EXPECT_TRUE(dockejZamku(zamek, 5000, drziProgram)) << "the program did not take the lock file again";
        EXPECT_EQ(messages_.messages().size(), 2u);
        messages_.whileShown({});
    }
    cesty::setProgramFolder(dir_.path());
}

// The lock file's name reaches nothing the running copy can lock for a while: the share it
// runs through drops, the data folder is renamed away, a FIFO, a link, a folder or a socket
// stands in the file's place. All that while the file it locked stays locked, so a copy that
// reaches that file by another road is kept out; and once the name reaches it again, a copy
// by the other road finds it held.
TEST_F(StartTest, ALockIsLetGoOnlyOnceANewLockFileIsHeld) {
    const QString skutecna = dir_.path();
    const QString data = path(QStringLiteral("\\Data"));
    const QString zamek = path(store::kZamekDat);
    const QString odlozeny = path(QStringLiteral("\\Data\\Vardek.puvodni"));
    const QByteArray z = QFile::encodeName(zamek);
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    int zasuvka = -1;
    // The locked file renamed aside, and something else made under its name.
    const auto vMiste = [&](std::function<bool()> udelej) {
        return [&, udelej](testsupport::PripojeniBindfs &) {
            EXPECT_EQ(::rename(z.constData(), QFile::encodeName(odlozeny).constData()), 0);
            EXPECT_TRUE(udelej());
            return odlozeny;
        };
    };
    const auto vrat = [&] {
        if (::unlink(z.constData()) != 0) ::rmdir(z.constData());
        if (zasuvka >= 0) ::close(zasuvka);
        zasuvka = -1;
        ASSERT_EQ(::rename(QFile::encodeName(odlozeny).constData(), z.constData()), 0);
    };
    struct Zmena {
        const char *co;
        bool jenPresSdilenou;  // only for a copy running through the share
        // Done under the running copy; where the file it locked is now.
        std::function<QString(testsupport::PripojeniBindfs &)> proved;
        std::function<void()> vrat;  // none: the road is gone
    };
    const Zmena zmeny[] = {
        {"the share drops", true,
         [&](testsupport::PripojeniBindfs &m) {
             EXPECT_TRUE(m.odpojZaBehu());
             return zamek;
         },
         {}},
        {"the data folder is renamed away", false,
         [&](testsupport::PripojeniBindfs &) {
             EXPECT_EQ(::rename(QFile::encodeName(data).constData(), QFile::encodeName(data + QStringLiteral(".pryc")).constData()), 0);
             return data + QStringLiteral(".pryc/Vardek.lock");
         },
         [&] {
             ASSERT_EQ(::rename(QFile::encodeName(data + QStringLiteral(".pryc")).constData(), QFile::encodeName(data).constData()), 0);
         }},
        {"a FIFO in its place", false, vMiste([&] { return ::mkfifo(z.constData(), 0666) == 0; }), vrat},
        {"a link to it in its place", false, vMiste([&] { return ::symlink("Vardek.puvodni", z.constData()) == 0; }),
         vrat},
        {"a folder in its place", false, vMiste([&] { return ::mkdir(z.constData(), 0777) == 0; }), vrat},
        {"a socket in its place", false,
         vMiste([&] {
             zasuvka = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             if (z.size() >= qsizetype(sizeof a.sun_path)) return false;
             std::memcpy(a.sun_path, z.constData(), std::size_t(z.size()));
             return ::bind(zasuvka, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
         }),
         vrat},
    };
    int pripojeni = 0;
    for (const Zmena &zmena : zmeny) {
        for (const bool presSdilenou : {false, true}) {
            if (zmena.jenPresSdilenou && !presSdilenou) continue;
            SCOPED_TRACE(std::string(zmena.co) + (presSdilenou ? ", the copy through the share" : ", the copy on the real path"));
            ::unlink(z.constData());
            const QString pripojena = jinde.path() + QStringLiteral("/sdilena %1").arg(++pripojeni);
            testsupport::PripojeniBindfs mount(skutecna, pripojena);
            if (!mount.pripojeno()) GTEST_SKIP() << mount.proc().toStdString();
            testsupport::JinaKopie prvni(presSdilenou ? pripojena : skutecna);
            ASSERT_TRUE(prvni.drziData());

            const QString kde = zmena.proved(mount);
            ASSERT_TRUE(prvni.dockejKontroly(Kontrola::BezZamku));
            EXPECT_TRUE(drzenyZamek(kde)) << "the copy let its lock go";
            if (!zmena.vrat) {
                testsupport::JinaKopie druha(skutecna);
                EXPECT_EQ(druha.stav(), store::ZamekDat::Stav::JinyProgram);
                continue;
            }
            zmena.vrat();
            testsupport::JinaKopie druha(presSdilenou ? skutecna : pripojena);
            EXPECT_EQ(druha.stav(), store::ZamekDat::Stav::JinyProgram);
        }
    }
}

// How the process has the file open under that name: O_RDONLY, O_WRONLY or O_RDWR; -1 when
// it has not.
int otevrenoJak(qint64 pid, const QString &soubor) {
    const QString fd = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &n : QDir(fd).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char cil[4096];
        const ssize_t delka = ::readlink(QFile::encodeName(fd + QLatin1Char('/') + n).constData(), cil, sizeof cil);
        if (delka <= 0 || QFile::decodeName(QByteArray(cil, delka)) != soubor) continue;
        QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(n));
        if (!info.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray &radek : info.readAll().split('\n'))
            if (radek.startsWith("flags:")) return int(radek.mid(6).trimmed().toUInt(nullptr, 8) & O_ACCMODE);
    }
    return -1;
}

// A database linked in the lock file's place, before a start or under a running copy, is
// another file's name: it is locked only as read, and nothing of it changes, its mode least
// of all; the lock keeps the other road out all the same.
TEST_F(StartTest, ADatabaseLinkedInTheLockFilesPlaceIsOnlyReadAndKeepsItsMode) {
    const QString skutecna = dir_.path();
    const Sdilena sdilena(skutecna);
    if (!sdilena.mount.pripojeno()) GTEST_SKIP() << sdilena.mount.proc().toStdString();
    const QString &pripojena = sdilena.cesta;
    const QByteArray z = QFile::encodeName(path(store::kZamekDat));
    const QByteArray data = QFile::encodeName(path(store::kHlavni));
    ASSERT_EQ(::chmod(data.constData(), 0640), 0);
    QFile f(path(store::kHlavni));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray obsah = f.readAll();
    f.close();
    for (const bool predStartem : {true, false}) {
        for (const Poradi &c : obePoradi(skutecna, pripojena)) {
            SCOPED_TRACE(std::string(predStartem ? "linked before the start, " : "linked under the running copy, ") + c.co);
            ::unlink(z.constData());
            std::optional<testsupport::JinaKopie> prvni;
            if (predStartem) {
                ASSERT_EQ(::link(data.constData(), z.constData()), 0);
            }
            prvni.emplace(c.prvni);
            ASSERT_TRUE(prvni->drziData());
            if (!predStartem) {
                ASSERT_EQ(::unlink(z.constData()), 0);
                ASSERT_EQ(::link(data.constData(), z.constData()), 0);
                ASSERT_TRUE(prvni->dockejKontroly(Kontrola::Obnoven));
            }
            struct stat st {};
            ASSERT_EQ(::stat(data.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(otevrenoJak(prvni->pid(), c.prvni + QStringLiteral("/Data/Vardek.lock")), O_RDONLY);
            testsupport::JinaKopie druha(c.druha);
            EXPECT_EQ(druha.stav(), store::ZamekDat::Stav::JinyProgram);
            prvni.reset();
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), obsah);
            f.close();
        }
    }
}

// The database itself linked in the lock file's place: the first close of any descriptor of a
// file drops every lock the process holds on it, the database engine's too. Neither the lock
// that leaves the link for a new lock file nor a save's look at the folder's lock may do so.
TEST_F(StartTest, ADatabaseLinkedInTheLockFilesPlaceKeepsTheProgramsOwnLocksOnIt) {
    store::ZamekDat zamek;
    ASSERT_EQ(zamek.stav(), store::ZamekDat::Stav::Drzen);
    const QString data = path(store::kHlavni);
    const QByteArray z = QFile::encodeName(path(store::kZamekDat));
    db::Database d = db::Database::open(data, store::HesloDatabaze);
    d.exec(QStringLiteral("BEGIN IMMEDIATE"));  // a write of the program under way
    const auto zapisJinehoProgramu = [&] {
        testsupport::JinyProgram jiny(data, store::HesloDatabaze);
        return jiny.prikaz(QStringLiteral("BEGIN IMMEDIATE;"));
    };
    ASSERT_TRUE(zapisJinehoProgramu().contains(QStringLiteral("database is locked")));

    ASSERT_EQ(::unlink(z.constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(data).constData(), z.constData()), 0);
    ASSERT_EQ(zamek.zkontroluj(), Kontrola::Obnoven);
    EXPECT_TRUE(store::souborProgramu(dir_.path() + QStringLiteral("/jinde/../Data/DataS.mdb")).size() > 0);
    EXPECT_EQ(store::souborProgramu(path(QStringLiteral("\\Data\\vypis.pdf"))), QString());
    EXPECT_TRUE(zapisJinehoProgramu().contains(QStringLiteral("database is locked"))) << "a look at the folder's lock";
    ASSERT_EQ(::unlink(z.constData()), 0);
    ASSERT_EQ(zamek.zkontroluj(), Kontrola::Obnoven);
    EXPECT_TRUE(zapisJinehoProgramu().contains(QStringLiteral("database is locked"))) << "the link let go";
    // Linked again: the descriptor kept serves, and its lock is taken again.
    ASSERT_EQ(::unlink(z.constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(data).constData(), z.constData()), 0);
    EXPECT_EQ(zamek.zkontroluj(), Kontrola::Obnoven);
    EXPECT_TRUE(zapisJinehoProgramu().contains(QStringLiteral("database is locked")));
    d.exec(QStringLiteral("ROLLBACK"));
}

// A lock file left 0644 by another user (a build before the file was opened to all, a save
// over it): a user who may not write it opens it read-only and locks it all the same, so
// the two roads keep each other out either way round; a file of the user's own is opened to
// every user again.
TEST_F(StartTest, AnOldLockFileTheUserCannotWriteStillKeepsTheOtherRoadOut) {
    if (::geteuid() != 0) GTEST_SKIP() << "other users need the tests run as root";
    const QString skutecna = dir_.path();
    QTemporaryDir jinde;
    ASSERT_TRUE(jinde.isValid());
    for (const QString &slozka : {skutecna, path(QStringLiteral("\\Data")), jinde.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(slozka).constData(), 0755), 0);
    const QString pripojena = jinde.path() + QStringLiteral("/sdilena složka");
    testsupport::PripojeniBindfs mount(skutecna, pripojena);
    if (!mount.pripojeno()) GTEST_SKIP() << mount.proc().toStdString();
    const QByteArray z = QFile::encodeName(path(store::kZamekDat));
    constexpr unsigned kNikdo = 65534, kDemon = 1;
    struct Pripad {
        const char *co;
        uid_t vlastnik;
        QString prvniCesta;
        testsupport::JakSpustit prvni;
        QString druhaCesta;
        testsupport::JakSpustit druhy;
        mode_t potom;
    };
    const Pripad pripady[] = {
        {"root's file: another user through the share first, then root through the real path", 0, pripojena,
         {{}, kNikdo}, skutecna, {}, 0666},
        {"a third user's file: root through the real path first, then another user through the share", kDemon,
         skutecna, {}, pripojena, {{}, kNikdo}, 0644},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.co);
        ::unlink(z.constData());
        zapisSoubor(path(store::kZamekDat), "");
        ASSERT_EQ(::chown(z.constData(), p.vlastnik, p.vlastnik), 0);
        ASSERT_EQ(::chmod(z.constData(), 0644), 0);
        testsupport::JinaKopie prvni(p.prvniCesta, p.prvni);
        ASSERT_TRUE(prvni.drziData());
        testsupport::JinaKopie druhy(p.druhaCesta, p.druhy);
        EXPECT_EQ(druhy.stav(), store::ZamekDat::Stav::JinyProgram);
        struct stat st {};
        ASSERT_EQ(::stat(z.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, p.potom);
    }
}

// The lock file, made by whoever starts first, is one that every user of the folder can
// open for writing, as a network share needs for an exclusive lock.
TEST_F(StartTest, TheLockFileIsMadeOpenToEveryUserWhateverTheUmask) {
    const QByteArray zamek = QFile::encodeName(path(QStringLiteral("\\Data\\Vardek.lock")));
    for (const unsigned umask : {0077u, 0027u, 0022u}) {
        SCOPED_TRACE(umask);
        ::unlink(zamek.constData());
        testsupport::JinaKopie prvni(dir_.path(), {umask, {}});
        ASSERT_TRUE(prvni.drziData());
        ocekavejZamekProVsechny(zamek);
    }
}

// A program that the running copy started (a PDF viewer it opened) may outlive it; it
// keeps nothing of the folder.
TEST_F(StartTest, AProgramStartedByACopyDoesNotKeepItsFolderAfterItsEnd) {
    QProcess prohlizec;
    {
        app::Beh beh;
        ASSERT_TRUE(beh.spust(rychle()));
        prohlizec.start(QStringLiteral("cat"), QStringList{});
        ASSERT_TRUE(prohlizec.waitForStarted());
    }
    messages_.clear();
    app::Beh dalsi;
    EXPECT_TRUE(dalsi.spust(rychle()));
    EXPECT_TRUE(messages_.messages().empty()) << messages_.last().toStdString();
    prohlizec.kill();
    prohlizec.waitForFinished();
}

}  // namespace

namespace {

class PlacementTest : public StartTest {
protected:
    void misto(const char *left, const char *top, const char *width, const char *height) {
        const QString s = QStringLiteral("Settings");
        nastaveni::ZapisNastaveni(s, QStringLiteral("MainLeft"), QString::fromLatin1(left));
        nastaveni::ZapisNastaveni(s, QStringLiteral("MainTop"), QString::fromLatin1(top));
        nastaveni::ZapisNastaveni(s, QStringLiteral("MainWidth"), QString::fromLatin1(width));
        nastaveni::ZapisNastaveni(s, QStringLiteral("MainHeight"), QString::fromLatin1(height));
    }
    QStringList ulozene() const {
        QStringList out;
        for (const char *k : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            out << nastaveni::CteniNastaveni(QStringLiteral("Settings"), QString::fromLatin1(k));
        return out;
    }
};

TEST_F(PlacementTest, FirstStartOpensAtTheDefaultPlacement) {
    // An empty store: the defaults (placement 1000, 1000, 10000, 8000) are written first.
    QFile::remove(dir_.path() + QStringLiteral("/settings.ini"));
    nastaveni::setSettingsFile(dir_.path() + QStringLiteral("/settings.ini"));
    frmVardek w;
    ASSERT_TRUE(w.Form_Load(rychle()));
    EXPECT_EQ(w.frameGeometry(), QRect(67, 67, 667, 533));
    EXPECT_EQ(nastaveni::CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze")),
              nastaveni::verzeProgramu());
}

TEST_F(PlacementTest, StoredPlacementIsRestoredAndStoredBackOnClose) {
    misto("1500", "1200", "9000", "7500");
    {
        frmVardek w;
        ASSERT_TRUE(w.Form_Load(rychle()));
        EXPECT_EQ(w.frameGeometry(), QRect(100, 80, 600, 500));
        w.move(120, 90);
        w.close();
    }
    EXPECT_EQ(ulozene(), (QStringList{"1800", "1350", "9000", "7500"}));
}

// Ten starts and closes leave a placement that fits on the screen as it was stored, values
// between two pixels (as the defaults are) included. One that does not fit, stored on a
// larger screen or on a monitor that is gone, opens moved and shrunk onto this screen and
// stays so.
TEST_F(PlacementTest, TenStartsAndClosesLeaveThePlacementAsStored) {
    // The test platform's one screen.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    const struct {
        const char *pripad;
        QStringList ulozene, poPrvnimStartu;
        QRect okno;
    } pripady[] = {
        {"fits", {"1000", "1000", "10000", "8000"}, {"1000", "1000", "10000", "8000"}, QRect(67, 67, 667, 533)},
        {"taller than the screen",
         {"1000", "1000", "10000", "13000"},
         {"1000", "0", "10000", "12000"},
         QRect(67, 0, 667, 800)},
        {"left edge beyond the screen's right", {"27000", "1000", "10000", "8000"}, {"1995", "1000", "10000", "8000"},
         QRect(133, 67, 667, 533)},
        {"maximised on a larger screen",
         {"-60", "-60", "28920", "16320"},
         {"0", "0", "12000", "12000"},
         QRect(0, 0, 800, 800)},
        {"on a monitor left of this one", {"-20000", "1500", "9000", "7500"}, {"0", "1500", "9000", "7500"},
         QRect(0, 100, 600, 500)},
    };
    for (const auto &c : pripady) {
        SCOPED_TRACE(c.pripad);
        misto(qPrintable(c.ulozene[0]), qPrintable(c.ulozene[1]), qPrintable(c.ulozene[2]), qPrintable(c.ulozene[3]));
        for (int start = 0; start < 10; ++start) {
            frmVardek w;
            ASSERT_TRUE(w.Form_Load(rychle()));
            QCoreApplication::processEvents();
            EXPECT_EQ(w.frameGeometry(), c.okno) << "start " << start;
            w.close();
            EXPECT_EQ(ulozene(), c.poPrvnimStartu) << "start " << start;
        }
    }
}

TEST_F(PlacementTest, MissingKeysFallBackWhileTheVersionIsCurrent) {
    {
        QSettings ini(dir_.path() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        ini.remove(QStringLiteral("Settings"));
    }
    nastaveni::setSettingsFile(dir_.path() + QStringLiteral("/settings.ini"));
    frmVardek w;
    ASSERT_TRUE(w.Form_Load(rychle()));
    EXPECT_EQ(w.frameGeometry(), QRect(67, 67, 433, 433));
}

TEST_F(PlacementTest, MinimisedCloseAndKonecStoreNothing) {
    misto("1500", "1200", "9000", "7500");
    {
        frmVardek w;
        ASSERT_TRUE(w.Form_Load(rychle()));
        w.move(300, 300);
        w.showMinimized();
        w.close();
    }
    EXPECT_EQ(ulozene(), (QStringList{"1500", "1200", "9000", "7500"}));

    int konec = -1;
    store::setKonecProgramu([&](int code) { konec = code; });
    {
        frmVardek w;
        ASSERT_TRUE(w.Form_Load(rychle()));
        w.move(300, 300);
        w.Konec->trigger();
    }
    store::setKonecProgramu({});
    EXPECT_EQ(konec, 0);
    EXPECT_EQ(ulozene(), (QStringList{"1500", "1200", "9000", "7500"}));
}

TEST_F(PlacementTest, StartUpShowsAndClosesTheSplashAndLeavesCommandsOff) {
    QStringList poradi;
    prikazy::prikazy().UkazUvodniOkno = [&] { poradi << "ukaz"; };
    prikazy::prikazy().ZavriUvodniOkno = [&] { poradi << "zavri"; };
    prikazy::prikazy().OtevriNovouSestavu = [] {};
    store::HlavniDatabaze = store::otevri(store::kHlavni);
    data_.zakazka(QStringLiteral("A"), {}, QStringLiteral("x"));
    store::HlavniDatabaze.close();
    frmVardek w;
    ASSERT_TRUE(w.Form_Load(rychle()));
    EXPECT_EQ(poradi, (QStringList{"ukaz", "zavri"}));
    EXPECT_EQ(w.tvzakazky->topLevelItemCount(), 1);
    EXPECT_EQ(w.tvzakazky->currentItem(), nullptr);
    EXPECT_FALSE(w.SmazaniZakazky->isEnabled());
    EXPECT_FALSE(w.tlacitko(4)->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.tvzakazky);
}

}  // namespace
