/*
 * Tests the CNC saw export: np::CislovaniCnc assigns part numbers to boards and offcuts in the
 * working database, and np::TextCnc then writes the INI-style file from those numbers. Each test
 * builds a plan through the PlanFixture helpers, numbers it with both minimum sides set to 100,
 * and checks either the stored Part columns or the exported bytes. Numbering must run before
 * export, because the file reads the numbers it stored.
 */
#include "cutplan_output/cnc.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plantest;

namespace {

class CncTest : public PlanFixture {
protected:
    // The base setup runs first, then kopie() gives every test a fresh working copy before it adds
    // its own sheets, boards and offcuts.
    void SetUp() override {
        PlanFixture::SetUp();
        kopie();
    }
    // Builds the header with fixed values so the output is byte-exact: the same order, material,
    // time and program each time. Only the trim width and the locale that formats fractions vary.
    QByteArray text(double samovani, const QLocale &locale) {
        np::HlavickaCnc h;
        h.zakazka = kZakazka;
        h.material = QStringLiteral("DTD 18 bílá");
        h.sirkaSamovani = samovani;
        h.cas = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4));
        h.program = QStringLiteral("Vardek 1.0.0");
        return np::TextCnc(store::PracovniDatabaze, h, locale);
    }
    // Reads the Part column of the given table in rowid order, so results line up with the order
    // in which the fixture inserted the rows.
    std::vector<qint64> party(const char *tabulka) {
        std::vector<qint64> out;
        db::Recordset rs = store::PracovniDatabaze.query(QStringLiteral("SELECT Part FROM %1 ORDER BY rowid").arg(tabulka));
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.integer(QStringLiteral("Part")));
        return out;
    }
};

