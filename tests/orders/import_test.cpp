/*
 * Tests ImportujDesky, which turns text lines of the form name;x;y;count followed by up to four
 * edge numbers into boards of assembly S in order Z. Each case checks the boards written, the
 * messages shown, the edge materials made and whether the import reported itself finished. The
 * fixture rebuilds the order before each case, and the helpers read the tables back for
 * comparison. A line that fails its checks is left out with a message and the import goes on. A
 * stop instead undoes the whole import. The last test covers the decoding of file bytes and the
 * splitting of a line into fields.
 */
#include "orders/data_model.h"
#include "orders/import.h"
#include "store/settings.h"
#include "support/fixture.h"
#include "support/prace_databaze.h"

#include <QLocale>
#include <QMap>
#include <vector>

namespace {

using orders::import::ImportujDesky;

const QString kZakazka = QStringLiteral("Z");
const QString kSestava = QStringLiteral("S");
// Prefix of the message for a line that is left out while the rest of the text is still imported.
const QString kRadkovaChyba = QStringLiteral("Chyba při převodu řádku č. ");
// A stop names its line and says that nothing was imported.
QString zastaveni(int cislo, const QString &radek) {
    return QStringLiteral("Chyba při převodu řádku č. %1: \"%2\"\nNic nebylo importováno. Opravte řádek a vložte data "
                          "znovu.")
        .arg(cislo)
        .arg(radek);
}

// A board as read back from Zakazky, with lengths in millimetres after unit conversion and edges
// as material names.
struct Deska {
    QString oznaceni;
    double x, y;
    int pocet;
    QStringList hrany;  // the edge names of X bottom, X top, Y left, Y right ("" none)
};

class ImportTest : public testsupport::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        pripravZakazku(true);
    }

    // The order Z with the empty assembly S and, when wanted, one sheet format.
    void pripravZakazku(bool sFormatem) {
        auto &d = store::HlavniDatabaze;
        // The order is deleted first so that repeated calls in one test start from an empty
        // assembly.
        orders::model::SmazZakazku(kZakazka, d);
        orders::model::NovaZakazka(kZakazka, QStringLiteral("pozn"), d);
        // The description "popis", the count 3 and the order note "pozn" come back on every
        // imported row (see TheFirstBoardTakesOverTheHeaderRowAndLinesKeepTheirOrder).
        orders::model::NovaSestava(kZakazka, {kSestava, QStringLiteral("popis"), 3, 0});
        // Stays 0 when no format is made, and desky() compares each board's IDFormat with it.
        formatId_ = 0;
        if (sFormatem) {
            orders::model::Material f;
            f.id = 500;
            f.material = QStringLiteral("DTD");
            f.pouziti = QStringLiteral("format");
            f.rozmerX = 2800;
            f.rozmerY = 2070;
            formatId_ = orders::model::PridejMaterial(kZakazka, f);
        }
    }

    orders::import::Vysledek importuj(const QString &text) {
        return ImportujDesky(text, kZakazka, kSestava, store::HlavniDatabaze, QLocale(QLocale::Czech));
    }

    QString nazevMaterialu(qint64 id) {
        // Id 0 marks a side without an edge and gives an empty name, matching the empty entries of
        // `bez`.
        if (id == 0) return {};
        return store::HlavniDatabaze
            .scalar(QStringLiteral("SELECT Material FROM ZakazkyMaterialy WHERE Zakazka = ? AND ID = ?"),
                    {kZakazka, id})
            .toString();
    }

    // The boards of the assembly in the order they were written.
    std::vector<Deska> desky() {
        std::vector<Deska> v;
        db::Recordset rs = store::HlavniDatabaze.query(
            QStringLiteral("SELECT * FROM Zakazky WHERE Zakazka = ? AND Sestava = ? AND IDFormat > 1 ORDER BY rowid"),
            {kZakazka, kSestava});
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.integer(QStringLiteral("IDFormat")), formatId_);
            EXPECT_TRUE(rs.flag(QStringLiteral("OV")));
            v.push_back({rs.text(QStringLiteral("Oznaceni")), rs.number(QStringLiteral("x")),
                         rs.number(QStringLiteral("y")), int(rs.number(QStringLiteral("Pocet"))),
                         {nazevMaterialu(rs.integer(QStringLiteral("IDHX1"))),
                          nazevMaterialu(rs.integer(QStringLiteral("IDHX2"))),
                          nazevMaterialu(rs.integer(QStringLiteral("IDHY1"))),
                          nazevMaterialu(rs.integer(QStringLiteral("IDHY2")))}});
        }
        return v;
    }

    QStringList hrany() {
        QStringList v;
        db::Recordset rs = store::HlavniDatabaze.query(
            QStringLiteral("SELECT Material FROM ZakazkyMaterialy WHERE pouziti = 'hrana' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) v << rs.text(QStringLiteral("Material"));
        return v;
    }

    // Every row of both tables as text, to compare whole tables.
    QStringList obsah() {
        QStringList v;
        for (const char *tabulka : {"Zakazky", "ZakazkyMaterialy"}) {
            db::Recordset rs =
                store::HlavniDatabaze.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabulka)));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList r;
                for (int c = 0; c < rs.columns().size(); ++c) r << rs.value(c).toString();
                v << r.join(QLatin1Char('|'));
            }
        }
        return v;
    }

    qint64 formatId_ = 0;
};

