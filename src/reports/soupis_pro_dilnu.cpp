/*
 * Refills SoupisProDilnu with one row per board, accessory and edge of the ticked assemblies, then
 * reads it back grouped by assembly. VytvorSoupisProDilnu must run before SestavyDilny, which
 * returns the groups in Czech-collated name order with rows in fill order. RadekDilny::druh
 * recovers a read row's kind from its columns alone.
 */
#include "reports/soupis_pro_dilnu.h"

#include "pricing/polozky_zakazky.h"
#include "store/castky.h"
#include "store/units.h"

#include <QHash>

namespace reports {

using pricing::DruhRadku;
using pricing::PolozkaZakazky;

void VytvorSoupisProDilnu(db::Database &d, const QString &zakazka, const pricing::VyberSestav &vyber) {
    const pricing::DataZakazky z = pricing::NactiZakazku(d, zakazka);
    const std::vector<pricing::RadekPolozky> polozky =
        pricing::RadkyPolozek(z, vyber, QStringLiteral("soupis bez ní nelze sestavit"));
    const int kod = jednotky::KodJednotek();
    // An id with no edge gives a null QVariant, which is stored as SQL NULL and read back by
    // SestavyDilny as no colour.
    const auto barva = [&z](qint64 id) -> QVariant {
        const pricing::MaterialZakazky *h = z.hrana(id);
        return h ? QVariant(h->barva) : QVariant();
    };
    // A board's text serves its line and its edge lines.
    QHash<const PolozkaZakazky *, QString> nazvyDesek;
    QVector<db::Params> hodnoty;
    for (const pricing::RadekPolozky &r : polozky) {
        const PolozkaZakazky &p = *r.polozka;
        // One-based position in the fill order, which the read-back sorts by within an assembly.
        const int cislo = int(hodnoty.size()) + 1;
        const QString &sestava = r.sestava->nazev;
        switch (r.druh) {
        case DruhRadku::Deska:
        case DruhRadku::Prislusenstvi: {
            const bool deska = r.druh == DruhRadku::Deska;
            QString oznaceni;
            // Only boards get a designation; accessories keep it empty, which is how druh() tells
            // them apart.
            if (deska) {
                oznaceni = jednotky::TextFormatu(p.oznaceni, p.x, p.y, kod);
                // Keyed by the item's address, so the edge rows of this item that come after it in
                // polozky find the board's text; a lookup that misses gives an empty text.
                nazvyDesek.insert(&p, oznaceni);
            }
            // Each parameter list holds 24 values in the INSERT's column order. The quantity is
            // the count per assembly times the assemblies, at three decimals (0.25 × 3 = 0.75);
            // boards count in ks.
            hodnoty.push_back(
                {cislo, sestava,
                 deska ? jednotky::TextFormatu(r.material->nazev, r.material->rozmerX, r.material->rozmerY, kod)
                       : p.oznaceni,
                 oznaceni, deska && p.ov ? 1 : 0, p.x, p.y, p.idhx1, p.idhx2, p.idhy1, p.idhy2, barva(p.idhx1),
                 barva(p.idhx2), barva(p.idhy1), barva(p.idhy2), QVariant(),
                 castky::Zaokrouhli(p.pocet * p.pocetSestav, 3), deska ? QStringLiteral("ks") : p.jednotka, 0, 0,
                 p.pocetSestav, p.schema, p.poznamka, p.popis});
            break;
        }
        case DruhRadku::Hrana:
            // Edge pieces are the count per assembly times the assemblies times the sides (2 × 3 ×
            // 2 = 12); druh() reads the row as an edge only when its length is positive.
            hodnoty.push_back({cislo, sestava, r.material->nazev, nazvyDesek.value(&p), 0, 0, 0, 0, 0, 0, 0,
                               QVariant(), QVariant(), QVariant(), QVariant(), r.material->barva,
                               p.pocet * p.pocetSestav * r.strany, QStringLiteral("ks"), r.delka, 0, p.pocetSestav, 0,
                               p.poznamka, p.popis});
            break;
        }
    }
    // The delete and every insert run inside one transaction, committed only after all rows are
    // written.
    db::Transaction t(d);
    d.exec(QStringLiteral("DELETE FROM SoupisProDilnu"));
    d.execEach(QStringLiteral("INSERT INTO SoupisProDilnu (ID, cislo, Sestava, Material, Oznaceni, OV, RozmerX, "
                              "RozmerY, IDHX1, IDHX2, IDHY1, IDHY2, BarvaVNPHX1, BarvaVNPHX2, BarvaVNPHY1, BarvaVNPHY2, "
                              "BarvaHranyVNP, mnozstvi, jednotka, delka, plocha, pocetsestav, schema, Poznamka, popis) "
                              "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               hodnoty);
    t.commit();
}

RadekDilny::Druh RadekDilny::druh() const {
    // A positive length alone marks an edge; otherwise an empty designation means an accessory.
    if (delka > 0) return Druh::Hrana;
    return oznaceni.isEmpty() ? Druh::Prislusenstvi : Druh::Deska;
}

std::vector<std::vector<RadekDilny>> SestavyDilny(db::Database &d) {
    std::vector<std::vector<RadekDilny>> out;
    QHash<QString, std::size_t> index;
    // A NULL colour becomes nullopt, so a missing edge stays distinct from a colour value of 0.
    const auto barva = [](const db::Recordset &rs, const char *pole) -> std::optional<qint64> {
        const QVariant v = rs.value(QLatin1String(pole));
        if (v.isNull()) return std::nullopt;
        return v.toLongLong();
    };
    for (db::Recordset rs =
             d.query(QStringLiteral("SELECT * FROM SoupisProDilnu ORDER BY Sestava COLLATE CZ, cislo, rowid"));
         !rs.eof(); rs.moveNext()) {
        RadekDilny r;
        r.cislo = int(rs.integer(QStringLiteral("cislo")));
        r.sestava = rs.text(QStringLiteral("Sestava"));
        r.material = rs.text(QStringLiteral("Material"));
        r.oznaceni = rs.text(QStringLiteral("Oznaceni"));
        r.jednotka = rs.text(QStringLiteral("jednotka"));
        r.poznamka = rs.text(QStringLiteral("Poznamka"));
        r.popis = rs.text(QStringLiteral("popis"));
        r.ov = rs.flag(QStringLiteral("OV"));
        r.rozmerX = rs.number(QStringLiteral("RozmerX"));
        r.rozmerY = rs.number(QStringLiteral("RozmerY"));
        r.mnozstvi = rs.number(QStringLiteral("mnozstvi"));
        r.delka = rs.number(QStringLiteral("delka"));
        r.pocetSestav = int(rs.integer(QStringLiteral("pocetsestav")));
        r.schema = rs.integer(QStringLiteral("schema"));
        r.barvy = {barva(rs, "BarvaVNPHX1"), barva(rs, "BarvaVNPHX2"), barva(rs, "BarvaVNPHY1"),
                   barva(rs, "BarvaVNPHY2")};
        r.barvaHrany = barva(rs, "BarvaHranyVNP");
        // Assemblies are told apart by their exact names, as the fill keeps them.
        auto it = index.find(r.sestava);
        if (it == index.end()) {
            it = index.insert(r.sestava, out.size());
            // A group is created at an assembly's first row, so the groups follow the collated
            // name order and their rows keep cislo order.
            out.emplace_back();
        }
        out[*it].push_back(r);
    }
    return out;
}

}  // namespace reports
