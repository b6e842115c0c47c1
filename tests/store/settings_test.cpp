/*
 * Tests for the nastaveni settings store, which keeps values by section and key and reads them
 * back as text, numbers, colours or flags. Each test writes through ZapisNastaveni into the store
 * of a ProgramFolder fixture, then reads back through CteniNastaveni, cislo, cteniCisla, barva or
 * logickaHodnota. Lookup ignores case, number reading must not depend on the default QLocale, and
 * a store that cannot be saved must still serve this run's values. Tests that switch the default
 * QLocale leave it as the C locale, because later reads use the default. kDefaults lists every
 * first-start value, and the two version-check tests that reset options compare against it.
 */
#include "store/settings.h"

#include "platform/db.h"

#include "support/file_size_limit.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

using namespace nastaveni;

namespace {

// Adds nothing to ProgramFolder; the tests use its dir_ folder, its messages_ recorder and the
// settings file it prepares.
class SettingsTest : public testsupport::ProgramFolder {};

// A write under another spelling of section or key replaces the same value instead of adding a
// second key: "SKLAD/X" = 130 is then read as "Sklad/x". A key never written reads as an empty
// string.
TEST_F(SettingsTest, KeysAreFoundWithoutRegardToCase) {
    ZapisNastaveni("Sklad", "x", "120");
    EXPECT_EQ(CteniNastaveni("Sklad", "X"), "120");
    EXPECT_EQ(CteniNastaveni("sklad", "x"), "120");
    ZapisNastaveni("SKLAD", "X", "130");
    EXPECT_EQ(CteniNastaveni("Sklad", "x"), "130");
    EXPECT_EQ(CteniNastaveni("Sklad", "nikdy"), "");
}

// uvodniCislo reads only the leading number, with the point as decimal symbol. " 12.5mm" passes
// the blank and stops at the letter, giving 12.5. "12,5" stops at the comma, giving 12. Empty text
// or text without digits gives 0. The stored colour number keeps red in its low byte, so 0x0000FF
// becomes QColor(255, 0, 0) and pure blue goes back to 0xFF0000.
TEST_F(SettingsTest, StoredNumbersAndColoursReadLocaleIndependently) {
    struct Case { const char *text; double value; };
    const Case cases[] = {{"100", 100}, {" 12.5mm", 12.5}, {"12,5", 12}, {"", 0}, {"abc", 0}, {"-3", -3}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(uvodniCislo(c.text), c.value) << c.text;
    EXPECT_EQ(barvaZTextu("&H00FF0000&"), 16711680u);
    EXPECT_EQ(barvaZTextu("&H00000000&"), 0u);
    EXPECT_EQ(barvaZTextu("16777215"), 0xFFFFFFu);
    EXPECT_EQ(naQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(zQColor(QColor(0, 0, 255)), 0xFF0000u);
}

// A stored text and the number its key reads as.
struct UlozeneCislo {
    // section and key go unchanged to ZapisNastaveni and cislo; stored is UTF-8 text written as it
    // stands, and value is what cislo must return for it.
    const char *section, *key, *stored;
    double value;
};

// cislo gives each key its own range and falls back to that key's kDefaults value outside it. Srez
// "-4" reads 4, YZ "100001" reads 100, MainHeight "19" reads 8000 and DPH "-5" reads 19. A count
// that is no whole number counts as unreadable: PocetRadkuStitkuTisk "2,6" reads 8. An empty or
// wordy text reads 0 for some keys, such as Srez or DPH "bez daně".
TEST_F(SettingsTest, ANumberOutOfItsRangeOrUnreadableReadsAsTheDefault) {
    const UlozeneCislo cases[] = {
        // Lengths and sizes: the user's decimal separator or the point; no number is the default.
        {"Setting2", "Srez", "-4", 4},
        {"Setting2", "Srez", "3,2", 3.2},
        {"Setting2", "Srez", "3.2", 3.2},
        {"Setting2", "Srez", "", 0},
        {"Setting2", "Samovani", "1e9", 0},
        {"Setting2", "Samovani", "abc", 0},
        {"Setting2", "XZ", "150,5", 150.5},
        {"Setting2", "XZ", "150.5 mm", 150.5},
        {"Setting2", "YZ", "100001", 100},
        {"Settings", "MainWidth", "abc", 10000},
        {"Settings", "MainHeight", "19", 8000},
        {"Settings", "MainLeft", "-1e300", 1000},
        {"Setting", "VelikostFontuPismaDesky", "0", 14},
        {"Setting", "VelikostFontuPismaOdrezku", "10,5", 10.5},
        // The label grid: columns and rows at least 1, sizes above 0, gaps and origins 0 or more.
        {"Setting", "PocetSloupcuStitkuTisk", "0", 3},
        {"Setting", "PocetRadkuStitkuTisk", "2,6", 8},
        {"Setting2", "ZarovnaniFormatu", "0.6", 1},
        {"Setting", "DelkaStitkuTisk", "0", 55},
        {"Setting", "SirkaStitku", "-36", 36},
        {"Setting", "OkrajZlevaTisk", "-1", 13},
        {"Setting", "MezeraXMeziStitky", "0", 0},
        // VAT, discounts, flags and the layout: the leading number, 0 when there is none.
        {"Setting2", "DPH", "19,5", 19.5},
        {"Setting2", "DPH", "bez daně", 0},
        {"Setting2", "DPH", "-5", 19},
        {"Setting", "SlevaPM", "150", 0},
        {"Setting2", "VykresleniTabule", "3", 3},
        {"Setting2", "VykresleniTabule", "7", 1},
        {"Setting2", "ZobrazeniHran", "5", 1},
        {"Setting2", "CRez", "2000000", 5},
        // The display unit keeps its meaning for every code.
        {"Setting", "Jednotky", "7", 7},
    };
    // Under the Czech locale the comma is the user's decimal separator, and the cases with a point
    // check that the point is still read.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    for (const UlozeneCislo &c : cases) {
        ZapisNastaveni(c.section, c.key, QString::fromUtf8(c.stored));
        EXPECT_DOUBLE_EQ(cislo(c.section, c.key), c.value) << c.key << " = " << c.stored;
    }
    // Back under the C locale, the minimum offcut length still reads the comma form "150,5" whole.
    // So the comma is not accepted only where the locale uses it.
    QLocale::setDefault(QLocale::c());
    ZapisNastaveni("Setting2", "XZ", "150,5");
    EXPECT_DOUBLE_EQ(minimalniDelkaOdrezku(), 150.5);
    ZapisNastaveni("Setting2", "YZ", "80.5");
    EXPECT_DOUBLE_EQ(minimalniSirkaOdrezku(), 80.5);
}

// A fraction is stored with the decimal symbol of the locale the program ran under, or
// typed by hand: every numeric key reads it whole with either symbol, under any locale.
TEST_F(SettingsTest, EveryNumberReadsWholeWithEitherDecimalSymbolUnderAnyLocale) {
    // Stored with a comma; the point is tried as well.
    const UlozeneCislo cases[] = {
        {"Setting", "VelikostFontuPismaDesky", "10,5", 10.5},
        {"Setting", "VelikostFontuPismaOdrezku", "8,5", 8.5},
        {"Setting2", "VykresleniTabule", "1,6", 2},
        {"Setting", "Jednotky", "2,6", 2.6},
        {"Setting", "SlevaPM", "2,5", 2.5},
        {"Setting", "SlevaHrana", "7,5", 7.5},
        {"Setting", "SlevaPris", "0,5", 0.5},
        {"Setting2", "ZarovnaniFormatu", "0,6", 1},
        {"Setting2", "CRez", "5,5", 5.5},
        {"Setting2", "Srez", "3,5", 3.5},
        {"Setting2", "Samovani", "2,5", 2.5},
        {"Setting2", "ZCR", "0,6", 1},
        {"Setting2", "XZ", "150,5", 150.5},
        {"Setting2", "YZ", "80,5", 80.5},
        {"Setting2", "DPH", "19,5", 19.5},
        {"Setting2", "POdrezky", "0,6", 1},
        {"Setting2", "ZobrazeniHran", "0,6", 1},
        {"Setting", "DelkaStitku", "70,5", 70.5},
        {"Setting", "SirkaStitku", "36,5", 36.5},
        {"Setting", "OkrajZleva", "0,5", 0.5},
        {"Setting", "OkrajShora", "5,5", 5.5},
        {"Setting", "MezeraXMeziStitky", "1,5", 1.5},
        {"Setting", "MezeraYMeziStitky", "2,5", 2.5},
        {"Setting", "PocetSloupcuStitku", "2,5", 3},  // no count: the default
        {"Setting", "DelkaStitkuTisk", "55,5", 55.5},
        {"Setting", "SirkaStitkuTisk", "22,5", 22.5},
        {"Setting", "OkrajZlevaTisk", "13,5", 13.5},
        {"Setting", "OkrajShoraTisk", "12,5", 12.5},
        {"Setting", "MezeraXMeziStitkyTisk", "10,5", 10.5},
        {"Setting", "MezeraYMeziStitkyTisk", "13,5", 13.5},
        {"Setting", "PocetSloupcuStitkuTisk", "2,0", 2},
        {"Setting", "PocetRadkuStitkuTisk", "7,0", 7},
        {"Setting", "OkrajStrankyShora", "12,5", 12.5},
        {"Setting", "OkrajStrankyZdola", "15,5", 15.5},
        {"Setting", "OkrajStrankyZleva", "10,5", 10.5},
        {"Setting", "OkrajStrankyZprava", "9,5", 9.5},
        {"Settings", "MainLeft", "1000,5", 1000.5},
        {"Settings", "MainTop", "-20,5", -20.5},
        {"Settings", "MainWidth", "10000,5", 10000.5},
        {"Settings", "MainHeight", "8000,5", 8000.5},
    };
    // C and US English use the point, Czech the comma, so every stored form is read under both a
    // matching and a foreign decimal symbol.
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        for (const UlozeneCislo &c : cases) {
            // Each case runs twice, once as stored with its comma and once with the comma turned
            // into a point, and both must give the same value.
            for (const QString &stored : {QString::fromLatin1(c.stored), QString::fromLatin1(c.stored).replace(',', '.')}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + c.key + " = " + stored.toStdString());
                ZapisNastaveni(c.section, c.key, stored);
                EXPECT_DOUBLE_EQ(cislo(c.section, c.key), c.value);
                // cteniCisla applies no range or default. For PocetSloupcuStitku "2,5" it gives
                // 2.5, while cislo gives the default 3.
                EXPECT_EQ(cteniCisla(stored), QString::fromLatin1(c.stored).replace(',', '.').toDouble());
                EXPECT_EQ(cteniCisla(stored + " mm"), cteniCisla(stored)) << "a unit after the number";
            }
        }
        // logickaHodnota treats any nonzero number as true, in either decimal form and negative
        // too. A zero, an empty text, "False" or a word that is no number is false, under every
        // locale.
        for (const char *ne : {"0,0", "0.0", "0", "", "False", "ne"}) EXPECT_FALSE(logickaHodnota(ne)) << ne;
        for (const char *ano : {"0,5", "0.5", "-1", "True", "true"}) EXPECT_TRUE(logickaHodnota(ano)) << ano;
    }
    QLocale::setDefault(QLocale::c());
}