// A board without edges.
const QStringList bez{QString(), QString(), QString(), QString()};

struct Pripad {
    const char *nazev;
    QString text;
    std::vector<Deska> desky;
    QStringList zpravy;
    QStringList hrany;  // edge materials afterwards
    // Value written to Setting/Jednotky before the import. As the cases show, 1 reads lengths as
    // cm (120 gives 1200) and 4 as inches (10 gives 254).
    int jednotky = 0;
    // False builds the order without a sheet format, and the import then does not finish.
    bool format = true;
};

bool operator==(const Deska &a, const Deska &b) {
    // Lengths are compared fuzzily because converted values such as 1,5 inch = 38.1 mm need not be
    // exact.
    return a.oznaceni == b.oznaceni && qFuzzyCompare(a.x, b.x) && qFuzzyCompare(a.y, b.y) && a.pocet == b.pocet &&
           a.hrany == b.hrany;
}

// Lets the test framework print a Deska readably when a comparison fails.
void PrintTo(const Deska &d, std::ostream *os) {
    *os << d.oznaceni.toStdString() << " " << d.x << "x" << d.y << " " << d.pocet << " ["
        << d.hrany.join(QLatin1Char(',')).toStdString() << "]";
}

TEST_F(ImportTest, LinesBecomeBoardsOrMessages) {
    const QString h1 = QStringLiteral("hrana 1");
    // Each edge number n names the material "hrana n", and an empty name becomes "deska n". In the
    // first case, "bok;1200;450;2;1;0;0;1" puts edge 1 on X bottom and Y right and makes that edge
    // once. The Czech locale reads ',' as the decimal separator.
    const std::vector<Pripad> pripady = {
        {"example line", QStringLiteral("bok;1200;450;2;1;0;0;1\r\n"),
         {{QStringLiteral("bok"), 1200, 450, 2, {h1, QString(), QString(), h1}}}, {}, {h1}},
        {"unnamed board", QStringLiteral(";1350;842;1\r\n"), {{QStringLiteral("deska 1"), 1350, 842, 1, bez}}, {}, {}},
        {"last line without a line end", QStringLiteral("a;100;200;1\r\nb;100;200;1"),
         {{QStringLiteral("a"), 100, 200, 1, bez}, {QStringLiteral("b"), 100, 200, 1, bez}}, {}, {}},
        {"single line without a line end", QStringLiteral("bok;1200;450;2"),
         {{QStringLiteral("bok"), 1200, 450, 2, bez}}, {}, {}},
        {"a bad last line without a line end is told", QStringLiteral("a;100;200;1\r\nb;100"),
         {{QStringLiteral("a"), 100, 200, 1, bez}}, {kRadkovaChyba + QStringLiteral("2")}, {}},
        {"empty line between good lines", QStringLiteral("a;100;200;1\r\n\r\nb;300;400;2\r\n"),
         {{QStringLiteral("a"), 100, 200, 1, bez}, {QStringLiteral("b"), 300, 400, 2, bez}},
         {kRadkovaChyba + QStringLiteral("2")}, {}},
        {"LF line ends", QStringLiteral("a;100;200;1\nb;300;400;2\n"),
         {{QStringLiteral("a"), 100, 200, 1, bez}, {QStringLiteral("b"), 300, 400, 2, bez}}, {}, {}},
        {"lone CR line ends", QStringLiteral("a;100;200;1\rb;300;400;2\r"),
         {{QStringLiteral("a"), 100, 200, 1, bez}, {QStringLiteral("b"), 300, 400, 2, bez}}, {}, {}},
        {"count absent", QStringLiteral("bok;1200;450\r\n"), {}, {kRadkovaChyba + QStringLiteral("1")}, {}},
        {"count present and empty stops", QStringLiteral("bok;1200;450;\r\n"), {},
         {zastaveni(1, QStringLiteral("bok;1200;450;"))}, {}},
        {"count 0 and width 0", QStringLiteral("a;1;2;0\r\nb;1;0;1\r\nc;-1;2;1\r\n"), {},
         {kRadkovaChyba + QStringLiteral("1"), kRadkovaChyba + QStringLiteral("2"), kRadkovaChyba + QStringLiteral("3")},
         {}},
        {"count out of the 16-bit range stops", QStringLiteral("a;1;2;32768\r\n"), {},
         {zastaveni(1, QStringLiteral("a;1;2;32768"))}, {}},
        {"lengths beyond 100 000 mm leave the line out",
         QStringLiteral("a;12345678901234567890;2;1\r\nb;1;1e300;1\r\nc;100000,1;2;1\r\nd;100000;100000;32767\r\n"),
         {{QStringLiteral("d"), 100000, 100000, 32767, bez}},
         {kRadkovaChyba + QStringLiteral("1"), kRadkovaChyba + QStringLiteral("2"), kRadkovaChyba + QStringLiteral("3")},
         {}},
        {"a length beyond the bound in cm", QStringLiteral("a;10000,01;2;1\r\n"), {},
         {kRadkovaChyba + QStringLiteral("1")}, {}, 1},
        // The cut plan counts whole tenths of a millimetre: a length it would take as 0 is
        // no board it could place.
        {"lengths the plan takes as 0 leave the line out",
         QStringLiteral("n;1e-320;400;1\r\nn;0,04;400;1\r\nn;400;0,04;1\r\nd;0,05;400;1\r\n"),
         {{QStringLiteral("d"), 0.05, 400, 1, bez}},
         {kRadkovaChyba + QStringLiteral("1"), kRadkovaChyba + QStringLiteral("2"), kRadkovaChyba + QStringLiteral("3")},
         {}},
        {"a length the plan takes as 0 in cm", QStringLiteral("a;0,004;40;1\r\nb;0,01;40;1\r\n"),
         {{QStringLiteral("b"), 0.1, 400, 1, bez}}, {kRadkovaChyba + QStringLiteral("1")}, {}, 1},
        {"a length the plan takes as 0 in inches", QStringLiteral("a;0,001;1;1\r\nb;0,002;1;1\r\n"),
         {{QStringLiteral("b"), 0.1, 25.4, 1, bez}}, {kRadkovaChyba + QStringLiteral("1")}, {}, 4},
        // A NUL cuts a name short for a saw's software; an ESC or DEL is no part of it either.
        {"control characters are dropped from names and edges",
         QStringLiteral("bok") + QChar(0) + QStringLiteral("jmeno;1;2;1\r\n") + QChar(0x1b) +
             QStringLiteral("[1mvrch;1;2;1;1") + QChar(0x0b) + QStringLiteral("\r\n") + QChar(0x7f) +
             QStringLiteral(";1;2;1\r\n"),
         {{QStringLiteral("bokjmeno"), 1, 2, 1, bez},
          {QStringLiteral("[1mvrch"), 1, 2, 1, {h1, QString(), QString(), QString()}},
          {QStringLiteral("deska 1"), 1, 2, 1, bez}},
         {}, {h1}},
        // A line end that reaches a name (NEL, a line or paragraph separator) kept two
        // words apart: it is a blank, at the name's ends nothing.
        {"a line end inside a name keeps its words apart",
         QStringLiteral("Dub") + QChar(0x85) + QStringLiteral("buk") + QChar(QChar::LineSeparator) +
             QStringLiteral("lak") + QChar(QChar::ParagraphSeparator) + QStringLiteral(";1;2;1\r\n"),
         {{QStringLiteral("Dub buk lak"), 1, 2, 1, bez}}, {}, {}},
        {"count fractions round halves to even", QStringLiteral("a;1;2;2,5\r\nb;1;2;3,5\r\nc;1;2;1,4\r\n"),
         {{QStringLiteral("a"), 1, 2, 2, bez}, {QStringLiteral("b"), 1, 2, 4, bez}, {QStringLiteral("c"), 1, 2, 1, bez}},
         {}, {}},
        {"length beginning with a blank stops", QStringLiteral("bok; 1200;450;1\r\n"), {},
         {zastaveni(1, QStringLiteral("bok; 1200;450;1"))}, {}},
        {"length with a unit suffix", QStringLiteral("bok;1200 mm;450 cm;1\r\n"),
         {{QStringLiteral("bok"), 1200, 450, 1, bez}}, {}, {}},
        {"decimal lengths", QStringLiteral("bok;12,5;0,5;1\r\n"), {{QStringLiteral("bok"), 12.5, 0.5, 1, bez}}, {}, {}},
        {"name with a leading blank kept", QStringLiteral(" bok ;10;20;1\r\n"),
         {{QStringLiteral(" bok "), 10, 20, 1, bez}}, {}, {}},
        {"semicolons and tabs mixed", QStringLiteral("a\t100;200\t3;\t2\r\n"),
         {{QStringLiteral("a"), 100, 200, 3, {QString(), QStringLiteral("hrana 2"), QString(), QString()}}}, {},
         {QStringLiteral("hrana 2")}},
        {"fields after the eighth ignored", QStringLiteral("a;1;2;1;0;0;0;1;x;y\r\n"),
         {{QStringLiteral("a"), 1, 2, 1, {QString(), QString(), QString(), h1}}}, {}, {h1}},
        {"edges 0, -1 and empty give none", QStringLiteral("a;1;2;1;0;-1;;\r\n"), {{QStringLiteral("a"), 1, 2, 1, bez}},
         {}, {}},
        {"edge text kept as written", QStringLiteral("a;1;2;1;01;1\r\n"),
         {{QStringLiteral("a"), 1, 2, 1, {QStringLiteral("hrana 01"), h1, QString(), QString()}}}, {},
         {QStringLiteral("hrana 01"), h1}},
        {"edge letter stops a line that passed its checks", QStringLiteral("a;1;2;1\r\nb;1;2;1;x\r\n"), {},
         {zastaveni(2, QStringLiteral("b;1;2;1;x"))}, {}},
        {"edge letter on a failing line shows only the line message", QStringLiteral("a;1;2;0;x\r\n"), {},
         {kRadkovaChyba + QStringLiteral("1")}, {}},
        {"edge out of range stops", QStringLiteral("a;1;2;1;0;40000\r\n"), {},
         {zastaveni(1, QStringLiteral("a;1;2;1;0;40000"))}, {}},
        {"stop keeps nothing written before", QStringLiteral("a;1;2;1;1\r\nb;x;2;1\r\n"), {},
         {zastaveni(2, QStringLiteral("b;x;2;1"))}, {}},
        {"a long line is named by its beginning",
         QStringLiteral("a;1;2;1\r\n\r\nkorpus horní police s dlouhým popisem pro dílnu a montáž;1200;450;1;x\r\n"), {},
         {QStringLiteral("Chyba při převodu řádku č. 2"),
          zastaveni(3, QStringLiteral("korpus horní police s dlouhým popisem pro dílnu a montáž;120..."))},
         {}},
        {"lengths in cm", QStringLiteral("bok;120;45;1\r\n"), {{QStringLiteral("bok"), 1200, 450, 1, bez}}, {}, {}, 1},
        {"lengths in inches", QStringLiteral("bok;10;1,5;1\r\n"), {{QStringLiteral("bok"), 254, 38.1, 1, bez}}, {}, {},
         4},
        {"no sheet format", QStringLiteral("a;1;2;0\r\nb;1;2;1;1\r\nc;1;2;1\r\n"), {},
         {kRadkovaChyba + QStringLiteral("1"), QStringLiteral("Doplňte materiál formátu!")}, {}, 0, false},
        {"empty text", QString(), {}, {}, {}},
    };
    for (const Pripad &p : pripady) {
        SCOPED_TRACE(p.nazev);
        pripravZakazku(p.format);
        // The unit setting is written per case, so that a case with `jednotky` 0 does not inherit
        // the previous case's unit.
        nastaveni::ZapisNastaveni(QStringLiteral("Setting"), QStringLiteral("Jednotky"), QString::number(p.jednotky));
        messages_.clear();
        const auto v = importuj(p.text);
        // A case counts as a stop when its last expected message carries the "nothing was
        // imported" notice. Without a format the import does not finish even without a stop.
        const bool zastaveno = !p.zpravy.isEmpty() && p.zpravy.last().contains(QStringLiteral("Nic nebylo"));
        EXPECT_EQ(v.dokonceno, !zastaveno && p.format);
        EXPECT_EQ(desky(), p.desky);
        EXPECT_EQ(messages_.texts(), p.zpravy);
        EXPECT_EQ(hrany(), p.hrany);
        // Every message of the import, whether it leaves a line out or stops, uses the critical
        // icon.
        for (const auto &m : messages_.messages()) EXPECT_EQ(m.icon, msgbox::Icon::Critical);
    }
}

