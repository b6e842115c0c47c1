/*
 * Reads and writes the Cenik table of the price-list database with a handful of SQL statements.
 * Lists go through vyber, which turns the stored sort choice into an allowed column, adds Czech
 * collation for the text columns and rowid as the tie-breaker. Single lookups go through jedna,
 * which takes the first matching row by rowid. Rows become Polozka values in zRadku, and writes
 * bind an item's fields through hodnoty in the one column order that the INSERT and UPDATE
 * statements list.
 */
#include "materials/cenik_data.h"

#include "store/castky.h"
#include "store/database_store.h"
#include "store/units.h"

namespace cenik {

namespace {

db::Database &databaze() { return store::DatabazeCeniku; }

// These are the columns zRadku reads, so any query whose rows pass through zRadku must select all
// of them.
const QString kSloupce = QStringLiteral("kod, nazev, Cena, jednotka, skupina, obr1, obr2");

Polozka zRadku(const db::Recordset &rs) {
    Polozka p;
    p.kod = rs.integer(QStringLiteral("kod"));
    p.nazev = rs.text(QStringLiteral("nazev"));
    p.cena = rs.number(QStringLiteral("Cena"));
    p.jednotka = rs.text(QStringLiteral("jednotka"));
    p.skupina = rs.text(QStringLiteral("skupina"));
    p.obr1 = rs.integer(QStringLiteral("obr1"));
    p.obr2 = rs.integer(QStringLiteral("obr2"));
    return p;
}

// The rows of the group in the stored order; the column comes from the allowed list only.
db::Recordset vyber(const QString &sloupce, const QString &skupina, const QString &razeni) {
    const QString sloupec = sloupecRazeni(razeni);
    // Only name and unit are text; Kod and Cena sort by value, without the Czech collation.
    const bool text = sloupec == QLatin1String("nazev") || sloupec == QLatin1String("Jednotka");
    // Example: razeni "cena" gives "Cena, rowid", and "NAZEV" gives "nazev COLLATE CZ, rowid".
    // Equal values then fall back to rowid.
    const QString poradi = sloupec + (text ? QStringLiteral(" COLLATE CZ") : QString()) + QStringLiteral(", rowid");
    // kVse selects every group without a WHERE clause. Any other group text is bound as a
    // parameter and compared under Czech collation.
    if (skupina == kVse)
        return databaze().query(QStringLiteral("SELECT %1 FROM Cenik ORDER BY %2").arg(sloupce, poradi));
    return databaze().query(
        QStringLiteral("SELECT %1 FROM Cenik WHERE skupina = ? COLLATE CZ ORDER BY %2").arg(sloupce, poradi),
        {skupina});
}

// podminka goes straight into the SQL, so the two lookups below pass fixed conditions with one
// placeholder for hodnota. When several rows match, the lowest rowid wins.
std::optional<Polozka> jedna(const QString &podminka, const QVariant &hodnota) {
    db::Recordset rs = databaze().query(
        QStringLiteral("SELECT %1 FROM Cenik WHERE %2 ORDER BY rowid LIMIT 1").arg(kSloupce, podminka), {hodnota});
    if (rs.eof()) return std::nullopt;
    return zRadku(rs);
}

// This order must match the column list of pridejPolozku and the SET list of upravPolozku: name,
// code, price, the two pictures, unit, group.
db::Params hodnoty(const Polozka &p) { return {p.nazev, p.kod, p.cena, p.obr1, p.obr2, p.jednotka, p.skupina}; }

}  // namespace

// Example: "kod" returns "Kod", and "price" returns "nazev". vyber compares against exactly these
// returned spellings.
QString sloupecRazeni(const QString &razeni) {
    for (const char *s : {"nazev", "Kod", "Cena", "Jednotka"})
        if (razeni.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return QString::fromLatin1(s);
    return QStringLiteral("nazev");
}

QStringList nazvyPolozek(const QString &skupina, const QString &razeni) {
    QStringList out;
    for (db::Recordset rs = vyber(QStringLiteral("nazev"), skupina, razeni); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("nazev"));
    return out;
}

QList<Polozka> polozky(const QString &skupina, const QString &razeni) {
    QList<Polozka> out;
    for (db::Recordset rs = vyber(kSloupce, skupina, razeni); !rs.eof(); rs.moveNext()) out << zRadku(rs);
    return out;
}

// The filtering happens here rather than in SQL: every name is read and lower-cased, so an empty
// text matches every item.
QStringList nazvyObsahujici(const QString &text) {
    const QString hledany = text.toLower();
    QStringList out;
    for (db::Recordset rs = databaze().query(QStringLiteral("SELECT nazev FROM Cenik ORDER BY rowid")); !rs.eof();
         rs.moveNext()) {
        const QString nazev = rs.text(QStringLiteral("nazev"));
        if (nazev.toLower().contains(hledany)) out << nazev;
    }
    return out;
}

std::optional<Polozka> polozkaPodleNazvu(const QString &nazev) {
    return jedna(QStringLiteral("nazev = ? COLLATE CZ"), nazev);
}

std::optional<Polozka> polozkaPodleKodu(qint64 kod) { return jedna(QStringLiteral("kod = ?"), kod); }

bool nazevObsazen(const QString &nazev) {
    return databaze().scalar(QStringLiteral("SELECT 1 FROM Cenik WHERE nazev = ? COLLATE CZ LIMIT 1"), {nazev}).isValid();
}

bool kodObsazen(qint64 kod) {
    return databaze().scalar(QStringLiteral("SELECT 1 FROM Cenik WHERE kod = ? LIMIT 1"), {kod}).isValid();
}

void pridejPolozku(const Polozka &p) {
    databaze().exec(QStringLiteral("INSERT INTO Cenik (nazev, kod, Cena, obr1, obr2, jednotka, skupina) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    hodnoty(p));
}

// ulozenyNazev is bound last, for the WHERE clause, so a renamed item is found by its old name.
// Every row with that name under Czech collation is rewritten.
void upravPolozku(const QString &ulozenyNazev, const Polozka &p) {
    db::Params v = hodnoty(p);
    v << ulozenyNazev;
    databaze().exec(QStringLiteral("UPDATE Cenik SET nazev = ?, kod = ?, Cena = ?, obr1 = ?, obr2 = ?, jednotka = ?, "
                                   "skupina = ? WHERE nazev = ? COLLATE CZ"),
                    v);
}

// Deletes every row whose name matches under Czech collation, not just the first.
void smazPolozku(const QString &nazev) {
    databaze().exec(QStringLiteral("DELETE FROM Cenik WHERE nazev = ? COLLATE CZ"), {nazev});
}

// A half rounds away from zero, whichever side of it its binary value lies.
QString textCeny(double cena) { return jednotky::TextCeny(cena); }

// castky::SDph adds the VAT before the text is formed; the rounding is that of TextCeny.
QString textCenySDph(double cena, double sazba) { return jednotky::TextCeny(castky::SDph(cena, sazba)); }

QString popisCeny(const QString &textCeny, const QString &mena, const QString &jednotka) {
    return textCeny + QLatin1Char(' ') + mena + QLatin1Char('/') + jednotka;
}

}  // namespace cenik
