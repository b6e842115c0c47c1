/*
 * Composes the cut-plan document. For each sheet it draws the sheet in the waste colour, its
 * placed pieces and usable offcuts, a header with the sheet's data, and a legend of the edges
 * used. VykresleniNP picks one, two or four sheets per page from the settings. Each layout starts
 * the document, reads the settings shared by every page into Spolecne once, walks sheets 1..N by
 * number, and ends the document. Sheets, pieces and remainders come from the working database, and
 * format, edges and pattern picture from the main and price-list databases. The optional prerusit
 * callback is polled for each sheet, and a stop returns false before endDoc.
 */
#include "cutplan_output/vykresleni_np.h"

#include "cutplan_output/kresleni_np.h"
#include "cutplan_output/nastaveni_np.h"
#include "platform/msgbox.h"
#include "platform/page_table.h"
#include "store/database_store.h"
#include "store/obrazky_ceniku.h"
#include "store/pata_stranky.h"
#include "store/settings.h"
#include "store/units.h"
#include "store/verze.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

namespace np {

namespace {

const QColor kCerna(0, 0, 0);
const QColor kPozadiOkna = pg::vbColor(0x80000005LL);  // system window background
const QColor kTextOkna = pg::vbColor(0x80000008LL);    // system window text

QString cislo(double v) { return jednotky::TextCisla(v); }
double zaokrouhli(double v, int mist) { return jednotky::ZaokrouhliNaSudou(v, mist); }

// The number of the last used sheet (0 when no piece was placed).
int pocetTabuli() {
    const QVariant v = store::PracovniDatabaze.scalar(QStringLiteral("SELECT MAX(tabule) FROM SoupisDesek"));
    // MAX over an empty table is NULL and becomes 0 sheets, so a plan without placed pieces
    // composes a started and ended document with no pages drawn.
    return v.isNull() ? 0 : v.toInt();
}

struct Tabule {
    double x = 0, y = 0;
    qint64 CT = 0;
    QString pocetRezu;
};

// If several rows share the sheet number, the first by x, y and rowid is used; no row gives
// nullopt, which the layouts treat as the end.
std::optional<Tabule> tabule(int n) {
    db::Recordset rs = store::PracovniDatabaze.query(
        QStringLiteral("SELECT x, y, CT, PocetRezu FROM SoupisTabuli WHERE NCT = ? ORDER BY x, y, rowid"), {n});
    if (rs.eof()) return std::nullopt;
    Tabule t;
    t.x = rs.number(QStringLiteral("x"));
    t.y = rs.number(QStringLiteral("y"));
    t.CT = rs.integer(QStringLiteral("CT"));
    const QVariant rezy = rs.value(QStringLiteral("PocetRezu"));
    // A null number of cuts stays an empty text, so the header shows a blank box instead of "0".
    if (!rezy.isNull()) t.pocetRezu = QString::number(rezy.toLongLong());
    return t;
}

struct Deska {
    double XD, YD, a, b;  // position and extents along the page's axes
    bool otoceno;
    QString oznaceni, sestava, popis;
    HranyDesky hrany;
};

// The placed pieces of a sheet, top row first, left to right, taller first.
std::vector<Deska> deskyTabule(int n) {
    db::Recordset rs = store::PracovniDatabaze.query(
        QStringLiteral("SELECT XD, YD, x, y, OTOC, Oznaceni, Sestava, popis, IDHX1, IDHX2, IDHY1, IDHY2 "
                       "FROM SoupisDesek WHERE ID <> 0 AND tabule = ? ORDER BY YD, XD, y DESC, rowid"),
        {n});
    std::vector<Deska> out;
    for (; !rs.eof(); rs.moveNext()) {
        Deska d;
        d.XD = rs.number(QStringLiteral("XD"));
        d.YD = rs.number(QStringLiteral("YD"));
        d.otoceno = rs.flag(QStringLiteral("OTOC"));
        const double x = rs.number(QStringLiteral("x")), y = rs.number(QStringLiteral("y"));
        // a is the extent along the page's x axis: a turned piece lies with its y along x.
        d.a = d.otoceno ? y : x;
        d.b = d.otoceno ? x : y;
        d.oznaceni = rs.text(QStringLiteral("Oznaceni"));
        d.sestava = rs.text(QStringLiteral("Sestava"));
        d.popis = rs.text(QStringLiteral("popis"));
        d.hrany = hranyZRadku(rs);
        out.push_back(d);
    }
    return out;
}

void kresliDesky(KontextKresleni &k, const std::vector<Deska> &desky, bool hrany, double Ox, double Oy, double s) {
    for (const Deska &d : desky) {
        const QString priznaky = d.popis + priznakyDesky(hrany, d.otoceno);
        VykresleniDesky(k, d.XD, d.YD, Ox, Oy, d.a, d.b, s, d.oznaceni, priznaky, d.sestava, d.hrany);
    }
}

// Remainder rows may describe areas that pieces were later put into; such a row is no
// offcut and is not drawn.
bool prekryvaDesku(double X, double Y, double XZ, double YZ, const std::vector<Deska> &desky) {
    // The overlap test is strict on every side, so a remainder that only touches a piece's edge is
    // still drawn; for example, a remainder at X 1000 with width 500 does not overlap a piece at
    // XD 1500.
    for (const Deska &d : desky)
        if (X < d.XD + d.a && d.XD < X + XZ && Y < d.YD + d.b && d.YD < Y + YZ) return true;
    return false;
}

// The usable offcuts of a sheet: remainder rows above the minimum size in both directions
// (mm).
void kresliOdrezky(KontextKresleni &k, int n, bool vcetneZR, const std::vector<Deska> &desky, QSizeF minimum,
                   double Ox, double Oy, double s) {
    const QString sql = vcetneZR
                            ? QStringLiteral("SELECT * FROM SoupisZbytku WHERE CT = ? ORDER BY YDP, rowid")
                            : QStringLiteral("SELECT * FROM SoupisZbytku WHERE CT = ? AND Oznaceni <> ? "
                                             "ORDER BY YDP, rowid");
    db::Params params{n};
    // Remainders named "ZŘ" are left out unless vcetneZR is set; the one-per-page layout leaves
    // them out and the multi-sheet layouts keep them.
    if (!vcetneZR) params << QStringLiteral("ZŘ");
    db::Recordset rs = store::PracovniDatabaze.query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const double XZP = rs.number(QStringLiteral("XZP")), YZP = rs.number(QStringLiteral("YZP"));
        const double XDP = rs.number(QStringLiteral("XDP")), YDP = rs.number(QStringLiteral("YDP"));
        // Sizes are in tenths of a millimetre and /10 compares them in mm, with both sides
        // strictly above the minimum. For example, against 100 x 50 mm, a 2000 x 800 remainder
        // (200 x 80 mm) is drawn, while a 2000 x 500 one (50 mm high) is skipped.
        if (!(XZP / 10 > minimum.width() && YZP / 10 > minimum.height())) continue;
        if (prekryvaDesku(XDP, YDP, XZP, YZP, desky)) continue;
        VykresleniOdrezku(k, XDP, YDP, Ox, Oy, XZP, YZP, s, rs.text(QStringLiteral("Oznaceni")));
    }
}

struct Format {
    bool OV = false;
    QString material;
};

Format format(const PlanNP &plan) {
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral(
            "SELECT OV, Material FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ? ORDER BY rowid"),
        {plan.zakazka, plan.idFormat});
    Format f;
    // Without a format row, OV stays false and the material stays empty, so no pattern is drawn
    // and the material boxes stay blank.
    if (!rs.eof()) {
        f.OV = rs.flag(QStringLiteral("OV"));
        f.material = rs.text(QStringLiteral("Material"));
    }
    return f;
}