TEST_F(ImportTest, NewEdgesHaveTheImportValuesAndConsecutiveIds) {
    // An edge named like a sheet format: the format is no edge, a new edge is made.
    orders::model::Material f;
    f.material = QStringLiteral("hrana 2");
    f.pouziti = QStringLiteral("format");
    orders::model::PridejMaterial(kZakazka, f);
    // An existing edge is found whatever the letter case.
    orders::model::Material h;
    // An existing edge "HRANA 3" is matched by edge 3 case-insensitively and keeps its spelling.
    h.id = 77;
    h.material = QStringLiteral("HRANA 3");
    h.pouziti = QStringLiteral("hrana");
    orders::model::PridejMaterial(kZakazka, h);

    // The edges 1, 2, 3, 1 make only two new edges: "hrana 1" is made once and reused for Y right.
    ASSERT_TRUE(importuj(QStringLiteral("a;1;2;1;1;2;3;1\r\n")).dokonceno);
    ASSERT_EQ(desky().size(), 1u);
    EXPECT_EQ(desky()[0].hrany, (QStringList{QStringLiteral("hrana 1"), QStringLiteral("hrana 2"),
                                             QStringLiteral("HRANA 3"), QStringLiteral("hrana 1")}));
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT * FROM ZakazkyMaterialy WHERE pouziti = 'hrana' AND ID <> 77 ORDER BY rowid"));
    ASSERT_EQ(rs.count(), 2);
    const qint64 prvni = rs.integer(QStringLiteral("ID"));
    for (int i = 0; i < 2; ++i, rs.moveNext()) {
        // The ids of the edges made by one import follow one another.
        EXPECT_EQ(rs.integer(QStringLiteral("ID")), prvni + i) << "same second: t, t + 1";
        EXPECT_EQ(rs.text(QStringLiteral("Zakazka")), kZakazka);
        // New edges get price 5, overhang 0 and a colour between 1 and 1500000.
        EXPECT_EQ(rs.number(QStringLiteral("CenaBezDPH")), 5);
        EXPECT_EQ(rs.number(QStringLiteral("PresahHrany")), 0);
        EXPECT_GE(rs.integer(QStringLiteral("BarvaVNP")), 1);
        EXPECT_LE(rs.integer(QStringLiteral("BarvaVNP")), 1500000);
    }
}

