#include "store/vymena_souboru.h"

#include "store/database_store.h"
#include "store/paths.h"
#include "store/zaloha.h"
#include "support/bindfs.h"
#include "support/fixture.h"
#include "support/jiny_uzivatel.h"
#include "support/seznam_prav.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include <sys/stat.h>

using namespace store;
using testsupport::setfacl;

namespace {

// The state a restore leaves when the power goes at one of its steps, and what the next
// start must make of it. Files are named by their role; each holds one order telling
// which data it carries ("current", "restored", "earlier").
class PrerusenaObnovaTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        testsupport::closeDatabases();
        s_ = souboryObnovyHlavnichDat();
    }

    // A database of the program holding one order of the given name.
    void data(const QString &relative, const QString &zakazka) {
        QFile::remove(path(relative));
        db::Database d = db::Database::create(path(relative), HesloDatabaze);
        d.execScript(schemaHlavni());
        d.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka) VALUES (?)"), {zakazka});
    }
    // What the file holds: its order, "-" when it is missing, "?" when it is no database.
    QString obsah(const QString &relative) {
        if (!QFile::exists(path(relative))) return QStringLiteral("-");
        try {
            db::Database d = db::Database::open(path(relative), HesloDatabaze);
            return d.scalar(QStringLiteral("SELECT Zakazka FROM Zakazky")).toString();
        } catch (const db::Error &) {
            return QStringLiteral("?");
        }
    }

    SouboryVymeny s_;
};

TEST_F(PrerusenaObnovaTest, TheNextStartFinishesOrTakesBackTheSwap) {
    struct Pripad {
        const char *kdy;
        // contents of live, new, safety, aside before the start ("-" missing, "?" cut short)
        const char *pred[4];
        const char *po[4];
        const char *zprava;  // start of the second line of the message, "" for none
    };
    const Pripad pripady[] = {
        {"between the current data stepping aside and the restored taking their place",
         {"-", "restored", "current", "earlier"}, {"restored", "-", "current", "-"}, "Nyní byla dokončena"},
        {"the same, with no earlier safety copy", {"-", "restored", "current", "-"}, {"restored", "-", "current", "-"},
         "Nyní byla dokončena"},
        {"the same, but the tested copy was cut short", {"-", "?", "current", "earlier"},
         {"current", "-", "earlier", "-"}, "Soubor Data/DataS.mdb byl vrácen do stavu před obnovou."},
        {"only the safety copy is there", {"-", "-", "current", "-"}, {"current", "-", "-", "-"},
         "Soubor Data/DataS.mdb byl vrácen do stavu před obnovou."},
        {"after the earlier safety copy stepped aside", {"current", "restored", "-", "earlier"},
         {"current", "-", "earlier", "-"}, ""},
        {"after the swap, before the aside copy went", {"restored", "-", "current", "earlier"},
         {"restored", "-", "current", "-"}, ""},
        {"while the tested copy was being made", {"current", "?", "earlier", "-"}, {"current", "-", "earlier", "-"}, ""},
        {"nothing was cut short", {"current", "-", "earlier", "-"}, {"current", "-", "earlier", "-"}, ""},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.kdy);
        const QString soubory[4] = {s_.zivy, s_.novy, s_.bezpecnostni, s_.odlozeny};
        for (int i = 0; i < 4; ++i) {
            const QString obsahPred = QString::fromUtf8(p.pred[i]);
            QFile::remove(path(soubory[i]));
            if (obsahPred == QLatin1String("?")) {
                QFile f(path(soubory[i]));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(3000, 'x'));
            } else if (obsahPred != QLatin1String("-")) {
                data(soubory[i], obsahPred);
            }
        }

        const QString zprava = DokonceniPreruseneVymeny(s_);

        for (int i = 0; i < 4; ++i) EXPECT_EQ(obsah(soubory[i]), QString::fromUtf8(p.po[i])) << soubory[i].toStdString();
        const QString ocekavana = QString::fromUtf8(p.zprava);
        if (ocekavana.isEmpty()) {
            EXPECT_EQ(zprava, QString());
        } else {
            EXPECT_TRUE(zprava.startsWith(QStringLiteral("Obnova zálohovaných dat byla přerušena.\n") + ocekavana))
                << zprava.toStdString();
        }
        EXPECT_EQ(QDir(path(QStringLiteral("\\Data"))).entryList({QStringLiteral("*journal")}, QDir::Files),
                  QStringList());
    }
}

