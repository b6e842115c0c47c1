/*
 * Tests the order data model on the main database. An order starts as one header row in Zakazky;
 * the first assembly takes that row over, and each assembly's header row is taken by its first
 * item. Deleting the last item or the last assembly turns a row back into a header instead of
 * removing it. Item rows are told apart by a positive cas. Names match without regard to case,
 * Czech letters included, through the CZ collation. Materials live in ZakazkyMaterialy with IDs
 * unique within an order, and order edits and deletes reach both tables.
 */
#include "orders/data_model.h"

#include "support/fixture.h"

#include <QDate>
#include <QDateTime>

using namespace orders::model;
using store::HlavniDatabaze;

namespace {

class DataModelTest : public testsupport::ProgramFolder {
protected:
    // A null assembly name selects every row of the order. Rows come back in insertion order by
    // rowid, so a test can step from the header row to later rows.
    static db::Recordset rows(const QString &zakazka, const QString &sestava = QString()) {
        if (sestava.isNull())
            return HlavniDatabaze.query("SELECT * FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY rowid", {zakazka});
        return HlavniDatabaze.query("SELECT * FROM Zakazky WHERE Zakazka = ? AND Sestava = ? ORDER BY rowid",
                                    {zakazka, sestava});
    }
    static int count(const QString &sql, const db::Params &p = {}) { return HlavniDatabaze.scalar(sql, p).toInt(); }
    // A board: a format id, two pieces, the OV flag set, and edge ids only on the first X side and
    // the second Y side, with the other edge columns left at zero.
    static Polozka deska(const QString &nazev, qint64 format, double x = 600, double y = 400) {
        Polozka p;
        p.oznaceni = nazev;
        p.idFormat = format;
        p.x = x;
        p.y = y;
        p.pocet = 2;
        p.ov = true;
        p.idhx1 = 5000000001;
        p.idhy2 = 5000000002;
        return p;
    }
    // An accessory: IDFormat 1 marks the kind, with a fractional count, a price and a unit.
    static Polozka prislusenstvi(const QString &nazev) {
        Polozka p;
        p.oznaceni = nazev;
        p.idFormat = 1;
        p.pocet = 1.5;
        p.cena = 12.5;
        p.jednotka = QStringLiteral("bm");
        return p;
    }
    // Item rows as the calculations and printed lists select them.
    static int itemRows(const QString &zakazka) {
        // A positive cas marks an item row, and header rows keep 0.
        return count("SELECT count(*) FROM Zakazky WHERE Zakazka = ? AND cas > 0", {zakazka});
    }
    // Header row checks shared by the turn-back cases.
    static void expectNoItemValues(const db::Recordset &r) {
        EXPECT_EQ(r.text("Oznaceni"), QString());
        for (const char *f : {"IDFormat", "cas", "x", "y", "Pocet", "Cena", "OV", "IDHX1", "IDHX2", "IDHY1", "IDHY2"})
            EXPECT_EQ(r.number(f), 0.0) << f;
    }
    // Assembly values in the order name, description, element count and scheme, as the
    // assembly-edit test confirms against the stored columns.
    const HodnotySestavy s1{QStringLiteral("S1"), QStringLiteral("horní skříňka"), 3, 7};
    const HodnotySestavy s2{QStringLiteral("S2"), QStringLiteral("spodní"), 1, 0};
};

TEST_F(DataModelTest, NewOrderIsOneHeaderRow) {
    // The stored datum must fall within a second of the call on either side.
    const QDateTime pred = QDateTime::currentDateTime().addSecs(-1);
    NovaZakazka("A", "n");
    const QDateTime po = QDateTime::currentDateTime().addSecs(1);
    db::Recordset r = rows("A");
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text("Zakazka"), "A");
    EXPECT_EQ(r.text("Poznamka"), "n");
    EXPECT_EQ(r.text("Sestava"), "");
    const QDateTime datum = QDateTime::fromString(r.text("datum"), Qt::ISODate);
    EXPECT_TRUE(datum >= pred && datum <= po) << r.text("datum").toStdString();
    expectNoItemValues(r);
    EXPECT_EQ(r.integer("pocetelementuVsestave"), 0);
}