TEST_F(ImportTest, TheFirstBoardTakesOverTheHeaderRowAndLinesKeepTheirOrder) {
    ASSERT_TRUE(importuj(QStringLiteral("c;1;2;1\r\na;1;2;1\r\nb;1;2;1\r\n")).dokonceno);
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT * FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY rowid"), {kZakazka});
    // Three lines give three rows, not four: the header row made by NovaSestava is reused for the
    // first board.
    ASSERT_EQ(rs.count(), 3) << "the header row became the first board";
    double cas = 0;
    for (const char *nazev : {"c", "a", "b"}) {
        EXPECT_EQ(rs.text(QStringLiteral("Oznaceni")), QLatin1String(nazev));
        EXPECT_EQ(rs.text(QStringLiteral("Poznamka")), QStringLiteral("pozn"));
        EXPECT_EQ(rs.text(QStringLiteral("popis")), QStringLiteral("popis"));
        EXPECT_EQ(rs.integer(QStringLiteral("pocetelementuVsestave")), 3);
        // Each row's `cas` is larger than the one before, which keeps the line order readable from
        // the rows.
        EXPECT_GT(rs.number(QStringLiteral("cas")), cas);
        cas = rs.number(QStringLiteral("cas"));
        rs.moveNext();
    }
    const double ted = orders::model::casNyni();
    // The last of three lines lies about three units past the current clock, with a tolerance of
    // 5.
    EXPECT_NEAR(cas, ted + 3, 5) << "clock plus the line number";
}

