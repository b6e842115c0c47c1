/*
 * Every order change here is one or a few SQL statements on the Zakazky and ZakazkyMaterialy
 * tables, with names matched through COLLATE CZ and multi-statement changes wrapped in a
 * db::Transaction. kopirujRadky does the work of the three copy functions, and sloupcePolozky
 * gives ZapisPolozku and UpravPolozku the same item columns. Adding an item takes two steps in a
 * fixed order: MistoNovePolozky reads where the item goes, then ZapisPolozku writes it and moves
 * that place on. casNyni supplies both item creation times and clock-based material IDs.
 */
#include "orders/data_model.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <functional>

namespace orders::model {

namespace {

// The assignment list that clears every item column of a row, cas included, so the row reads as a
// header again; SmazSestavu and SmazPolozku splice it into their UPDATEs.
const QString kPolozkaZ = QStringLiteral(
    "Oznaceni = '', x = 0, y = 0, OV = 0, Pocet = 0, Cena = 0, IDFormat = 0, "
    "IDHX1 = 0, IDHX2 = 0, IDHY1 = 0, IDHY2 = 0, cas = 0");

// Every column of a Zakazky row, in the order the copies read and write them.
const QString kSloupce = QStringLiteral(
    "Zakazka, Sestava, Oznaceni, datum, Poznamka, popis, pocetelementuVsestave, schema, IDFormat, cas, "
    "x, y, OV, Pocet, Cena, jednotka, IDHX1, IDHX2, IDHY1, IDHY2");
// Positions in kSloupce, used to change a copied row's values by index: IDHX1 is 16 and the other
// three edges follow at 17 to 19. Any reordering of kSloupce must be mirrored here.
enum Sloupec { kZakazka = 0, kSestava = 1, kDatum = 3, kPoznamka = 4, kIdFormat = 8, kIdhx1 = 16 };

// Adds a copy of every row the condition selects (in row order), its values passed through
// `uprav` first.
void kopirujRadky(db::Database &d, const QString &podminka, const db::Params &hodnoty,
                  const std::function<void(db::Params &)> &uprav) {
    // The condition text is spliced into the SQL and its values are bound. ORDER BY rowid keeps
    // the copies in the source's row order.
    db::Recordset rs = d.query(QStringLiteral("SELECT ") + kSloupce + QStringLiteral(" FROM Zakazky WHERE ") +
                                   podminka + QStringLiteral(" ORDER BY rowid"),
                               hodnoty);
    // One placeholder per column read, so the INSERT takes exactly the values of one read row.
    QStringList otazniky;
    for (int c = 0; c < rs.columns().size(); ++c) otazniky << QStringLiteral("?");
    const QString vlozeni = QStringLiteral("INSERT INTO Zakazky (") + kSloupce + QStringLiteral(") VALUES (") +
                            otazniky.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Each row's values are gathered in kSloupce order, changed by index in `uprav`, then inserted
    // as a new row.
    for (; !rs.eof(); rs.moveNext()) {
        db::Params p;
        for (int c = 0; c < rs.columns().size(); ++c) p << rs.value(c);
        uprav(p);
        d.exec(vlozeni, p);
    }
}

// The item columns a board or an accessory writes, as "col = ?" pairs and their values.
void sloupcePolozky(const Polozka &p, double cas, QStringList &sloupce, db::Params &hodnoty) {
    sloupce << QStringLiteral("Oznaceni") << QStringLiteral("cas") << QStringLiteral("Pocet")
            << QStringLiteral("IDFormat");
    // An accessory always stores IDFormat 1, whatever idFormat it carries, because deska() is
    // false for anything not above 1. For example, idFormat 0 is written as 1.
    hodnoty << p.oznaceni << cas << p.pocet << (p.deska() ? p.idFormat : qint64(1));
    // Only the columns of the item's own kind are named. An UPDATE leaves the other kind's columns
    // as they were, and an INSERT leaves them to the table.
    if (p.deska()) {
        sloupce << QStringLiteral("x") << QStringLiteral("y") << QStringLiteral("OV") << QStringLiteral("IDHX1")
                << QStringLiteral("IDHX2") << QStringLiteral("IDHY1") << QStringLiteral("IDHY2");
        hodnoty << p.x << p.y << (p.ov ? 1 : 0) << p.idhx1 << p.idhx2 << p.idhy1 << p.idhy2;
    } else {
        sloupce << QStringLiteral("Cena") << QStringLiteral("jednotka");
        hodnoty << p.cena << p.jednotka;
    }
}

}  // namespace

double casNyni() {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 dny = QDate(1899, 12, 30).daysTo(now.date());
    // Whole days from 30 December 1899 to today's local date, in seconds, plus the seconds since
    // midnight with milliseconds. For example, 31 December 1899 at 12:00 gives 86400 + 43200 =
    // 129600.
    return double(dny) * 86400.0 + now.time().msecsSinceStartOfDay() / 1000.0;
}

// Fixed-width fields from year down to second, so comparing the texts orders them by time.
QString datumNyni() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

void NovaZakazka(const QString &zakazka, const QString &poznamka, db::Database &d, const QString &datum) {
    // The header row has an empty Sestava and Oznaceni. An empty `datum` takes the current time.
    d.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, Poznamka, datum, Sestava, Oznaceni) VALUES (?, ?, ?, '', '')"),
           {zakazka, poznamka, datum.isEmpty() ? datumNyni() : datum});
}

