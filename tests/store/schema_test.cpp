// The tables every fresh program folder must carry, column by column.
#include "store/database_store.h"

#include "support/fixture.h"

#include <map>
#include <set>

namespace {

// Column kinds: integer/real/text/blob with NOT NULL and a 0 or '' default, or a
// nullable integer ("INTEGER?") that stays empty until written.
struct TableSpec {
    // Each column name is paired with its kind string; a trailing '?' marks an INTEGER column that
    // has no NOT NULL.
    const char *name;
    std::vector<std::pair<const char *, const char *>> columns;
};

// The expected tables of the main database, built once as a function-local static and returned by
// reference.
const std::vector<TableSpec> &mainTables() {
    static const std::vector<TableSpec> t = {
        {"Zakazky",
         {{"Zakazka", "TEXT"}, {"Sestava", "TEXT"}, {"Oznaceni", "TEXT"}, {"datum", "TEXT"},
          {"Poznamka", "TEXT"}, {"popis", "TEXT"}, {"pocetelementuVsestave", "INTEGER"},
          {"schema", "INTEGER"}, {"IDFormat", "INTEGER"}, {"cas", "REAL"}, {"x", "REAL"},
          {"y", "REAL"}, {"Pocet", "REAL"}, {"OV", "INTEGER"}, {"IDHX1", "INTEGER"},
          {"IDHX2", "INTEGER"}, {"IDHY1", "INTEGER"}, {"IDHY2", "INTEGER"}, {"Cena", "REAL"},
          {"jednotka", "TEXT"}}},
        {"ZakazkyMaterialy",
         {{"Zakazka", "TEXT"}, {"ID", "INTEGER"}, {"Material", "TEXT"}, {"pouziti", "TEXT"},
          {"RozmerX", "REAL"}, {"RozmerY", "REAL"}, {"OV", "INTEGER"}, {"CenaBezDPH", "REAL"},
          {"BarvaVNP", "INTEGER"}, {"PresahHrany", "REAL"}}},
        {"SkladOdrezku", {{"Material", "TEXT"}, {"x", "REAL"}, {"y", "REAL"}, {"Pocet", "INTEGER"}}},
        {"SoupisTabuli",
         {{"CT", "INTEGER"}, {"NCT", "INTEGER"}, {"Material", "TEXT"}, {"x", "INTEGER"},
          {"y", "INTEGER"}, {"OTOC", "INTEGER"}, {"ID", "INTEGER"}, {"PocetRezu", "INTEGER"}}},
        {"SoupisDesek",
         {{"CDesky", "INTEGER"}, {"Sestava", "TEXT"}, {"Oznaceni", "TEXT"}, {"x", "INTEGER"},
          {"y", "INTEGER"}, {"OV", "INTEGER"}, {"IDHX1", "INTEGER"}, {"IDHX2", "INTEGER"},
          {"IDHY1", "INTEGER"}, {"IDHY2", "INTEGER"}, {"ID", "INTEGER"}, {"tabule", "INTEGER"},
          {"XD", "INTEGER"}, {"YD", "INTEGER"}, {"OTOC", "INTEGER"}, {"PlochaKZ", "REAL"},
          {"PlochaKZBOV", "REAL"}, {"PlochaKZSLOUPEC", "REAL"}, {"PlochaKZBOVSLOUPEC", "REAL"},
          {"SumaKZ", "REAL"}, {"SumaKZBOV", "REAL"}, {"SumaKZSloupec", "REAL"},
          {"SumaKZBOVSloupec", "REAL"}, {"PVT", "INTEGER"}, {"PD", "INTEGER"}, {"Part", "INTEGER"},
          {"popis", "TEXT"}}},
        {"SoupisDesekKZ",
         {{"x", "INTEGER"}, {"y", "INTEGER"}, {"OV", "INTEGER"}, {"OTOC", "INTEGER"},
          {"XD", "INTEGER"}, {"YD", "INTEGER"}, {"ID", "INTEGER"}}},
        {"SoupisZbytku",
         {{"Oznaceni", "TEXT"}, {"CT", "INTEGER"}, {"Rada", "INTEGER"}, {"cislo", "INTEGER"},
          {"XZP", "INTEGER"}, {"YZP", "INTEGER"}, {"XDP", "INTEGER"}, {"YDP", "INTEGER"},
          {"ID", "INTEGER"}, {"plocha", "REAL"}, {"celkemY", "INTEGER"}, {"Part", "INTEGER"}}},
        {"SoupisZbytkuKZ",
         {{"Oznaceni", "TEXT"}, {"CT", "INTEGER"}, {"Rada", "INTEGER"}, {"cislo", "INTEGER"},
          {"XZP", "INTEGER"}, {"YZP", "INTEGER"}, {"XDP", "INTEGER"}, {"YDP", "INTEGER"},
          {"ID", "INTEGER"}, {"plocha", "REAL"}, {"celkemY", "INTEGER"}, {"Part", "INTEGER"}}},
        {"Plochy",
         {{"plocha", "TEXT"}, {"hodnota", "REAL"}, {"YPSILON1", "INTEGER"}, {"YPSILON2", "INTEGER"},
          {"Rada", "INTEGER"}}},
        {"SoupisProKalkulaci",
         {{"ID", "INTEGER"}, {"cislo", "INTEGER"}, {"Sestava", "TEXT"}, {"Oznaceni", "TEXT"},
          {"Material", "TEXT"}, {"mnozstvi", "REAL"}, {"plocha", "REAL"}, {"plochacelkem", "REAL"},
          {"delka", "REAL"}, {"delkacelkem", "REAL"}, {"JC", "REAL"}, {"Cena", "REAL"},
          {"jednotka", "TEXT"}, {"popis", "TEXT"}, {"pocetsestav", "INTEGER"}, {"schema", "INTEGER"}}},
        {"SoupisProKalkulaciCelkem",
         {{"Material", "TEXT"}, {"Sestava", "TEXT"}, {"schema", "INTEGER"}, {"popis", "TEXT"},
          {"pocetsestav", "INTEGER"}, {"mnozstvi", "REAL"}, {"JC", "REAL"}, {"Cena", "REAL"},
          {"jednotka", "TEXT"}, {"cislo", "INTEGER"}, {"Poznamka", "TEXT"}, {"RozmerX", "REAL"},
          {"RozmerY", "REAL"}}},
        {"SoupisProDilnu",
         {{"ID", "INTEGER"}, {"cislo", "INTEGER"}, {"Sestava", "TEXT"}, {"Material", "TEXT"},
          {"Oznaceni", "TEXT"}, {"OV", "INTEGER"}, {"RozmerX", "REAL"}, {"RozmerY", "REAL"},
          {"IDHX1", "INTEGER"}, {"IDHX2", "INTEGER"}, {"IDHY1", "INTEGER"}, {"IDHY2", "INTEGER"},
          {"BarvaVNPHX1", "INTEGER?"}, {"BarvaVNPHX2", "INTEGER?"}, {"BarvaVNPHY1", "INTEGER?"},
          {"BarvaVNPHY2", "INTEGER?"}, {"BarvaHranyVNP", "INTEGER?"}, {"mnozstvi", "REAL"},
          {"jednotka", "TEXT"}, {"delka", "REAL"}, {"plocha", "REAL"}, {"pocetsestav", "INTEGER"},
          {"schema", "INTEGER"}, {"Poznamka", "TEXT"}, {"popis", "TEXT"}}},
    };
    return t;
}

// The expected tables of the price-list database, held the same way as mainTables.
const std::vector<TableSpec> &cenikTables() {
    static const std::vector<TableSpec> t = {
        {"Cenik",
         {{"kod", "INTEGER"}, {"nazev", "TEXT"}, {"Cena", "REAL"}, {"jednotka", "TEXT"},
          {"skupina", "TEXT"}, {"obr1", "INTEGER"}, {"obr2", "INTEGER"}}},
        {"Obrazky", {{"IDE", "INTEGER"}, {"nazev", "TEXT"}, {"OBR", "BLOB"}}},
        {"Schemata", {{"IDE", "INTEGER"}, {"nazev", "TEXT"}, {"OBR", "BLOB"}}},
    };
    return t;
}

// The fixture's program folder supplies the open store::HlavniDatabaze and store::DatabazeCeniku
// that these tests check.
class SchemaTest : public testsupport::ProgramFolder {
protected:
    // Each table has exactly the expected columns, of the expected kind, and a row added
    // without values reads 0 / empty text (NULL only where a column may stay empty).
    void checkTables(db::Database &d, const std::vector<TableSpec> &tables) {
        // Names are lowercased so that the final comparison with d.tables() ignores letter case.
        std::set<QString> expectedNames;
        for (const TableSpec &t : tables) {
            expectedNames.insert(QString::fromLatin1(t.name).toLower());
            SCOPED_TRACE(t.name);
            ASSERT_TRUE(d.tableExists(t.name));
            // table_info gives each column's name, declared type and notnull flag. The type is
            // upper-cased so that 'integer' and 'INTEGER' compare equal.
            db::Recordset info = d.query(QStringLiteral("PRAGMA table_info(%1)").arg(t.name));
            std::map<QString, std::pair<QString, bool>> actual;  // name -> (type, notnull)
            for (; !info.eof(); info.moveNext())
                actual[info.text("name")] = {info.text("type").toUpper(), info.integer("notnull") != 0};
            // The size check catches extra columns, which the loop over the expected columns would
            // not notice.
            EXPECT_EQ(actual.size(), t.columns.size());
            for (const auto &[name, kind] : t.columns) {
                SCOPED_TRACE(name);
                const auto it = actual.find(QString::fromLatin1(name));
                ASSERT_NE(it, actual.end()) << "missing column";
                QString type = QString::fromLatin1(kind);
                // 'INTEGER?' becomes type INTEGER with notnull expected false; every other kind
                // expects notnull true.
                const bool nullable = type.endsWith('?');
                if (nullable) type.chop(1);
                EXPECT_EQ(it->second.first, type);
                EXPECT_EQ(it->second.second, !nullable);
            }
            // DEFAULT VALUES takes every column from its default, so a NOT NULL column with no
            // default makes this insert fail.
            d.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t.name));
            db::Recordset row = d.query(QStringLiteral("SELECT * FROM %1").arg(t.name));
            // The table must have been empty, so the only row is the one just added.
            ASSERT_EQ(row.count(), 1);
            for (const auto &[name, kind] : t.columns) {
                SCOPED_TRACE(name);
                const QVariant v = row.value(QString::fromLatin1(name));
                const QString k = QString::fromLatin1(kind);
                // Nullable columns must read NULL, TEXT an empty string and BLOB no bytes. Numeric
                // columns must read a non-null 0.
                if (k.endsWith('?')) EXPECT_TRUE(v.isNull());
                else if (k == "TEXT") EXPECT_EQ(v.toString(), QString());
                else if (k == "BLOB") EXPECT_TRUE(v.toByteArray().isEmpty());
                else {
                    EXPECT_FALSE(v.isNull());
                    EXPECT_EQ(v.toDouble(), 0.0);
                }
            }
            // The table is emptied again, as it was found.
            d.exec(QStringLiteral("DELETE FROM %1").arg(t.name));
        }
        std::set<QString> present;
        for (const QString &name : d.tables()) present.insert(name.toLower());
        // The file must hold exactly the listed tables, no more and no fewer.
        EXPECT_EQ(present, expectedNames) << "unexpected or missing tables";
    }
};