// The file edited by hand: a comma without quotes makes the file's reader split the value,
// and the value still reads as typed. The program's own writes keep it whole.
TEST_F(SettingsTest, AValueWithACommaTypedIntoTheFileReadsAsTyped) {
    {
        // Raw bytes give the exact layout a user would type: an unquoted comma in Samovani, a
        // comma and a blank in Srez, UTF-8 letters in Mena and a quoted comma in PismoDesky.
        QFile ini(dir_.filePath("rucne.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Setting2]\nSamovani=2,5\nSrez=3, 5\nMena=K\xc4\x8d\n[Setting]\nPismoDesky=\"Arial, tu\xc4\x8dn\xc3\xa9\"\n");
    }
    // Points the store at the hand-edited file; the reads below come from it.
    setSettingsFile(dir_.filePath("rucne.ini"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(CteniNastaveni("Setting2", "Samovani"), "2,5");
    EXPECT_DOUBLE_EQ(cislo("Setting2", "Samovani"), 2.5);
    // "3, 5" reads as 3.5, so the blank after the comma does not cut the number short.
    EXPECT_DOUBLE_EQ(cislo("Setting2", "Srez"), 3.5);
    EXPECT_EQ(CteniNastaveni("Setting2", "Mena"), "Kč");
    EXPECT_EQ(CteniNastaveni("Setting", "PismoDesky"), "Arial, tučné");
    // This write saves the file again. Reopening it with setSettingsFile rereads it from disk, so
    // both the new CRez and the untouched Samovani must come back as single comma values.
    ZapisNastaveni("Setting2", "CRez", "7,5");
    setSettingsFile(dir_.filePath("rucne.ini"));
    EXPECT_EQ(CteniNastaveni("Setting2", "CRez"), "7,5");
    EXPECT_EQ(CteniNastaveni("Setting2", "Samovani"), "2,5") << "kept through the program's rewrite of the file";
}

// The stored colour must be a number from 0 to 0xFFFFFF. "&H01000000&" and 99999999999 lie above
// that range, "-1" below it, and "&Hzz&" has no hexadecimal digits, so all four read as this key's
// default 0xC0C0C0. The hexadecimal and decimal forms of 255 read alike.
TEST_F(SettingsTest, AColourThatIsNoColourReadsAsTheDefault) {
    struct Case {
        const char *stored;
        unsigned int value;
    };
    const Case cases[] = {{"&H000000FF&", 0xFF}, {"255", 0xFF}, {"&H01000000&", 0xC0C0C0}, {"-1", 0xC0C0C0},
                          {"99999999999", 0xC0C0C0}, {"&Hzz&", 0xC0C0C0}};
    for (const Case &c : cases) {
        ZapisNastaveni("Setting", "BarvaOdrezku", c.stored);
        EXPECT_EQ(barva("Setting", "BarvaOdrezku"), c.value) << c.stored;
    }
}

// Junk where a colour should be is no black: each colour key reads as its own default.
TEST_F(SettingsTest, AColourTextWithoutANumberReadsAsTheKeysDefault) {
    struct Case {
        const char *key;
        // What barva must return for this key; each value matches the key's entry in kDefaults.
        unsigned int vychozi;
    };
    const Case cases[] = {{"BarvaPismaDesky", 0xFF0000}, {"BarvaPismaOdrezku", 0x000000}, {"BarvaDesky", 0xFFFFFF},
                          {"BarvaOdrezku", 0xC0C0C0}, {"BarvaOdpadu", 0xE0E0E0}};
    for (const Case &c : cases) {
        // "#FF0000" and "H00FF00" hold hexadecimal digits but not in the &H...& form, so they
        // count as junk like the word, the empty text and the lone blank.
        for (const char *junk : {"modrá", "#FF0000", "", " ", "H00FF00"}) {
            ZapisNastaveni("Setting", c.key, QString::fromUtf8(junk));
            EXPECT_EQ(barva("Setting", c.key), c.vychozi) << c.key << " = '" << junk << "'";
        }
        // A number is still read as one, in either form.
        ZapisNastaveni("Setting", c.key, "65280");
        // 65280 is the decimal form of 0x00FF00.
        EXPECT_EQ(barva("Setting", c.key), 0x00FF00u) << c.key;
        ZapisNastaveni("Setting", c.key, "&H000000FF&");
        EXPECT_EQ(barva("Setting", c.key), 0x0000FFu) << c.key;
    }
}

TEST_F(SettingsTest, AStoreThatCannotBeWrittenIsReportedOnceAndKeepsTheValuesForThisRun) {
    // A settings file whose folder cannot be made: its parent is a file.
    QFile blok(dir_.filePath("blok"));
    ASSERT_TRUE(blok.open(QIODevice::WriteOnly));
    blok.close();
    // The folder for the file would have to be "blok", which is a regular file, so every save of
    // the store fails.
    setSettingsFile(dir_.filePath("blok/settings.ini"));

    ZapisNastaveni("Setting2", "Srez", "3");
    ZapisNastaveni("Setting2", "Mena", "EUR");
    ZapisVychozichNastaveni();
    ZapisNastaveni("Setting", "Jednotky", "1");

    // Four writes failed, ZapisVychozichNastaveni among them, yet the user sees a single message.
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.last().startsWith("Nastavení programu nelze uložit do souboru ")) << messages_.last().toStdString();
    EXPECT_TRUE(messages_.last().contains("blok")) << "names the file";
    EXPECT_EQ(CteniNastaveni("Setting", "Jednotky"), "1");
    // ZapisVychozichNastaveni replaced the earlier "EUR" with the default "Kč" in memory, although
    // nothing reached the disk.
    EXPECT_EQ(CteniNastaveni("Setting2", "Mena"), "Kč");
}

QByteArray obsah(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// ulimit -f 1 with a settings file of more than 1024 bytes: a write of the whole file is cut
// short at the limit, as on a disk that fills up.
TEST_F(SettingsTest, UnderASizeLimitSmallerThanTheFileTheFileStaysWholeAndTheFullDiskIsReported) {
    const QString soubor = dir_.filePath("settings.ini");
    const QByteArray stary = obsah(soubor);
    // The fixture's file must exceed the 1024-byte limit, or saving it whole would not be cut
    // short.
    ASSERT_GT(stary.size(), 1024);
    // Hidden files are listed too, so a leftover temporary file shows up however it is named.
    const QStringList soubory = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    {
        // The limit holds only inside this block; the write after it has room again.
        testsupport::FileSizeLimit disk(1024);
        // "Použít" of the options, the folder of a CNC file, the window placement at the end.
        ZapisNastaveni("Setting2", "ZarovnaniFormatu", "0");
        ZapisNastaveni("Setting", "Jednotky", "1");
        ZapisNastaveni("Editor", "CestaCNCKodu", "/home/jan/CNC/OUT00001.VPF");
        ZapisNastaveni("Settings", "MainWidth", "12000");
        // Pending events run while the limit is still in force, so a save carried out through the
        // event loop also meets the limit.
        QCoreApplication::processEvents();
    }
    // Four cut-short saves, one message; its title is checked separately below.
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.last(), "Nastavení programu nelze uložit do souboru " + QDir::toNativeSeparators(soubor) +
                                    ".\nZměny nastavení platí jen do ukončení programu.");
    EXPECT_EQ(messages_.messages()[0].title, "Chyba zápisu");
    // The old file is unchanged byte for byte, so a save cut short at the limit did not replace
    // it.
    EXPECT_EQ(obsah(soubor), stary);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), soubory) << "no temporary file stays behind";
    EXPECT_EQ(CteniNastaveni("Setting2", "ZarovnaniFormatu"), "0") << "in effect for this run";
    EXPECT_EQ(CteniNastaveni("Settings", "MainWidth"), "12000");

    // With room again the next write stores every change.
    ZapisNastaveni("Setting2", "DPH", "21");
    // The save after the limit succeeds and brings no second message.
    EXPECT_EQ(messages_.messages().size(), 1u);
    // A separate QSettings reads the file from disk. The four changes made under the limit were
    // kept and saved with the new DPH.
    const QSettings ini(soubor, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Setting2/ZarovnaniFormatu").toString(), "0");
    EXPECT_EQ(ini.value("Setting/Jednotky").toString(), "1");
    EXPECT_EQ(ini.value("Editor/CestaCNCKodu").toString(), "/home/jan/CNC/OUT00001.VPF");
    EXPECT_EQ(ini.value("Settings/MainWidth").toString(), "12000");
    EXPECT_EQ(ini.value("Setting2/DPH").toString(), "21");
    EXPECT_EQ(ini.value("Setting2/Mena").toString(), "Kč") << "the other keys as they were";
}

}  // namespace

