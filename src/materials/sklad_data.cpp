/*
 * Reads and changes the offcut stock rows through queries with bound parameters on the database it
 * is given. Lookups fetch one material's rows in rowid order and compare the sizes in code as
 * cutplan::desetiny tenths. NajdiOdrezek is the single search behind PripisKus and OdepisKus,
 * while SmazOdrezek runs its own search that also matches the count. Each row id a search returns
 * is used at once, before the table changes.
 */
#include "materials/sklad_data.h"

#include "cutplan/soupisy.h"
#include "store/meze.h"
#include "store/units.h"

namespace sklad {

namespace {

// Reads the columns by name, so any query that selects these four columns can use it, with or
// without rowid and in any column order.
Odrezek odrezek(const db::Recordset &rs) {
    return {rs.text(QStringLiteral("Material")), rs.number(QStringLiteral("x")), rs.number(QStringLiteral("y")),
            rs.integer(QStringLiteral("Pocet"))};
}

// Builds the ORDER BY text; the CZ collation on the material sorts names the same way the table
// compares them.
QString poradi(Razeni r) {
    switch (r) {
        case Razeni::Material:
            return QStringLiteral("Material COLLATE CZ");
        case Razeni::Delka:
            return QStringLiteral("x");
        case Razeni::Sirka:
            return QStringLiteral("y");
        case Razeni::Pocet:
            return QStringLiteral("Pocet");
        case Razeni::MaterialDelkaSirka:
            return QStringLiteral("Material COLLATE CZ, x, y");
        case Razeni::DelkaSirka:
            return QStringLiteral("x, y");
    }
    // Reached only by a value outside the listed cases, which then gets the material order.
    return QStringLiteral("Material COLLATE CZ");
}

}  // namespace

Razeni razeniPodleSloupce(const QString &razeniSkladu) {
    if (razeniSkladu == QLatin1String("x")) return Razeni::Delka;
    if (razeniSkladu == QLatin1String("y")) return Razeni::Sirka;
    if (razeniSkladu == QLatin1String("Pocet")) return Razeni::Pocet;
    // Every other text falls through to the material order, including "Material" and the lowercase
    // "material" a freshly opened window uses.
    return Razeni::Material;
}

std::vector<Odrezek> NactiOdrezky(db::Database &d, Razeni razeni, const std::optional<QString> &material) {
    // Without a material the WHERE part is empty and no parameter is bound.
    const QString kde = material ? QStringLiteral(" WHERE Material = ? COLLATE CZ") : QString();
    db::Params p;
    if (material) p << *material;
    // The rowid comes after every order, so rows with equal keys keep the table's order.
    db::Recordset rs = d.query(
        QStringLiteral("SELECT Material, x, y, Pocet FROM SkladOdrezku%1 ORDER BY %2, rowid").arg(kde, poradi(razeni)),
        p);
    std::vector<Odrezek> out;
    out.reserve(std::size_t(rs.count()));
    for (; !rs.eof(); rs.moveNext()) out.push_back(odrezek(rs));
    return out;
}

// The name is filtered in SQL and the sizes are compared in code, so the query has no floating
// equality: a row of 600.0 x 400.0 mm matches x = 6000 and y = 4000.
std::optional<RadekSkladu> NajdiOdrezek(db::Database &d, const QString &material, qint64 x, qint64 y, Shoda shoda) {
    const QString porovnani =
        shoda == Shoda::Presne ? QStringLiteral(" COLLATE BINARY") : QStringLiteral(" COLLATE CZ");
    db::Recordset rs = d.query(
        QStringLiteral("SELECT rowid, Material, x, y, Pocet FROM SkladOdrezku WHERE Material = ?%1 ORDER BY rowid")
            .arg(porovnani),
        {material});
    for (; !rs.eof(); rs.moveNext()) {
        const Odrezek o = odrezek(rs);
        // The first match in rowid order wins, and equal rows further down are never returned.
        if (cutplan::desetiny(o.x) == x && cutplan::desetiny(o.y) == y)
            return RadekSkladu{rs.integer(QStringLiteral("rowid")), o};
    }
    return std::nullopt;
}

void PridejRadek(db::Database &d, const Odrezek &o) {
    d.exec(QStringLiteral("INSERT INTO SkladOdrezku (Material, x, y, Pocet) VALUES (?, ?, ?, ?)"),
           {o.material, o.x, o.y, o.pocet});
}

void PrepisRadek(db::Database &d, qint64 rowid, const Odrezek &o) {
    d.exec(QStringLiteral("UPDATE SkladOdrezku SET Material = ?, x = ?, y = ?, Pocet = ? WHERE rowid = ?"),
           {o.material, o.x, o.y, o.pocet, rowid});
}

void SmazRadek(db::Database &d, qint64 rowid) {
    d.exec(QStringLiteral("DELETE FROM SkladOdrezku WHERE rowid = ?"), {rowid});
}

QString PopisOdrezku(const Odrezek &o) {
    return QStringLiteral("Odřezek materiálu „%1“ (%2 x %3)")
        .arg(o.material, jednotky::FormatujDelku(o.x), jednotky::FormatujDelku(o.y));
}

void PripisKus(db::Database &d, const QString &material, qint64 x, qint64 y) {
    if (std::optional<RadekSkladu> r = NajdiOdrezek(d, material, x, y)) {
        // The count is checked before anything is written, so a full row throws and leaves the
        // table untouched.
        if (r->odrezek.pocet >= meze::kNejvetsiPocet) throw PrilisMnohoKusu{r->odrezek};
        d.exec(QStringLiteral("UPDATE SkladOdrezku SET Pocet = Pocet + 1 WHERE rowid = ?"), {r->rowid});
        return;
    }
    // A new row turns the tenths back into millimetres, so 6005 is stored as 600.5.
    PridejRadek(d, {material, double(x) / 10, double(y) / 10, 1});
}

bool OdepisKus(db::Database &d, const QString &material, qint64 x, qint64 y) {
    // Presne, because the material is the text read from a stock row; the default Nazev would also
    // match a row that differs only in letter case.
    const std::optional<RadekSkladu> r = NajdiOdrezek(d, material, x, y, Shoda::Presne);
    if (!r) return false;
    // A count of 1 or less removes the row instead of leaving it with zero pieces.
    if (r->odrezek.pocet <= 1) SmazRadek(d, r->rowid);
    else d.exec(QStringLiteral("UPDATE SkladOdrezku SET Pocet = Pocet - 1 WHERE rowid = ?"), {r->rowid});
    return true;
}

bool SmazOdrezek(db::Database &d, const Odrezek &o) {
    // The material and the count are matched in SQL, and the sizes below as tenths, the same way
    // NajdiOdrezek compares them.
    db::Recordset rs = d.query(QStringLiteral("SELECT rowid, x, y FROM SkladOdrezku WHERE Material = ? COLLATE BINARY "
                                              "AND Pocet = ? ORDER BY rowid"),
                               {o.material, o.pocet});
    for (; !rs.eof(); rs.moveNext()) {
        if (cutplan::desetiny(rs.number(QStringLiteral("x"))) == cutplan::desetiny(o.x) &&
            cutplan::desetiny(rs.number(QStringLiteral("y"))) == cutplan::desetiny(o.y)) {
            // Only the first equal row is deleted, so one of two identical rows stays.
            SmazRadek(d, rs.integer(QStringLiteral("rowid")));
            return true;
        }
    }
    return false;
}

}  // namespace sklad