// The accessory "Vrch" takes the name "vrch" case-insensitively, even though it is not a board.
TEST_F(ImportTest, NamesAlreadyTakenGetTheNextFreeNumber) {
    orders::model::Polozka prislusenstvi;
    prislusenstvi.oznaceni = QStringLiteral("Vrch");
    prislusenstvi.pocet = 1;
    orders::model::NovaPolozka(kZakazka, kSestava, prislusenstvi);
    const QString text = QStringLiteral("bok;1;2;1\r\nvrch;1;2;1\r\nbok;1;2;1\r\n;1;2;1\r\n");
    ASSERT_TRUE(importuj(text).dokonceno);
    // The first import gives bok, vrch 1, bok 1 and deska 1. Importing the same text again gives
    // bok 2, vrch 2, bok 3 and deska 2: each taken name gets the lowest free number appended.
    ASSERT_TRUE(importuj(text).dokonceno);
    QStringList nazvy;
    for (const Deska &d : desky()) nazvy << d.oznaceni;
    EXPECT_EQ(nazvy, (QStringList{QStringLiteral("bok"), QStringLiteral("vrch 1"), QStringLiteral("bok 1"),
                                  QStringLiteral("deska 1"), QStringLiteral("bok 2"), QStringLiteral("vrch 2"),
                                  QStringLiteral("bok 3"), QStringLiteral("deska 2")}));
}