// The first assembly fills the order's header row. The second adds a row that copies date and note
// from the order and spells the order name as its rows do, with cas 0, so it is that assembly's
// header. An unknown order adds nothing.
TEST_F(DataModelTest, AssembliesReuseTheOrderHeaderRowOnlyOnce) {
    NovaZakazka("A", "poznámka\ndruhý řádek");
    ASSERT_TRUE(NovaSestava("A", s1));
    db::Recordset r = rows("A");
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text("Sestava"), "S1");
    EXPECT_EQ(r.text("popis"), "horní skříňka");
    EXPECT_EQ(r.integer("pocetelementuVsestave"), 3);
    EXPECT_EQ(r.integer("schema"), 7);
    const QString datum = r.text("datum");

    ASSERT_TRUE(NovaSestava("a", s2));  // the order's name in another case
    r = rows("A");
    ASSERT_EQ(r.count(), 2);
    r.moveNext();
    EXPECT_EQ(r.text("Zakazka"), "A");  // spelled as the order's rows spell it
    EXPECT_EQ(r.text("Sestava"), "S2");
    EXPECT_EQ(r.text("Oznaceni"), "");
    EXPECT_EQ(r.text("datum"), datum);
    EXPECT_EQ(r.text("Poznamka"), "poznámka\ndruhý řádek");
    EXPECT_EQ(r.number("cas"), 0.0);

    // NovaSestava returns false for an order that does not exist, and the row count stays at two.
    EXPECT_FALSE(NovaSestava("není", s1));
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky"), 2);
}

// The first item writes into its assembly's header row, and later items add rows copying the order
// and assembly values. An unknown assembly gets nothing.
TEST_F(DataModelTest, ItemsReuseTheAssemblyHeaderRowOnlyOnce) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    NovaSestava("A", s2);
    const qint64 format = 4000000000;

    // NovaPolozka returns the cas it stored; a new item gets a positive one.
    const double cas1 = NovaPolozka("A", "S1", deska("Bok", format));
    EXPECT_GT(cas1, 0);
    db::Recordset r = rows("A", "S1");
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.integer("IDFormat"), format);
    EXPECT_EQ(r.text("Oznaceni"), "Bok");
    EXPECT_EQ(r.number("cas"), cas1);
    EXPECT_EQ(r.number("x"), 600);
    EXPECT_EQ(r.number("Pocet"), 2);
    EXPECT_EQ(r.integer("OV"), 1);
    EXPECT_EQ(r.integer("IDHX1"), 5000000001);
    EXPECT_EQ(r.integer("IDHY2"), 5000000002);
    // The item values go into the header row, and the assembly values already there are kept.
    EXPECT_EQ(r.integer("pocetelementuVsestave"), 3);  // the assembly values stay

    Polozka druha = deska("Dno", format);
    druha.cas = cas1 + 1;  // as an import numbers its lines
    // A cas given by the caller is stored and returned unchanged, and the assembly name matches in
    // any case.
    EXPECT_EQ(NovaPolozka("A", "s1", druha), cas1 + 1);
    EXPECT_EQ(NovaPolozka("A", "S1", prislusenstvi("Úchytka 'T'")) > 0, true);
    r = rows("A", "S1");
    ASSERT_EQ(r.count(), 3);
    r.moveNext();
    EXPECT_EQ(r.text("Oznaceni"), "Dno");
    // The added row copies the assembly and order values from the header row.
    EXPECT_EQ(r.text("popis"), "horní skříňka");
    EXPECT_EQ(r.integer("schema"), 7);
    EXPECT_EQ(r.text("Poznamka"), "n");
    EXPECT_EQ(r.text("Sestava"), "S1");
    r.moveNext();
    EXPECT_EQ(r.integer("IDFormat"), 1);
    EXPECT_EQ(r.number("Cena"), 12.5);
    EXPECT_EQ(r.text("jednotka"), "bm");
    EXPECT_EQ(r.number("Pocet"), 1.5);

    // An accessory into an empty assembly takes its header row, marked as accessory.
    NovaPolozka("A", "S2", prislusenstvi("Pant"));
    r = rows("A", "S2");
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.integer("IDFormat"), 1);
    EXPECT_EQ(itemRows("A"), 4);

    // An unknown assembly returns 0 and writes no row.
    EXPECT_EQ(NovaPolozka("A", "S3", deska("X", format)), 0.0);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Oznaceni = 'X' COLLATE CZ"), 0);
}

