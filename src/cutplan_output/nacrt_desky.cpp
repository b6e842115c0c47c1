/*
 * Draws one piece's sketch for two outputs. The label sketch scales only the right and bottom
 * edges and reuses the cut-plan label fitting and edge colouring. The workshop sketch scales both
 * extents, prints the sizes at 7 points and takes its edge colours ready-made.
 * umisteniNacrtuProDilnu chooses the workshop sketch's scale and position within its row.
 */
#include "cutplan_output/nacrt_desky.h"

#include "store/units.h"

#include <cmath>

namespace np {

// Label sketch: A and B are tenths of a millimetre. W and H keep the unscaled L and W, and the
// fitting always lays the label out horizontally.
void VykresleniDeskyNaStitek(KontextKresleni &k, const PismoPopisu &p, double L, double W, double X, double Y,
                             double A, double B, double S, const QString &oznaceni, const QString &priznaky,
                             const QString &sestava, bool OV, const HranyDesky &hrany) {
    pg::Document &d = k.doc;
    Obdelnik o;
    o.L = X;
    o.T = Y;
    o.W = L;
    o.H = W;
    o.R = X + std::floor(S * L);
    o.B = Y + std::floor(S * W);
    const QString TA = textRozmeru(A / 10), TB = textRozmeru(B / 10);
    const QString N = oznaceni + QStringLiteral(" (") + sestava + QLatin1Char(')');

    nastavPismo(d, p, true);
    d.setPenStyle(pg::PenStyle::Solid);
    d.setPenWidth(1);
    d.setBrushStyle(pg::BrushStyle::Transparent);

    if (OV) {
        d.setPenColor(Qt::black);
        // With OV, three black lines run 100, 200 and 300 twips above the bottom edge; the pen
        // then returns to the font colour for the outline.
        for (double nad : {100, 200, 300}) d.line(X + L / 2 - 200, Y + W - nad, X + L / 2 + 400, Y + W - nad);
        d.setPenColor(p.barva);
    }
    d.rectangle(o.L, o.T, o.R, o.B);
    kresliHrany(k, o, priznaky, hrany);
    popisObdelniku(k, o, true, TA, TB, N, true, p.velikost);
    // The label fitting can leave the angle at 900, so it is put back.
    d.setTextAngle(0);
}

void VykresleniDeskyProDilnu(pg::Document &d, double L, double W, double X, double Y, double A, double B,
                             double S, const QString &, const QString &, bool OV, const BarvyHranDilny &barvy) {
    Obdelnik o;
    o.L = X;
    o.T = Y;
    o.W = std::floor(S * L);
    o.H = std::floor(S * W);
    o.R = X + o.W;
    o.B = Y + o.H;
    // Here A and B are already millimetres.
    const QString TA = textRozmeru(A), TB = textRozmeru(B);
    d.setBrushStyle(pg::BrushStyle::Transparent);

    if (OV) {
        d.setPenColor(Qt::black);
        for (double nad : {100, 150, 200}) d.line(X + o.W / 2 - 150, Y + o.H - nad, X + o.W / 2 + 150, Y + o.H - nad);
    }
    // Centred by the widths in the list's own font, sized by those at 7 points.
    const double wA0 = d.textWidth(TA), wB0 = d.textWidth(TB);
    d.rectangle(o.L, o.T, o.R, o.B);

    d.setFontSize(7);
    const double y = d.currentY();
    d.textBox(TA, X + o.W / 2 - wA0 / 2, Y, d.textWidth(TA) + 20, d.textHeight(TA) + 20);
    d.setTextAngle(900);
    d.textBox(TB, X, Y + o.H / 2 + wB0 / 2, d.textWidth(TB) + 20, d.textHeight(TB) + 20);
    d.setTextAngle(0);
    // The current Y is put back after the two boxes; the font size is left at 8.
    d.setCurrentY(y);
    d.setFontSize(8);

    d.setPenWidth(30);
    static const Strana strany[4] = {Strana::Dole, Strana::Nahore, Strana::Vlevo, Strana::Vpravo};
    for (int i = 0; i < 4; ++i) {
        // An edge with no colour is skipped; the indices map straight to bottom, top, left and
        // right, with no turned-piece mapping.
        if (!barvy[std::size_t(i)]) continue;
        d.setPenColor(*barvy[std::size_t(i)]);
        caraHrany(d, o, strany[i]);
    }
    d.setPenWidth(1);
    d.setTextAngle(0);
}

UmisteniNacrtu umisteniNacrtuProDilnu(const pg::Document &d, const QRectF &radek, double rozmerX,
                                      double rozmerY) {
    const double XL = radek.left(), YT = radek.top();
    const double Wa = radek.width() - 200, Ha = radek.height() - 100 - kPodNacrtemDilny;
    UmisteniNacrtu u;
    u.Y = YT + 100;
    if (rozmerX > 0 && rozmerY > 0 && Wa > 0 && Ha > 0) {
        // The tighter direction sets the scale, for example: Wa 5000, Ha 1000, sides 2000 x 600;
        // 0.2 < 0.3, so S = 1000/600 = 1.6667 and the sketch is 3333 x 1000.
        u.S = Ha / Wa >= rozmerY / rozmerX ? jednotky::ZaokrouhliNaSudou(Wa / rozmerX, 4)
                                           : jednotky::ZaokrouhliNaSudou(Ha / rozmerY, 4);
        // Legible when each scaled side is longer than its size text.
        if (std::floor(u.S * rozmerX) > d.textWidth(textRozmeru(rozmerX)) &&
            std::floor(u.S * rozmerY) > d.textWidth(textRozmeru(rozmerY))) {
            u.L = rozmerX;
            u.W = rozmerY;
            u.X = (Wa - u.S * rozmerX) / 2 + XL + 100;
            return u;
        }
    }
    // Fallback for zero sizes, no room or illegible sides: a 700-twip square at scale 1, centred.
    u.ctverec = true;
    u.L = u.W = 700;
    u.S = 1;
    u.X = (Wa - 700) / 2 + XL + 100;
    return u;
}

}  // namespace np
