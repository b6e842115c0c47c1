/*
 * Tests the ini writer. inifile::update merges new values into the file as it is on disk and
 * returns the merged result. inifile::read and inifile::text read and render values in the same
 * form. The checks cover that a fresh QSettings reads every value back unchanged and as a string,
 * and that keys another program added in between survive. They also cover that fast same-size
 * writes all land, that file modes match what QSettings produces, and that a write cut short by a
 * size limit leaves the old file and no stray files. Each test works in its own QTemporaryDir.
 */
#include "platform/ini_file.h"

#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

QByteArray obsah(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Values that the file's reader splits, trims, unescapes or takes for a type unless they
// are written as QSettings writes them.
TEST(IniFile, AFreshQSettingsReadsBackEveryValueAndNameAsWritten) {
    // There are 33 values. They mix separators, quotes, comment and section characters, a leading
    // "@" that QSettings reads as a typed-value marker, leading and trailing whitespace, control
    // characters, an embedded NUL and a character outside the Basic Multilingual Plane.
    const QString hodnoty[] = {
        QStringLiteral("Kč"),
        QStringLiteral("/home/jan novák/Vardek/CNC/OUT00000.VPF"),
        QStringLiteral("C:\\Program Files\\Vardek\\CNC\\OUT00000.VPF"),
        QStringLiteral("\\\\server\\sdílená složka\\"),
        QStringLiteral("2,5"),
        QStringLiteral("a, b,c"),
        QStringLiteral(","),
        QStringLiteral("\"v uvozovkách\""),
        QStringLiteral("\""),
        QStringLiteral("a \"b\", c"),
        QStringLiteral("a;b"),
        QStringLiteral("; komentář"),
        QStringLiteral("x=y"),
        QStringLiteral("="),
        QStringLiteral("@"),
        QStringLiteral("@zavináč"),
        QStringLiteral("@@dva"),
        QStringLiteral("@Invalid()"),
        QStringLiteral("@ByteArray(abc)"),
        QStringLiteral("@Variant(\\0\\0\\0\\x7f)"),
        QStringLiteral("@Rect(1 2 3 4)"),
        QStringLiteral("@String(a)"),
        QStringLiteral(" mezera na začátku"),
        QStringLiteral("mezera na konci "),
        QStringLiteral("   "),
        QString(),
        QStringLiteral("\tna začátku a na konci\t"),
        QStringLiteral("řádek\nnový\r\n"),
        QStringLiteral("\x01" "1f" "\x1f" "a"),
        QStringLiteral("nula\0" "07 konec"),
        QStringLiteral("[Setting]"),
        QStringLiteral("#; ['\\?\\x41"),
        QStringLiteral("€ ¥ 𝄞 ÿ\u007f"),
    };
    // Names outside letters and digits are escaped; "General" is the name of the keys
    // outside any section.
    const QString sekce[] = {QStringLiteral("Setting2"), QStringLiteral("Sekce s mezerou a háčky"),
                             QStringLiteral("General"), QString()};
    // The key names include a slash, which QSettings treats as a group separator in a key path,
    // and other characters it escapes. A running number is added to each name later, so every name
    // stays unique.
    const QString klice[] = {QStringLiteral("Mena"), QStringLiteral("klíč s mezerou"), QStringLiteral("a/b"),
                             QStringLiteral("%20;=[]\\"), QStringLiteral("Kč€")};

    QTemporaryDir dir;
    // The subfolder "Vardek" does not exist in the fresh temporary folder, so the update has to
    // create it before writing.
    const QString soubor = dir.filePath(QStringLiteral("Vardek/Vardek.ini"));
    inifile::Values zapsane;
    int i = 0;
    // The counter runs across all 4 sections × 5 keys × 33 values, giving 660 pairs with distinct
    // names. At the end, i is the number of keys the file must hold.
    for (const QString &s : sekce)
        for (const QString &k : klice)
            for (const QString &h : hodnoty) zapsane[s][k + QString::number(i++)] = h;
    ASSERT_TRUE(inifile::update(soubor, zapsane));

    const QSettings ini(soubor, QSettings::IniFormat);
    EXPECT_EQ(ini.status(), QSettings::NoError);
    EXPECT_EQ(ini.allKeys().size(), i);
    for (auto s = zapsane.cbegin(); s != zapsane.cend(); ++s)
        for (auto k = s->cbegin(); k != s->cend(); ++k) {
            // Keys of the empty section are read without a group prefix. Those of the section
            // named "General" are read as "General/…", and the test expects the two sets to stay
            // apart.
            const QString cesta = s.key().isEmpty() ? k.key() : s.key() + u'/' + k.key();
            const QVariant v = ini.value(cesta);
            // The value must come back as a QString. A value such as "a, b,c" or "@Rect(1 2 3 4)"
            // that is not written in QSettings' own escaped form could be read back as a list or
            // another type.
            EXPECT_EQ(v.typeId(), QMetaType::QString) << cesta.toStdString() << " = " << k->toStdString();
            EXPECT_EQ(v.toString(), *k) << cesta.toStdString();
        }
}

// Checks that update starts from the file as it is now rather than from what it last wrote.
// Another QSettings rewrites a value and adds a section between the two updates.
TEST(IniFile, AWriteKeepsTheKeysAnotherProgramWroteMeanwhile) {
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("Vardek.ini"));
    ASSERT_TRUE(inifile::update(soubor, {{QStringLiteral("Setting2"), {{QStringLiteral("Mena"), QStringLiteral("Kč")}}}}));
    {
        // Another program changes the value to one of the same length and adds a key.
        QSettings jiny(soubor, QSettings::IniFormat);
        jiny.setValue(QStringLiteral("Setting2/Mena"), QStringLiteral("EUR"));
        jiny.setValue(QStringLiteral("Editor/PM"), QStringLiteral("Bok"));
    }
    // The second update names only DPH. The result must still hold the foreign Editor/PM and the
    // changed Mena=EUR alongside it.
    const auto po = inifile::update(soubor, {{QStringLiteral("Setting2"), {{QStringLiteral("DPH"), QStringLiteral("21")}}}});
    ASSERT_TRUE(po);
    const inifile::Values ocekavane = {
        {QStringLiteral("Editor"), {{QStringLiteral("PM"), QStringLiteral("Bok")}}},
        {QStringLiteral("Setting2"), {{QStringLiteral("DPH"), QStringLiteral("21")}, {QStringLiteral("Mena"), QStringLiteral("EUR")}}},
    };
    // update returns the merged contents. Reading the file back through a QSettings must give the
    // same sections and keys.
    EXPECT_EQ(*po, ocekavane);
    EXPECT_EQ(inifile::read(QSettings(soubor, QSettings::IniFormat)), ocekavane);
}