int UpravZakazku(const QString &stara, const QString &nova, const QString &poznamka, db::Database &d) {
    // Both tables are renamed together or not at all. The count returned covers Zakazky rows only.
    db::Transaction t(d);
    const int n = d.exec(QStringLiteral("UPDATE Zakazky SET Zakazka = ?, Poznamka = ? WHERE Zakazka = ? COLLATE CZ"),
                         {nova, poznamka, stara});
    d.exec(QStringLiteral("UPDATE ZakazkyMaterialy SET Zakazka = ? WHERE Zakazka = ? COLLATE CZ"), {nova, stara});
    t.commit();
    return n;
}

void SmazZakazku(const QString &zakazka, db::Database &d) {
    db::Transaction t(d);
    d.exec(QStringLiteral("DELETE FROM Zakazky WHERE Zakazka = ? COLLATE CZ"), {zakazka});
    d.exec(QStringLiteral("DELETE FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ"), {zakazka});
    t.commit();
}

bool NovaSestava(const QString &zakazka, const HodnotySestavy &s, db::Database &d) {
    db::Transaction t(d);
    // All rows of the order are read oldest first; the first one supplies the order values.
    db::Recordset rs = d.query(
        QStringLiteral(
            "SELECT rowid AS r, Zakazka, Sestava, datum, Poznamka FROM Zakazky WHERE Zakazka = ? COLLATE CZ ORDER BY rowid"),
        {zakazka});
    if (rs.eof()) return false;
    // Only a lone row without an assembly is the order header row, so it becomes the assembly's
    // header instead of a new row being added.
    if (rs.count() == 1 && rs.text("Sestava").isEmpty()) {
        d.exec(QStringLiteral("UPDATE Zakazky SET Sestava = ?, popis = ?, pocetelementuVsestave = ?, schema = ? "
                              "WHERE rowid = ?"),
               {s.sestava, s.popis, s.pocet, s.schema, rs.integer("r")});
    } else {
        // The order values come from the order's first row, so the new row shares them.
        d.exec(QStringLiteral("INSERT INTO Zakazky (Zakazka, datum, Poznamka, Sestava, popis, "
                              "pocetelementuVsestave, schema, Oznaceni) VALUES (?, ?, ?, ?, ?, ?, ?, '')"),
               {rs.text("Zakazka"), rs.text("datum"), rs.text("Poznamka"), s.sestava, s.popis, s.pocet, s.schema});
    }
    t.commit();
    return true;
}

int UpravSestavu(const QString &zakazka, const QString &stara, const HodnotySestavy &s, db::Database &d) {
    return d.exec(QStringLiteral("UPDATE Zakazky SET Sestava = ?, popis = ?, pocetelementuVsestave = ?, schema = ? "
                                 "WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ"),
                  {s.sestava, s.popis, s.pocet, s.schema, zakazka, stara});
}