enum class Vzor { Zadny, Vychozi, Nacteny };

// The pattern of grained material: the price-list picture of an item named like the
// material, or the default wood grain when there is no such item. A picture row that is
// missing, or bytes that hold no picture, show nothing.
struct VzorMaterialu {
    bool OV = false;
    QVariant obr;  // the picture's row, null for the default grain
};

VzorMaterialu vzorMaterialu(const Format &f) {
    // Material without grain gets an empty result with OV false, which vzorTabule turns into no
    // pattern.
    if (!f.OV) return {};
    return {true, store::DatabazeCeniku.scalar(
                      QStringLiteral("SELECT obr1 FROM Cenik WHERE nazev = ? COLLATE CZ AND obr1 > 0 ORDER BY "
                                     "nazev COLLATE CZ, rowid"),
                      {f.material})};
}

// A picture is stretched into `misto` (twips) and decoded at the pixels it prints at there,
// once for all pages.
Vzor vzorTabule(PlanNP &plan, const VzorMaterialu &m, QSizeF misto) {
    if (!m.OV) return Vzor::Zadny;
    // A null picture row means no matching price-list item, and the default grain is used.
    if (m.obr.isNull()) return Vzor::Vychozi;
    const QSize hranice = pictures::printPixels(misto);
    // The picture is decoded only when its row or pixel bounds differ from what PlanNP holds;
    // later pages with the same material and box reuse plan.vzor.
    if (plan.nactenyVzor == m.obr.toLongLong() && plan.hraniceVzoru == hranice) return Vzor::Nacteny;
    const QImage obrazek = obrazky::NactiObrazekZDatabaze(obrazky::Tabulka::Obrazky, m.obr.toLongLong(), hranice,
                                                          pictures::Fit::EachSide);
    // A failed decode leaves the cache untouched, so the next page tries again.
    if (obrazek.isNull()) return Vzor::Zadny;
    plan.vzor = obrazek;
    plan.nactenyVzor = m.obr.toLongLong();
    plan.hraniceVzoru = hranice;
    return Vzor::Nacteny;
}