// Two sheets with 2 mm trim: a turned piece, a grained one, a board on both sheets, the
// same board name in two assemblies, an unplaced piece, and remainders that are usable,
// exactly at the minimum size, or still open.
TEST_F(CncTest, SmallPlanGivesTheExactFile) {
    // Sheet 3 never shows up as a SHEET section, and SheetCount is 2.
    tabule(1, 1, 28000, 20700);
    tabule(2, 2, 28000, 20700);
    tabule(3, 0, 28000, 20700);
    const QString skrin = QStringLiteral("Skříň"), regal = QStringLiteral("Regál");
    deska({.tabule = 1, .XD = 0, .YD = 0, .x = 7200, .y = 3500, .oznaceni = "Bok", .sestava = skrin});
    deska({.tabule = 1, .XD = 7240, .YD = 0, .x = 8000, .y = 5600, .otoc = true, .oznaceni = "Dno", .sestava = skrin});
    deska({.tabule = 1, .XD = 12880, .YD = 0, .x = 7200, .y = 3500, .oznaceni = "Bok", .sestava = skrin});
    deska({.tabule = 2, .XD = 0, .YD = 0, .x = 7200, .y = 3500, .oznaceni = "Bok", .sestava = regal});
    deska({.tabule = 2, .XD = 7240, .YD = 0, .x = 7200, .y = 3500, .oznaceni = "Bok", .sestava = skrin});
    deska({.tabule = 2, .XD = 0, .YD = 3540, .x = 9000, .y = 4000, .oznaceni = "Police", .sestava = regal, .ov = true});
    deska({.x = 7200, .y = 3500, .oznaceni = "Bok", .sestava = skrin, .umistena = false});
    // Offcut numbers run down by sheet, then length, then width: sheet 2 gives 13480x20700 as 1
    // and 5000x1001 as 2, and sheet 1 gives 7880x20700 as 3 and 7200x17160 as 4.
    zbytek(1, "ZT", 7880, 20700, 20120, 0, true);
    zbytek(1, "KZ", 7200, 17160, 0, 3540, true);
    zbytek(1, "KZ", 1000, 5000, 12880, 3540, true);  // exactly 100 mm long: scrap
    zbytek(2, "KZ", 5000, 1001, 9040, 3540, true);
    zbytek(2, "ZT", 13480, 20700, 14520, 0, true);
    zbytek(2, "KZ", 9000, 9000, 0, 7580);             // open
    zbytek(2, "KZ", 3000, 1000, 0, 7580, true);       // exactly 100 mm wide: scrap

    // Board numbers follow assembly, then name: Regál Bok is 1, Regál Police 2, Skříň Bok 3 and
    // Skříň Dno 4. The Skříň Bok line carries 4, matching its four rows including the unplaced
    // one.
    ASSERT_TRUE(np::CislovaniCnc(store::PracovniDatabaze, 100, 100));
    const QByteArray ocekavany =
        "[COMMON]\r\n"
        "OrderNote=07.03.24 9:05:04\r\n"
        "OrderName=07.03.24 9:05:04\r\n"
        "OrderNumber=Kuchy\xF2 Nov\xE1kov\xE1\r\n"
        "TimeOfExport=9:05:04\r\n"
        "DateOfExport=07.03.24\r\n"
        "SerialID=\r\n"
        "Organization=\r\n"
        "User=\r\n"
        "OptiProgram=Vardek 1.0.0\r\n"
        "ExportProgram=Vardek 1.0.0\r\n"
        "ImportFormatVersion=\r\n"
        "\r\n"
        "[MATERIAL]\r\n"
        "SheetCount=2\r\n"
        "CutParams=4736\r\n"
        "CuttingSpeed=200\r\n"
        "SawSpeed=4500\r\n"
        "CuttingWide=44\r\n"
        "MaxBudget=1\r\n"
        "Thickness=180\r\n"
        "ShortName=MO\r\n"
        "Name=DTD 18 b\xEDl\xE1\r\n"
        "\r\n"
        "[PARTS]\r\n"
        "PrintMode=0\r\n"
        "Count=4\r\n"
        "Part1=1;7200;3500;1;7200;3500;;Kuchy\xF2 Nov\xE1kov\xE1;Reg\xE1l;Bok\r\n"
        "Part2=2;9000;4000;1;9000;4000;;Kuchy\xF2 Nov\xE1kov\xE1;Reg\xE1l;Police\r\n"
        "Part3=3;7200;3500;4;7200;3500;;Kuchy\xF2 Nov\xE1kov\xE1;Sk\xF8\xED\xF2;Bok\r\n"
        "Part4=4;8000;5600;1;8000;5600;;Kuchy\xF2 Nov\xE1kov\xE1;Sk\xF8\xED\xF2;Dno\r\n"
        "\r\n"
        "[RESTS]\r\n"
        "PrintMode=0\r\n"
        "Count=4\r\n"
        "Part4=4;7200;17160\r\n"
        "Part3=3;7880;20700\r\n"
        "Part2=2;5000;1001\r\n"
        "Part1=1;13480;20700\r\n"
        "\r\n"
        "[SHEET1]\r\n"
        "Sheet=1;28000;20700;1;1;0\r\n"
        "PartCount=3\r\n"
        "Part3=4;7260;20;1\r\n"
        "Part2=3;12900;20;0\r\n"
        "Part1=3;20;20;0\r\n"
        "RestCount=2\r\n"
        "Rest2=4;20;3560;0\r\n"
        "Rest1=3;20140;20;0\r\n"
        "\r\n"
        "[SHEET2]\r\n"
        "Sheet=2;28000;20700;1;1;0\r\n"
        "PartCount=3\r\n"
        "Part3=3;7260;20;0\r\n"
        "Part2=2;20;3560;0\r\n"
        "Part1=1;20;20;0\r\n"
        "RestCount=2\r\n"
        "Rest2=2;9060;3560;0\r\n"
        "Rest1=1;14540;20;0\r\n"
        "\r\n";
    // With a trim of 20, each position in a SHEET section is the stored position plus 20, for
    // example 7240 becomes 7260. The turned Dno is the only placement ending in 1.
    const QByteArray soubor = text(20, QLocale(QLocale::Czech, QLocale::Czechia));
    EXPECT_EQ(soubor, ocekavany) << soubor.toStdString();
}