// The options dialog writes one key after another, each write on the file as it is then:
// a file that QSettings read and that changed within the same tick of the file system's
// clock to one of the same size reads as the old one there.
TEST(IniFile, WritesInQuickSuccessionOfTheSameSizeAllReachTheFile) {
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("Vardek.ini"));
    inifile::Values hodnoty;
    // The keys run from Klic000 to Klic099, all with value "0". Each later write turns one of them
    // to "1", which is the same length, so the file never changes size between writes.
    for (int i = 0; i < 100; ++i) hodnoty[QStringLiteral("Setting")][QStringLiteral("Klic%1").arg(i, 3, 10, QLatin1Char('0'))] = QStringLiteral("0");
    ASSERT_TRUE(inifile::update(soubor, hodnoty));
    ASSERT_EQ(QSettings(soubor, QSettings::IniFormat).allKeys().size(), 100);  // as read at the start
    // Each update names only one key. The other 99 values can only survive if every call reads the
    // file as the previous call left it.
    for (auto k = hodnoty[QStringLiteral("Setting")].begin(); k != hodnoty[QStringLiteral("Setting")].end(); ++k) {
        *k = QStringLiteral("1");
        ASSERT_TRUE(inifile::update(soubor, {{QStringLiteral("Setting"), {{k.key(), *k}}}}));
    }
    // The file must equal, byte for byte, inifile::text of all 100 keys set to "1", so no write
    // was lost.
    EXPECT_EQ(obsah(soubor), inifile::text(hodnoty));
}