struct Hrana {
    qint64 ID;
    QString material;
    QColor barva;
};

std::vector<Hrana> hranyZakazky(const QString &zakazka) {
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral(
            "SELECT ID, Material, BarvaVNP FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND pouziti = 'hrana' COLLATE CZ "
            "ORDER BY rowid"),
        {zakazka});
    std::vector<Hrana> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(QStringLiteral("ID")), rs.text(QStringLiteral("Material")),
                       pg::vbColor(rs.integer(QStringLiteral("BarvaVNP")))});
    return out;
}

// Whether a placed piece on sheets od..doZ uses the edge.
bool hranaPouzita(qint64 id, int od, int doTabule) {
    // A NULL scalar means no row matched, and LIMIT 1 stops at the first match. The sheet range is
    // inclusive, so a multi-sheet page passes its sheets p..p+k-1.
    return !store::PracovniDatabaze
                .scalar(QStringLiteral("SELECT 1 FROM SoupisDesek WHERE ID <> 0 AND tabule >= ? AND tabule <= ? "
                                       "AND (IDHX1 = ? OR IDHX2 = ? OR IDHY1 = ? OR IDHY2 = ?) LIMIT 1"),
                        {od, doTabule, id, id, id, id})
                .isNull();
}

double okraj(double v) { return std::round(v); }  // margins are read back in whole twips

// An empty callback never stops the composition.
bool zastaveno(const PlanNP &plan) { return plan.prerusit && plan.prerusit(); }

// What every page of one plan shows alike, read once: nothing changes it while the plan is
// composed.
struct Spolecne {
    QColor barvaOdpadu;
    QString pismo;  // of the sheet's dimensions and the header
    QString srez;   // the kerf as the header shows it
    bool hrany = false;
    QSizeF minimumOdrezku;  // mm
    Format format;
    VzorMaterialu vzor;
    std::vector<Hrana> hranyZakazky;
};

// Read once per document; the edge list is queried only when edge display is on.
Spolecne spolecne(PlanNP &plan) {
    Spolecne c;
    c.barvaOdpadu = barvaNastaveni(QStringLiteral("Setting"), QStringLiteral("BarvaOdpadu"));
    c.pismo = nastaveni::CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("PismoDesky"));
    c.srez = jednotky::FormatujDelku(nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("Srez")));
    c.hrany = zobrazitHrany();
    c.minimumOdrezku = QSizeF(nastaveni::minimalniDelkaOdrezku(), nastaveni::minimalniSirkaOdrezku());
    c.format = format(plan);
    c.vzor = vzorMaterialu(c.format);
    if (c.hrany) c.hranyZakazky = hranyZakazky(plan.zakazka);
    return c;
}

// A figure in the document's font, its size made the largest, down to the smallest, at which
// the figure stands on one line of that width; at the smallest size it is broken into lines
// that each do.
QString celeCislo(pg::Document &doc, const QString &text, double sirka) {
    // The test used by largestFitting: the whole figure on one line no wider than sirka.
    const auto naRadek = [&](const pg::Font &f) { return pg::textWidth(f, text) <= sirka; };
    if (const std::optional<pg::Font> f = pg::largestFitting(doc.font(), pg::Table::kSmallestPoints, naRadek)) {
        doc.setFontSize(f->size);
        return text;
    }
    // The font is left changed on return, and callers reset its size after each box; min keeps a
    // font that is already smaller than the smallest size.
    doc.setFontSize(std::min(pg::Table::kSmallestPoints, doc.font().size));
    return pg::layoutWholeLines(doc.font(), text, sirka).join(QLatin1Char('\n'));
}

