// The price offer: per assembly the price of one piece and of all pieces with VAT beside
// its schema; the totals of the offer under the last block.
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "pricing/dokumenty_kalkulace.h"
#include "pricing/kalkulace.h"
#include "pricing/ramec_kalkulace.h"
#include "reports/dokumenty_soupisu.h"
#include "reports/ramec_soupisu.h"
#include "store/castky.h"
#include "store/settings.h"
#include "store/units.h"

#include <QHash>
#include <vector>

namespace reports {

namespace {

struct Sestava {
    QString nazev, popis;
    int pocetSestav = 0;
    qint64 schema = 0;
    double cena = 0;  // one piece without VAT
};

// The assemblies of SoupisProKalkulaciCelkem by name, each with the first of its rows by
// line number and the sum of its prices.
std::vector<Sestava> sestavy(db::Database &d) {
    std::vector<Sestava> out;
    QHash<QString, std::size_t> index;
    for (db::Recordset rs =
             d.query(QStringLiteral("SELECT Sestava, pocetsestav, popis, schema, Cena FROM "
                                    "SoupisProKalkulaciCelkem ORDER BY Sestava COLLATE CZ, cislo, rowid"));
         !rs.eof(); rs.moveNext()) {
        const QString nazev = rs.text(QStringLiteral("Sestava"));
        auto it = index.find(nazev);
        if (it == index.end()) {
            it = index.insert(nazev, out.size());
            out.push_back({nazev, rs.text(QStringLiteral("popis")), int(rs.integer(QStringLiteral("pocetsestav"))),
                           rs.integer(QStringLiteral("schema")), 0});
        }
        out[*it].cena += rs.number(QStringLiteral("Cena"));
    }
    return out;
}

}  // namespace

void SestavCenovouNabidku(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v) {
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    const double sazba = castky::SazbaDph();
    pricing::VytvorSoupisProKalkulaciSestav(d, v.zakazka, v.vyber());
    const std::vector<Sestava> bloky = sestavy(d);

    const pricing::RamecKalkulace ramec = RamecSeSestavami(QStringLiteral("CENOVÁ NABÍDKA"),
                                                           QStringLiteral("Cenová nabídka"), v.zakazka, v.texty);
    ZahajeniSoupisu(doc, ramec);
    // The amounts as printed: the price of one piece, of all pieces from it, and the VAT and
    // the price with VAT that add up to it.
    const auto castkySestavy = [&](const Sestava &s) {
        const double zaKus = castky::Zaokrouhli(s.cena, 2);
        return std::pair{zaKus, pricing::SpoctiCelkem(s.pocetSestav * zaKus, sazba)};
    };
    double zaklad = 0;
    for (const Sestava &s : bloky) zaklad += castkySestavy(s).second.zaklad;
    const auto celkem = [&] {
        return pricing::TabulkaCelkem(doc, pricing::SpoctiCelkem(zaklad, sazba), mena, sazba,
                                      {.mezera = 300, .velikostPisma = 12, .tucne = true, .sirkaPopisu = pg::mm(55),
                                       .sirkaCastky = pg::mm(35)});
    };
    for (const Sestava &s : bloky) {
        const bool posledni = &s == &bloky.back();
        // The totals never begin a page alone: the last block goes along with them.
        pg::keepSumsWithTheirRows(doc, [&](bool posledniDal) {
            const pricing::Blok zacatek = ZacatekBlokuSestavy(doc, s.nazev, s.pocetSestav, s.popis, s.schema);
            const auto [zaKus, celkemSestavy] = castkySestavy(s);
            doc.setFontSize(10);
            doc.setBold(true);
            pg::Table t = doc.startTable({"55mm", "35mm"}, 4);
            const QString popisy[] = {
                QStringLiteral("cena za 1 ks sestavy (bez DPH):"),
                QStringLiteral("cena celkem za ") + QString::number(s.pocetSestav) + QStringLiteral(" ks (bez DPH):"),
                QStringLiteral("DPH (") + jednotky::TextCisla(sazba) + QStringLiteral("%):"),
                QStringLiteral("celkem s DPH:")};
            const double radky[] = {zaKus, celkemSestavy.zaklad, celkemSestavy.dph, celkemSestavy.sDph};
            for (int r = 1; r <= 4; ++r) {
                t.setText(r, 1, popisy[r - 1]);
                t.setText(r, 2, pricing::TextCastky(radky[r - 1], mena));
                t.setRowHeight(r, "7mm");
            }
            t.setColumnAlign(1, pg::Align::RightMiddle);
            t.setColumnAlign(2, pg::Align::RightMiddle);
            t.setColumnKind(2, pg::CellKind::Number);
            t.setBackground(4, 2, QColor(192, 255, 255));
            // "cena za 1 ks sestavy (bez DPH):" is a little wider than its column.
            pricing::ZmensiDlouheTexty(t);
            if (posledniDal) t.setPageBreakBefore(t.rows());
            const pg::TablePlacement ceny = doc.table(t);
            KonecBlokuSestavy(doc, zacatek);
            pg::SumPages strany{zacatek.strana, {}};
            if (posledni) strany.seams.push_back({ceny.row(t.rows()).page, celkem().row(1).page});
            return strany;
        });
    }
    if (bloky.empty()) celkem();
    DokonceniSoupisu(doc, ramec);
}

void TiskCenoveNabidky(const pricing::VyberVypisu &v) { pricing::UkazDokument(&SestavCenovouNabidku, v); }

}  // namespace reports
