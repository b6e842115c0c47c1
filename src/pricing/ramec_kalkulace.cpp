#include "pricing/ramec_kalkulace.h"

#include "platform/page_table.h"
#include "store/castky.h"
#include "store/obrazky_ceniku.h"
#include "store/pata_stranky.h"
#include "store/units.h"

#include <algorithm>
#include <cmath>

namespace pricing {

QString TextCisla(double hodnota, int desetin, const QLocale &locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // Rounded on the decimal form first: the binary value of 1.005 would print 1,00.
    const double r = castky::Zaokrouhli(hodnota, desetin);
    return l.toString(r == 0 ? 0.0 : r, 'f', desetin);
}

QString TextCastky(double castka, const QString &mena, const QLocale &locale) {
    return TextCisla(castka, 2, locale) + QLatin1Char(' ') + mena;
}

Celkem SpoctiCelkem(double zaklad, double sazba) {
    Celkem c;
    c.zaklad = castky::Zaokrouhli(zaklad, 2);
    c.sDph = castky::SDph(c.zaklad, sazba);
    c.dph = castky::Zaokrouhli(c.sDph - c.zaklad, 2);
    return c;
}

QString PopisDph(double sazba, const QLocale &locale) {
    return QStringLiteral("DPH ( ") + jednotky::TextCisla(sazba, locale) + QStringLiteral("% )");
}

pg::TablePlacement TabulkaCelkem(pg::Document &doc, const Celkem &c, const QString &mena, double sazba, const VzhledCelkem &v) {
    doc.setCurrentY(doc.currentY() + v.mezera);
    doc.setTextAlign(pg::Align::RightMiddle);
    doc.setFontSize(v.velikostPisma);
    doc.setBold(v.tucne);
    pg::Table t = doc.startTable({v.sirkaPopisu, v.sirkaCastky}, 3);
    const QString popisy[] = {QStringLiteral("Základ daně"), PopisDph(sazba), QStringLiteral("Celkem včetně DPH")};
    const double castky[] = {c.zaklad, c.dph, c.sDph};
    for (int r = 1; r <= 3; ++r) {
        t.setText(r, 1, popisy[r - 1]);
        t.setText(r, 2, TextCastky(castky[r - 1], mena));
        t.setRowHeight(r, "7mm");
    }
    t.setColumnAlign(1, pg::Align::RightMiddle);
    t.setColumnAlign(2, pg::Align::RightMiddle);
    t.setColumnKind(2, pg::CellKind::Number);
    if (v.zvyraznitCelek) t.setBackground(3, 2, QColor(255, 255, 0));
    ZmensiDlouheTexty(t);
    // Moved whole to the next page as a block is: a total read apart from its base misleads.
    ZacatekBloku(doc, t.rowHeight(1) + t.rowHeight(2) + t.rowHeight(3));
    return doc.table(t);
}

void ZmensiDlouheTexty(pg::Table &t) { t.fitCells(kNejmensiPismo); }

void TextDesky(pg::Table &t, int row, int col, const QString &oznaceni) {
    const auto [jmeno, rozmery] = jednotky::CastiTextuFormatu(oznaceni);
    t.setText(row, col, jmeno, rozmery);
}

QString TextSestav(const QStringList &sestavy) { return sestavy.join(QStringLiteral(", ")); }

namespace {

const double kOkrajNahore = pg::mm(52);

// The header's list or note box: 30 mm (note: 35 mm) from the left edge, as wide as the
// page less the right margin and 2000 twips, so it ends inside the right margin either way.
double sirkaSeznamu(const pg::Document &doc) { return doc.pageWidth() - doc.marginRight() - 2000; }

// The assembly list is underlined, the note is not.
pg::Font pismoSeznamu(const RamecKalkulace &r) {
    pg::Font f;
    f.size = 12;
    f.underline = !r.poznamka;
    return f;
}

QString textHlavicky(const RamecKalkulace &r) { return r.poznamka ? *r.poznamka : TextSestav(r.sestavy); }

double vyskaSeznamu(const RamecKalkulace &r, double sirka) {
    const pg::Font f = pismoSeznamu(r);
    return pg::lineHeight(f) * double(pg::layoutLines(f, textHlavicky(r), sirka).size());
}

void hlavicka(pg::Document &doc, const RamecKalkulace &r, int strana) {
    const double PW = doc.pageWidth();
    doc.beginOverlay(strana);
    doc.setItalic(false);
    doc.setPenColor(Qt::black);
    doc.setTextColor(Qt::black);
    doc.setTextAngle(0);
    doc.setPenWidth("1mm");
    doc.line("10mm", "30mm", "200mm", "30mm");
    doc.setPenWidth("0.1mm");
    doc.line("10mm", "31mm", "200mm", "31mm");

    doc.setBold(true);
    doc.setFontSize(14);
    doc.setTextAlign(pg::Align::CenterTop);
    double w = doc.textWidth(r.titul), h = doc.textHeight(r.titul);
    doc.textBox(r.titul, PW / 2 - w / 2, "20mm", w + 20, h + 20);

    doc.setBold(false);
    doc.setFontSize(12);
    doc.setTextAlign(pg::Align::LeftMiddle);
    const auto popisek = [&](const QString &text, pg::Length left, pg::Length top) {
        doc.textBox(text, left, top, doc.textWidth(text) + 20, doc.textHeight(text) + 20);
    };
    const pg::Length hodnoty = r.poznamka ? "35mm" : "30mm";
    popisek(QStringLiteral("Zakázka:"), doc.marginLeft(), "35mm");
    doc.setUnderline(true);
    // A name longer than the line ends inside the right margin, marked as cut.
    popisek(pg::elideLine(doc.font(), r.zakazka, PW - doc.marginRight() - hodnoty - 20), hodnoty, "35mm");
    doc.setUnderline(false);
    popisek(r.poznamka ? QStringLiteral("Poznámka:") : QStringLiteral("Sestavy:"), doc.marginLeft(), "40mm");

    doc.setFont(pismoSeznamu(r));
    doc.setTextAlign(pg::Align::LeftTop);
    const double radek = pg::lineHeight(doc.font()), presah = PresahHlavicky(doc, r);
    // A text longer than the header may grow ends at its last whole line, marked as cut.
    const int radku = int(std::floor((radek + presah) / radek + 1e-9));
    doc.textBox(pg::elideLines(doc.font(), textHlavicky(r), sirkaSeznamu(doc), radku), hodnoty, "40mm",
                sirkaSeznamu(doc), radek + presah + 300);
    doc.setUnderline(false);

    doc.setBold(false);
    doc.setItalic(false);
    doc.setFontSize(8);
    doc.setPenColor(Qt::black);
    doc.setTextAngle(0);
    doc.setTextAlign(pg::Align::LeftMiddle);
    store::PataStranky(doc, strana);
    doc.endOverlay();
}

}  // namespace

double PresahHlavicky(const pg::Document &doc, const RamecKalkulace &r) {
    const double radek = pg::lineHeight(pismoSeznamu(r));
    const double presah = vyskaSeznamu(r, sirkaSeznamu(doc)) - radek;
    // No more than a third of the body's height, in whole lines: a note repeated on every
    // page must leave the pages to the list.
    const double tretina = (doc.pageHeight() - kOkrajNahore - doc.marginBottom()) / 3;
    const double nejvice = std::floor(tretina / radek + 1e-9) * radek - radek;
    return std::clamp(presah, 0.0, std::max(0.0, nejvice));
}

void ZahajeniKalkulace(pg::Document &doc, const RamecKalkulace &r) {
    doc.setOrientation(pg::Orientation::Portrait);
    doc.setPaper(pg::Paper::A4);
    doc.setDocName(r.nazev);
    doc.setMargins("10mm", kOkrajNahore, "10mm", "20mm");
    const double presah = PresahHlavicky(doc, r);
    doc.setMarginTop(kOkrajNahore + presah);
    doc.startDoc();
    doc.setBold(false);
    if (r.velikostPisma) doc.setFontSize(*r.velikostPisma);
    doc.setTableBorders(pg::TableBorders::None);
    doc.setTextAlign(pg::Align::LeftTop);
    doc.paragraph(QStringLiteral("\r\n\r\n"));
    doc.setCurrentY(r.zacatek + presah);
}

Blok ZacatekBloku(pg::Document &doc, double vyska) {
    const double y = doc.currentY(), PH = doc.pageHeight();
    const bool dale = y > PH - doc.marginBottom() - vyska && y < PH;
    if (dale) doc.setCurrentY(y + vyska);
    // A position past the body opens the next page with the block's first output.
    const bool novaStrana = doc.currentY() > PH - doc.marginBottom();
    return {dale ? doc.marginTop() : y, std::max(doc.pageCount(), 1) + (novaStrana ? 1 : 0)};
}

void KonecBloku(pg::Document &doc, const Blok &blok) {
    const double y = doc.currentY();
    // A block that ran onto a later page is a long one. Its top, a position on an earlier
    // page, would push whatever follows down this page or off it.
    const bool naDalsiStrane = doc.pageCount() > blok.strana;
    doc.setCurrentY(!naDalsiStrane && y < blok.horni + 2200 ? blok.horni + 2200 : y + 200);
}

void DokonceniKalkulace(pg::Document &doc, const RamecKalkulace &r) {
    doc.endDoc();
    for (int strana = 1; strana <= doc.pageCount(); ++strana) hlavicka(doc, r, strana);
}

void NadpisSestavy(pg::Document &doc, const QString &sestava, int kusu, const QString &popis) {
    doc.setTableBorders(pg::TableBorders::All);
    doc.setTextAlign(pg::Align::LeftMiddle);
    doc.setFontSize(10);
    doc.setBold(false);
    pg::Table t = doc.startTable({doc.pageWidth() - doc.marginLeft() - doc.marginRight()}, 1);
    t.setText(1, 1, sestava + QStringLiteral(" - ") + QString::number(kusu) + QStringLiteral(" ks - ") + popis);
    t.setBackground(1, 1, QColor(255, 224, 192));
    t.setRowHeight(1, "7mm");
    t.setColumnAlign(1, pg::Align::LeftMiddle);
    ZmensiDlouheTexty(t);
    doc.table(t);
}

void SchemaSestavy(pg::Document &doc, qint64 schema, double sirka) {
    const double left = doc.marginLeft() + 100, top = doc.currentY() + 100;
    doc.setBrushColor(Qt::white);
    doc.setBrushStyle(pg::BrushStyle::Solid);
    if (schema == 0) {
        doc.rectangle(left, top, left + sirka, top + 1300);
        return;
    }
    // A schema that no longer exists leaves the place empty.
    const QImage obrazek =
        obrazky::NactiObrazekZDatabaze(obrazky::Tabulka::Schemata, schema, pictures::printPixels(QSizeF(sirka, 1300)));
    if (!obrazek.isNull()) doc.picture(obrazek, left, top, sirka, 1300, pg::PictureFit::KeepAspect);
}

}  // namespace pricing
