// The workshop fill: the lines of SoupisProDilnu for the chosen assemblies.
#include "reports/soupis_pro_dilnu.h"

#include "support/kalkulace_fixture.h"

#include <ostream>

namespace {

using testsupport::KalkulaceTest;

// Names of the two assemblies used by the cases.
const QString A = QStringLiteral("A"), B = QStringLiteral("B");
// Two distinct edge colours, so each colour field of a line shows which edge material set it.
constexpr qint64 kZelena = 0x00FF00, kModra = 0xFF0000;

// A line as stored; a colour of -1 stands for a field without value.
struct Radek {
    int cislo = 0;
    QString sestava{}, material{}, oznaceni{};
    double mnozstvi = 0;
    QString jednotka{};
    double delka = 0;
    qint64 x1 = -1, x2 = -1, y1 = -1, y2 = -1, hrany = -1;
    bool ov = false;
    double rozmerX = 0, rozmerY = 0;
    int pocetsestav = 0;
    qint64 schema = 0;
    bool operator==(const Radek &) const = default;
};

// gtest prints a mismatched Radek through this overload, field by field.
void PrintTo(const Radek &r, std::ostream *os) {
    *os << "{" << r.cislo << " [" << r.sestava.toStdString() << "] [" << r.material.toStdString() << "] ["
        << r.oznaceni.toStdString() << "] " << r.mnozstvi << " " << r.jednotka.toStdString() << " delka " << r.delka
        << " barvy " << r.x1 << "," << r.x2 << "," << r.y1 << "," << r.y2 << " hrana " << r.hrany << " OV " << r.ov
        << " " << r.rozmerX << "x" << r.rozmerY << " kusu " << r.pocetsestav << " schema " << r.schema << "}";
}

// Reads every stored line in cislo order. Along the way it checks that each line carries ID 1 and
// the order's note.
std::vector<Radek> ulozene(db::Database &d) {
    std::vector<Radek> out;
    const auto barva = [](const db::Recordset &rs, const char *pole) {
        const QVariant v = rs.value(QLatin1String(pole));
        // A NULL colour becomes -1, the same value as Radek's default, so a field left unset
        // compares equal.
        return v.isNull() ? qint64(-1) : v.toLongLong();
    };
    for (db::Recordset rs = d.query(QStringLiteral("SELECT * FROM SoupisProDilnu ORDER BY cislo")); !rs.eof();
         rs.moveNext()) {
        EXPECT_EQ(rs.integer(QStringLiteral("ID")), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Poznamka")), QStringLiteral("poznámka")) << "the order's note on every line";
        out.push_back({int(rs.integer(QStringLiteral("cislo"))), rs.text(QStringLiteral("Sestava")),
                       rs.text(QStringLiteral("Material")), rs.text(QStringLiteral("Oznaceni")),
                       rs.number(QStringLiteral("mnozstvi")), rs.text(QStringLiteral("jednotka")),
                       rs.number(QStringLiteral("delka")), barva(rs, "BarvaVNPHX1"), barva(rs, "BarvaVNPHX2"),
                       barva(rs, "BarvaVNPHY1"), barva(rs, "BarvaVNPHY2"), barva(rs, "BarvaHranyVNP"),
                       rs.flag(QStringLiteral("OV")), rs.number(QStringLiteral("RozmerX")),
                       rs.number(QStringLiteral("RozmerY")), int(rs.integer(QStringLiteral("pocetsestav"))),
                       rs.integer(QStringLiteral("schema"))});
    }
    return out;
}

// Registers an edge material with its overhang, which is added in mm at each end of an edge. An
// overhang of 20 on a 600 mm side gives 640 mm, written as 0.64.
qint64 hrana(qint64 id, const char *nazev, double presah, qint64 barva) {
    return KalkulaceTest::material({.id = id, .material = QString::fromUtf8(nazev), .pouziti = QStringLiteral("hrana"),
                                    .barvaVnp = barva, .presahHrany = presah});
}

// Every board here is cut from format 100.
void deska(KalkulaceTest &t, const QString &ses, const char *nazev, double x, double y, double pocet,
           testsupport::Hrany h = {}) {
    t.deska(ses, QString::fromUtf8(nazev), 100, x, y, pocet, h);
}

// One case of the fill. data builds the order. zahrnute left empty means all assemblies are
// chosen; otherwise only the listed names are. radky holds the lines expected after the fill.
struct Pripad {
    const char *nazev;
    void (*data)(KalkulaceTest &t);
    std::optional<QStringList> zahrnute;
    std::vector<Radek> radky;
};

void PrintTo(const Pripad &p, std::ostream *os) { *os << p.nazev; }

// The sheet text for format 100 when sizes are shown in mm.
const QString DTD = QStringLiteral("DTD (2800 mm x 2070 mm)");

const Pripad kPripady[] = {
    // Items of every assembly first, then the edge lines; per edge material by assembly.
    {"BoardsAndAccessoriesOfAllAssembliesBeforeTheEdges",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 0);
         hrana(200, "ABS", 0, kZelena);
         t.sestava(A, 1, "skříň", 3);
         t.sestava(B, 2);
         deska(t, A, "A1", 500, 300, 1, {.x1 = 200});
         deska(t, B, "B1", 400, 200, 1, {.y2 = 200});
         deska(t, A, "A2", 600, 300, 2, {.x2 = 200});
         t.prislusenstvi(A, "Pant", 5, 4);
     },
     std::nullopt,
     {{1, A, DTD, "A1 (500 mm x 300 mm)", 1, "ks", 0, kZelena, -1, -1, -1, -1, false, 500, 300, 1, 3},
      {2, A, DTD, "A2 (600 mm x 300 mm)", 2, "ks", 0, -1, kZelena, -1, -1, -1, false, 600, 300, 1, 3},
      {3, A, "Pant", "", 4, "ks", 0, -1, -1, -1, -1, -1, false, 0, 0, 1, 3},
      {4, B, DTD, "B1 (400 mm x 200 mm)", 2, "ks", 0, -1, -1, -1, kZelena, -1, false, 400, 200, 2, 0},
      {5, A, "ABS", "A1 (500 mm x 300 mm)", 1, "ks", 0.5, -1, -1, -1, -1, kZelena, false, 0, 0, 1, 0},
      {6, A, "ABS", "A2 (600 mm x 300 mm)", 2, "ks", 0.6, -1, -1, -1, -1, kZelena, false, 0, 0, 1, 0},
      {7, B, "ABS", "B1 (400 mm x 200 mm)", 2, "ks", 0.2, -1, -1, -1, -1, kZelena, false, 0, 0, 2, 0}}},
    // Both X sides double the count; the overhang is added at each end.
    {"EdgeOnBothXSidesAndOneYSide",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 0);
         hrana(200, "ABS", 20, kModra);
         t.sestava(A, 3);
         deska(t, A, "Bok", 600, 400, 2, {.x1 = 200, .x2 = 200, .y1 = 200});
     },
     std::nullopt,
     {{1, A, DTD, "Bok (600 mm x 400 mm)", 6, "ks", 0, kModra, kModra, kModra, -1, -1, false, 600, 400, 3, 0},
      {2, A, "ABS", "Bok (600 mm x 400 mm)", 12, "ks", 0.64, -1, -1, -1, -1, kModra, false, 0, 0, 3, 0},
      {3, A, "ABS", "Bok (600 mm x 400 mm)", 6, "ks", 0.44, -1, -1, -1, -1, kModra, false, 0, 0, 3, 0}}},
    // One line per edge material and axis: different materials on the X sides give one X
    // line under each, in the materials' order; an edge used on X only gives no Y line.
    {"TwoEdgeMaterialsOnOneBoard",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 0);
         hrana(200, "ABS", 0, kZelena);
         hrana(300, "Dyha", 0, kModra);
         hrana(400, "Nepoužitá", 0, 0);
         t.sestava(A, 1);
         deska(t, A, "Dno", 1000, 500, 1, {.x1 = 300, .x2 = 200, .y1 = 300});
     },
     std::nullopt,
     {{1, A, DTD, "Dno (1000 mm x 500 mm)", 1, "ks", 0, kModra, kZelena, kModra, -1, -1, false, 1000, 500, 1, 0},
      {2, A, "ABS", "Dno (1000 mm x 500 mm)", 1, "ks", 1, -1, -1, -1, -1, kZelena, false, 0, 0, 1, 0},
      {3, A, "Dyha", "Dno (1000 mm x 500 mm)", 1, "ks", 1, -1, -1, -1, -1, kModra, false, 0, 0, 1, 0},
      {4, A, "Dyha", "Dno (1000 mm x 500 mm)", 1, "ks", 0.5, -1, -1, -1, -1, kModra, false, 0, 0, 1, 0}}},
    // An unticked assembly gives no line, also under an edge material it shares.
    {"UntickedAssemblyGivesNoLine",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 0);
         hrana(200, "ABS", 0, kZelena);
         t.sestava(A, 1);
         t.sestava(B, 1);
         deska(t, A, "A1", 500, 300, 1, {.x1 = 200});
         deska(t, B, "B1", 400, 200, 1, {.x1 = 200});
         t.prislusenstvi(A, "Pant", 5, 4);
     },
     QStringList{B},
     {{1, B, DTD, "B1 (400 mm x 200 mm)", 1, "ks", 0, kZelena, -1, -1, -1, -1, false, 400, 200, 1, 0},
      {2, B, "ABS", "B1 (400 mm x 200 mm)", 1, "ks", 0.4, -1, -1, -1, -1, kZelena, false, 0, 0, 1, 0}}},
    // Quantities to three decimals: 2.5 x 3 pieces, 1.2345 x 3 pieces (3.7035); the grain flag; a
    // header-only assembly gives nothing.
    {"AccessoryQuantitiesUnitsAndGrain",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 0);
         t.sestava(A, 3);
         t.sestava(B, 5);
         deska(t, A, "Záda", 800, 600, 1);
         t.upravPolozku("Záda", [](orders::model::Polozka &p) { p.ov = true; });
         t.prislusenstvi(A, "Lišta", 5, 2.5, "bm");
         t.prislusenstvi(A, "Lak", 5, 1.2345, "kg");
     },
     std::nullopt,
     {{1, A, DTD, "Záda (800 mm x 600 mm)", 3, "ks", 0, -1, -1, -1, -1, -1, true, 800, 600, 3, 0},
      {2, A, "Lišta", "", 7.5, "bm", 0, -1, -1, -1, -1, -1, false, 0, 0, 3, 0},
      {3, A, "Lak", "", 3.704, "kg", 0, -1, -1, -1, -1, -1, false, 0, 0, 3, 0}}},
    // Sizes in the texts follow the display unit; the edge length stays in metres.
    {"CentimetresInTheTexts",
     [](KalkulaceTest &t) {
         KalkulaceTest::nastav("Setting", "Jednotky", "1");
         t.format(100, "DTD", 2800, 2070, 0);
         hrana(200, "ABS", 0, kZelena);
         t.sestava(A, 1);
         deska(t, A, "Bok", 600, 400, 1, {.y1 = 200});
     },
     std::nullopt,
     {{1, A, "DTD (280 cm x 207 cm)", "Bok (60 cm x 40 cm)", 1, "ks", 0, -1, -1, kZelena, -1, -1, false, 600, 400, 1,
       0},
      {2, A, "ABS", "Bok (60 cm x 40 cm)", 1, "ks", 0.4, -1, -1, -1, -1, kZelena, false, 0, 0, 1, 0}}},
    {"NothingTicked",
     [](KalkulaceTest &t) {
         t.format(100, "DTD", 2800, 2070, 0);
         t.sestava(A, 1);
         deska(t, A, "A1", 500, 300, 1);
     },
     QStringList{}, {}},
};