TEST_F(ImportTest, NamesComeOutAsTheDatabaseComparesThem) {
    namespace m = orders::model;
    auto polozka = [](const char *nazev, qint64 format) {
        m::Polozka p;
        p.oznaceni = QString::fromUtf8(nazev);
        p.idFormat = format;
        p.x = p.y = 100;
        p.pocet = 1;
        return p;
    };
    m::NovaPolozka(kZakazka, kSestava, polozka("Vrch", 1));
    m::NovaPolozka(kZakazka, kSestava, polozka("Deska 1", formatId_));
    m::NovaPolozka(kZakazka, kSestava, polozka("bok 2", formatId_));
    // Names of another assembly and of another order's assembly of the same name do not count.
    m::NovaSestava(kZakazka, {QStringLiteral("S2"), QString(), 1, 0});
    m::NovaPolozka(kZakazka, QStringLiteral("S2"), polozka("bok", formatId_));
    m::NovaZakazka(QStringLiteral("Y"), QString());
    m::NovaSestava(QStringLiteral("Y"), {kSestava, QString(), 1, 0});
    m::NovaPolozka(QStringLiteral("Y"), kSestava, polozka("BOK", formatId_));

    // Each pair is a line's name and the name it should be stored under, after all earlier lines
    // of this import. For example, "bok 4" is taken by "Bok 4" case-insensitively, so it becomes
    // "bok 4 1".
    const struct {
        const char *radek;
        const char *nazev;
    } pripady[] = {
        {"", "deska 2"},             // "Deska 1" is taken whatever the case
        {"bok", "bok"},
        {"BOK", "BOK 1"},
        {"bok", "bok 3"},            // "BOK 1" and "bok 2" are taken
        {"vrch", "vrch 1"},          // an accessory's name counts
        {"Žluť", "Žluť"},
        {"žLUŤ", "žLUŤ 1"},          // case of letters with diacritics
        {"zlut", "zlut"},            // diacritics count
        {"bók", "bók"},
        {"deska 2", "deska 2 1"},
        {"", "deska 3"},
        {"bok ", "bok "},            // a trailing blank makes another name
        {"Bok", "Bok 4"},
        {"bok 4", "bok 4 1"},
        {"ŽLUŤ 1", "ŽLUŤ 1 1"},
        {"DESKA 4", "DESKA 4"},
        {"", "deska 5"},
        {"bok", "bok 5"},
    };
    QString text;
    QStringList ocekavane{QStringLiteral("Vrch"), QStringLiteral("Deska 1"), QStringLiteral("bok 2")};
    for (const auto &p : pripady) {
        text += QString::fromUtf8(p.radek) + QStringLiteral(";10;20;1\r\n");
        ocekavane << QString::fromUtf8(p.nazev);
    }
    // On failure, the last message shown is printed to tell why the import did not finish.
    ASSERT_TRUE(importuj(text).dokonceno) << messages_.last().toStdString();
    QStringList nazvy;
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT Oznaceni FROM Zakazky WHERE Zakazka = ? AND Sestava = ? ORDER BY rowid"),
        {kZakazka, kSestava});
    for (; !rs.eof(); rs.moveNext()) nazvy << rs.text(QStringLiteral("Oznaceni"));
    EXPECT_EQ(nazvy, ocekavane);
}

