#include "cutplan_output/kresleni_np.h"

#include "cutplan_output/nastaveni_np.h"
#include "store/database_store.h"
#include "store/settings.h"
#include "store/units.h"

#include <cmath>
#include <optional>

namespace np {

double VelikostPismaPopisu = 0;

namespace {
PismoPopisu pismoOdrezku();
}  // namespace

KontextKresleni::KontextKresleni(pg::Document &d, const QString &z, double samovani)
    : doc(d),
      zakazka(z),
      sirkaSamovani(samovani),
      pismoDesek(pismoDesky()),
      pismoOdrezku(np::pismoOdrezku()),
      kodJednotek(jednotky::KodJednotek()) {
    // The edge materials do not change while a plan is drawn: read them once. The first
    // row of an ID wins, as a look-up would find it.
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral(
            "SELECT ID, BarvaVNP FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND pouziti = 'hrana' COLLATE CZ "
            "ORDER BY rowid"),
        {zakazka});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs.integer(QStringLiteral("ID"));
        if (!hrany_.contains(id)) hrany_.insert(id, pg::vbColor(rs.integer(QStringLiteral("BarvaVNP"))));
    }
}

QString KontextKresleni::rozmer(double mm) const {
    return jednotky::TextCisla(jednotky::PrevedDelku(mm, kodJednotek));
}

bool KontextKresleni::barvaHrany(qint64 id, QColor &barva) const {
    auto it = hrany_.find(id);
    if (it == hrany_.end()) return false;
    barva = *it;
    return true;
}

Obdelnik obdelnik(double X, double Y, double Ox, double Oy, double a, double b, double s) {
    Obdelnik o;
    o.W = jednotky::ZaokrouhliNaSudou(a * s, 0);
    o.H = jednotky::ZaokrouhliNaSudou(b * s, 0);
    o.L = std::floor(X * s) + Ox;
    o.T = std::floor(Y * s) + Oy;
    o.R = std::floor((a + X) * s) + Ox;
    o.B = std::floor((b + Y) * s) + Oy;
    return o;
}

QString priznakyDesky(bool zobrazitHrany, bool otoceno) {
    return QLatin1String(zobrazitHrany ? "1" : "0") + QLatin1String(otoceno ? "1" : "0");
}

QString textRozmeru(double mm) { return jednotky::TextCisla(jednotky::PrevedDelku(mm)); }

namespace {

// The font of piece or offcut texts: the keys of its name, colour, style and size, and of
// the fill colour.
PismoPopisu nactiPismo(const char *pismo, const char *barvaPisma, const char *tucne, const char *kurziva,
                       const char *podtrzeni, const char *preskrtnuti, const char *velikost, const char *vypln) {
    const QString s = QStringLiteral("Setting");
    PismoPopisu p;
    p.nazev = nastaveni::CteniNastaveni(s, QLatin1String(pismo));
    p.barva = barvaNastaveni(s, QLatin1String(barvaPisma));
    p.tucne = pravdaNastaveni(s, QLatin1String(tucne));
    p.kurziva = pravdaNastaveni(s, QLatin1String(kurziva));
    p.podtrzeni = pravdaNastaveni(s, QLatin1String(podtrzeni));
    p.preskrtnuti = pravdaNastaveni(s, QLatin1String(preskrtnuti));
    p.velikost = nastaveni::cislo(s, QLatin1String(velikost));
    p.vypln = barvaNastaveni(s, QLatin1String(vypln));
    return p;
}

PismoPopisu pismoOdrezku() {
    return nactiPismo("PismoOdrezku", "BarvaPismaOdrezku", "TucnePismoOdrezku", "KurzivaOdrezku",
                      "PodtrzeniPismaOdrezku", "PreskrtnutniPismaOdrezku", "VelikostFontuPismaOdrezku", "BarvaOdrezku");
}

void tisk(pg::Document &d, double x, double y, const QString &text) {
    d.setCurrentX(x);
    d.setCurrentY(y);
    d.printText(text);
}

}  // namespace

PismoPopisu pismoDesky() {
    return nactiPismo("PismoDesky", "BarvaPismaDesky", "TucnePismoDesky", "KurzivaDesky", "PodtrzeniPismaDesky",
                      "PreskrtnutniPismaDesky", "VelikostFontuPismaDesky", "BarvaDesky");
}

HranyDesky hranyZRadku(const db::Recordset &rs) {
    return {rs.integer(QStringLiteral("IDHX1")), rs.integer(QStringLiteral("IDHX2")), rs.integer(QStringLiteral("IDHY1")),
            rs.integer(QStringLiteral("IDHY2"))};
}