namespace {

// One expected first-start value; value is UTF-8 text, as Mena holds "Kč".
struct DefaultValue {
    const char *section, *key, *value;
};

// Every default of a first start; Verze is checked separately.
const DefaultValue kDefaults[] = {
    {"Setting", "PismoDesky", "Arial"}, {"Setting", "BarvaPismaDesky", "&H00FF0000&"},
    {"Setting", "TucnePismoDesky", "False"}, {"Setting", "KurzivaDesky", "False"},
    {"Setting", "PodtrzeniPismaDesky", "False"}, {"Setting", "PreskrtnutniPismaDesky", "False"},
    {"Setting", "VelikostFontuPismaDesky", "14"}, {"Setting", "PismoOdrezku", "Arial"},
    {"Setting", "BarvaPismaOdrezku", "&H00000000&"}, {"Setting", "TucnePismoOdrezku", "False"},
    {"Setting", "KurzivaOdrezku", "False"}, {"Setting", "PodtrzeniPismaOdrezku", "False"},
    {"Setting", "PreskrtnutniPismaOdrezku", "False"}, {"Setting", "VelikostFontuPismaOdrezku", "10"},
    {"Setting2", "VykresleniTabule", "1"}, {"Setting", "Jednotky", "0"},
    {"Setting", "BarvaDesky", "&H00FFFFFF&"}, {"Setting", "BarvaOdrezku", "&H00C0C0C0&"},
    {"Setting", "BarvaOdpadu", "&H00E0E0E0&"}, {"Setting", "SlevaPM", "0"},
    {"Setting", "SlevaHrana", "0"}, {"Setting", "SlevaPris", "0"},
    {"Setting2", "ZarovnaniFormatu", "1"}, {"Setting2", "RaditDleRozmeru", "1"},
    {"Setting2", "Vyber", "VSE"}, {"Setting2", "Razeni", "nazev"},
    {"Setting2", "CRez", "5"}, {"Setting2", "Srez", "4"},
    {"Setting2", "Samovani", "0"}, {"Setting2", "ZPZ", "1"},
    {"Setting2", "Mena", "Kč"}, {"Setting2", "ZCR", "1"},
    {"Setting2", "XZ", "100"}, {"Setting2", "YZ", "100"},
    {"Setting2", "DPH", "19"}, {"Setting2", "OV", "X"},
    {"Setting2", "OVZada", "-"}, {"Setting2", "POdrezky", "0"},
    {"Setting2", "ZobrazeniHran", "1"}, {"Setting", "DelkaStitku", "70"},
    {"Setting", "SirkaStitku", "36"}, {"Setting", "OkrajZleva", "0"},
    {"Setting", "OkrajShora", "5"}, {"Setting", "MezeraXMeziStitky", "0"},
    {"Setting", "MezeraYMeziStitky", "0"}, {"Setting", "PocetSloupcuStitku", "3"},
    {"Setting", "DelkaStitkuTisk", "55"}, {"Setting", "SirkaStitkuTisk", "22"},
    {"Setting", "OkrajZlevaTisk", "13"}, {"Setting", "OkrajShoraTisk", "13"},
    {"Setting", "MezeraXMeziStitkyTisk", "10"}, {"Setting", "MezeraYMeziStitkyTisk", "13"},
    {"Setting", "PocetSloupcuStitkuTisk", "3"}, {"Setting", "PocetRadkuStitkuTisk", "8"},
    {"Setting", "OkrajStrankyShora", "12"}, {"Setting", "OkrajStrankyZdola", "15"},
    {"Setting", "OkrajStrankyZleva", "10"}, {"Setting", "OkrajStrankyZprava", "10"},
    {"Settings", "MainLeft", "1000"}, {"Settings", "MainTop", "1000"},
    {"Settings", "MainWidth", "10000"}, {"Settings", "MainHeight", "8000"},
};

// Tests that do not call freshStore run on the settings file the fixture prepared; freshStore
// switches to a file never written in dir_.
class VersionCheckTest : public testsupport::ProgramFolder {
protected:
    // A store that was never written: the first start of the program.
    void freshStore() { setSettingsFile(dir_.path() + QStringLiteral("/first-start.ini")); }
};

// Mena reads empty first, proving the store is fresh. KontrolaVerzeNastaveni then returns true,
// stores verzeProgramu as Verze in the form of three dot-separated numbers and writes every
// kDefaults value.
TEST_F(VersionCheckTest, FirstStartWritesEveryDefault) {
    freshStore();
    EXPECT_EQ(CteniNastaveni("Setting", "Mena"), "");
    EXPECT_TRUE(KontrolaVerzeNastaveni());
    EXPECT_EQ(CteniNastaveni("Setting", "Verze"), verzeProgramu());
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(verzeProgramu()).hasMatch());
    for (const DefaultValue &d : kDefaults)
        EXPECT_EQ(CteniNastaveni(d.section, d.key), QString::fromUtf8(d.value)) << d.section << "/" << d.key;
    // Nothing beyond the defaults: no hand-over keys and no password yet.
    EXPECT_FALSE(existuje("Editor", "PM"));
    // The Sklad values and the Editor keys are not defaults, and HesloDatabaze is written only
    // when the password is first asked for.
    EXPECT_FALSE(existuje("Sklad", "x"));
    EXPECT_FALSE(existuje("Setting", "HesloDatabaze"));
    // The default colours read as numbers.
    EXPECT_EQ(barva("Setting", "BarvaPismaDesky"), 0xFF0000u);
    // The stored &H...& defaults read back through barva as the numbers the colour tests expect.
    EXPECT_EQ(barva("Setting", "BarvaDesky"), 0xFFFFFFu);
    EXPECT_EQ(barva("Setting", "BarvaOdrezku"), 0xC0C0C0u);
}