TEST_F(SchemaTest, MainDatabaseHasEveryTableWithItsColumns) {
    checkTables(store::HlavniDatabaze, mainTables());
}

TEST_F(SchemaTest, PriceListDatabaseHasEveryTableWithItsColumns) {
    checkTables(store::DatabazeCeniku, cenikTables());
}

// Names compare ignoring letter case, Czech diacritics distinct, with the collation the
// program registers on its connections; the files themselves name none.
TEST_F(SchemaTest, NamesCompareIgnoringCaseWithTheProgramsCollation) {
    db::Database &d = store::HlavniDatabaze;
    d.exec("INSERT INTO Zakazky (Zakazka, Sestava, Oznaceni) VALUES (?, ?, ?)",
           {QStringLiteral("Kuchyň Čech"), QStringLiteral("Skříň"), QStringLiteral("Bok")});
    d.exec("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES (?, 10, 20, 1)", {QStringLiteral("DTD Buk")});
    d.exec("INSERT INTO SoupisProKalkulaci (Sestava, Material) VALUES (?, ?)",
           {QStringLiteral("Skříň"), QStringLiteral("DTD")});
    // The uppercase and lowercase forms of the same words match under CZ, including letters with
    // diacritics such as Ň and Č.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ "
                       "AND Oznaceni = ? COLLATE CZ",
                       {QStringLiteral("KUCHYŇ čech"), QStringLiteral("skříň"), QStringLiteral("BOK")})
                  .toInt(),
              1);
    // Without the diacritics, 'Kuchyn Cech' does not match 'Kuchyň Čech', so CZ keeps accented
    // letters distinct.
    EXPECT_EQ(
        d.scalar("SELECT count(*) FROM Zakazky WHERE Zakazka = ? COLLATE CZ", {QStringLiteral("Kuchyn Cech")}).toInt(),
        0);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM SkladOdrezku WHERE Material = ? COLLATE CZ", {QStringLiteral("dtd buk")})
                  .toInt(),
              1);
    EXPECT_EQ(
        d.scalar("SELECT count(*) FROM SoupisProKalkulaci WHERE Sestava = ? COLLATE CZ", {QStringLiteral("SKŘÍŇ")})
            .toInt(),
        1);
    store::DatabazeCeniku.exec("INSERT INTO Cenik (kod, nazev) VALUES (1, ?)", {QStringLiteral("Hrana ABS")});
    EXPECT_EQ(
        store::DatabazeCeniku.scalar("SELECT kod FROM Cenik WHERE nazev = ? COLLATE CZ", {QStringLiteral("hrana abs")})
            .toInt(),
        1);
    // Neither file's schema text names the collation; CZ exists only on the program's connections,
    // which lets the standard shell read the files.
    for (db::Database *soubor : {&store::HlavniDatabaze, &store::DatabazeCeniku}) {
        const QString schema = soubor->scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
        EXPECT_FALSE(schema.contains(QStringLiteral(" CZ"))) << schema.toStdString();
    }
}

