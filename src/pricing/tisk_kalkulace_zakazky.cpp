// The order calculation: a block per sheet material (its boards by area), a block per edge
// material (its edge pieces by length), the accessories, the totals.
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "pricing/dokumenty_kalkulace.h"
#include "pricing/ramec_kalkulace.h"
#include "store/castky.h"
#include "store/settings.h"
#include "store/units.h"

#include <functional>
#include <vector>

namespace pricing {

namespace {

struct Radek {
    QString sestava, oznaceni, material, jednotka;
    double plocha = 0, mnozstvi = 0, plochaCelkem = 0, delka = 0, delkaCelkem = 0, jc = 0, cena = 0;
};

std::vector<Radek> radky(db::Database &d, const QString &kde, const QString &poradi) {
    std::vector<Radek> out;
    for (db::Recordset rs = d.query(QStringLiteral("SELECT Sestava, Oznaceni, Material, plocha, mnozstvi, plochacelkem, "
                                                   "delka, delkacelkem, JC, Cena, jednotka FROM SoupisProKalkulaci "
                                                   "WHERE %1 ORDER BY %2, cislo")
                                        .arg(kde, poradi));
         !rs.eof(); rs.moveNext()) {
        Radek r;
        r.sestava = rs.text(QStringLiteral("Sestava"));
        r.oznaceni = rs.text(QStringLiteral("Oznaceni"));
        r.material = rs.text(QStringLiteral("Material"));
        r.jednotka = rs.text(QStringLiteral("jednotka"));
        r.plocha = rs.number(QStringLiteral("plocha"));
        r.mnozstvi = rs.number(QStringLiteral("mnozstvi"));
        r.plochaCelkem = rs.number(QStringLiteral("plochacelkem"));
        r.delka = rs.number(QStringLiteral("delka"));
        r.delkaCelkem = rs.number(QStringLiteral("delkacelkem"));
        r.jc = rs.number(QStringLiteral("JC"));
        r.cena = rs.number(QStringLiteral("Cena"));
        out.push_back(r);
    }
    return out;
}

struct Sloupec {
    double sirka;
    pg::Align zarovnani;
    pg::CellKind druh = pg::CellKind::Text;
    bool textDesky = false;  // a board's or sheet's text: cut short, it keeps its sizes
};

// A table of rows `vyska` high in the document's font, every cell ruled. A text too long
// for its cell (a long assembly name in the 15 mm column, a code without blanks) is set
// smaller, and cut short where even that does not fit; a figure is set smaller, never cut.
pg::Table tabulka(const pg::Document &doc, const std::vector<Sloupec> &sloupce, const std::vector<QStringList> &texty,
                  pg::Length vyska, const std::vector<QColor> &pozadi = {}) {
    QList<pg::Length> sirky;
    for (const Sloupec &s : sloupce) sirky << s.sirka;
    pg::Table t = doc.startTable(sirky, int(texty.size()));
    for (int r = 1; r <= t.rows(); ++r) {
        const QStringList &radek = texty[std::size_t(r - 1)];
        for (int c = 1; c <= t.columns() && c <= radek.size(); ++c) {
            if (sloupce[std::size_t(c - 1)].textDesky) TextDesky(t, r, c, radek[c - 1]);
            else t.setText(r, c, radek[c - 1]);
        }
        for (int c = 1; c <= t.columns() && c <= int(pozadi.size()); ++c) t.setBackground(r, c, pozadi[std::size_t(c - 1)]);
        t.setRowHeight(r, vyska);
    }
    for (int c = 1; c <= t.columns(); ++c) t.setColumnKind(c, sloupce[std::size_t(c - 1)].druh);
    ZmensiDlouheTexty(t);
    for (int c = 1; c <= t.columns(); ++c) t.setColumnAlign(c, sloupce[std::size_t(c - 1)].zarovnani);
    return t;
}

// The bar over a block: the material and its unit price, or one text across the page. It
// starts at the left margin. A sheet material (`formatu`) keeps its sizes where its name is
// cut short.
pg::Table titulniPruh(pg::Document &doc, const QStringList &texty, const std::vector<QColor> &pozadi,
                      bool formatu = false) {
    doc.setFontSize(10);
    doc.setBold(false);
    const double sirka = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    std::vector<Sloupec> sloupce{{sirka, pg::Align::LeftMiddle}};
    if (texty.size() == 2)
        sloupce = {{.sirka = sirka - 2000, .zarovnani = pg::Align::LeftMiddle, .textDesky = formatu},
                   {2000, pg::Align::CenterMiddle, pg::CellKind::Number}};
    return tabulka(doc, sloupce, {texty}, "7mm", pozadi);
}

// The items and the sums stand flush with the right margin.
pg::Table polozky(pg::Document &doc, const std::vector<Sloupec> &sloupce, const std::vector<QStringList> &texty) {
    doc.setFontSize(10);
    doc.setBold(false);
    return tabulka(doc, sloupce, texty, "5mm");
}

pg::Table soucty(pg::Document &doc, const QStringList &texty) {
    doc.setFontSize(10);
    doc.setBold(true);
    std::vector<Sloupec> sloupce(std::size_t(texty.size()),
                                 Sloupec{pg::mm(25), pg::Align::RightMiddle, pg::CellKind::Number});
    return tabulka(doc, sloupce, {texty}, "5mm");
}

pg::TablePlacement umisti(pg::Document &doc, pg::Align zarovnani, const pg::Table &t) {
    doc.setTextAlign(zarovnani);
    return doc.table(t);
}

// A block's bar, its items and their sum one under another, and under the last block the
// totals: a sum never begins a page alone, it takes the last item along (or the bar of a
// block without items).
void blok(pg::Document &doc, const pg::Table &pruh, const pg::Table &radky, const pg::Table &soucet,
          const std::function<pg::TablePlacement()> &celkem = {}) {
    pg::keepSumsWithTheirRows(doc, [&](bool posledniDal) {
        pg::Table p = pruh, t = radky;
        if (posledniDal && t.rows() > 0) t.setPageBreakBefore(t.rows());
        else if (posledniDal) p.setPageBreakBefore(1);
        const pg::TablePlacement a = umisti(doc, pg::Align::LeftMiddle, p);
        const pg::TablePlacement b = umisti(doc, pg::Align::RightMiddle, t);
        const pg::TablePlacement c = umisti(doc, pg::Align::RightMiddle, soucet);
        const int nad = t.rows() > 0 ? b.row(t.rows()).page : a.row(1).page;
        pg::SumPages strany{a.row(1).page, {{nad, c.row(1).page}}};
        if (celkem) strany.seams.push_back({c.row(1).page, celkem().row(1).page});
        return strany;
    });
}

// Runs of one material text, as the database compares texts (its order keeps them together).
template <class F>
void proMaterialy(const std::vector<Radek> &vse, F blok) {
    for (std::size_t i = 0; i < vse.size();) {
        std::size_t j = i + 1;
        while (j < vse.size() && db::compareCzech(vse[i].material, vse[j].material) == 0) ++j;
        blok(std::vector<Radek>(vse.begin() + std::ptrdiff_t(i), vse.begin() + std::ptrdiff_t(j)));
        i = j;
    }
}

const pg::Align kStred = pg::Align::CenterMiddle, kVlevo = pg::Align::LeftMiddle, kVpravo = pg::Align::RightMiddle;
const pg::CellKind kCislo = pg::CellKind::Number;

}  // namespace

void SestavKalkulaciZakazky(pg::Document &doc, db::Database &d, const VyberVypisu &v) {
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    const double sazba = castky::SazbaDph();
    VytvorSoupisProKalkulaci(d, v.zakazka, v.vyber());
    const std::vector<Radek> desky = radky(d, QStringLiteral("length(Oznaceni) > 0 AND delka = 0"),
                                           QStringLiteral("Material COLLATE CZ, Sestava COLLATE CZ"));
    const std::vector<Radek> hrany =
        radky(d, QStringLiteral("delka > 0"), QStringLiteral("Material COLLATE CZ, Sestava COLLATE CZ"));
    const std::vector<Radek> prislusenstvi =
        radky(d, QStringLiteral("length(Oznaceni) = 0"), QStringLiteral("Sestava COLLATE CZ"));
    const QVariant zaklad = d.scalar(QStringLiteral("SELECT sum(Cena) FROM SoupisProKalkulaci"));

    const RamecKalkulace ramec{QStringLiteral("K A L K U L A C E"), QStringLiteral("Kalkulace zakázky"), v.zakazka,
                               v.texty, pg::mm(45), 8, {}};
    ZahajeniKalkulace(doc, ramec);
    doc.setTableBorders(pg::TableBorders::All);

    const std::vector<Sloupec> sloupceDesek{{pg::mm(15), kStred},
                                            {.sirka = pg::mm(80), .zarovnani = kVlevo, .textDesky = true},
                                            {pg::mm(20), kVpravo, kCislo},
                                            {pg::mm(15), kVpravo, kCislo},
                                            {pg::mm(25), kVpravo, kCislo},
                                            {pg::mm(25), kVpravo, kCislo}};
    proMaterialy(desky, [&](const std::vector<Radek> &b) {
        doc.setCurrentY(doc.currentY() + 400);
        const pg::Table pruh = titulniPruh(
            doc, {b.front().material, TextCastky(b.front().jc, mena) + QStringLiteral("/m2")},
            {QColor(255, 224, 192), QColor(255, 192, 128)}, true);
        std::vector<QStringList> texty;
        double plocha = 0, cena = 0;
        for (const Radek &r : b) {
            texty.push_back({r.sestava, r.oznaceni, TextCisla(r.plocha, 2) + QStringLiteral(" m2"),
                             TextCisla(r.mnozstvi, 0) + QStringLiteral(" ks"),
                             TextCisla(r.plochaCelkem, 2) + QStringLiteral(" m2"), TextCastky(r.cena, mena)});
            plocha += r.plochaCelkem;
            cena += r.cena;
        }
        const pg::Table radky = polozky(doc, sloupceDesek, texty);
        blok(doc, pruh, radky, soucty(doc, {TextCisla(plocha, 2) + QStringLiteral(" m2"), TextCastky(cena, mena)}));
    });

    proMaterialy(hrany, [&](const std::vector<Radek> &b) {
        doc.setCurrentY(doc.currentY() + 400);
        // The inactive caption text colour of the desktop the program was made for.
        const pg::Table pruh =
            titulniPruh(doc, {b.front().material, TextCastky(b.front().jc, mena) + QStringLiteral("/m")},
                        {QColor(192, 255, 255), pg::vbColor(0x80000013)});
        std::vector<QStringList> texty;
        double delka = 0, cena = 0;
        for (const Radek &r : b) {
            texty.push_back({r.sestava, r.oznaceni, TextCisla(r.delka, 3) + QStringLiteral(" m"),
                             jednotky::TextCisla(r.mnozstvi) + QStringLiteral(" ks"),
                             TextCisla(r.delkaCelkem, 3) + QStringLiteral(" m"), TextCastky(r.cena, mena)});
            delka += r.delkaCelkem;
            cena += r.cena;
        }
        const pg::Table radky = polozky(doc, sloupceDesek, texty);
        blok(doc, pruh, radky, soucty(doc, {TextCisla(delka, 3) + QStringLiteral(" m"), TextCastky(cena, mena)}));
    });

    doc.setCurrentY(doc.currentY() + 500);
    // The desktop's button face colour.
    const pg::Table pruh = titulniPruh(doc, {QStringLiteral("Příslušenství:")}, {pg::vbColor(0x8000000F)});
    std::vector<QStringList> texty;
    double cena = 0;
    for (const Radek &r : prislusenstvi) {
        texty.push_back({r.sestava, r.material, TextCisla(r.mnozstvi, 3) + QLatin1Char(' ') + r.jednotka,
                         TextCastky(r.jc, mena) + QLatin1Char('/') + r.jednotka, TextCastky(r.cena, mena)});
        cena += r.cena;
    }
    const pg::Table radky = polozky(doc,
                                    {{pg::mm(15), kStred},
                                     {pg::mm(90), kVlevo},
                                     {pg::mm(25), kVpravo, kCislo},
                                     {pg::mm(25), kVpravo, kCislo},
                                     {pg::mm(25), kVpravo, kCislo}},
                                    texty);
    // Without accessories the sum has no number, only the currency.
    const pg::Table soucet = soucty(doc, {prislusenstvi.empty() ? QLatin1Char(' ') + mena : TextCastky(cena, mena)});
    // The totals sum the whole order; they too take the last accessory along.
    blok(doc, pruh, radky, soucet, [&] {
        return TabulkaCelkem(doc, SpoctiCelkem(zaklad.toDouble(), sazba), mena, sazba,
                             {.mezera = 500, .velikostPisma = 12, .tucne = true, .sirkaPopisu = pg::mm(45),
                              .sirkaCastky = pg::mm(30)});
    });
    DokonceniKalkulace(doc, ramec);
}

}  // namespace pricing