void SmazSestavu(const QString &zakazka, const QString &sestava, db::Database &d) {
    db::Transaction t(d);
    // Counts rows of the order outside this assembly, an order header row included.
    const int jine =
        d.scalar(
             QStringLiteral("SELECT count(*) FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava <> ? COLLATE CZ"),
             {zakazka, sestava})
            .toInt();
    // Other rows keep the order alive, so every row of the assembly can go.
    if (jine > 0) {
        d.exec(QStringLiteral("DELETE FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ"),
               {zakazka, sestava});
    } else {
        const QVariant prvni = d.scalar(
            QStringLiteral(
                "SELECT rowid FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
            {zakazka, sestava});
        // The assembly has no row, so this returns before the commit with nothing written.
        if (!prvni.isValid()) return;
        d.exec(QStringLiteral(
                   "DELETE FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND rowid <> ?"),
               {zakazka, sestava, prvni});
        // The oldest row survives as the order header: assembly values and, through kPolozkaZ,
        // item values and cas are cleared.
        d.exec(QStringLiteral("UPDATE Zakazky SET Sestava = '', popis = '', pocetelementuVsestave = 0, schema = 0, ") +
                   kPolozkaZ + QStringLiteral(" WHERE rowid = ?"),
               {prvni});
    }
    t.commit();
}

int OdstranHlavickuZakazky(const QString &zakazka, db::Database &d) {
    // The EXISTS test keeps the order from losing its last row: the header goes only when some
    // assembly row stands.
    return d.exec(QStringLiteral("DELETE FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = '' AND "
                                 "EXISTS (SELECT 1 FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava <> '')"),
                  {zakazka, zakazka});
}

std::optional<MistoPolozky> MistoNovePolozky(const QString &zakazka, const QString &sestava, db::Database &d) {
    // Two rows tell whether the first is the assembly's only row.
    db::Recordset rs = d.query(QStringLiteral("SELECT rowid AS r, Zakazka, Sestava, Oznaceni, datum, Poznamka, popis, "
                                              "pocetelementuVsestave, schema FROM Zakazky "
                                              "WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ ORDER BY rowid "
                                              "LIMIT 2"),
                               {zakazka, sestava});
    if (rs.eof()) return std::nullopt;
    MistoPolozky m;
    // Only a single row with an empty name is the assembly header to take over. A lone item row
    // leaves hlavicka at 0, so the next item gets a new row.
    if (rs.count() == 1 && rs.text("Oznaceni").isEmpty()) m.hlavicka = rs.integer("r");
    // The order here must match the seven column names ZapisPolozku appends for a new row.
    m.hodnoty << rs.text("Zakazka") << rs.text("Sestava") << rs.text("datum") << rs.text("Poznamka") << rs.text("popis")
              << rs.integer("pocetelementuVsestave") << rs.integer("schema");
    return m;
}

double ZapisPolozku(MistoPolozky &misto, const Polozka &p, db::Database &d) {
    // A positive p.cas is written as given, so a carried-over item keeps its creation time;
    // otherwise the current time is used.
    const double cas = p.cas > 0 ? p.cas : casNyni();
    QStringList sloupce;
    db::Params hodnoty;
    sloupcePolozky(p, cas, sloupce, hodnoty);
    if (misto.hlavicka != 0) {
        QStringList prirazeni;
        for (const QString &s : sloupce) prirazeni << s + QStringLiteral(" = ?");
        // The rowid goes last, to fill the WHERE placeholder after the SET values.
        hodnoty << misto.hlavicka;
        d.exec(QStringLiteral("UPDATE Zakazky SET ") + prirazeni.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE rowid = ?"),
               hodnoty);
        // The header row is an item now; the next item gets a row of its own.
        misto.hlavicka = 0;
    } else {
        // A new row gets the item columns followed by the copied order and assembly columns, in
        // the order of misto.hodnoty.
        sloupce << QStringLiteral("Zakazka") << QStringLiteral("Sestava") << QStringLiteral("datum")
                << QStringLiteral("Poznamka") << QStringLiteral("popis") << QStringLiteral("pocetelementuVsestave")
                << QStringLiteral("schema");
        hodnoty << misto.hodnoty;
        QStringList otazniky;
        for (qsizetype i = 0; i < sloupce.size(); ++i) otazniky << QStringLiteral("?");
        d.exec(QStringLiteral("INSERT INTO Zakazky (") + sloupce.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + otazniky.join(QStringLiteral(", ")) + QLatin1Char(')'),
               hodnoty);
    }
    return cas;
}

double NovaPolozka(const QString &zakazka, const QString &sestava, const Polozka &p, db::Database &d) {
    // The read and the write share one transaction. A missing assembly returns 0 before the
    // commit.
    db::Transaction t(d);
    std::optional<MistoPolozky> misto = MistoNovePolozky(zakazka, sestava, d);
    if (!misto) return 0;
    const double cas = ZapisPolozku(*misto, p, d);
    t.commit();
    return cas;
}

void UpravPolozku(qint64 radek, const Polozka &p, db::Database &d) {
    QStringList sloupce;
    db::Params hodnoty;
    // The cas passed here is dropped below along with its column, so the item's creation time is
    // not overwritten.
    sloupcePolozky(p, 0, sloupce, hodnoty);
    QStringList prirazeni;
    db::Params bezCasu;
    // Columns and values share the index i, which keeps each remaining pair together as cas is
    // skipped.
    for (qsizetype i = 0; i < sloupce.size(); ++i) {
        if (sloupce[i] == QLatin1String("cas")) continue;
        prirazeni << sloupce[i] + QStringLiteral(" = ?");
        bezCasu << hodnoty[i];
    }
    bezCasu << radek;
    d.exec(QStringLiteral("UPDATE Zakazky SET ") + prirazeni.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE rowid = ?"),
           bezCasu);
}

bool SmazPolozku(const QString &zakazka, const QString &sestava, const QString &oznaceni, db::Database &d) {
    if (oznaceni.isEmpty()) return false;  // an empty name marks a header row, never an item
    db::Transaction t(d);
    // With several items of the same name, the oldest row is the one deleted.
    const QVariant radek =
        d.scalar(QStringLiteral("SELECT rowid FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND "
                                "Oznaceni = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
                 {zakazka, sestava, oznaceni});
    if (!radek.isValid()) return false;
    const int radku =
        d.scalar(QStringLiteral("SELECT count(*) FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ"),
                 {zakazka, sestava})
            .toInt();
    // Fewer than two rows means this item is the assembly's only row. It is cleared back into the
    // header rather than deleted, so the assembly keeps a row.
    if (radku < 2) {
        // cas goes too: readers take every row with cas > 0 as an item.
        d.exec(QStringLiteral("UPDATE Zakazky SET ") + kPolozkaZ + QStringLiteral(" WHERE rowid = ?"), {radek});
    } else {
        d.exec(QStringLiteral("DELETE FROM Zakazky WHERE rowid = ?"), {radek});
    }
    t.commit();
    return true;
}

qint64 VolneIdMaterialu(const QString &zakazka, qint64 pozadovane, db::Database &d) {
    // A wish of 0 or 1 takes the clock's whole seconds, since 1 marks accessories.
    qint64 id = pozadovane > 1 ? pozadovane : qint64(std::floor(casNyni()));
    // One look at the taken identifiers at or above the wish, walked in order.
    db::Recordset rs = d.query(
        QStringLiteral("SELECT DISTINCT ID FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID >= ? ORDER BY ID"),
        {zakazka, id});
    // The taken IDs come in ascending order: each one equal to the candidate pushes it up by 1,
    // and the first gap ends the walk. For example, a wish of 5 with 5, 6 and 8 taken gives 7.
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.integer("ID") != id) break;
        ++id;
    }
    return id;
}