TEST_F(ImportTest, EveryLineCostsTheSameWhateverTheSizeOfTheImport) {
    // Other orders fill the tables, as in a workshop's data.
    for (int z = 0; z < 5; ++z) {
        const QString zakazka = QStringLiteral("Z%1").arg(z);
        orders::model::NovaZakazka(zakazka, QString());
        orders::model::NovaSestava(zakazka, {kSestava, QString(), 1, 0});
        for (int i = 0; i < 20; ++i) {
            orders::model::Polozka p;
            p.oznaceni = QStringLiteral("bok %1").arg(i);
            p.pocet = 1;
            orders::model::NovaPolozka(zakazka, kSestava, p);
        }
    }
    const struct {
        const char *druh;
        QString (*nazev)(int);
    } druhy[] = {
        {"without names", [](int) { return QString(); }},
        {"one name", [](int) { return QStringLiteral("bok"); }},
        {"distinct names", [](int i) { return QStringLiteral("díl %1").arg(i); }},
    };
    for (const auto &druh : druhy) {
        SCOPED_TRACE(druh.druh);
        // Builds an import of `radku` lines, each with edges 1 and 2 so that edge look-ups are
        // included, and returns the work PraceDatabaze measures on the main database during the
        // import.
        auto prace = [&](int radku) {
            pripravZakazku(true);
            QString text;
            // The lines use the naming scheme of the current kind, so repeated names, empty names
            // and distinct names are each measured.
            for (int i = 0; i < radku; ++i) text += druh.nazev(i) + QStringLiteral(";600;400;1;1;0;0;2\r\n");
            testsupport::PraceDatabaze mereni(store::HlavniDatabaze);
            EXPECT_EQ(importuj(text).desek, radku);
            return mereni.kroku();
        };
        const qint64 sto = prace(100);
        const qint64 ctyristo = prace(400);
        // Four times the lines, about four times the work; a look-up per candidate name or
        // a read of the whole assembly per line would give some sixteen times.
        EXPECT_LT(ctyristo, 5 * sto) << sto << " steps for 100 lines, " << ctyristo << " for 400";
    }
}