TEST_F(DataModelTest, DeletingTheOnlyItemLeavesTheAssemblyHeaderRow) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    Polozka p = prislusenstvi("Pant");
    NovaPolozka("A", "S1", deska("Bok", 4000000000));
    // Deletion matches the name in any case, so BOK deletes Bok. The only item's row becomes a
    // header again, still carrying the assembly values.
    EXPECT_TRUE(SmazPolozku("A", "S1", "BOK"));
    db::Recordset r = rows("A", "S1");
    ASSERT_EQ(r.count(), 1);
    expectNoItemValues(r);
    EXPECT_EQ(r.text("popis"), "horní skříňka");
    EXPECT_EQ(r.integer("pocetelementuVsestave"), 3);
    EXPECT_EQ(itemRows("A"), 0);  // nothing left for the calculations to price
    // The header row is reused by the next item.
    NovaPolozka("A", "S1", p);
    EXPECT_EQ(rows("A", "S1").count(), 1);
    // No item of that name, or the empty name of a header row: nothing happens.
    EXPECT_FALSE(SmazPolozku("A", "S1", "Bok"));
    EXPECT_FALSE(SmazPolozku("A", "S1", ""));
    EXPECT_EQ(rows("A", "S1").count(), 1);
}

TEST_F(DataModelTest, DeletingOneOfSeveralItemsDeletesOnlyItsRow) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    NovaPolozka("A", "S1", deska("Bok", 4000000000));
    NovaPolozka("A", "S1", deska("Bok levý", 4000000000));
    NovaPolozka("A", "S1", prislusenstvi("Pant"));
    // The whole name must match, so deleting bok leaves Bok levý and Pant.
    EXPECT_TRUE(SmazPolozku("A", "S1", "bok"));
    db::Recordset r = rows("A", "S1");
    ASSERT_EQ(r.count(), 2);
    EXPECT_EQ(r.text("Oznaceni"), "Bok levý");
}

// Deleting the only assembly turns its row back into the order's header: the assembly values are
// cleared, while note and date stay.
TEST_F(DataModelTest, DeletingTheLastAssemblyLeavesTheOrderHeaderRow) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    NovaPolozka("A", "S1", deska("Bok", 4000000000));
    NovaPolozka("A", "S1", deska("Dno", 4000000000));
    NovaPolozka("A", "S1", prislusenstvi("Pant"));
    const QString datum = rows("A").text("datum");
    // The assembly is named in lower case, and all three item rows collapse into one header row.
    SmazSestavu("A", "s1");
    db::Recordset r = rows("A");
    ASSERT_EQ(r.count(), 1);
    expectNoItemValues(r);
    EXPECT_EQ(r.text("Sestava"), "");
    EXPECT_EQ(r.text("popis"), "");
    EXPECT_EQ(r.integer("pocetelementuVsestave"), 0);
    EXPECT_EQ(r.integer("schema"), 0);
    EXPECT_EQ(r.text("Poznamka"), "n");
    EXPECT_EQ(r.text("datum"), datum);
    // The order is empty again: the next assembly takes this row.
    NovaSestava("A", s2);
    EXPECT_EQ(rows("A").count(), 1);
}

// Deleting one of two assemblies removes every row of it, and an unknown assembly name changes
// nothing.
TEST_F(DataModelTest, DeletingOneOfSeveralAssembliesDeletesAllItsRows) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    NovaSestava("A", s2);
    NovaPolozka("A", "S1", deska("Bok", 4000000000));
    NovaPolozka("A", "S1", deska("Dno", 4000000000));
    SmazSestavu("A", "S1");
    db::Recordset r = rows("A");
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text("Sestava"), "S2");
    SmazSestavu("A", "není");  // no such assembly: nothing changes
    EXPECT_EQ(rows("A").count(), 1);
}