qint64 PridejMaterial(const QString &zakazka, const Material &m, db::Database &d) {
    // Choosing the ID and inserting it in one transaction keeps the free-ID check and the write
    // together.
    db::Transaction t(d);
    const qint64 id = VolneIdMaterialu(zakazka, m.id, d);
    d.exec(QStringLiteral("INSERT INTO ZakazkyMaterialy (Zakazka, ID, Material, pouziti, RozmerX, RozmerY, OV, "
                          "CenaBezDPH, BarvaVNP, PresahHrany) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {zakazka, id, m.material, m.pouziti, m.rozmerX, m.rozmerY, m.ov ? 1 : 0, m.cenaBezDph, m.barvaVnp,
            m.presahHrany});
    t.commit();
    return id;
}

int UpravMaterial(const QString &zakazka, const Material &m, db::Database &d) {
    // An edge changes name, price, colour and overhang; any other use changes name, size, grain
    // and price. Neither edit touches the ID or the use.
    if (m.pouziti == QLatin1String("hrana"))
        return d.exec(QStringLiteral("UPDATE ZakazkyMaterialy SET Material = ?, CenaBezDPH = ?, BarvaVNP = ?, "
                                     "PresahHrany = ? WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                      {m.material, m.cenaBezDph, m.barvaVnp, m.presahHrany, zakazka, m.id});
    return d.exec(QStringLiteral("UPDATE ZakazkyMaterialy SET Material = ?, RozmerX = ?, RozmerY = ?, OV = ?, "
                                 "CenaBezDPH = ? WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                  {m.material, m.rozmerX, m.rozmerY, m.ov ? 1 : 0, m.cenaBezDph, zakazka, m.id});
}

int SmazMaterial(const QString &zakazka, qint64 id, db::Database &d) {
    return d.exec(QStringLiteral("DELETE FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                  {zakazka, id});
}

void SloucFormaty(const QString &zakazka, qint64 id, qint64 cil, db::Database &d) {
    db::Transaction t(d);
    // Deleting the material and moving the boards that reference it share one transaction, so no
    // board is left pointing at the deleted ID.
    SmazMaterial(zakazka, id, d);
    d.exec(QStringLiteral("UPDATE Zakazky SET IDFormat = ? WHERE Zakazka = ? COLLATE CZ AND IDFormat = ?"),
           {cil, zakazka, id});
    t.commit();
}

void ZkopirujZakazku(const QString &zdroj, const QString &nova, db::Database &d) {
    // The date is taken once, before the copy, so every copied row carries the same datum.
    const QString datum = datumNyni();
    db::Transaction t(d);
    kopirujRadky(d, QStringLiteral("Zakazka = ? COLLATE CZ"), {zdroj}, [&](db::Params &p) {
        p[kZakazka] = nova;
        p[kDatum] = datum;
    });
    // Materials keep their IDs, which only need to be unique within an order, so the copied
    // boards' references stay valid in the new order.
    d.exec(QStringLiteral(
               "INSERT INTO ZakazkyMaterialy (Zakazka, ID, Material, RozmerX, RozmerY, OV, pouziti, "
               "CenaBezDPH, BarvaVNP, PresahHrany) SELECT ?, ID, Material, RozmerX, RozmerY, OV, pouziti, "
               "CenaBezDPH, BarvaVNP, PresahHrany FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ ORDER BY rowid"),
           {nova, zdroj});
    t.commit();
}

void ZkopirujSestavu(const QString &zakazka, const QString &zdroj, const QString &nova, db::Database &d) {
    db::Transaction t(d);
    kopirujRadky(d, QStringLiteral("Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ"), {zakazka, zdroj},
                 [&](db::Params &p) { p[kSestava] = nova; });
    t.commit();
}

void VlozKopiiSestavy(const QString &zdroj, const QString &sestava, const HodnotyZakazky &cil, const QString &nova,
                      const QHash<qint64, qint64> &preved, db::Database &d) {
    // An ID missing from `preved` is kept unchanged.
    auto id = [&preved](const QVariant &v) { return preved.value(v.toLongLong(), v.toLongLong()); };
    kopirujRadky(d, QStringLiteral("Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ"), {zdroj, sestava},
                 [&](db::Params &p) {
                     p[kZakazka] = cil.zakazka;
                     p[kSestava] = nova;
                     p[kPoznamka] = cil.poznamka;
                     p[kDatum] = cil.datum;
                     // IDFormat 0 (header) and 1 (accessory) are markers, not material IDs, so
                     // only values above 1 are mapped. For example, with preved {5→9}, 5 becomes 9
                     // and 1 stays 1.
                     if (p[kIdFormat].toLongLong() > 1) p[kIdFormat] = id(p[kIdFormat]);
                     // All four edge columns, 16 to 19, go through the map; an edge of 0 stays 0
                     // unless `preved` has the key 0.
                     for (int h = kIdhx1; h < kIdhx1 + 4; ++h) p[h] = id(p[h]);
                 });
}

}  // namespace orders::model