TEST_F(ImportTest, ADatabaseFailureHalfWayLeavesBothTablesAsTheyWere) {
    // The trigger aborts the insert of board "c", the third line, after a, b and their edges 1 and
    // 2 were already written.
    store::HlavniDatabaze.exec(QStringLiteral(
        "CREATE TRIGGER selhani BEFORE INSERT ON Zakazky WHEN NEW.Oznaceni = 'c' BEGIN SELECT RAISE(ABORT, 'x'); END"));
    const QStringList pred = obsah();
    const auto v = importuj(QStringLiteral("a;1;2;1;1\r\nb;1;2;1;2\r\nc;1;2;1;3\r\n"));
    EXPECT_FALSE(v.dokonceno);
    EXPECT_EQ(v.desek, 0);
    // Both tables, edges included, must match their contents from before the import, and no board
    // may be counted.
    EXPECT_EQ(obsah(), pred);
    // A failure of the database is told as one, not as a number that could not be converted.
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("Data se nepodařilo zapsat, databáze zůstala beze změny.\n")))
        << messages_.last().toStdString();
    EXPECT_EQ(messages_.messages().back().title, QStringLiteral("Chyba zápisu"));
    // The same text imports fully once the fault is gone.
    store::HlavniDatabaze.exec(QStringLiteral("DROP TRIGGER selhani"));
    // With the trigger dropped, the same text imports all three boards, so the failure came from
    // the trigger alone.
    EXPECT_EQ(importuj(QStringLiteral("a;1;2;1;1\r\nb;1;2;1;2\r\nc;1;2;1;3\r\n")).desek, 3);
}

// Every line end (LF, lone CR or CR LF) becomes LF, and a last line without one gets one. A byte
// order mark is dropped, text that is not UTF-8 is read as Windows-1250, and an empty file gives
// an empty string.
TEST(ImportText, FilesDecodeAsUtf8OrWindows1250AndEveryLineEndCounts) {
    struct {
        const char *nazev;
        QByteArray bajty;
        QString text;
    } pripady[] = {
        {"UTF-8", QByteArray("b\xc4\x9bh;1\r\n"), QStringLiteral("běh;1\n")},
        {"UTF-8 with a byte order mark", QByteArray("\xef\xbb\xbf" "a\n"), QStringLiteral("a\n")},
        {"Windows-1250", QByteArray("b\xech \x9e\xe1" "dn\xfd;1\r\n"), QStringLiteral("běh žádný;1\n")},
        {"LF, lone CR and CR LF", QByteArray("a\nb\rc\r\nd"), QStringLiteral("a\nb\nc\nd\n")},
        {"empty lines stay", QByteArray("\r\n\r\nx\r\n"), QStringLiteral("\n\nx\n")},
        {"empty file", QByteArray(), QString()},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        EXPECT_EQ(orders::import::TextSouboru(p.bajty), p.text);
    }
    // Fields split on both ';' and tab and keep empty fields. At most eight are kept, so "h" and
    // "i" are dropped.
    EXPECT_EQ(orders::import::PoleRadku(QStringLiteral("a;;b\tc;d;e;f;g;h;i")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")}));
    // An empty line still yields one empty field.
    EXPECT_EQ(orders::import::PoleRadku(QString()), QStringList{QString()});
}

}  // namespace
