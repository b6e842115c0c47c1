#include "pricing/ramec_kalkulace.h"

#include "platform/page_table.h"
#include "pricing/zaokrouhleni.h"
#include "store/pata_stranky.h"
#include "store/units.h"

#include <algorithm>

namespace pricing {

QString TextCisla(double hodnota, int desetin, const QLocale &locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // Rounded on the decimal form first: the binary value of 1.005 would print 1,00.
    const double r = Zaokrouhli(hodnota, desetin);
    return l.toString(r == 0 ? 0.0 : r, 'f', desetin);
}

QString TextCastky(double castka, const QString &mena, const QLocale &locale) {
    return TextCisla(castka, 2, locale) + QLatin1Char(' ') + mena;
}

Celkem SpoctiCelkem(double zaklad, double sazba) {
    Celkem c;
    c.zaklad = Zaokrouhli(zaklad, 2);
    c.sDph = SDph(c.zaklad, sazba);
    c.dph = Zaokrouhli(c.sDph - c.zaklad, 2);
    return c;
}

QString PopisDph(double sazba, const QLocale &locale) {
    return QStringLiteral("DPH ( ") + jednotky::TextCisla(sazba, locale) + QStringLiteral("% )");
}

void TabulkaCelkem(pg::Document &doc, const Celkem &c, const QString &mena, double sazba, const VzhledCelkem &v) {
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
    if (v.zvyraznitCelek) t.setBackground(3, 2, QColor(255, 255, 0));
    doc.table(t);
}

QString TextSestav(const QStringList &sestavy) { return sestavy.join(QStringLiteral(", ")); }

namespace {

const double kOkrajNahore = pg::mm(52);

// The header's list box: 30 mm from the left edge, as wide as the page less the right
// margin and 2000 twips.
double sirkaSeznamu(const pg::Document &doc) { return doc.pageWidth() - doc.marginRight() - 2000; }

pg::Font pismoSeznamu() {
    pg::Font f;
    f.size = 12;
    f.underline = true;
    return f;
}

double vyskaSeznamu(const QString &text, double sirka) {
    const pg::Font f = pismoSeznamu();
    return pg::lineHeight(f) * double(pg::layoutLines(f, text, sirka).size());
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
    popisek(QStringLiteral("Zakázka:"), doc.marginLeft(), "35mm");
    doc.setUnderline(true);
    popisek(r.zakazka, "30mm", "35mm");
    doc.setUnderline(false);
    popisek(QStringLiteral("Sestavy:"), doc.marginLeft(), "40mm");

    const QString seznam = TextSestav(r.sestavy);
    doc.setUnderline(true);
    doc.setTextAlign(pg::Align::LeftTop);
    const double sirka = sirkaSeznamu(doc);
    doc.textBox(seznam, "30mm", "40mm", sirka, vyskaSeznamu(seznam, sirka) + 300);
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

double PresahHlavicky(const pg::Document &doc, const QString &textSestav) {
    return std::max(0.0, vyskaSeznamu(textSestav, sirkaSeznamu(doc)) - pg::lineHeight(pismoSeznamu()));
}

void ZahajeniKalkulace(pg::Document &doc, const RamecKalkulace &r) {
    doc.setOrientation(pg::Orientation::Portrait);
    doc.setPaper(pg::Paper::A4);
    doc.setDocName(r.nazev);
    doc.setMargins("10mm", kOkrajNahore, "10mm", "20mm");
    const double presah = PresahHlavicky(doc, TextSestav(r.sestavy));
    doc.setMarginTop(kOkrajNahore + presah);
    doc.startDoc();
    doc.setBold(false);
    if (r.velikostPisma) doc.setFontSize(*r.velikostPisma);
    doc.setTableBorders(pg::TableBorders::None);
    doc.setTextAlign(pg::Align::LeftTop);
    doc.paragraph(QStringLiteral("\r\n\r\n"));
    doc.setCurrentY(r.zacatek + presah);
}

double ZacatekBloku(pg::Document &doc) {
    const double y = doc.currentY(), PH = doc.pageHeight();
    if (y > PH - doc.marginBottom() - 2500 && y < PH) {
        doc.setCurrentY(y + 2500);
        return doc.marginTop();
    }
    return y;
}

void KonecBloku(pg::Document &doc, double zacatek) {
    const double y = doc.currentY();
    doc.setCurrentY(y < zacatek + 2200 ? zacatek + 2200 : y + 200);
}

void DokonceniKalkulace(pg::Document &doc, const RamecKalkulace &r) {
    doc.endDoc();
    for (int strana = 1; strana <= doc.pageCount(); ++strana) hlavicka(doc, r, strana);
}

}  // namespace pricing