// A swap finished at the next start puts the restored file in place with the permissions of
// the file it replaced, as the swap itself would have. On a share that keeps no access lists
// the restored data go in place all the same, the group with what its entry in the list gave
// it (not the list's mask), and the message says what could not be given, with no word of
// what "would" happen: it has happened.
TEST_F(PrerusenaObnovaTest, ASwapFinishedAtStartGivesTheRestoredFileTheReplacedFilesPermissions) {
    const bool seznamy = !QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty();
    const QString hotovo = QStringLiteral(
        "Obnova zálohovaných dat byla přerušena.\nNyní byla dokončena: soubor Data/DataS.mdb obsahuje obnovená data.");
    const struct {
        const char *co;
        mode_t prava;       // of the replaced file
        const char *seznam;  // its access list
        const char *volba;   // the start goes through a share mounted with this option of bindfs
        mode_t pravaPo;
        const char *prevzeti;  // the line of the message on what could not be given
    } pripady[] = {
        {"its bits", 0664, "", "", 0664, ""},
        {"its access list, through a share that keeps none", 0640, "u:nobody:rw", "--xattr-ro", 0640,
         "Souboru Data/DataS.mdb nelze dát seznam přístupových práv souboru, který nahrazuje "
         "(user::rw-,user:nobody:rw-,group::r--,mask::rw-,other::---): program k tomu nemá oprávnění."},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        if (*p.seznam && !seznamy) GTEST_SKIP() << "setfacl is missing";
        QFile::remove(path(s_.zivy));
        data(s_.novy, QStringLiteral("restored"));
        data(s_.bezpecnostni, QStringLiteral("current"));
        ASSERT_EQ(::chmod(QFile::encodeName(path(s_.novy)).constData(), 0600), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path(s_.bezpecnostni)).constData(), p.prava), 0);
        if (*p.seznam) {
            ASSERT_TRUE(setfacl({QStringLiteral("-m"), QString::fromLatin1(p.seznam), path(s_.bezpecnostni)}));
        }
        std::optional<testsupport::Sdilena> sdilena;
        if (*p.volba) {
            sdilena.emplace(dir_.path(), QStringList{QString::fromLatin1(p.volba)});
            if (!sdilena->mount.pripojeno()) GTEST_SKIP() << sdilena->mount.proc().toStdString();
            cesty::setProgramFolder(sdilena->cesta);
        }

        const QString zprava = DokonceniPreruseneVymeny(s_);
        cesty::setProgramFolder(dir_.path());

        EXPECT_EQ(zprava, *p.prevzeti ? hotovo + QLatin1Char('\n') + QString::fromUtf8(p.prevzeti) : hotovo);
        EXPECT_EQ(obsah(s_.zivy), QStringLiteral("restored"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path(s_.zivy)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, p.pravaPo);
    }
}

constexpr uid_t kNikdo = 65534;

// Left by a restore that was killed, a restore copy of another user in a data folder where
// only owners may remove files: the start names that file and why, not the data file.
TEST_F(PrerusenaObnovaTest, ALeftoverTheUserCannotRemoveIsNamedWithWhy) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs the tests run as root";
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("\\Data"))).constData(), 01777), 0);
    data(s_.zivy, QStringLiteral("current"));
    data(s_.novy, QStringLiteral("restored"));

    const std::optional<QString> text = testsupport::jakoUzivatel(kNikdo, 022, [this] {
        try {
            DokonceniPreruseneVymeny(s_);
        } catch (const db::Error &e) {
            return textNedokonceneVymeny(e);
        }
        return QString();
    });

    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Obnova zálohovaných dat byla přerušena a program ji nemůže dokončit.\n"
                     "Soubor Data/ObnovaZalohy.tmp nelze smazat: patří uživateli root a ve složce Data jej smí "
                     "smazat jen jeho vlastník.");
    EXPECT_EQ(obsah(s_.zivy), QStringLiteral("current"));
}

// Put in place by a user outside the replaced file's group, the restored file cannot keep the
// group: refused where the group may other than the others, since its members would then
// have the others' rights, and the refusal tells what the group would have; let be where it
// may the same.
TEST(PrevzetiPravTest, AGroupTheUserIsNotInIsRefusedWhereItsRightsDifferFromTheOthers) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs the tests run as root";
    constexpr gid_t kUsers = 100;
    QTemporaryDir slozka;
    ASSERT_TRUE(slozka.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(slozka.path()).constData(), 0777), 0);
    const QString zivy = slozka.filePath(QStringLiteral("DataS.mdb"));
    const QString novy = slozka.filePath(QStringLiteral("ObnovaZalohy.tmp"));
    const struct {
        const char *co;
        mode_t prava;
        const char *chyba;
    } pripady[] = {
        {"the group may write, the others may not", 0664,
         "Souboru Data/DataS.mdb nelze dát skupinu „users“ (rw-) souboru, který nahrazuje: uživatel nobody není "
         "jejím členem.\n"
         "Skupina users by k obnoveným datům měla práva r-- místo rw-."},
        {"the group may not read, the others may", 0604,
         "Souboru Data/DataS.mdb nelze dát skupinu „users“ (---) souboru, který nahrazuje: uživatel nobody není "
         "jejím členem.\n"
         "Skupina users by k obnoveným datům měla práva r-- místo ---."},
        {"the group may what the others may", 0644, ""},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.co);
        QFile::remove(novy);
        {
            QFile f(zivy);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QByteArray z = QFile::encodeName(zivy);
        ASSERT_EQ(::chown(z.constData(), 0, kUsers), 0);
        ASSERT_EQ(::chmod(z.constData(), p.prava), 0);

        const std::optional<QString> chyba = testsupport::jakoUzivatel(kNikdo, 077, [&] {
            QFile f(novy);
            if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("no file");
            f.close();
            try {
                PrevzetiPrav(zivy, novy, QStringLiteral("Data/DataS.mdb"));
            } catch (const ChybaPrav &e) {
                return e.text() + QLatin1Char('\n') + e.dopad();
            }
            return QString();
        });

        ASSERT_TRUE(chyba);
        EXPECT_EQ(*chyba, QString::fromUtf8(p.chyba));
        struct stat st {};
        ASSERT_EQ(::stat(z.constData(), &st), 0);
        EXPECT_EQ(st.st_gid, kUsers);
        EXPECT_EQ(st.st_mode & 07777, p.prava);
        if (*chyba == QString()) {
            ASSERT_EQ(::stat(QFile::encodeName(novy).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, p.prava);
        }
    }
}

}  // namespace
