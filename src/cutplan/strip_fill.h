// The strip-filling routine: fills one free rectangle strip by strip, for the plan in
// every mode and for the lookahead's trial strips.
//
// The target `C` supplies what differs: the real plan records placements, cuts and the
// sheet's rest "ZT", chooses a strip's first piece by the lookahead and goes on in the
// strip remainders and the rest of the sheet; a trial fills one strip after its starter,
// ends a level at an exact fit and never goes past the strip.
#pragma once

#include "cutplan/engine_state.h"

namespace cutplan::detail {

// `smer` is the strip axis (0 rows, 1 columns), or -1 in the combined mode until a strip
// start has chosen it (the column rules apply meanwhile). `posledniDeska` is 1 when a
// strip is open: a piece narrowed the free rectangle along the strip.
template <class C>
void rozmisteni(C &c, int smer, int posledniDeska) {
    Vypln &f = c.vypln();
    PieceIndex &ix = *f.index;
    const Len k = f.k;
    for (;;) {
        int a = smer < 0 ? 1 : smer;
        int u = a, v = 1 - a;
        const bool zacatek = !C::zkusebni && c.zacatekPasu();
        const PieceIndex::Nalez n = ix.celeRozmery(a, f.volne[u], f.volne[v]);
        const PieceIndex::Pick p = n.p;
        // exact fits
        if (n.krok == PieceIndex::Krok::Presne) {
            c.umisti(p.row, p.otoc);
            if constexpr (!C::zkusebni) {
                if (zacatek) c.smazaniZbytkuTabule();
                if (posledniDeska == 1) {  // the next pass closes the strip with a 0 x 0 end
                    f.volne[0] = f.volne[1] = 0;
                    continue;
                }
            }
            return;
        }
        // a piece of the whole free length: the free rectangle goes on below it
        if (n.krok == PieceIndex::Krok::Delka) {
            const Len h = ix.size(p.row, p.otoc ? u : v);
            c.umisti(p.row, p.otoc);
            f.volne[v] = f.volne[v] - h - k;
            f.pozice[v] = f.pozice[v] + h + k;
            if (zacatek) {
                for (int i = 0; i < 2; ++i) f.zbSz[i] = f.volne[i], f.zbAt[i] = f.pozice[i];
                c.zapisZbytkuTabule();
                c.novyPas();
                c.rez(1);
            }
            c.dalsiDeska();
            c.rez(1);
            continue;
        }
        // a piece of the whole free height: the strip goes on to its right
        if (n.krok == PieceIndex::Krok::Vyska) {
            const Len w = ix.size(p.row, p.otoc ? v : u);
            c.umisti(p.row, p.otoc);
            f.volne[u] = f.volne[u] - w - k;
            f.pozice[u] = f.pozice[u] + w + k;
            if (zacatek) {
                c.smazaniZbytkuTabule();
                c.rez(1);
            }
            posledniDeska = 1;
            c.rez(1);
            c.dalsiDeska();
            continue;
        }
        // the first piece of a strip by the lookahead, else the tallest smaller piece
        PieceIndex::Pick vybrany;
        bool zavrit = false;
        if (zacatek) {
            switch (c.startPasu(smer, vybrany)) {
            case Beh::Start::Konec: return;
            case Beh::Start::Zavri: zavrit = true; break;
            case Beh::Start::Deska:
                a = smer;
                u = a;
                v = 1 - a;
                break;
            }
        } else {
            const PieceIndex::Pick up = ix.smallerUpright(a, f.volne[u], f.volne[v]);
            const PieceIndex::Pick tu = ix.smallerTurned(a, f.volne[u], f.volne[v]);
            const Len A = up ? ix.size(up.row, v) : 0;
            const Len B = tu ? ix.size(tu.row, u) : 0;
            if (A == 0 && B == 0) zavrit = true;
            else vybrany = A >= B ? up : tu;  // the upright piece at equal height
        }
        if (zavrit) {
            if (posledniDeska == 1 && !f.plneniZR) f.zapisKoncovehoZbytku();
            else f.prevodZbytkuNaKoncovy();
            c.poKonciPasu(smer);
            return;
        }
        const Len w = ix.size(vybrany.row, vybrany.otoc ? v : u);
        const Len h = ix.size(vybrany.row, vybrany.otoc ? u : v);
        c.umisti(vybrany.row, vybrany.otoc);
        // the area below the piece to the end of the free rectangle
        f.zbSz[u] = f.volne[u];
        f.zbSz[v] = f.volne[v] - h - k;
        f.zbAt[u] = f.pozice[u];
        f.zbAt[v] = f.pozice[v] + h + k;
        if (zacatek) c.zapisZbytkuTabule();
        else f.zapisZbytku(a);
        // the rest of the strip to the right, as high as the piece
        f.pozice[u] = f.pozice[u] + w + k;
        f.volne[u] = f.volne[u] - w - k;
        f.volne[v] = h;
        c.rez(2);
        c.dalsiDeska();
        posledniDeska = 1;
    }
}

}  // namespace cutplan::detail