// Each case is a board or offcut list paired with the Part numbers expected in insertion order. A
// 0 means the row gets no number.
TEST_F(CncTest, PartsAndOffcutsAreNumbered) {
    struct Kus {
        const char *sestava, *nazev;
        int tabule, XD;
        bool umistena;
        qint64 part;
    };
    struct Zbytek {
        int CT, XZP, YZP;
        bool uzavreny;
        qint64 part;
    };
    const struct {
        const char *pripad;
        std::vector<Kus> kusy;
        std::vector<Zbytek> zbytky;
    } pripady[] = {
        {"one board on several sheets is one part",
         {{"S", "Bok", 1, 0, true, 1}, {"S", "Bok", 1, 800, true, 1}, {"S", "Bok", 2, 0, true, 1}},
         {}},
        {"letter case makes two parts, each kept whole",
         {{"S", "Bok", 1, 0, true, 1}, {"S", "bok", 1, 100, true, 2}, {"S", "Bok", 1, 200, true, 1}},
         {}},
        {"one name in three assemblies, in Czech order (ch after h)",
         {{"Chata", "Bok", 1, 0, true, 2}, {"Hrad", "Bok", 1, 0, true, 1}, {"Ivan", "Bok", 1, 0, true, 3}},
         {}},
        {"an unplaced piece gets no number",
         {{"S", "Bok", 1, 0, true, 1}, {"S", "Bok", 0, 0, false, 0}, {"S", "Dno", 0, 0, false, 0}},
         {}},
        {"usable offcuts numbered down by sheet, length, width; strictly larger than the minimum",
         {{"S", "Bok", 1, 0, true, 1}},
         {{2, 5000, 5000, true, 1},
          {1, 1001, 5000, true, 4},
          {1, 1000, 5000, true, 0},
          {1, 5000, 1000, true, 0},
          {1, 3000, 2000, false, 0},
          {1, 2000, 3000, true, 2},
          {1, 2000, 1001, true, 3}}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.pripad);
        // Each case starts from a fresh copy, so numbers from the previous case cannot leak in.
        kopie();
        for (const Kus &k : p.kusy)
            deska({.tabule = k.tabule, .XD = k.XD, .oznaceni = k.nazev, .sestava = k.sestava, .umistena = k.umistena});
        for (const Zbytek &z : p.zbytky) zbytek(z.CT, "KZ", z.XZP, z.YZP, 0, 0, z.uzavreny);
        std::vector<qint64> dily, odrezky;
        for (const Kus &k : p.kusy) dily.push_back(k.part);
        for (const Zbytek &z : p.zbytky) odrezky.push_back(z.part);
        // Numbering runs twice on the same data to show it does not depend on numbers already
        // stored.
        for (int kolo = 1; kolo <= 2; ++kolo) {  // exporting again gives the same numbers
            ASSERT_TRUE(np::CislovaniCnc(store::PracovniDatabaze, 100, 100));
            EXPECT_EQ(party("SoupisDesek"), dily) << "round " << kolo;
            EXPECT_EQ(party("SoupisZbytku"), odrezky) << "round " << kolo;
        }
    }
}

// With no placed piece, numbering reports failure and leaves even a usable offcut unnumbered at 0.
TEST_F(CncTest, PlanWithoutPlacedPiecesIsNotNumbered) {
    deska({.umistena = false});
    zbytek(1, "KZ", 5000, 5000, 0, 0, true);
    EXPECT_FALSE(np::CislovaniCnc(store::PracovniDatabaze, 100, 100));
    EXPECT_EQ(party("SoupisZbytku"), std::vector<qint64>{0});
}