void nastavPismo(pg::Document &d, const PismoPopisu &p, bool peroVPisma) {
    d.setFontName(p.nazev);
    if (peroVPisma) d.setPenColor(p.barva);
    d.setBold(p.tucne);
    d.setItalic(p.kurziva);
    d.setUnderline(p.podtrzeni);
    d.setStrikeout(p.preskrtnuti);
    d.setFontSize(p.velikost);
    d.setTextColor(p.barva);
}

Strana stranaHrany(int i, bool otoceno) {
    static const Strana rovne[4] = {Strana::Dole, Strana::Nahore, Strana::Vlevo, Strana::Vpravo};
    static const Strana otocene[4] = {Strana::Vpravo, Strana::Vlevo, Strana::Dole, Strana::Nahore};
    return (otoceno ? otocene : rovne)[i];
}

void caraHrany(pg::Document &d, const Obdelnik &o, Strana strana) {
    const double P = d.penWidth();
    const double x1 = o.L + P / 2, x2 = o.L + o.W - P / 2;
    const double y1 = o.T + P / 2, y2 = o.T + o.H - P / 2;
    switch (strana) {
    case Strana::Dole: d.line(x1, o.B - 20, x2, o.B - 20); break;
    case Strana::Nahore: d.line(x1, o.T + 20, x2, o.T + 20); break;
    case Strana::Vlevo: d.line(o.L + 20, y1, o.L + 20, y2); break;
    case Strana::Vpravo: d.line(o.R - 20, y1, o.R - 20, y2); break;
    }
}

// For a piece the middle block is its name and is printed; for an offcut it is a
// placeholder that only reserves room.
void popisObdelniku(KontextKresleni &k, const Obdelnik &o, bool vodorovne, const QString &textA,
                    const QString &textB, QString blok, bool tiskBloku, double pocatecniVelikost) {
    pg::Document &d = k.doc;
    const double L = o.L, T = o.T, W = o.W, H = o.H;
    // A width is measured only where it decides, after the heights (from the line height)
    // have left room for it: shaping a text is what takes the time.
    auto sirka = [&](const QString &t) { return k.sirka(d.font(), t); };
    auto vyska = [&](const QString &t) { return k.vyska(d.font(), t); };
    QString jednoradkovy = tiskBloku ? textB + QStringLiteral(" x ") + textA + QLatin1Char(' ') + blok
                                     : textB + QStringLiteral(" x ") + textA;
    bool blokVypusten = false;
    VelikostPismaPopisu = pocatecniVelikost;
    for (;;) {
        d.setFontSize(VelikostPismaPopisu);
        d.setTextAngle(vodorovne ? 0 : 900);
        const double hA = vyska(textA), hB = vyska(textB);
        // The block's extents along the page: its height and, once asked for, its width.
        const bool blokVodorovne = !tiskBloku || vodorovne;
        const double vyskaBloku = vyska(blok);
        std::optional<double> sirkaBloku;
        auto sirkaB = [&] {
            if (!sirkaBloku) sirkaBloku = sirka(blok);
            return *sirkaBloku;
        };
        auto nX = [&] { return blokVodorovne ? sirkaB() : vyskaBloku; };
        auto nY = [&] { return blokVodorovne ? vyskaBloku : sirkaB(); };

        // The four places of the middle block, best first: centred when both sizes leave
        // room on both sides, else beside the sizes along the top and the left. Each needs
        // room for one size and the block both ways.
        const bool mistoProBlok = blokVodorovne ? H >= hA + nY() && W >= hB + nX() : W >= hB + nX() && H >= hA + nY();
        int pripad = 0;
        double cx = 0, cy = 0;
        if (mistoProBlok) {
            const bool siroke2 = W >= 2 * hB + nX();
            const bool vysoke2 = H >= 2 * hA + nY();
            if (siroke2 && vysoke2) {
                pripad = 1;
                cx = L + W / 2;
                cy = T + H / 2;
            } else if (siroke2) {
                pripad = 2;
                cx = L + W / 2;
                cy = T + hA + (H - hA) / 2;
            } else if (vysoke2) {
                pripad = 3;
                cx = L + hB + (W - hB) / 2;
                cy = T + H / 2;
            } else {
                pripad = 4;
                cx = L + hB + (W - hB) / 2;
                cy = T + hA + (H - hA) / 2;
            }
        }
        // The sizes run along the top and the left side: a size longer than its side would
        // stand over the neighbouring piece, which covers it.
        const double wA = pripad ? sirka(textA) : 0, wB = pripad ? sirka(textB) : 0;
        if (pripad && wA <= W && wB <= H) {
            if (tiskBloku) {
                if (vodorovne) tisk(d, cx - nX() / 2, cy - nY() / 2, blok);
                else tisk(d, cx - nX() / 2, cy + nY() / 2, blok);
            }
            d.setTextAngle(0);
            tisk(d, L + W / 2 - wA / 2, T, textA);
            d.setTextAngle(900);
            tisk(d, L, T + H / 2 + wB / 2, textB);
            return;
        }
        // The one line: its height across the line first.
        const double vyskaRadku = vyska(jednoradkovy);
        if (vodorovne ? H >= vyskaRadku : W >= vyskaRadku) {
            const double sirkaRadku = sirka(jednoradkovy);
            const double lX = vodorovne ? sirkaRadku : vyskaRadku;
            const double lY = vodorovne ? vyskaRadku : sirkaRadku;
            if (W >= lX && H >= lY) {
                if (vodorovne) tisk(d, L + W / 2 - lX / 2, T + H / 2 - lY / 2, jednoradkovy);
                else tisk(d, L + W / 2 - lX / 2, T + H / 2 + lY / 2, jednoradkovy);
                return;
            }
        }
        if (VelikostPismaPopisu > 5) {
            VelikostPismaPopisu -= 1;
            continue;
        }
        // At the smallest size the middle block goes when it is longer than the size text
        // beside it; once only.
        const bool delsi = vodorovne ? nX() > sirka(textA) : nY() > sirka(textB);
        if (VelikostPismaPopisu == 5 && !blokVypusten && delsi) {
            blokVypusten = true;
            blok.clear();
            jednoradkovy = textB + QStringLiteral(" x ") + textA + QLatin1Char(' ');
            continue;
        }
        return;  // nothing fits: the rectangle stays without a label
    }
}

