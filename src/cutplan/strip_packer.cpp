// The strip packer: places the pieces on the sheet being packed, choosing each strip's
// first piece from the lookahead's scores, and records the free areas it leaves behind:
// the rest of the sheet "ZT", remainders inside a strip "ZŘ" and strip ends "KZ".
#include "cutplan/strip_fill.h"

#include <algorithm>

namespace cutplan {

namespace detail {

// ---- remainder rows ----------------------------------------------------------------

int Zaznamy::prvniZT(bool jenOtevreny) const {
    for (size_t i = od; i < rows->size(); ++i) {
        const Zbytek &z = (*rows)[i];
        if (!z.smazan && z.druh == Druh::ZT && (!jenOtevreny || !z.ID)) return static_cast<int>(i);
    }
    return -1;
}

int Zaznamy::posledniZR(int rada, bool jenOtevreny) const {
    if (jedenPas) {
        for (size_t i = rows->size(); i-- > od;) {
            const Zbytek &z = (*rows)[i];
            if (z.druh == Druh::ZR && (!jenOtevreny || !z.ID)) return static_cast<int>(i);
        }
        return -1;
    }
    int best = -1;
    for (size_t i = od; i < rows->size(); ++i) {
        const Zbytek &z = (*rows)[i];
        if (z.smazan || z.druh != Druh::ZR || z.Rada != rada || (jenOtevreny && z.ID)) continue;
        if (best < 0 || z.cislo > (*rows)[best].cislo) best = static_cast<int>(i);
    }
    return best;
}

int Zaznamy::dalsiKZ(int rada) {
    if (jedenPas) return ++kzMax;
    int m = 0;
    for (size_t i = od; i < rows->size(); ++i) {
        const Zbytek &z = (*rows)[i];
        if (!z.smazan && z.druh == Druh::KZ && z.Rada == rada) m = std::max(m, z.cislo);
    }
    return m + 1;
}

void Vypln::zapisZbytku(int a) {
    plneniZR = false;
    std::vector<Zbytek> &rows = *zaznamy.rows;
    const int posledni = zaznamy.posledniZR(cisloRady, false);
    if (posledni >= 0 && rows[posledni].at[a] == zbAt[a]) {
        Zbytek &z = rows[posledni];
        for (int i = 0; i < 2; ++i) z.sz[i] = zbSz[i], z.at[i] = zbAt[i];
        z.ID = false;
        return;
    }
    Zbytek z;
    z.druh = Druh::ZR;
    z.Rada = cisloRady;
    z.cislo = posledni < 0 ? 1 : rows[posledni].cislo + 1;
    z.CT = ct;
    for (int i = 0; i < 2; ++i) z.sz[i] = zbSz[i], z.at[i] = zbAt[i];
    zaznamy.pridej(z);
}

void Vypln::zapisKoncovehoZbytku() {
    Zbytek z;
    z.druh = Druh::KZ;
    z.Rada = cisloRady;
    z.cislo = zaznamy.dalsiKZ(cisloRady);
    z.CT = ct;
    for (int i = 0; i < 2; ++i) z.sz[i] = volne[i], z.at[i] = pozice[i];
    z.ID = true;
    zaznamy.pridej(z);
}

void Vypln::prevodZbytkuNaKoncovy() {
    const int i = zaznamy.posledniZR(cisloRady, false);
    if (i < 0) return;
    const int cislo = zaznamy.dalsiKZ(cisloRady);
    Zbytek &z = (*zaznamy.rows)[i];
    z.druh = Druh::KZ;
    z.Rada = cisloRady;
    z.cislo = cislo;
    z.CT = ct;
    for (int j = 0; j < 2; ++j) z.sz[j] = volne[j], z.at[j] = pozice[j];
    z.ID = true;
    plneniZR = false;
}

bool Vypln::vezmiZbytekRady() {
    const int i = zaznamy.posledniZR(cisloRady, true);
    if (i < 0) return false;
    Zbytek &z = (*zaznamy.rows)[i];
    for (int j = 0; j < 2; ++j) pozice[j] = z.at[j], volne[j] = z.sz[j];
    z.ID = true;
    plneniZR = true;
    return true;
}

// The closed strip ends stacked on base b, bottom up: each the closed "KZ" of the strip
// whose YDP is one kerf above the top of the row below, that starts at or left of the
// base and ends at the base's right edge (of several, the one starting furthest right).
// Rows that end elsewhere would reach over the pieces beside the base, so they are not
// stacked; a row is never taken twice.
std::vector<int> stoh(const std::vector<Zbytek> &rows, size_t od, int rada, Len k, int b) {
    std::vector<int> v;
    const Zbytek &B = rows[b];
    const Len prava = B.at[0] + B.sz[0];
    Len y = B.at[1], h = B.sz[1];
    for (;;) {
        int best = -1;
        for (size_t i = od; i < rows.size(); ++i) {
            const Zbytek &s = rows[i];
            if (s.smazan || s.druh != Druh::KZ || !s.ID || s.Rada != rada) continue;
            if (s.at[0] > B.at[0] || s.at[1] != y + h + k || s.at[0] + s.sz[0] != prava) continue;
            if (static_cast<int>(i) == b || std::find(v.begin(), v.end(), static_cast<int>(i)) != v.end())
                continue;
            if (best < 0 || s.at[0] > rows[best].at[0]) best = static_cast<int>(i);
        }
        if (best < 0) return v;
        v.push_back(best);
        y = rows[best].at[1];
        h = rows[best].sz[1];
    }
}

// ---- the plan's side of the filling routine ------------------------------------------

void Beh::umisti(int r, bool otoc) {
    Deska &d = des[r];
    d.ID = true;
    d.XD = f.pozice[0];
    d.YD = f.pozice[1];
    d.tabule = CisloTabule;
    if (otoc) d.OTOC = true;
    real.take(r);
    naTabuli.push_back(r);
    --neumistenych;
    tab[aktualniTabule].ID = true;
    if (hooks.deskaUlozena) hooks.deskaUlozena(CisloTabule, CisloDeskyVRade);
}

void Beh::rozmisteni() { detail::rozmisteni(*this, rezim == 2 ? -1 : rezim, 0); }

// The handed-over area is the rest of the sheet below the new strip: the sheet's "ZT"
// row, added for the sheet's first strip, else rewritten.
void Beh::zapisZbytkuTabule() {
    if (CisloDeskyVRade == 1) {
        Zbytek z;
        z.druh = Druh::ZT;
        z.CT = CisloTabule;
        for (int i = 0; i < 2; ++i) z.sz[i] = f.zbSz[i], z.at[i] = f.zbAt[i];
        f.zaznamy.pridej(z);
        return;
    }
    if (AktualizovatZT) {
        const int i = f.zaznamy.prvniZT(false);
        if (i >= 0) {
            Zbytek &z = zb[i];
            z.CT = CisloTabule;
            for (int j = 0; j < 2; ++j) z.sz[j] = f.zbSz[j], z.at[j] = f.zbAt[j];
            z.ID = false;
        }
        AktualizovatZT = false;
    }
}

// The strip took the whole height that was left: the sheet has no rest below it.
void Beh::smazaniZbytkuTabule() {
    const int i = f.zaznamy.prvniZT(false);
    if (i >= 0) zb[i].smazan = true;
    AktualizovatZT = false;
}

void Beh::novyPas() {
    ++f.cisloRady;
    AktualizovatZT = true;
}

// Takes the sheet's open "ZT" as the next free rectangle; false when there is none.
bool Beh::vezmiZbytekTabule() {
    if (preruseno) return false;
    const int i = f.zaznamy.prvniZT(true);
    if (i < 0) return false;
    Zbytek &z = zb[i];
    for (int j = 0; j < 2; ++j) f.pozice[j] = z.at[j], f.volne[j] = z.sz[j];
    z.ID = true;
    ++f.cisloRady;
    AktualizovatZT = true;
    return true;
}

// Runs the lookahead and chooses the strip's first piece from its scores.
Beh::Start Beh::startPasu(int &smer, PieceIndex::Pick &p) {
    int r = -1;
    bool otoc = false;
    if (rezim == 2) {
        zkousky.prubeh(2);
        if (preruseno) return Start::Konec;
        if (!vyberKomb(smer, r, otoc)) return Start::Konec;
    } else {
        zkousky.prubeh(smer);
        if (preruseno) return Start::Konec;
        int brana = 0;
        if (!vyberStartu(smer, r, otoc, brana)) return brana <= 2 ? Start::Zavri : Start::Konec;
    }
    p = PieceIndex::Pick{r, otoc};
    return Start::Deska;
}

// After a strip's end is recorded: its open remainders, then the rest of the sheet.
void Beh::poKonciPasu(int smer) {
    if (rezim == 2) {
        slouceni();
    } else if (f.vezmiZbytekRady()) {
        detail::rozmisteni(*this, smer, 0);
    }
    if (vezmiZbytekTabule()) detail::rozmisteni(*this, rezim == 2 ? -1 : smer, 0);
}

// Chooses the strip's first piece from the lookahead's scores. Returns false when
// neither list has a row; `brana` tells which gate held (1, 2 or 3).
bool Beh::vyberStartu(int a, int &r, bool &otoc, int &brana) {
    const int u = a, v = 1 - a;
    auto skore = [&](const Deska &d) {
        if (a == 0) return d.plocha[0] != 0 || d.plochaBOV[0] != 0;
        return d.plocha[1] != 0 || d.plochaBOV[1] != 0 || d.suma[1] != 0 || d.sumaBOV[1] != 0;
    };
    bool g1 = false, g2 = false;
    for (const Deska &d : des) {
        if (d.ID || !d.PVT || !skore(d)) continue;
        g2 = true;
        if (d.PD) g1 = true;
    }
    brana = g1 ? 1 : g2 ? 2 : 3;
    int bu = -1, bt = -1;
    const int n = static_cast<int>(des.size());
    if (brana <= 2) {
        for (int i = 0; i < n; ++i) {
            const Deska &d = des[i];
            if (d.ID) continue;
            if (brana == 1 && !d.PVT) continue;
            if (d.suma[a] != 0 || d.zkousenaRovne[a])
                if (bu < 0 || d.suma[a] < des[bu].suma[a]) bu = i;
            if (!d.OV && (d.sumaBOV[a] != 0 || d.zkousenaOtoc[a]))
                if (bt < 0 || d.sumaBOV[a] < des[bt].sumaBOV[a]) bt = i;
        }
    } else {
        auto lepsi = [&](double ka, const Deska &da, double kb, const Deska &db) {
            if (ka != kb) return ka < kb;
            if (da.s(v) != db.s(v)) return da.s(v) > db.s(v);
            return da.s(u) > db.s(u);
        };
        for (int i = 0; i < n; ++i) {
            const Deska &d = des[i];
            if (d.ID) continue;
            if (d.plocha[a] != 0 || d.suma[a] != 0 || d.zkousenaRovne[a])
                if (bu < 0 || lepsi(d.plocha[a], d, des[bu].plocha[a], des[bu])) bu = i;
            if (!d.OV && (d.plochaBOV[a] != 0 || d.sumaBOV[a] != 0 || d.zkousenaOtoc[a]))
                if (bt < 0 || lepsi(d.plochaBOV[a], d, des[bt].plochaBOV[a], des[bt])) bt = i;
        }
    }
    if (bu < 0 && bt < 0) return false;
    if (bt < 0 || (bu >= 0 && des[bu].plocha[a] <= des[bt].plochaBOV[a])) {
        r = bu;
        otoc = false;
    } else {
        r = bt;
        otoc = true;
    }
    return true;
}

// The four strip starts of the combined mode (row/column, upright/turned), each the best
// piece of its kind; the lowest score wins, kinds in this order among equal scores.
bool Beh::vyberKomb(int &smer, int &r, bool &otoc) {
    struct Druh4 {
        int smer;
        bool otoc;
    };
    const Druh4 druhy[4] = {{0, false}, {0, true}, {1, false}, {1, true}};
    int nejlepsi = -1;
    double nejnizsi = 0;
    int radky[4] = {-1, -1, -1, -1};
    for (int d = 0; d < 4; ++d) {
        const int a = druhy[d].smer;
        const bool ot = druhy[d].otoc;
        // thickness of the start across its strip, and its length along it
        auto tl = [&](const Deska &p) { return ot ? p.s(a) : p.s(1 - a); };
        auto dl = [&](const Deska &p) { return ot ? p.s(1 - a) : p.s(a); };
        auto skore = [&](const Deska &p) { return ot ? p.plochaBOV[a] : p.plocha[a]; };
        int best = -1;
        for (int i = 0; i < static_cast<int>(des.size()); ++i) {
            const Deska &p = des[i];
            if (p.ID) continue;
            if (ot) {
                if (p.OV) continue;
                if (p.plochaBOV[a] == 0 && p.sumaBOV[a] == 0 && !p.zkousenaOtoc[a]) continue;
            } else if (p.plocha[a] == 0 && p.suma[a] == 0 && !p.zkousenaRovne[a]) {
                continue;
            }
            if (best < 0) {
                best = i;
                continue;
            }
            const Deska &b = des[best];
            if (skore(p) != skore(b) ? skore(p) < skore(b) : tl(p) != tl(b) ? tl(p) > tl(b) : dl(p) > dl(b))
                best = i;
        }
        radky[d] = best;
        if (best >= 0 && (nejlepsi < 0 || skore(des[best]) < nejnizsi)) {
            nejlepsi = d;
            nejnizsi = skore(des[best]);
        }
    }
    if (nejlepsi < 0) return false;
    smer = druhy[nejlepsi].smer;
    otoc = druhy[nejlepsi].otoc;
    r = radky[nejlepsi];
    return true;
}

// Combined mode: fills what is left beside the finished strip: its open "ZŘ", else the
// largest stack of strip ends joined into one "ZŘ". Only rows of the current sheet take part.
void Beh::slouceni() {
    if (f.vezmiZbytekRady()) {
        detail::rozmisteni(*this, -1, 0);
    } else {
        if (neumistenych == 0) return;
        vyskyStohu(zb, f.zaznamy.od, f.cisloRady, f.k);
    }
    int b = -1;
    for (size_t i = f.zaznamy.od; i < zb.size(); ++i) {
        const Zbytek &z = zb[i];
        if (z.smazan || z.druh != Druh::KZ || !z.ID || z.Rada != f.cisloRady || z.plocha == 0) continue;
        if (b < 0 || z.plocha > zb[b].plocha) b = static_cast<int>(i);
    }
    if (b < 0) return;
    if (!real.anyFreeFitsUpright(zb[b].sz[0], zb[b].celkemY)) return;
    const std::vector<int> s = stoh(zb, f.zaznamy.od, f.cisloRady, f.k, b);
    Zbytek &B = zb[b];
    Len pod = B.sz[1], podX = B.sz[0];
    B.sz[1] = B.celkemY;
    ++pocetSlouceni;
    B.ID = false;
    B.druh = Druh::ZR;
    for (int i : s) {
        Zbytek &z = zb[i];
        const Len stareY = z.sz[1], stareX = z.sz[0];
        z.sz[1] = B.celkemY - pod - f.k;
        z.sz[0] = stareX - podX - f.k;
        pod = pod + stareY + f.k;
        podX = stareX;
    }
    for (Zbytek &z : zb) {
        z.plocha = 0;
        z.celkemY = 0;
    }
    slouceni();
}

}  // namespace detail

void vyskyStohu(std::vector<Zbytek> &rows, size_t od, int rada, Len k) {
    for (size_t i = od; i < rows.size(); ++i) {
        Zbytek &b = rows[i];
        if (b.smazan || b.druh != Druh::KZ || !b.ID || b.Rada != rada) continue;
        Len celkem = b.sz[1];
        for (int s : detail::stoh(rows, od, rada, k, static_cast<int>(i))) {
            celkem += k + rows[s].sz[1];
            b.plocha = static_cast<double>(celkem) * static_cast<double>(b.sz[0]);
            b.celkemY = celkem;
        }
    }
}

}  // namespace cutplan