// A different stored version makes KontrolaVerzeNastaveni put every kDefaults key back, colours
// and window placement included. The Editor keys, the Sklad value and the stored password stay as
// they were.
TEST_F(VersionCheckTest, AnotherVersionResetsOptionsButNotHandOversOrPassword) {
    const QString heslo = hesloDatabaze();
    // "0.9.0" stands for any version text other than verzeProgramu.
    ZapisNastaveni("Setting", "Verze", "0.9.0");
    ZapisNastaveni("Setting2", "Mena", "EUR");
    ZapisNastaveni("Setting2", "DPH", "21");
    ZapisNastaveni("Setting", "Jednotky", "4");
    ZapisNastaveni("Setting", "BarvaDesky", "255");
    ZapisNastaveni("Settings", "MainLeft", "3000");
    ZapisNastaveni("Editor", "PM", "Bok");
    ZapisNastaveni("Editor", "CestaCNCKodu", "/tmp/cnc/OUT00000.VPF");
    ZapisNastaveni("Sklad", "x", "120,5");
    ZapisNastaveni("Setting", "HesloDatabaze", "jine heslo");

    EXPECT_TRUE(KontrolaVerzeNastaveni());
    EXPECT_EQ(CteniNastaveni("Setting", "Verze"), verzeProgramu());
    for (const DefaultValue &d : kDefaults)
        EXPECT_EQ(CteniNastaveni(d.section, d.key), QString::fromUtf8(d.value)) << d.section << "/" << d.key;
    EXPECT_EQ(CteniNastaveni("Editor", "PM"), "Bok");
    EXPECT_EQ(CteniNastaveni("Editor", "CestaCNCKodu"), "/tmp/cnc/OUT00000.VPF");
    EXPECT_EQ(CteniNastaveni("Sklad", "X"), "120,5");
    EXPECT_EQ(CteniNastaveni("Setting", "HesloDatabaze"), "jine heslo");
    // The password the fixture's store held differs from the one written here, so the check above
    // proves the written password was kept.
    EXPECT_NE(heslo, "jine heslo");
}

