/*
 * Loads one order's items and materials and turns them into the lines that the fills price.
 * NactiZakazku reads the Zakazky rows into assemblies in stored order, and the ZakazkyMaterialy
 * rows into a map by ID plus a list of edge IDs. RadkyPolozek then gives board and accessory lines
 * for each included assembly, then edge lines for each edge material. Each RadekPolozky points
 * into the DataZakazky it came from, so that data must outlive the lines.
 */
#include "pricing/polozky_zakazky.h"

#include "store/castky.h"

#include <cstddef>

namespace pricing {

const MaterialZakazky *DataZakazky::hrana(qint64 id) const {
    // ID 0 is no edge, not a lookup.
    if (id == 0) return nullptr;
    const auto it = materialy.constFind(id);
    // The ID must belong to a material marked as an edge; a format with that ID gives null.
    return it != materialy.constEnd() && it->hrana ? &*it : nullptr;
}

DataZakazky NactiZakazku(db::Database &d, const QString &zakazka) {
    DataZakazky z;
    // The IDFormat DESC ordering puts boards (above 1) before accessories (1) within each
    // assembly, then keeps the order of cas and rowid. Rows with cas 0 or less are left out.
    db::Recordset rs = d.query(
        QStringLiteral(
            "SELECT Sestava, Oznaceni, IDFormat, x, y, Pocet, Cena, jednotka, IDHX1, IDHX2, IDHY1, IDHY2, "
            "pocetelementuVsestave, popis, schema, Poznamka, OV FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND cas > 0 "
            "ORDER BY Sestava COLLATE CZ, IDFormat DESC, cas, rowid"),
        {zakazka});
    // Fields by position: the order may be large and is read on every click in the tree.
    enum { Sestava, Oznaceni, IDFormat, X, Y, Pocet, Cena, Jednotka, HX1, HX2, HY1, HY2, Kusu, Popis, Schema,
           Poznamka, OV };
    QHash<QString, std::size_t> index;
    for (const QVector<QVariant> &radek : rs.rows()) {
        const QString nazev = radek[Sestava].toString();
        // Rows without an assembly name are skipped.
        if (nazev.isEmpty()) continue;
        auto it = index.find(nazev);
        if (it == index.end()) {
            // index maps a name to its place in sestavy, so an assembly's rows gather under its
            // first appearance.
            it = index.insert(nazev, z.sestavy.size());
            z.sestavy.push_back({nazev, {}});
        }
        PolozkaZakazky p;
        p.oznaceni = radek[Oznaceni].toString();
        p.jednotka = radek[Jednotka].toString();
        p.popis = radek[Popis].toString();
        p.poznamka = radek[Poznamka].toString();
        p.idFormat = radek[IDFormat].toLongLong();
        p.idhx1 = radek[HX1].toLongLong();
        p.idhx2 = radek[HX2].toLongLong();
        p.idhy1 = radek[HY1].toLongLong();
        p.idhy2 = radek[HY2].toLongLong();
        p.schema = radek[Schema].toLongLong();
        p.x = radek[X].toDouble();
        p.y = radek[Y].toDouble();
        p.pocet = radek[Pocet].toDouble();
        p.cena = radek[Cena].toDouble();
        p.pocetSestav = radek[Kusu].toInt();
        p.ov = radek[OV].toLongLong() != 0;
        z.sestavy[*it].polozky.push_back(p);
    }
    db::Recordset m =
        d.query(QStringLiteral("SELECT ID, pouziti, Material, RozmerX, RozmerY, CenaBezDPH, PresahHrany, BarvaVNP "
                               "FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ ORDER BY ID, rowid"),
                {zakazka});
    for (; !m.eof(); m.moveNext()) {
        const qint64 id = m.integer(QStringLiteral("ID"));
        MaterialZakazky mat;
        mat.nazev = m.text(QStringLiteral("Material"));
        // The usage text must equal "format" or "hrana" exactly. A material with any other usage
        // is neither.
        mat.format = m.text(QStringLiteral("pouziti")) == QLatin1String("format");
        mat.hrana = m.text(QStringLiteral("pouziti")) == QLatin1String("hrana");
        mat.rozmerX = m.number(QStringLiteral("RozmerX"));
        mat.rozmerY = m.number(QStringLiteral("RozmerY"));
        mat.cena = m.number(QStringLiteral("CenaBezDPH"));
        mat.presah = m.number(QStringLiteral("PresahHrany"));
        mat.barva = m.integer(QStringLiteral("BarvaVNP"));
        // Rows come ordered by ID and then rowid, so the first row of an ID is kept and later rows
        // are dropped.
        if (z.materialy.contains(id)) continue;  // the first row of an ID is the one a board finds
        z.materialy.insert(id, mat);
        // hrany follows ID order, which sets the order of the edge lines.
        if (mat.hrana) z.hrany.push_back(id);
    }
    return z;
}

namespace {

QString nazevDesky(const QString &sestava, const PolozkaZakazky &p) {
    return QStringLiteral("„%1“ sestavy „%2“").arg(p.oznaceni, sestava);
}

const MaterialZakazky &formatDesky(const DataZakazky &z, const QString &sestava, const PolozkaZakazky &p,
                                   const QString &dusledek) {
    const auto it = z.materialy.constFind(p.idFormat);
    // A board's IDFormat must name a material marked as a format, or pricing stops with the board
    // and assembly named.
    if (it == z.materialy.constEnd() || !it->format)
        throw ChybaKalkulace(QStringLiteral("Deska %1 odkazuje na formát, který v zakázce není. Opravte desku, %2.")
                                 .arg(nazevDesky(sestava, p), dusledek));
    // Each nonzero edge reference is checked here, even one whose edge material is never reached
    // below.
    for (const qint64 h : {p.idhx1, p.idhx2, p.idhy1, p.idhy2})
        if (h != 0 && !z.hrana(h))
            throw ChybaKalkulace(QStringLiteral("Deska %1 odkazuje na hranu, která v zakázce není. Opravte desku, %2.")
                                     .arg(nazevDesky(sestava, p), dusledek));
    return *it;
}

}  // namespace

std::vector<RadekPolozky> RadkyPolozek(const DataZakazky &z, const VyberSestav &vyber, const QString &dusledek) {
    std::vector<RadekPolozky> radky;
    for (const SestavaZakazky &ses : z.sestavy) {
        if (!vyber.zahrnuje(ses.nazev)) continue;
        for (const PolozkaZakazky &p : ses.polozky) {
            RadekPolozky r;
            r.sestava = &ses;
            r.polozka = &p;
            // IDFormat above 1 is a board and exactly 1 is an accessory; 0 or less gives no line.
            if (p.idFormat > 1) {
                r.druh = DruhRadku::Deska;
                r.material = &formatDesky(z, ses.nazev, p, dusledek);
            } else if (p.idFormat == 1) {
                r.druh = DruhRadku::Prislusenstvi;
            } else {
                continue;  // not an item
            }
            radky.push_back(r);
        }
    }
    for (const qint64 id : z.hrany) {
        const MaterialZakazky *e = z.hrana(id);
        for (const SestavaZakazky &ses : z.sestavy) {
            if (!vyber.zahrnuje(ses.nazev)) continue;
            for (const PolozkaZakazky &p : ses.polozky) {
                // Only board rows can carry edges.
                if (p.idFormat <= 1) continue;
                // The X sides, then the Y sides: one line per axis, counting the sides of it
                // that carry the edge.
                const struct {
                    int strany;
                    double delka;
                } osy[] = {{(p.idhx1 == id) + (p.idhx2 == id), p.x}, {(p.idhy1 == id) + (p.idhy2 == id), p.y}};
                for (const auto &osa : osy) {
                    if (osa.strany == 0) continue;
                    RadekPolozky r;
                    r.druh = DruhRadku::Hrana;
                    r.sestava = &ses;
                    r.polozka = &p;
                    r.material = e;
                    r.strany = osa.strany;
                    // The side length plus the overhang at both ends, in metres to 3 decimals: 600
                    // mm with a 10 mm overhang gives 0.62.
                    r.delka = castky::Zaokrouhli((osa.delka + 2 * e->presah) / 1000, 3);
                    radky.push_back(r);
                }
            }
        }
    }
    return radky;
}

}  // namespace pricing