TEST_F(DataModelTest, OrderEditsAndDeletesReachBothTables) {
    // A and AA are both set up so that edits aimed at A are seen to match the whole name and leave
    // AA alone.
    for (const char *z : {"A", "AA"}) {
        NovaZakazka(z, "n");
        NovaSestava(z, s1);
        NovaSestava(z, s2);
        NovaPolozka(z, "S1", deska("Bok", 4000000000));
        Material m;
        m.material = "DTD";
        m.pouziti = "format";
        PridejMaterial(z, m);
        m.pouziti = "hrana";
        PridejMaterial(z, m);
    }
    // Each order: S1 holding the board (its header row reused) and the empty S2.
    EXPECT_EQ(UpravZakazku("a", "B", "nová poznámka"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Zakazka = 'A'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ZakazkyMaterialy WHERE Zakazka = 'A'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Zakazka = 'B' AND Poznamka = 'nová poznámka'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ZakazkyMaterialy WHERE Zakazka = 'B'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Zakazka = 'AA' AND Poznamka = 'n'"), 2);

    NovaPolozka("B", "S1", deska("Dno", 4000000000));
    // After Dno is added, S1 has two rows, and both get the new name and values, so the edit
    // reports 2.
    EXPECT_EQ(UpravSestavu("B", "s1", {QStringLiteral("S9"), QStringLiteral("jiný"), 4, 2}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Zakazka = 'B' AND Sestava = 'S9' AND popis = 'jiný' "
                    "AND pocetelementuVsestave = 4 AND schema = 2"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Sestava = 'S1'"), 1);  // only AA's

    // Deleting b removes B from both tables and leaves AA's two rows in each.
    SmazZakazku("b");
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky WHERE Zakazka = 'B'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM ZakazkyMaterialy WHERE Zakazka = 'B'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ZakazkyMaterialy"), 2);
}

TEST_F(DataModelTest, CopiedAssemblyRemovesTheOrderHeaderRow) {
    NovaZakazka("Cíl", "n");
    // An order holding only its header row keeps it, and 0 is returned.
    EXPECT_EQ(OdstranHlavickuZakazky("Cíl"), 0);  // the order's only row stays
    HlavniDatabaze.exec("INSERT INTO Zakazky (Zakazka, Sestava, Oznaceni, cas) VALUES ('Cíl', 'S1', 'Bok', 1)");
    // Once a copied item row exists, the header row is removed and 1 is returned, with the name
    // matched in another case.
    EXPECT_EQ(OdstranHlavickuZakazky("cíl"), 1);
    db::Recordset r = rows("Cíl");
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.text("Sestava"), "S1");
}

// Apostrophes are passed as values, not built into the SQL. CZ matching folds the case of Czech
// letters but tells letters with and without diacritics apart, so the plain spelling is a separate
// order.
TEST_F(DataModelTest, NamesWithApostrophesAndCzechLettersIgnoreCase) {
    const QString z = QStringLiteral("Kuchyň 'U Nováků'");
    const QString zJinak = QStringLiteral("KUCHYŇ 'u nováků'");
    NovaZakazka(z, "n");
    NovaZakazka(QStringLiteral("Kuchyn 'U Novaku'"), "bez diakritiky");  // a different order
    NovaSestava(zJinak, {QStringLiteral("Skříň"), QString(), 1, 0});
    NovaPolozka(z, QStringLiteral("SKŘÍŇ"), deska(QStringLiteral("Bok 'L'"), 4000000000));
    NovaPolozka(zJinak, QStringLiteral("skříň"), deska(QStringLiteral("Čelo"), 4000000000));
    EXPECT_EQ(rows(z).count(), 2);
    EXPECT_TRUE(SmazPolozku(zJinak, QStringLiteral("skříň"), QStringLiteral("bok 'l'")));
    EXPECT_TRUE(SmazPolozku(z, QStringLiteral("Skříň"), QStringLiteral("ČELO")));
    // Both items were deleted through differently cased names, so no item rows remain.
    EXPECT_EQ(itemRows(z), 0);
    UpravZakazku(zJinak, QStringLiteral("Jídelna 'Ř'"), "x");
    // The renamed order is down to its assembly's header row, and the spelling without diacritics
    // still has its own row.
    EXPECT_EQ(rows(QStringLiteral("jídelna 'ř'")).count(), 1);
    EXPECT_EQ(rows(QStringLiteral("Kuchyn 'U Novaku'")).count(), 1);
    SmazZakazku(QStringLiteral("JÍDELNA 'Ř'"));
    EXPECT_EQ(count("SELECT count(*) FROM Zakazky"), 1);
}

// PridejMaterial returns the ID it stored. A requested ID already used in the same order, whatever
// the case of the order name, moves to the next free one. For example, 4000000001 is taken, and so
// is 4000000002, so the next store gets 4000000003.
TEST_F(DataModelTest, MaterialIdentifiersAreUniqueWithinTheOrder) {
    Material m;
    m.material = "DTD Buk";
    m.pouziti = "format";
    m.rozmerX = 2800;
    m.rozmerY = 2070;
    m.id = 4000000000;  // two materials made in the same second ask for the same ID
    EXPECT_EQ(PridejMaterial("A", m), 4000000000);
    EXPECT_EQ(PridejMaterial("a", m), 4000000001);
    EXPECT_EQ(PridejMaterial("A", m), 4000000002);
    m.id = 4000000001;  // a carried-over ID that is taken moves to the next free one
    EXPECT_EQ(PridejMaterial("A", m), 4000000003);
    m.id = 4000000000;  // another order's IDs are no obstacle
    EXPECT_EQ(PridejMaterial("B", m), 4000000000);
    // A requested ID that is free in the order comes back unchanged.
    EXPECT_EQ(VolneIdMaterialu("A", 3999999999), 3999999999);
    EXPECT_EQ(count("SELECT count(DISTINCT ID) FROM ZakazkyMaterialy WHERE Zakazka = 'A' COLLATE CZ"), 4);

    // A fresh ID comes from the clock, in whole seconds.
    m.id = 0;
    // With no ID given, the ID is taken from casNyni in whole seconds, so it falls between the
    // clock read before and after the call.
    const qint64 pred = qint64(casNyni());
    const qint64 id = PridejMaterial("C", m);
    EXPECT_GE(id, pred);
    EXPECT_LE(id, qint64(casNyni()));
    EXPECT_EQ(PridejMaterial("C", m) - id, 1);  // the same second again: +1
    db::Recordset r = HlavniDatabaze.query("SELECT * FROM ZakazkyMaterialy WHERE Zakazka = 'C' COLLATE CZ ORDER BY ID");
    EXPECT_EQ(r.text("Material"), "DTD Buk");
    EXPECT_EQ(r.number("RozmerX"), 2800);
    EXPECT_EQ(r.text("pouziti"), "format");
}

// An item edit writes its own kind's values only: the creation time, the order and
// assembly values and the other kind's columns stay.
TEST_F(DataModelTest, ItemEditsKeepTheCreationTimeAndTheSharedValues) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    struct C {
        const char *nazev;
        Polozka puvodni, nova;
        std::vector<std::pair<const char *, double>> cisla;
    } pripady[] = {
        {"board", deska("bok", 4000000001), deska("dno", 4000000002, 800, 500),
         {{"IDFormat", 4000000002}, {"x", 800}, {"y", 500}, {"Cena", 0}}},
        {"accessory", prislusenstvi("pant"), prislusenstvi("úchyt"), {{"IDFormat", 1}, {"Cena", 12.5}, {"x", 0}}},
    };
    for (C &c : pripady) {
        SCOPED_TRACE(c.nazev);
        // A fixed cas lets the test check that the edit keeps it.
        c.puvodni.cas = 100;
        NovaPolozka("A", "S1", c.puvodni);
        // The row is found by its old name, and the edit addresses it by rowid.
        const qint64 radek = HlavniDatabaze
                                 .scalar("SELECT rowid FROM Zakazky WHERE Oznaceni = ?", {c.puvodni.oznaceni})
                                 .toLongLong();
        UpravPolozku(radek, c.nova);
        db::Recordset r = HlavniDatabaze.query("SELECT * FROM Zakazky WHERE rowid = ?", {radek});
        EXPECT_EQ(r.text("Oznaceni"), c.nova.oznaceni);
        EXPECT_EQ(r.number("cas"), 100);
        EXPECT_EQ(r.text("Poznamka"), "n");
        EXPECT_EQ(r.text("popis"), s1.popis);
        EXPECT_EQ(r.integer("pocetelementuVsestave"), s1.pocet);
        // Each kind's listed columns hold the new item's values or stay at zero.
        for (const auto &[sloupec, hodnota] : c.cisla) EXPECT_EQ(r.number(sloupec), hodnota) << sloupec;
    }
}

// A material edit writes its kind's columns; merging formats moves the boards and removes one.
TEST_F(DataModelTest, MaterialEditsMergesAndDeletes) {
    NovaZakazka("A", "n");
    NovaSestava("A", s1);
    const qint64 f1 = PridejMaterial("A", {.id = 10, .material = "DTD", .pouziti = "format", .rozmerX = 2800,
                                            .rozmerY = 2070, .cenaBezDph = 300});
    const qint64 f2 = PridejMaterial("A", {.id = 11, .material = "Buk", .pouziti = "format", .rozmerX = 2800,
                                            .rozmerY = 2070, .cenaBezDph = 300});
    const qint64 h = PridejMaterial("A", {.id = 12, .material = "ABS", .pouziti = "hrana", .rozmerX = 5, .cenaBezDph = 9,
                                           .presahHrany = 2});
    NovaPolozka("A", "S1", deska("bok", f2));

    // The edge edit reports one changed row and writes material, price, colour and overhang, but
    // not RozmerX.
    EXPECT_EQ(UpravMaterial("A", {.id = h, .material = "PVC", .pouziti = "hrana", .rozmerX = 99, .cenaBezDph = 7,
                                  .barvaVnp = 255, .presahHrany = 1}),
              1);
    db::Recordset r = HlavniDatabaze.query("SELECT * FROM ZakazkyMaterialy WHERE ID = ?", {h});
    EXPECT_EQ(r.text("Material"), "PVC");
    EXPECT_EQ(r.number("CenaBezDPH"), 7);
    EXPECT_EQ(r.integer("BarvaVNP"), 255);
    EXPECT_EQ(r.number("PresahHrany"), 1);
    EXPECT_EQ(r.number("RozmerX"), 5) << "an edge keeps the format columns";

    // The format edit writes sizes, OV and price but not the edge overhang, which stays 0.
    EXPECT_EQ(UpravMaterial("A", {.id = f1, .material = "DTD bílá", .pouziti = "format", .rozmerX = 2500,
                                  .rozmerY = 1250, .ov = true, .cenaBezDph = 250, .presahHrany = 9}),
              1);
    r = HlavniDatabaze.query("SELECT * FROM ZakazkyMaterialy WHERE ID = ?", {f1});
    EXPECT_EQ(r.number("RozmerX"), 2500);
    EXPECT_TRUE(r.flag("OV"));
    EXPECT_EQ(r.number("PresahHrany"), 0) << "a format keeps the edge columns";

    // Merging f2 into f1 points the board's IDFormat at f1 and deletes f2's material row.
    SloucFormaty("A", f2, f1);
    EXPECT_EQ(count("SELECT count(*) FROM ZakazkyMaterialy WHERE ID = ?", {f2}), 0);
    // count reads the single IDFormat value of the board here.
    EXPECT_EQ(count("SELECT IDFormat FROM Zakazky WHERE Oznaceni = 'bok'"), f1);
    EXPECT_EQ(SmazMaterial("A", h), 1);
    // A second delete of the same material finds nothing and returns 0.
    EXPECT_EQ(SmazMaterial("A", h), 0);
}

// casNyni is whole days from the base day used below, times 86400, plus the seconds of the day.
// The upper bound leaves a day of slack, so a run that crosses midnight still passes.
TEST_F(DataModelTest, ClockCountsSecondsFromTheEndOf1899) {
    const QDate den = QDate::currentDate();
    const double cas = casNyni();
    const qint64 dny = QDate(1899, 12, 30).daysTo(den);
    // 1 January 2024 00:00 would be 45292 days; the value is whole days plus the time.
    EXPECT_GE(cas, double(dny) * 86400);
    EXPECT_LT(cas, double(dny + 2) * 86400);
    EXPECT_EQ(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 1)), 45292);
}

}  // namespace