// The existing file's mode must stay 0640 under every umask. A new file must get the same mode and
// text as one that QSettings creates under the same mask.
TEST(IniFile, TheFileKeepsItsModeAndANewOneIsMadeAsQSettingsMakesIt) {
    QTemporaryDir dir;
    const inifile::Values hodnoty = {{QStringLiteral("Setting"), {{QStringLiteral("Jednotky"), QStringLiteral("1")}}}};
    const QString stary = dir.filePath(QStringLiteral("stary.ini"));
    {
        QFile f(stary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setting]\nJednotky=0\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(stary).constData(), 0640), 0);

    // umask(0) returns the process mask, which is saved here and restored after the loop. Each
    // turn then sets the mask being tried.
    const mode_t umaska = ::umask(0);
    for (const mode_t maska : {mode_t(022), mode_t(077), mode_t(0277)}) {
        SCOPED_TRACE(maska);
        ::umask(maska);
        const QString novy = dir.filePath(QStringLiteral("novy%1.ini").arg(maska));
        const QString qsettings = dir.filePath(QStringLiteral("qsettings%1.ini").arg(maska));
        // The old file is rewritten under every mask and must still be 0640. Its mode therefore
        // has to come from the existing file, not from the umask.
        ASSERT_TRUE(inifile::update(stary, hodnoty));
        ASSERT_TRUE(inifile::update(novy, hodnoty));
        QSettings(qsettings, QSettings::IniFormat).setValue(QStringLiteral("Setting/Jednotky"), QStringLiteral("1"));
        struct stat st {}, qt {};
        ASSERT_EQ(::stat(QFile::encodeName(stary).constData(), &st), 0);
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits of st_mode.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        ASSERT_EQ(::stat(QFile::encodeName(novy).constData(), &st), 0);
        ASSERT_EQ(::stat(QFile::encodeName(qsettings).constData(), &qt), 0);
        EXPECT_EQ(st.st_mode & 07777, qt.st_mode & 07777);
        EXPECT_EQ(obsah(novy), obsah(qsettings)) << "the same text as QSettings writes";
    }
    ::umask(umaska);
}

TEST(IniFile, AWriteBeyondTheSizeLimitLeavesTheOldFileWholeAndNothingBehind) {
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("Vardek.ini"));
    inifile::Values hodnoty;
    // 100 keys with value "Hodnota" make the file longer than 1024 bytes, so any rewrite of it
    // passes the limit set below.
    for (int i = 0; i < 100; ++i) hodnoty[QStringLiteral("Setting")][QStringLiteral("Klic%1").arg(i)] = QStringLiteral("Hodnota");
    ASSERT_TRUE(inifile::update(soubor, hodnoty));
    const QByteArray stary = obsah(soubor);
    ASSERT_GT(stary.size(), 1024);

    {
        // Only inside this block are writes past 1024 bytes refused, so the update must fail and
        // report it by returning an empty result.
        testsupport::FileSizeLimit disk(1024);
        EXPECT_FALSE(inifile::update(soubor, {{QStringLiteral("Setting"), {{QStringLiteral("Klic0"), QStringLiteral("Jina")}}}}));
    }
    EXPECT_EQ(obsah(soubor), stary);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vardek.ini")})
        << "no temporary or lock file stays behind";
    // Reading by path must give back the original 100 values, so the file is still whole and
    // parseable, not merely of equal bytes.
    EXPECT_EQ(inifile::read(soubor), hodnoty);
}

}  // namespace