// The sheet in the waste colour with its length under it and its width on the left;
// pieces and offcuts are painted over it. Leaves the text turned upright (900).
void kresliTabuli(pg::Document &doc, const Spolecne &c, double x, double y, double X0, double Y0, double w,
                  double h) {
    doc.setBrushColor(c.barvaOdpadu);
    doc.setPenColor(kCerna);
    doc.setTextColor(kCerna);
    doc.setPenStyle(pg::PenStyle::Solid);
    doc.setPenWidth(1);
    doc.setFontSize(10);
    doc.rectangle(X0, Y0, X0 + w, Y0 + h);

    doc.setTextAngle(0);
    doc.setFontName(c.pismo);
    // Sizes are in tenths of a millimetre, so 28000 prints as 2800 mm in the current unit.
    QString rozmer = jednotky::FormatujDelku(x / 10);
    // Centred under the sheet: its middle minus half the text width, starting at the sheet's
    // bottom edge.
    doc.setCurrentX(X0 + w / 2 - doc.textWidth(rozmer) / 2);
    doc.setCurrentY(Y0 + h);
    doc.printText(rozmer);
    doc.setTextAngle(900);
    rozmer = jednotky::FormatujDelku(y / 10);
    // At angle 900 the text is rotated, so x stands one text height left of the sheet and y starts
    // half the text width below the sheet's middle, which centres the rotated text along the side.
    doc.setCurrentX(X0 - doc.textHeight(rozmer));
    doc.setCurrentY(Y0 + h / 2 + doc.textWidth(rozmer) / 2);
    doc.printText(rozmer);
}

}  // namespace

QImage PlanNP::vychoziVzorTabule() {
    // A small line drawing of wood grain, 94 x 49 pixels.
    QImage img(94, 49, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(120, 72, 30), 1));
    for (int i = 0; i < 7; ++i) {
        QPainterPath path;
        const double y0 = 4 + i * 6.5;
        path.moveTo(0, y0);
        for (int x = 0; x <= 94; x += 2) {
            double y = y0 + 1.6 * std::sin((x + i * 11) / 9.0);
            // The lines bend round a knot right of the middle.
            const double dx = x - 60, dy = y0 - 22;
            const double d2 = dx * dx / 180.0 + dy * dy / 40.0;
            if (d2 < 4) y += (dy >= 0 ? 1 : -1) * (4 - d2) * 1.2;
            path.lineTo(x, y);
        }
        p.drawPath(path);
    }
    p.drawEllipse(QPointF(60, 22), 5, 2.2);
    p.drawEllipse(QPointF(60, 22), 2, 0.8);
    return img;
}

void nastavOkrajeOknaNP(pg::Document &doc) { doc.setMargins(1000, 600, 1000, 600); }

// ------------------------------------------------------------------ one sheet per page