TEST_F(CncTest, FractionsUseTheLocaleAndNamesStayAsTheyAre) {
    // A 0.25 mm trim makes positions fractional; a ";" in a name is written unchanged, and a
    // character outside the code page becomes "?".
    tabule(1, 1, 28000, 20700);
    // The board sits at XD 100 on the only sheet, so with a trim of 2.5 the expected position is
    // 102,5 under the Czech locale.
    deska({.XD = 100, .YD = 0, .x = 7200, .y = 3500, .oznaceni = "Bok;levý", .sestava = QStringLiteral("Σ")});
    ASSERT_TRUE(np::CislovaniCnc(store::PracovniDatabaze, 100, 100));
    // The bytes are read back as Latin-1 only so that individual bytes can be matched as
    // characters.
    const QString t = QString::fromLatin1(text(2.5, QLocale(QLocale::Czech, QLocale::Czechia)));
    EXPECT_TRUE(t.contains("\r\nPart1=1;102,5;2,5;0\r\nRestCount=0\r\n\r\n")) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(";?;Bok;lev\u00FD\r\n"))) << t.toStdString();
    // No offcuts were added, so the RESTS section is written with a count of 0.
    EXPECT_TRUE(t.contains("[RESTS]\r\nPrintMode=0\r\nCount=0\r\n\r\n"));
}

// Names stored before may hold control characters: the file carries none, so a saw's
// software that reads a name up to a NUL or a line end gets all of it.
TEST_F(CncTest, NamesGoWithoutControlCharacters) {
    tabule(1, 1, 28000, 20700);
    // The name holds a NUL and the assembly holds a tab, so both kinds of control character reach
    // the export through stored data.
    deska({.x = 7200, .y = 3500, .oznaceni = QStringLiteral("bok") + QChar(0) + QStringLiteral("jmeno"),
           .sestava = QStringLiteral("Sk\trin")});
    ASSERT_TRUE(np::CislovaniCnc(store::PracovniDatabaze, 100, 100));
    np::HlavickaCnc h;
    // These header fields show two outcomes: a CR LF pair becomes one space, as in "K12 nova",
    // while ESC and DEL are dropped, as in "DTD18".
    h.zakazka = QStringLiteral("K12\r\nnova");
    h.material = QStringLiteral("DTD") + QChar(0x1b) + QStringLiteral("18") + QChar(0x7f);
    h.cas = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4));
    h.program = QStringLiteral("Vardek 1.0.0");
    const QByteArray t = np::TextCnc(store::PracovniDatabaze, h, QLocale::c());
    // Every byte must be printable except a CR directly followed by LF, which is skipped as a
    // pair. A lone CR or LF therefore fails the check.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const uchar b = uchar(t.at(i));
        if (b == '\r' && i + 1 < t.size() && t.at(i + 1) == '\n') {
            ++i;  // the line end
            continue;
        }
        EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "byte " << int(b) << " at " << i;
    }
    EXPECT_TRUE(t.contains("\r\nOrderNumber=K12 nova\r\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("\r\nName=DTD18\r\n")) << t.toStdString();
    // The NUL disappears, giving "bokjmeno", and the tab becomes a space, giving "Sk rin".
    EXPECT_TRUE(t.contains("\r\nPart1=1;7200;3500;1;7200;3500;;K12 nova;Sk rin;bokjmeno\r\n")) << t.toStdString();
}

TEST_F(CncTest, NumberedSheetWithoutItsPoolRowIsAFault) {
    // The board refers to sheet 1, but no tabule() row exists for it. Numbering still succeeds,
    // yet the export must throw np::ChybaCnc.
    deska({.tabule = 1});
    ASSERT_TRUE(np::CislovaniCnc(store::PracovniDatabaze, 100, 100));
    EXPECT_THROW(text(0, QLocale::c()), np::ChybaCnc);
}

}  // namespace
