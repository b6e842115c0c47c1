// The material purchase list: per material of the order the quantity needed and the
// quantity to buy (whole sheets, whole metres with one to spare, accessories as needed).
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "pricing/dokumenty_kalkulace.h"
#include "pricing/ramec_kalkulace.h"
#include "store/castky.h"
#include "store/settings.h"

#include <cmath>

namespace pricing {

namespace {

// What to buy of a material. The quantity is taken as printed (three decimals), so that
// twelve metres needed read 12,000 m and buy 13 m whatever the sum's last binary digit.
QString nakup(const db::Recordset &rs) {
    const QString popis = rs.text(QStringLiteral("popis"));
    const QString jednotka = rs.text(QStringLiteral("jednotka"));
    const double mnozstvi = castky::Zaokrouhli(rs.number(QStringLiteral("mnozstvi")), 3);
    // One metre or one sheet more than the whole ones needed, always: the spare for
    // cutting.
    if (popis == QLatin1String("Hrana")) return TextCisla(std::floor(mnozstvi) + 1, 0) + QLatin1Char(' ') + jednotka;
    if (popis == QLatin1String("Prislusenstvi")) return TextCisla(mnozstvi, 3) + QLatin1Char(' ') + jednotka;
    // The sheet's size as numbers, not read back from the material's name and unit.
    const double plocha =
        rs.number(QStringLiteral("RozmerX")) / 1000 * (rs.number(QStringLiteral("RozmerY")) / 1000);
    if (!(plocha > 0)) return QString();
    // A quotient a hair under a whole number is that number.
    const double tabuli = std::floor(mnozstvi / plocha + 1e-9) + 1;
    return TextCisla(tabuli, 0) + QStringLiteral(" tab. ");
}

}  // namespace

void SestavNakupMaterialu(pg::Document &doc, db::Database &d, const VyberVypisu &v) {
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    const double sazba = castky::SazbaDph();
    VytvorSoupisProNakup(d, v.zakazka, v.vyber());
    const db::Recordset rs = d.query(QStringLiteral("SELECT Material, popis, mnozstvi, jednotka, JC, Cena, RozmerX, "
                                                    "RozmerY FROM SoupisProKalkulaciCelkem ORDER BY cislo, rowid"));
    const QVariant zaklad = d.scalar(QStringLiteral("SELECT sum(Cena) FROM SoupisProKalkulaciCelkem"));

    // The body's font is the one a new document has.
    const RamecKalkulace ramec{QStringLiteral("NÁKUP MATERIÁLU"), QStringLiteral("Nákup materiálu"), v.zakazka, v.texty,
                               pg::mm(55), std::nullopt, {}};
    ZahajeniKalkulace(doc, ramec);
    doc.setTableBorders(pg::TableBorders::All);
    doc.setTextAlign(pg::Align::RightMiddle);
    doc.setFontSize(8);
    doc.setBold(false);
    pg::Table t = doc.startTable({"90mm", "25mm", "25mm", "25mm", "25mm"}, rs.count() + 1);
    const QString hlavicka[] = {QStringLiteral("Materiál"), QStringLiteral("Množství"), QStringLiteral("Nákup"),
                                QStringLiteral("JC"), QStringLiteral("Cena")};
    for (int c = 1; c <= 5; ++c) {
        t.setText(1, c, hlavicka[c - 1]);
        t.setCellAlign(1, c, c == 1 ? pg::Align::LeftMiddle : pg::Align::CenterMiddle);
        t.setBackground(1, c, QColor(255, 255, 0));
        t.setColumnAlign(c, c == 1 ? pg::Align::LeftMiddle : pg::Align::RightMiddle);
        // Every column but the material's holds figures under its heading.
        if (c > 1) t.setColumnKind(c, pg::CellKind::Number);
        t.setCellKind(1, c, pg::CellKind::Text);
    }
    t.setRowHeight(1, t.rowHeight(1) + 120);
    db::Recordset radky = rs;
    for (int r = 2; !radky.eof(); radky.moveNext(), ++r) {
        const QString jednotka = radky.text(QStringLiteral("jednotka"));
        // A sheet material's text ends in the sheet's sizes, which a long name must leave whole.
        const QString popis = radky.text(QStringLiteral("popis"));
        if (popis == QLatin1String("Hrana") || popis == QLatin1String("Prislusenstvi"))
            t.setText(r, 1, radky.text(QStringLiteral("Material")));
        else TextDesky(t, r, 1, radky.text(QStringLiteral("Material")));
        t.setText(r, 2, TextCisla(radky.number(QStringLiteral("mnozstvi")), 3) + QLatin1Char(' ') + jednotka);
        t.setText(r, 3, nakup(radky));
        t.setText(r, 4, TextCastky(radky.number(QStringLiteral("JC")), mena) + QLatin1Char('/') + jednotka);
        t.setText(r, 5, TextCastky(radky.number(QStringLiteral("Cena")), mena));
        t.setRowHeightToTexts(r, 80);
    }
    ZmensiDlouheTexty(t);

    // The totals sum the table straight above them: they take its last row along to a new page.
    pg::keepSumsWithTheirRows(doc, [&](bool posledniDal) {
        pg::Table nakup = t;
        if (posledniDal) nakup.setPageBreakBefore(nakup.rows());
        doc.setTextAlign(pg::Align::RightMiddle);
        const pg::TablePlacement radky = doc.table(nakup);
        const pg::TablePlacement celkem =
            TabulkaCelkem(doc, SpoctiCelkem(zaklad.toDouble(), sazba), mena, sazba,
                          {.mezera = 0, .velikostPisma = 10, .tucne = false, .sirkaPopisu = pg::mm(50),
                           .sirkaCastky = pg::mm(25), .zvyraznitCelek = true});
        return pg::SumPages{radky.row(1).page, {{radky.row(nakup.rows()).page, celkem.row(1).page}}};
    });
    DokonceniKalkulace(doc, ramec);
}

}  // namespace pricing