bool VykresleniNP1(pg::Document &doc, PlanNP &plan) {
    KontextKresleni k(doc, plan.zakazka, plan.sirkaSamovani);
    const int N = pocetTabuli();
    // Settings and format are read only when there is a sheet; with none, an empty Spolecne is
    // used and nothing is drawn.
    const Spolecne c = N > 0 ? spolecne(plan) : Spolecne{};
    doc.setOrientation(pg::Orientation::Landscape);
    doc.setPaper(pg::Paper::A4);
    doc.startDoc();

    for (int n = 1; n <= N; ++n) {
        if (zastaveno(plan)) return false;
        if (n != 1) doc.newPage();
        const std::optional<Tabule> t = tabule(n);
        // A sheet number up to the maximum without its sheet row stops the plan with a message,
        // before endDoc.
        if (!t) {
            msgbox::show(QStringLiteral("Žádná deska se nedá usadit do nářezového plánu"), msgbox::Icon::Critical,
                         msgbox::Buttons::Ok, QStringLiteral("Rozměrová chyba"));
            return false;
        }
        const double x = t->x, y = t->y;

        // The sum counts every piece row of the sheet, in square tenths of a millimetre.
        const double S = store::PracovniDatabaze
                             .scalar(QStringLiteral("SELECT SUM(x * y) FROM SoupisDesek WHERE tabule = ?"), {n})
                             .toDouble();
        // /1000000/100 turns square tenths of a millimetre into square metres. For example, a
        // 28000 x 20700 sheet is 5.796 m², and pieces totalling 4.2 m² give a utilisation of 72.5.
        const double Ap = zaokrouhli(S / 1000000 / 100, 3);
        const double As = zaokrouhli(x * y / 1000000 / 100, 3);
        // A sheet with zero area leaves the utilisation blank instead of dividing by zero.
        const QString U = As > 0 ? cislo(zaokrouhli(100 * Ap / As, 1)) : QString();

        const double L = okraj(doc.marginLeft()), T = okraj(doc.marginTop());
        const double R = okraj(doc.marginRight()), B = okraj(doc.marginBottom());
        doc.setFontSize(10);
        // m is the band around the sheet for its dimension texts: one line of the 10-point font
        // plus 200 twips.
        const double m = doc.textHeight(cislo(x)) + 200;
        const double PW = doc.pageWidth(), PH = doc.pageHeight();
        // 1400 twips at the top are kept for the header band, and m on each side for the
        // dimensions.
        const double Wa = PW - L - R - 2 * m, Ha = PH - T - B - 2 * m - 1400;
        // The tighter direction sets the scale. For example, with Wa 12000, Ha 7000 and a 28000 x
        // 20700 sheet, 1.353 < 1.714, so s = 0.3382, which gives w 9469 and h 7000.
        const double s = x / y >= Wa / Ha ? zaokrouhli(Wa / x, 4) : zaokrouhli(Ha / y, 4);
        const double w = std::floor(s * x), h = std::floor(s * y);
        // The sheet is centred between the side margins and vertically in the space below the
        // header band.
        const double X0 = L + (PW - L - R - w) / 2;
        const double Y0 = T + 1400 + (PH - T - B - 1400 - h) / 2;

        kresliTabuli(doc, c, x, y, X0, Y0, w, h);

        // Header band.
        doc.setTextAngle(0);
        doc.setTextColor(kCerna);
        doc.setBrushColor(kPozadiOkna);
        doc.setFontSize(8);
        const double th = doc.textHeight(QStringLiteral("100"));

        enum Obsah { Vzor, Cislo, Nazev };
        struct Box {
            QString popisek;
            double left, top, width, height;
            QString hodnota;
            Obsah obsah;
        };
        // The order box runs from its left edge to the right margin; the imprint below uses the
        // same width.
        const double sirkaZakazky = PW - R - (L + 10275);
        const Format &f = c.format;
        const Box boxy[] = {
            {QStringLiteral(" Vzor tabule:"), L, T, 1875, 1300, {}, Vzor},
            {QStringLiteral(" Tabule:"), L + 1975, T, 1000, 600, cislo(n) + QStringLiteral(" / ") + cislo(N), Cislo},
            {QStringLiteral(" Rozměr tabule:"), L + 3075, T, 2000, 600,
             cislo(jednotky::PrevedDelku(x / 10)) + QStringLiteral(" x ") + cislo(jednotky::PrevedDelku(y / 10)), Cislo},
            {QStringLiteral(" Využití tabule [%]:"), L + 5175, T, 2000, 600, U, Cislo},
            {QStringLiteral(" Šířka řezu:"), L + 7275, T, 1600, 600, c.srez, Cislo},
            {QStringLiteral(" Počet řezů:"), L + 8975, T, 1200, 600, t->pocetRezu, Cislo},
            {QStringLiteral(" Zakázka:"), L + 10275, T, sirkaZakazky, 600, plan.zakazka, Nazev},
            {QStringLiteral(" Materiál:"), L + 1975, T + 700, 6900, 600, f.material, Nazev},
        };
        for (const Box &b : boxy) {
            doc.rectangle(b.left, b.top, b.left + b.width, b.top + b.height);
            doc.setPenColor(kPozadiOkna);
            // The caption is raised half a line so it straddles the box's top border, like a
            // group-box caption.
            doc.textBox(b.popisek, b.left + 100, b.top - th / 2, doc.textWidth(b.popisek) + 20,
                        doc.textHeight(b.popisek) + 20, false, true);
            doc.setPenColor(kTextOkna);
            if (b.obsah == Vzor) {
                // Picture space is 29 x 17 mm. The default grain is centred at its natural size in
                // the 1875 x 1300 box, and a loaded picture is stretched into a fixed place.
                switch (vzorTabule(plan, c.vzor, QSizeF(pg::mm(29), pg::mm(17)))) {
                case Vzor::Vychozi: {
                    const QSizeF v = pg::Document::pictureSize(plan.vzor);
                    doc.picture(plan.vzor, L + (1875 - v.width()) / 2, T + (1300 - v.height()) / 2, v.width(),
                                v.height());
                    break;
                }
                case Vzor::Nacteny: doc.picture(plan.vzor, "20mm", "14mm", "29mm", "17mm"); break;
                case Vzor::Zadny: break;
                }
                // The pattern box has no value text.
                continue;
            }
            doc.setFontSize(11);
            // A figure stays inside its box with the box's painted margin: set smaller, and
            // broken into lines where even the smallest size is too wide. Never cut.
            // A name ends in "…" inside its box.
            const QString hodnota = b.obsah == Cislo ? celeCislo(doc, b.hodnota, b.width - 200)
                                                     : pg::elideLine(doc.font(), b.hodnota, b.width - 200);
            // The value is centred in its box, with 100 twips of painted margin around it.
            const double vw = doc.textWidth(hodnota), vh = doc.textHeight(hodnota);
            doc.setPenColor(kPozadiOkna);
            doc.textBox(hodnota, b.left + (b.width - vw) / 2, b.top + (b.height - vh) / 2, vw + 100, vh + 100, false,
                        true);
            doc.setPenColor(kTextOkna);
            // Set back to 8 points for the next caption, because celeCislo may have changed the
            // size.
            doc.setFontSize(8);
        }

        // Imprint under the order box.
        doc.setFontSize(6);
        doc.setPenColor(kPozadiOkna);
        doc.setItalic(true);
        const QString radek1 = verze::CompanyName() + QStringLiteral(" - ") + verze::ProductName();
        const QString radek2 = verze::Comments();
        // Both imprint lines are centred across the order box's width and stacked in the 600-twip
        // band at T+700.
        const double P = L + 10275, Q = sirkaZakazky;
        const double w1 = doc.textWidth(radek1), h1 = doc.textHeight(radek1);
        const double w2 = doc.textWidth(radek2), h2 = doc.textHeight(radek2);
        doc.textBox(radek1, P + (Q - w1) / 2, T + 700 + (600 - 2 * h1) / 2, w1 + 100, h1 + 100, false, true);
        doc.textBox(radek2, P + (Q - w2) / 2, T + 700 + (600 - 2 * h2) / 2 + h2, w2 + 100, h2 + 100, false, true);
        doc.setPenColor(kTextOkna);
        doc.setItalic(false);
        doc.setFontSize(8);

        // Legend of the edges used on this sheet.
        if (c.hrany) {
            double posun = 0;
            for (const Hrana &e : c.hranyZakazky) {
                if (!hranaPouzita(e.ID, n, n)) continue;
                doc.setBrushColor(e.barva);
                doc.textBox(QString(), L + posun, "198mm", "8mm", "2mm", true, true);
                doc.setBrushColor(QColor(255, 255, 255));
                const QString jmeno = pg::elideLine(doc.font(), e.material, 2800);
                doc.textBox(jmeno, L + posun + 600, "198mm", 2800, doc.textHeight(jmeno) + 20);
                posun += 4000;
            }
        }

        // Pieces are drawn over the sheet, and offcuts are checked against them so that areas
        // later filled by pieces are not drawn.
        const std::vector<Deska> desky = deskyTabule(n);
        kresliDesky(k, desky, c.hrany, X0, Y0, s);
        kresliOdrezky(k, n, false, desky, c.minimumOdrezku, X0, Y0, s);
    }
    doc.endDoc();
    return true;
}

