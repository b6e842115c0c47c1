// The assembly calculation: per assembly a heading, its schema, its materials for one piece
// and the prices of one and of all pieces; the totals of all pieces.
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "pricing/dokumenty_kalkulace.h"
#include "pricing/ramec_kalkulace.h"
#include "store/castky.h"
#include "store/settings.h"

#include <QHash>
#include <vector>

namespace pricing {

namespace {

struct Radek {
    QString sestava, popis, material, jednotka;
    int pocetSestav = 0;
    qint64 schema = 0;
    double mnozstvi = 0, jc = 0, cena = 0;
};

// Blocks by assembly name in the database's order, each with its rows by line number.
std::vector<std::vector<Radek>> bloky(db::Database &d) {
    std::vector<std::vector<Radek>> out;
    QHash<QString, std::size_t> index;
    for (db::Recordset rs = d.query(QStringLiteral("SELECT Sestava, pocetsestav, popis, schema, Material, mnozstvi, "
                                                   "jednotka, JC, Cena FROM SoupisProKalkulaciCelkem "
                                                   "ORDER BY Sestava COLLATE CZ, cislo, rowid"));
         !rs.eof(); rs.moveNext()) {
        Radek r;
        r.sestava = rs.text(QStringLiteral("Sestava"));
        r.popis = rs.text(QStringLiteral("popis"));
        r.material = rs.text(QStringLiteral("Material"));
        r.jednotka = rs.text(QStringLiteral("jednotka"));
        r.pocetSestav = int(rs.integer(QStringLiteral("pocetsestav")));
        r.schema = rs.integer(QStringLiteral("schema"));
        r.mnozstvi = rs.number(QStringLiteral("mnozstvi"));
        r.jc = rs.number(QStringLiteral("JC"));
        r.cena = rs.number(QStringLiteral("Cena"));
        // Names are told apart exactly, as the fill keeps them.
        auto it = index.find(r.sestava);
        if (it == index.end()) {
            it = index.insert(r.sestava, out.size());
            out.emplace_back();
        }
        out[*it].push_back(r);
    }
    return out;
}

// The price of one piece as printed, and of all pieces from it.
double cenaZaKus(const std::vector<Radek> &blok) {
    double cena = 0;
    for (const Radek &r : blok) cena += r.cena;
    return castky::Zaokrouhli(cena, 2);
}

double cenaZaVse(const std::vector<Radek> &blok) {
    return castky::Zaokrouhli(blok.back().pocetSestav * cenaZaKus(blok), 2);
}

}  // namespace

void SestavKalkulaciSestav(pg::Document &doc, db::Database &d, const VyberVypisu &v) {
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    const double sazba = castky::SazbaDph();
    VytvorSoupisProKalkulaciSestav(d, v.zakazka, v.vyber());
    const std::vector<std::vector<Radek>> sestavy = bloky(d);

    const RamecKalkulace ramec{QStringLiteral("KALKULACE SESTAV"), QStringLiteral("Výpis kalkulace sestav"), v.zakazka,
                               v.texty, pg::mm(55), 8, {}};
    ZahajeniKalkulace(doc, ramec);
    double zaklad = 0;
    for (const std::vector<Radek> &blok : sestavy) zaklad += cenaZaVse(blok);
    const auto celkem = [&] {
        return TabulkaCelkem(doc, SpoctiCelkem(zaklad, sazba), mena, sazba,
                             {.mezera = 300, .velikostPisma = 12, .tucne = true, .sirkaPopisu = pg::mm(50),
                              .sirkaCastky = pg::mm(30)});
    };
    for (const std::vector<Radek> &blok : sestavy) {
        const bool posledni = &blok == &sestavy.back();
        // The prices under the materials, and the totals under the last block, never begin
        // a page alone.
        pg::keepSumsWithTheirRows(doc, [&](bool posledniDal) {
            const Radek &prvni = blok.front();
            const Blok zacatek = ZacatekBloku(doc);
            NadpisSestavy(doc, prvni.sestava, prvni.pocetSestav, prvni.popis);

            doc.setTextAlign(pg::Align::RightMiddle);
            doc.setFontSize(8);
            pg::Table t = doc.startTable({"90mm", "25mm", "25mm", "25mm"}, int(blok.size()));
            SchemaSestavy(doc, prvni.schema, 1200);
            for (int c = 2; c <= 4; ++c) t.setColumnKind(c, pg::CellKind::Number);
            for (int r = 1; r <= t.rows(); ++r) {
                const Radek &radek = blok[std::size_t(r - 1)];
                // The sums keep no kind of material: a text that ends in sizes is a sheet's,
                // and keeps them where a long name is cut short.
                TextDesky(t, r, 1, radek.material);
                t.setText(r, 2, TextCisla(radek.mnozstvi, 3) + QLatin1Char(' ') + radek.jednotka);
                t.setText(r, 3, TextCastky(radek.jc, mena) + QLatin1Char('/') + radek.jednotka);
                t.setText(r, 4, TextCastky(radek.cena, mena));
                t.setRowHeightToTexts(r, 80);
            }
            ZmensiDlouheTexty(t);
            t.setColumnAlign(1, pg::Align::LeftMiddle);
            for (int c = 2; c <= 4; ++c) t.setColumnAlign(c, pg::Align::RightMiddle);
            if (posledniDal) t.setPageBreakBefore(t.rows());
            const pg::TablePlacement materialy = doc.table(t);

            const int kusu = blok.back().pocetSestav;
            doc.setBold(true);
            pg::Table ceny = doc.startTable({"50mm", "25mm"}, 2);
            ceny.setText(1, 1, QStringLiteral("cena za 1 ks sestavy (bez DPH):"));
            ceny.setText(1, 2, TextCastky(cenaZaKus(blok), mena));
            ceny.setText(2, 1, QStringLiteral("cena za ") + QString::number(kusu) + QStringLiteral(" ks (bez DPH):"));
            ceny.setText(2, 2, TextCastky(cenaZaVse(blok), mena));
            for (int r = 1; r <= 2; ++r) ceny.setRowHeight(r, "7mm");
            ceny.setColumnAlign(1, pg::Align::RightMiddle);
            ceny.setColumnAlign(2, pg::Align::RightMiddle);
            ceny.setColumnKind(2, pg::CellKind::Number);
            ZmensiDlouheTexty(ceny);
            const pg::TablePlacement soucty = doc.table(ceny);

            KonecBloku(doc, zacatek);
            pg::SumPages strany{zacatek.strana,
                                {{materialy.row(t.rows()).page, soucty.row(1).page},
                                 {soucty.row(1).page, soucty.row(2).page}}};
            if (posledni) strany.seams.push_back({soucty.row(2).page, celkem().row(1).page});
            return strany;
        });
    }
    if (sestavy.empty()) celkem();
    DokonceniKalkulace(doc, ramec);
}

}  // namespace pricing
