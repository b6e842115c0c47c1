// Drawing of one placed piece and of one usable offcut on a cut-plan page: a filled
// rectangle to scale, coloured edge lines, and the sizes (and the piece's name) fitted
// into it by shrinking the font.
//
// Positions and extents are tenths of a millimetre as the plan tables hold them; the sheet
// origin is in twips on the page and the scale in twips per tenth of a millimetre. The
// trim width is added to both positions before scaling.
#pragma once

#include "platform/db.h"
#include "platform/page_document.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>

namespace np {

// The font of piece or offcut texts (Setting/PismoDesky or PismoOdrezku with its style,
// colour and size) and the fill colour of the pieces or offcuts.
struct PismoPopisu {
    QString nazev;
    QColor barva;
    bool tucne = false, kurziva = false, podtrzeni = false, preskrtnuti = false;
    double velikost = 14;
    QColor vypln;
};

// What every drawing of one composition shares: the page, the order whose edge materials
// colour the edges, the trim width of the run, and the settings of the drawings, read
// when the context is made (nothing changes them while a plan is composed).
class KontextKresleni {
public:
    KontextKresleni(pg::Document &doc, const QString &zakazka, double sirkaSamovani);

    pg::Document &doc;
    QString zakazka;
    double sirkaSamovani;  // tenths of a millimetre
    PismoPopisu pismoDesek;
    PismoPopisu pismoOdrezku;
    int kodJednotek;  // the display unit (Setting/Jednotky)

    // A dimension in millimetres as the drawings print it: in the display unit, no suffix.
    QString rozmer(double mm) const;

    // Colour of the order's edge material with this ID; false when the order has none.
    bool barvaHrany(qint64 id, QColor &barva) const;

    // Width and height of a text in a font (twips), as the label fitting measures them.
    std::function<double(const pg::Font &, const QString &)> sirka = pg::textWidth;
    std::function<double(const pg::Font &, const QString &)> vyska = pg::textHeight;

private:
    QHash<qint64, QColor> hrany_;
};

// Edge references of a piece (IDs of edge materials, 0 = none).
struct HranyDesky {
    qint64 IDHX1 = 0;  // X bottom
    qint64 IDHX2 = 0;  // X top
    qint64 IDHY1 = 0;  // Y left
    qint64 IDHY2 = 0;  // Y right
};

// The edge references of the recordset's current row (fields IDHX1 .. IDHY2).
HranyDesky hranyZRadku(const db::Recordset &rs);

// The rectangle of a piece or offcut on the page (twips). W and H are rounded from the
// extents; L, T, R, B come from the scaled, truncated positions.
struct Obdelnik {
    double W = 0, H = 0, L = 0, T = 0, R = 0, B = 0;
};
Obdelnik obdelnik(double X, double Y, double Ox, double Oy, double a, double b, double s);

// Flags text: first character "1" draws the edge lines, second "1" marks a turned piece.
QString priznakyDesky(bool zobrazitHrany, bool otoceno);

// The font of the piece texts as the settings give it now.
PismoPopisu pismoDesky();
// Font, style, size and text colour; the pen colour too when peroVPisma.
void nastavPismo(pg::Document &d, const PismoPopisu &p, bool peroVPisma);

// The sides of a rectangle an edge line runs along, 20 twips inside it.
enum class Strana { Dole, Nahore, Vlevo, Vpravo };
// The side of edge reference i (0 IDHX1, 1 IDHX2, 2 IDHY1, 3 IDHY2): a turned piece shows
// its banded sides a quarter turn anticlockwise.
Strana stranaHrany(int i, bool otoceno);
// The line of one side in the pen in force, its ends kept half a pen width inside.
void caraHrany(pg::Document &d, const Obdelnik &o, Strana strana);

// The coloured edge lines of a piece when the flags ask for them (pen width 30, then 1).
void kresliHrany(KontextKresleni &k, const Obdelnik &o, const QString &priznaky, const HranyDesky &hrany);

// Sizes along the top and the left and the middle block (a piece's name) fitted into the
// rectangle by shrinking the font from pocatecniVelikost; vodorovne when the rectangle is
// not taller than wide. A block that is not printed (tiskBloku false) only reserves room.
void popisObdelniku(KontextKresleni &k, const Obdelnik &o, bool vodorovne, const QString &textA,
                    const QString &textB, QString blok, bool tiskBloku, double pocatecniVelikost);

// A dimension as drawings print it: the millimetres in the display unit, no suffix.
QString textRozmeru(double mm);

// Draws one piece. a and b are its extents along the page's x and y (x, y unturned;
// y, x turned).
void VykresleniDesky(KontextKresleni &k, double XD, double YD, double Ox, double Oy, double a,
                     double b, double s, const QString &oznaceni, const QString &priznaky,
                     const QString &sestava, const HranyDesky &hrany);

// Draws one offcut (XZP, YZP along the page's x and y). The kind is not looked at.
void VykresleniOdrezku(KontextKresleni &k, double XDP, double YDP, double Ox, double Oy,
                       double XZP, double YZP, double s, const QString &oznaceni);

// The font size the last label fitting ended at (points).
extern double VelikostPismaPopisu;

}  // namespace np