// ------------------------------------------------------------------ two and four per page

UmisteniTabule umisteniTabule(int naStranu, int slot, double PW, double PH, double ML, double MT, double MR,
                              double MB, double t, double x, double y) {
    // Four per page splits the width into two columns, each inset by t on both sides; two per page
    // uses the full width. The height is half of the page less the margins, 2t and 3000 twips for
    // the headers.
    UmisteniTabule u;
    const double PWm = PW - ML - MR;
    const bool ctyri = naStranu == 4;
    u.W = ctyri ? (PWm - 4 * t) / 2 : PWm - 2 * t;
    u.H = (PH - MT - MB - 2 * t - 3000) / 2;
    // As in the one-per-page layout, the tighter direction sets the scale.
    u.s = x / y >= u.W / u.H ? zaokrouhli(u.W / x, 4) : zaokrouhli(u.H / y, 4);
    u.DW = std::floor(u.s * x);
    u.DH = std::floor(u.s * y);
    // With four per page, slots run 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right;
    // with two per page, slot 0 is on top and slot 1 below.
    const bool vpravo = ctyri && (slot == 1 || slot == 3);
    const bool dole = ctyri ? slot >= 2 : slot == 1;
    if (ctyri) u.L = vpravo ? ML + PWm / 2 + (PWm / 2 - u.DW) / 2 : ML + (PWm / 2 - u.DW) / 2;
    else u.L = ML + (PWm - u.DW) / 2;
    // Bottom slots start 500 twips below the page's middle and top slots 1000 twips below the top
    // margin, both plus the text band t.
    u.T = dole ? PH / 2 + 500 + t : MT + 1000 + t;
    // The x at which the cut count is centred: the middle of the slot's column, or of the page
    // when there are two per page.
    u.stredRezu = ctyri ? (vpravo ? ML + 3 * PWm / 4 : ML + PWm / 4) : PW / 2;
    return u;
}