// Lengths of the cut-plan tables are whole tenths of a millimetre; identifiers of about
// 4e9 compare exactly.
TEST_F(SchemaTest, LengthsAndIdentifiersAreWholeNumbers) {
    db::Database &d = store::HlavniDatabaze;
    // Both values are bound as doubles. The column's integer affinity stores whole-valued reals as
    // integers, so typeof reports 'integer' and x reads back as 5005.
    d.exec("INSERT INTO SoupisDesek (x, y) VALUES (?, ?)", {5005.0, 3000.0});
    db::Recordset r = d.query("SELECT typeof(x) AS t, x FROM SoupisDesek");
    EXPECT_EQ(r.text("t"), "integer");
    EXPECT_EQ(r.integer("x"), 5005);
    // The identifier is above 2^31 (2147483648), so it does not fit a 32-bit int. It is bound once
    // as a double and once as a qint64.
    const qint64 id = 3913113600LL + 1;
    d.exec("INSERT INTO ZakazkyMaterialy (Zakazka, ID) VALUES ('A', ?)", {double(id)});
    d.exec("INSERT INTO Zakazky (Zakazka, IDFormat) VALUES ('A', ?)", {id});
    // The INTEGER affinity of ZakazkyMaterialy.ID turns the bound double into an integer, so the
    // join matches exactly one row.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Zakazky z JOIN ZakazkyMaterialy m ON z.IDFormat = m.ID").toInt(), 1);
}

}  // namespace