// Parametrised over kPripady. The names of the test instances come from each case's nazev, so they
// must be valid identifiers.
class FillDilnyTest : public KalkulaceTest, public ::testing::WithParamInterface<Pripad> {};

TEST_P(FillDilnyTest, Lines) {
    // Builds the case's order, then works on the database that kopie() returns.
    GetParam().data(*this);
    db::Database &d = kopie();
    // Lines of an earlier fill go.
    d.exec(QStringLiteral("INSERT INTO SoupisProDilnu (cislo, Sestava) VALUES (99, 'stará')"));
    // The selection is limited to the listed assemblies when the case names them; otherwise every
    // assembly is chosen.
    const pricing::VyberSestav vyber =
        GetParam().zahrnute ? pricing::VyberSestav::jen(*GetParam().zahrnute) : pricing::VyberSestav::vsechny();
    reports::VytvorSoupisProDilnu(d, QString::fromLatin1(kZakazka), vyber);
    EXPECT_EQ(ulozene(d), GetParam().radky);
}

INSTANTIATE_TEST_SUITE_P(Dilna, FillDilnyTest, ::testing::ValuesIn(kPripady),
                         [](const auto &info) { return std::string(info.param.nazev); });

// A board whose format or edge material is gone stops the fill with a message naming it,
// and the table keeps what it held.
TEST_F(KalkulaceTest, WorkshopFillRefusesABoardWithAMissingMaterial) {
    format(100, "DTD", 2800, 2070, 0);
    hrana(200, "ABS", 0, kZelena);
    // Each case in an assembly of its own, the only one chosen.
    struct {
        const char *sestava;
        qint64 format;
        testsupport::Hrany hrany;
        const char *zprava;
    } const pripady[] = {
        {"F", 999, {}, "Deska „Bok“ sestavy „F“ odkazuje na formát, který v zakázce není. Opravte desku, soupis bez "
                       "ní nelze sestavit."},
        {"H", 100, {.y2 = 777}, "Deska „Bok“ sestavy „H“ odkazuje na hranu, která v zakázce není. Opravte desku, "
                                "soupis bez ní nelze sestavit."},
        {"G", 100, {.x1 = 100}, "Deska „Bok“ sestavy „G“ odkazuje na hranu, která v zakázce není. Opravte desku, "
                                "soupis bez ní nelze sestavit."},
    };
    // All three assemblies are created before the database copy is taken. Each fill then chooses
    // only one, so the message names that assembly.
    for (const auto &p : pripady) {
        sestava(QString::fromLatin1(p.sestava), 1);
        deska(QString::fromLatin1(p.sestava), QStringLiteral("Bok"), p.format, 500, 300, 1, p.hrany);
    }
    db::Database &d = kopie();
    // The stale line must still be the table's only content after every refused fill.
    d.exec(QStringLiteral("INSERT INTO SoupisProDilnu (cislo, Sestava) VALUES (99, 'stará')"));
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.zprava);
        try {
            reports::VytvorSoupisProDilnu(d, QString::fromLatin1(kZakazka),
                                          pricing::VyberSestav::jen({QString::fromLatin1(p.sestava)}));
            ADD_FAILURE() << "no fault";
        } catch (const pricing::ChybaKalkulace &e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(p.zprava));
        }
        // group_concat over the remaining rows yields just "stará". This proves the failed fill
        // neither deleted the stale line nor added any lines.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT group_concat(Sestava) FROM SoupisProDilnu")).toString(),
                  QStringLiteral("stará"));
    }
}

}  // namespace