namespace {

bool VykresleniVice(pg::Document &doc, PlanNP &plan, int k) {
    KontextKresleni kontext(doc, plan.zakazka, plan.sirkaSamovani);
    const bool ctyri = k == 4;
    const int N = pocetTabuli();
    const Spolecne c = N > 0 ? spolecne(plan) : Spolecne{};
    doc.setOrientation(ctyri ? pg::Orientation::Landscape : pg::Orientation::Portrait);
    doc.setPaper(pg::Paper::A4);
    // Margins are fixed in mm so the header positions given in mm line up with them.
    doc.setMargins("10mm", "20mm", "10mm", "20mm");
    doc.startDoc();
    const double PW = doc.pageWidth(), PH = doc.pageHeight();

    bool konec = false;
    // p is the first sheet on each page; konec stops paging at the first missing sheet.
    for (int p = 1; p <= N && !konec; p += k) {
        if (p != 1) doc.newPage();
        doc.setPenColor(kCerna);
        doc.setTextColor(kCerna);

        const double ML = okraj(doc.marginLeft()), MR = okraj(doc.marginRight());
        // With four per page the rules span the landscape page between its margins; with two they
        // run from 10 to 200 mm on the portrait page.
        const pg::Length X1 = ctyri ? pg::Length(ML) : pg::Length("10mm");
        const pg::Length X2 = ctyri ? pg::Length(PW - MR) : pg::Length("200mm");
        doc.setPenWidth("1mm");
        doc.line(X1, "30mm", X2, "30mm");
        doc.setPenWidth("0,1");
        doc.line(X1, "31mm", X2, "31mm");

        doc.setTextAngle(0);
        doc.setBold(true);
        doc.setItalic(false);
        doc.setFontSize(14);
        doc.setTextAlign(pg::alignFromCode(0));
        // Names end in "…" on one line, within the page's margin and before the edge legend.
        const pg::Length vzorek = ctyri ? pg::Length(PW - MR - 4200) : pg::Length("127mm");
        // Names start at 47 mm and are at most 180 mm wide. They end 100 twips before the edge
        // legend when edges are shown, otherwise at the right margin.
        const double sirkaNazvu =
            std::min(pg::mm(180), (c.hrany ? okraj(vzorek) - 100 : PW - MR) - pg::mm(47));
        const QString zakazka = pg::elideLine(doc.font(), plan.zakazka, sirkaNazvu);
        doc.textBox(zakazka, "47mm", "10mm", sirkaNazvu, doc.textHeight(zakazka) + 200);
        doc.setBold(false);
        doc.setItalic(false);
        doc.setTextAlign(pg::alignFromCode(0));

        const Format &f = c.format;
        // The pattern goes in 24 x 14 mm at 20 mm, 10 mm, once per page.
        switch (vzorTabule(plan, c.vzor, QSizeF(pg::mm(24), pg::mm(14)))) {
        case Vzor::Vychozi: {
            const QSizeF v = pg::Document::pictureSize(plan.vzor);
            doc.picture(plan.vzor, "20mm", "10mm", v.width(), v.height());
            break;
        }
        case Vzor::Nacteny: doc.picture(plan.vzor, "20mm", "10mm", "24mm", "14mm"); break;
        case Vzor::Zadny: break;
        }

        doc.setFontSize(10);
        const QString material = pg::elideLine(doc.font(), f.material, sirkaNazvu);
        doc.textBox(material, "47mm", "17mm", sirkaNazvu, doc.textHeight(material) + 200);

        if (c.hrany) {
            const pg::Length jmeno = ctyri ? pg::Length(PW - MR - 3600) : pg::Length("137mm");
            // r is in mm; legend rows are 5 mm apart starting at 10 mm, and list only edges used
            // on this page's sheets.
            double r = 10;
            for (const Hrana &e : c.hranyZakazky) {
                if (!hranaPouzita(e.ID, p, p + k - 1)) continue;
                doc.setBrushColor(e.barva);
                doc.textBox(QString(), vzorek, pg::mm(r + 1), "8mm", "2mm", true, true);
                doc.setBrushColor(QColor(255, 255, 255));
                const QString nazev = pg::elideLine(doc.font(), e.material, 2800);
                doc.textBox(nazev, jmeno, pg::mm(r), 2800, doc.textHeight(nazev) + 200);
                r += 5;
            }
        }

        for (int i = 0; i < k; ++i) {
            if (zastaveno(plan)) return false;
            const int n = p + i;
            const std::optional<Tabule> t = tabule(n);
            // A missing sheet ends this page and all later pages, and the sheets already drawn
            // stay.
            if (!t) {
                konec = true;
                break;
            }
            const double x = t->x, y = t->y;
            const double ml = okraj(doc.marginLeft()), mt = okraj(doc.marginTop());
            const double mb = okraj(doc.marginBottom()), mr = okraj(doc.marginRight());
            doc.setFontSize(10);
            // ta is the band for the sheet's dimension texts, computed the same way as in the
            // one-per-page layout.
            const double ta = doc.textHeight(cislo(x)) + 200;
            const UmisteniTabule u = umisteniTabule(k, i, PW, PH, ml, mt, mr, mb, ta, x, y);
            const double L = u.L, T = u.T, DW = u.DW, DH = u.DH;

            kresliTabuli(doc, c, x, y, L, T, DW, DH);

            doc.setTextAngle(0);
            doc.setFontSize(10);
            doc.setTextAlign(pg::alignFromCode(7));
            const QString rezy = t->pocetRezu + QStringLiteral(" x řez");
            const double rw = doc.textWidth(rezy) + 200, rh = doc.textHeight(rezy) + 200;
            // The cut count sits above its sheet: 35 mm for top slots, and 110 mm (four per page)
            // or 155 mm (two per page) for bottom slots.
            const bool horni = ctyri ? i < 2 : i == 0;
            const pg::Length top = horni ? pg::Length("35mm") : pg::Length(ctyri ? "110mm" : "155mm");
            doc.textBox(rezy, u.stredRezu - rw / 2, top, rw, rh, true, true);

            doc.setTextAngle(900);
            doc.setTextAlign(pg::alignFromCode(0));
            const std::vector<Deska> desky = deskyTabule(n);
            kresliDesky(kontext, desky, c.hrany, L, T, u.s);
            kresliOdrezky(kontext, n, true, desky, c.minimumOdrezku, L, T, u.s);
            doc.setPenColor(kCerna);
        }
    }
    doc.endDoc();

    // Footers, once the page count is known.
    for (int j = 1; j <= doc.pageCount(); ++j) {
        if (zastaveno(plan)) return false;
        doc.beginOverlay(j);
        store::PataStranky(doc, j);
        doc.endOverlay();
    }
    return true;
}

}  // namespace

bool VykresleniNP2(pg::Document &doc, PlanNP &plan) { return VykresleniVice(doc, plan, 2); }
bool VykresleniNP4(pg::Document &doc, PlanNP &plan) { return VykresleniVice(doc, plan, 4); }

// The setting chooses sheets per page; a value other than 1, 2 or 4 composes nothing and returns
// true.
bool VykresleniNP(pg::Document &doc, PlanNP &plan) {
    const double naStranu = nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"));
    if (naStranu == 1) return VykresleniNP1(doc, plan);
    if (naStranu == 2) return VykresleniNP2(doc, plan);
    if (naStranu == 4) return VykresleniNP4(doc, plan);
    return true;
}

}  // namespace np