// Verze is found under another spelling of section and key; with the same version the check
// returns false and the changed Mena survives.
TEST_F(VersionCheckTest, SameVersionWritesNothing) {
    ZapisNastaveni("Setting2", "Mena", "EUR");
    ZapisNastaveni("SETTING", "verze", verzeProgramu());  // stored under another spelling
    EXPECT_FALSE(KontrolaVerzeNastaveni());
    EXPECT_EQ(CteniNastaveni("Setting2", "Mena"), "EUR");
    // The version is compared as text: a missing one counts as different.
    freshStore();
    ZapisNastaveni("Setting2", "Mena", "EUR");
    // A fresh store has no Verze, which counts as different, so the check returns true and writes
    // the default "Kč" over "EUR".
    EXPECT_TRUE(KontrolaVerzeNastaveni());
    EXPECT_EQ(CteniNastaveni("Setting2", "Mena"), "Kč");
}

// On a fresh store, hesloDatabaze produces a non-empty password and stores it under
// Setting/HesloDatabaze. It then returns whatever is stored there, so "vlastni" is not
// overwritten.
TEST_F(VersionCheckTest, PasswordIsWrittenOnlyWhenMissing) {
    freshStore();
    const QString heslo = hesloDatabaze();
    EXPECT_FALSE(heslo.isEmpty());
    EXPECT_EQ(CteniNastaveni("setting", "hesloDATABAZE"), heslo);
    ZapisNastaveni("Setting", "HesloDatabaze", "vlastni");
    // The first password must still open the fixture's database below, so the database and the
    // settings agree.
    EXPECT_EQ(hesloDatabaze(), "vlastni");
    // The databases of a fresh program folder open with the password of the settings.
    EXPECT_NO_THROW(db::Database::open(path("\\Data\\DataS.mdb"), heslo));
}

}  // namespace
