// The two workshop material lists: per assembly a table of its boards, accessories and edge
// pieces with their quantities; the list with schemas draws every board in its row and
// marks every edge piece with its colour.
#include "cutplan_output/nacrt_desky.h"
#include "platform/page_document.h"
#include "platform/page_table.h"
#include "pricing/dokumenty_kalkulace.h"
#include "pricing/ramec_kalkulace.h"
#include "reports/dokumenty_soupisu.h"
#include "reports/ramec_soupisu.h"
#include "reports/soupis_pro_dilnu.h"
#include "store/castky.h"
#include "store/units.h"

#include <functional>

namespace reports {

namespace {

using Druh = RadekDilny::Druh;

// A quantity to three decimals without trailing zeros, and its unit: "2,5 bm", "12 ks".
QString textMnozstvi(const RadekDilny &r) {
    return jednotky::TextCisla(castky::Zaokrouhli(r.mnozstvi, 3)) + QLatin1Char(' ') + r.jednotka;
}

QString textDelky(const RadekDilny &r) { return pricing::TextCisla(r.delka, 3) + QStringLiteral(" m"); }

// The body table of one assembly: fills the table, and once it is placed, draws what goes
// into its rows.
using Telo = std::function<void(pg::Document &, const std::vector<RadekDilny> &)>;

void sestav(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v, const Telo &telo) {
    VytvorSoupisProDilnu(d, v.zakazka, v.vyber());
    const std::vector<std::vector<RadekDilny>> sestavy = SestavyDilny(d);
    const QString poznamka = sestavy.empty() ? QString() : sestavy.front().front().poznamka;
    const pricing::RamecKalkulace ramec = RamecSPoznamkou(QStringLiteral("SOUPIS MATERIÁLU PRO DÍLNU"),
                                                          QStringLiteral("Soupis materiálu pro dílnu"), v.zakazka,
                                                          poznamka);
    ZahajeniSoupisu(doc, ramec);
    for (const std::vector<RadekDilny> &radky : sestavy) {
        const RadekDilny &prvni = radky.front();
        const pricing::Blok zacatek = ZacatekBlokuSestavy(doc, prvni.sestava, prvni.pocetSestav, prvni.popis, prvni.schema);
        doc.setFontSize(8);
        doc.setBold(false);
        telo(doc, radky);
        KonecBlokuSestavy(doc, zacatek);
    }
    DokonceniSoupisu(doc, ramec);
}

void teloSoupisu(pg::Document &doc, const std::vector<RadekDilny> &radky) {
    pg::Table t = doc.startTable({"82mm", "45mm", "10mm", "7mm", "15mm"}, int(radky.size()));
    // The edge piece's length and the quantity are figures.
    t.setColumnKind(3, pg::CellKind::Number);
    t.setColumnKind(5, pg::CellKind::Number);
    // An edge row is at most two lines high; longer names in it are set smaller.
    const double dvaRadkyHrany = 2 * pg::lineHeight(t.font()) + 80;
    for (int r = 1; r <= t.rows(); ++r) {
        const RadekDilny &radek = radky[std::size_t(r - 1)];
        // A board's sheet format keeps its sizes where a long name is cut short.
        if (radek.druh() == Druh::Deska) pricing::TextDesky(t, r, 1, radek.material);
        else t.setText(r, 1, radek.material);
        pricing::TextDesky(t, r, 2, radek.oznaceni);
        if (radek.delka > 0) t.setText(r, 3, textDelky(radek));
        // Where both joins would apply, the first and wider one holds: an accessory's name
        // runs over columns 1 to 4.
        if (radek.oznaceni.isEmpty()) t.setSpan(r, 1, 4);
        else if (radek.delka > 0) t.setSpan(r, 3, 2);
        else t.setSpan(r, 2, 2);
        t.setText(r, 4, radek.ov ? QStringLiteral("x") : QStringLiteral("-"));
        t.setText(r, 5, textMnozstvi(radek));
        t.setRowHeightToTexts(r, 80);
        if (radek.druh() == Druh::Hrana) t.setRowHeight(r, std::min(t.rowHeight(r), dvaRadkyHrany));
    }
    // A name wider than its column (a code without blanks) is set smaller, then cut short.
    pricing::ZmensiDlouheTexty(t);
    t.setColumnAlign(1, pg::Align::LeftMiddle);
    t.setColumnAlign(2, pg::Align::LeftMiddle);
    t.setColumnAlign(3, pg::Align::RightMiddle);
    t.setColumnAlign(4, pg::Align::CenterMiddle);
    t.setColumnAlign(5, pg::Align::CenterMiddle);
    doc.table(t);
}

// The board's own name: its text up to the blank before the size in brackets.
QString jmenoDesky(const QString &oznaceni) {
    const qsizetype zavorka = oznaceni.indexOf(QLatin1Char('('));
    if (zavorka < 0) return oznaceni;
    return oznaceni.left(std::max<qsizetype>(0, zavorka - 1));
}

void teloSeSchematy(pg::Document &doc, const std::vector<RadekDilny> &radky) {
    pg::Table t = doc.startTable({"5mm", "77mm", "45mm", "10mm", "7mm", "15mm"}, int(radky.size()));
    t.setColumnKind(4, pg::CellKind::Number);
    t.setColumnKind(6, pg::CellKind::Number);
    for (int r = 1; r <= t.rows(); ++r) {
        const RadekDilny &radek = radky[std::size_t(r - 1)];
        t.setRowHeight(r, "5mm");
        switch (radek.druh()) {
        case Druh::Deska:
            t.setRowHeight(r, "20mm");
            pricing::TextDesky(t, r, 1, radek.material);
            t.setSpan(r, 1, 2);
            t.setText(r, 3, jmenoDesky(radek.oznaceni));
            t.setSpan(r, 3, 3);
            t.setCellAlign(r, 3, pg::Align::CenterBottom);
            // Under the sketch: a long name set smaller, cut short where even that is too long.
            t.fitTextInBand(r, 3, pricing::kNejmensiPismo, np::kPodNacrtemDilny);
            break;
        case Druh::Prislusenstvi:
            t.setText(r, 1, radek.material);
            t.setSpan(r, 1, 5);
            break;
        case Druh::Hrana:
            if (radek.barvaHrany) t.setBackground(r, 1, pg::vbColor(*radek.barvaHrany));
            t.setText(r, 2, radek.material);
            pricing::TextDesky(t, r, 3, radek.oznaceni);
            t.setCellAlign(r, 3, pg::Align::LeftMiddle);
            t.setText(r, 4, textDelky(radek));
            t.setSpan(r, 4, 2);
            break;
        }
        t.setText(r, 6, textMnozstvi(radek));
    }
    t.setColumnAlign(1, pg::Align::LeftMiddle);
    t.setColumnAlign(2, pg::Align::LeftMiddle);
    for (int c = 4; c <= 6; ++c) t.setColumnAlign(c, pg::Align::CenterMiddle);
    // A long text of a 5 mm row (a board text in the 45 mm column of an edge row) is set
    // smaller, and cut short where even two lines of the smallest size do not hold it.
    pricing::ZmensiDlouheTexty(t);
    const pg::TablePlacement umisteni = doc.table(t);

    // Each board's sketch in the area of columns 3 to 5 of its row (its cell, narrower where
    // the quantity took room from it), on the page the row went to.
    for (int r = 1; r <= t.rows(); ++r) {
        const RadekDilny &radek = radky[std::size_t(r - 1)];
        if (radek.druh() != Druh::Deska) continue;
        const pg::TablePlacement::Row &misto = umisteni.row(r);
        const QRectF plocha(umisteni.left + t.cellLeft(r, 3), misto.rect.top(), t.cellWidth(r, 3), misto.rect.height());
        doc.beginOverlay(misto.page);
        doc.setFontSize(8);
        doc.setPenColor(Qt::black);
        const np::UmisteniNacrtu u = np::umisteniNacrtuProDilnu(doc, plocha, radek.rozmerX, radek.rozmerY);
        np::BarvyHranDilny barvy;
        for (std::size_t i = 0; i < barvy.size(); ++i)
            if (radek.barvy[i]) barvy[i] = pg::vbColor(*radek.barvy[i]);
        np::VykresleniDeskyProDilnu(doc, u.L, u.W, u.X, u.Y, radek.rozmerX, radek.rozmerY, u.S, radek.oznaceni,
                                    radek.sestava, radek.ov, barvy);
        doc.endOverlay();
        doc.setPenColor(Qt::black);
        doc.setBrushColor(Qt::black);
        doc.setTextColor(Qt::black);
        doc.setFontSize(8);
        doc.setTextAngle(0);
    }
}

}  // namespace

void SestavSoupisProDilnu(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v) {
    sestav(doc, d, v, &teloSoupisu);
}

void SestavSoupisProDilnuSeSchematy(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v) {
    sestav(doc, d, v, &teloSeSchematy);
}

void TiskSoupisuProDilnu(const pricing::VyberVypisu &v) { pricing::UkazDokument(&SestavSoupisProDilnu, v); }

void TiskSoupisuProDilnuSeSchematy(const pricing::VyberVypisu &v) {
    pricing::UkazDokument(&SestavSoupisProDilnuSeSchematy, v);
}

}  // namespace reports