void kresliHrany(KontextKresleni &k, const Obdelnik &o, const QString &priznaky, const HranyDesky &hrany) {
    if (priznaky.mid(0, 1) != QLatin1String("1")) return;
    pg::Document &d = k.doc;
    d.setPenWidth(30);
    const bool otoceno = priznaky.mid(1, 1) == QLatin1String("1");
    const qint64 odkazy[4] = {hrany.IDHX1, hrany.IDHX2, hrany.IDHY1, hrany.IDHY2};
    for (int i = 0; i < 4; ++i) {
        QColor barva;
        if (!k.barvaHrany(odkazy[i], barva)) continue;
        d.setPenColor(barva);
        caraHrany(d, o, stranaHrany(i, otoceno));
    }
    d.setPenWidth(1);
}

void VykresleniDesky(KontextKresleni &k, double XD, double YD, double Ox, double Oy, double a, double b,
                     double s, const QString &oznaceni, const QString &priznaky, const QString &sestava,
                     const HranyDesky &hrany) {
    pg::Document &d = k.doc;
    const double X = XD + k.sirkaSamovani, Y = YD + k.sirkaSamovani;
    const Obdelnik o = obdelnik(X, Y, Ox, Oy, a, b, s);
    const QString textA = k.rozmer(a / 10), textB = k.rozmer(b / 10);
    const QString jmeno = oznaceni + QStringLiteral(" (") + sestava + QLatin1Char(')');

    const PismoPopisu &p = k.pismoDesek;
    nastavPismo(d, p, true);
    d.setPenWidth(1);
    d.setBrushColor(p.vypln);
    d.rectangle(o.L, o.T, o.R, o.B);
    kresliHrany(k, o, priznaky, hrany);

    popisObdelniku(k, o, a >= b, textA, textB, jmeno, true, p.velikost);
}

void VykresleniOdrezku(KontextKresleni &k, double XDP, double YDP, double Ox, double Oy, double XZP,
                       double YZP, double s, const QString &) {
    pg::Document &d = k.doc;
    const double X = XDP + k.sirkaSamovani, Y = YDP + k.sirkaSamovani;
    const Obdelnik o = obdelnik(X, Y, Ox, Oy, XZP, YZP, s);
    const QString textA = k.rozmer(XZP / 10), textB = k.rozmer(YZP / 10);

    const PismoPopisu &p = k.pismoOdrezku;
    nastavPismo(d, p, true);
    d.setBrushColor(p.vypln);
    d.rectangle(o.L, o.T, o.R, o.B);

    popisObdelniku(k, o, XZP >= YZP, textA, textB, QStringLiteral("ZZZ"), false, p.velikost);
}

}  // namespace np
