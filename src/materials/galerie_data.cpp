/*
 * Stores and reads pictures in the picture tables of the price-list database, addressing them
 * either by id (IDE) or by a 1-based position in IDE order, with ties broken by rowid. New ids
 * come from the larger of a per-table counter in CitacIDE and the table's current maximum, so an
 * id freed by deleting the highest picture is not given out again. Deleting from the Obrazky table
 * also resets the obr1 and obr2 references in Cenik to 0. Writes run in a transaction.
 */
#include "materials/galerie_data.h"

#include "store/database_store.h"

namespace galerie {

namespace {

// Every function here works on the price-list database.
db::Database &databaze() { return store::DatabazeCeniku; }

// The table name is pasted into the SQL text through %1, because a table name cannot be a bound
// parameter.
QString tabulka(Tabulka t) { return obrazky::nazevTabulky(t); }

// The highest id given so far in each picture table.
void zajistiCitac() {
    // Created on demand inside ulozObrazek's transaction; it holds one row per table name.
    databaze().exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS CitacIDE (tabulka TEXT NOT NULL PRIMARY KEY, IDE INTEGER NOT NULL)"));
}

}  // namespace

int pocetObrazku(Tabulka t) {
    return databaze().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabulka(t))).toInt();
}

// k is 1-based: k = 3 gives OFFSET 2. A k below 1 or past the last picture gives nothing.
std::optional<Obrazek> obrazekNaPozici(Tabulka t, int k) {
    if (k < 1) return std::nullopt;
    db::Recordset rs = databaze().query(
        QStringLiteral("SELECT IDE, nazev, OBR FROM %1 ORDER BY IDE, rowid LIMIT 1 OFFSET ?").arg(tabulka(t)), {k - 1});
    if (rs.eof()) return std::nullopt;
    return Obrazek{rs.integer(QStringLiteral("IDE")), rs.text(QStringLiteral("nazev")),
                   rs.value(QStringLiteral("OBR")).toByteArray()};
}

// Inverse of obrazekNaPozici: id 0, or an id not in the table, gives 0. Example: ids 2, 5, 5, 7
// give 2 for id 5, because one row has a lower id and the earliest row with id 5 is taken.
int poziceObrazku(Tabulka t, qint64 ide) {
    if (ide == 0) return 0;
    const QVariant nalezen =
        databaze().scalar(QStringLiteral("SELECT rowid FROM %1 WHERE IDE = ? ORDER BY rowid LIMIT 1").arg(tabulka(t)), {ide});
    if (!nalezen.isValid()) return 0;
    // Rows before it: lower ids, and the same id added earlier.
    return databaze()
               .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE IDE < ? OR (IDE = ? AND rowid < ?)").arg(tabulka(t)),
                       {ide, ide, nalezen})
               .toInt() +
           1;
}

qint64 ulozObrazek(Tabulka t, const QString &nazev, const QByteArray &bajty) {
    db::Transaction tr(databaze());
    zajistiCitac();
    const qint64 citac =
        databaze().scalar(QStringLiteral("SELECT IDE FROM CitacIDE WHERE tabulka = ?"), {tabulka(t)}).toLongLong();
    const qint64 nejvyssi =
        databaze().scalar(QStringLiteral("SELECT coalesce(max(IDE), 0) FROM %1").arg(tabulka(t))).toLongLong();
    // Example: counter 9, and the table's highest id is now 6 after ids 7 to 9 were deleted, so
    // the new id is 10. A table with no counter row reads as 0 here, so its first id is its
    // maximum plus 1.
    const qint64 ide = std::max(citac, nejvyssi) + 1;
    databaze().exec(QStringLiteral("INSERT INTO %1 (IDE, nazev, OBR) VALUES (?, ?, ?)").arg(tabulka(t)),
                    {ide, nazev, bajty});
    // The counter row is replaced by a delete and an insert, so it works whether or not the row
    // existed before.
    databaze().exec(QStringLiteral("DELETE FROM CitacIDE WHERE tabulka = ?"), {tabulka(t)});
    databaze().exec(QStringLiteral("INSERT INTO CitacIDE (tabulka, IDE) VALUES (?, ?)"), {tabulka(t), ide});
    tr.commit();
    return ide;
}

void smazObrazek(Tabulka t, qint64 ide) {
    db::Transaction tr(databaze());
    databaze().exec(QStringLiteral("DELETE FROM %1 WHERE IDE = ?").arg(tabulka(t)), {ide});
    // Only ids from the Obrazky table are referenced by Cenik; 0 there means no picture, which
    // poziceObrazku also maps to position 0.
    if (t == Tabulka::Obrazky) {
        databaze().exec(QStringLiteral("UPDATE Cenik SET obr1 = 0 WHERE obr1 = ?"), {ide});
        databaze().exec(QStringLiteral("UPDATE Cenik SET obr2 = 0 WHERE obr2 = ?"), {ide});
    }
    tr.commit();
}

}  // namespace galerie
