#include "cutplan/engine.h"

#include "cutplan/piece_index.h"

#include <algorithm>
#include <map>

namespace cutplan {

std::string oznaceniZbytku(Druh d) {
    switch (d) {
    case Druh::ZT: return "ZT";
    case Druh::ZR: return "Z\xC5\x98";
    case Druh::KZ: return "KZ";
    }
    return {};
}

namespace {

// Remainder rows of one sheet (or of one trial): the rows from `od` on, with the
// look-ups of the writers ("the first row of the sheet", "the strip's last ZŘ", ...).
struct Zaznamy {
    std::vector<Zbytek> *rows = nullptr;
    size_t od = 0;

    void reset(std::vector<Zbytek> *r, size_t from) {
        rows = r;
        od = from;
    }
    int pridej(const Zbytek &z) {
        rows->push_back(z);
        return static_cast<int>(rows->size()) - 1;
    }
    int prvniZT(bool jenOtevreny) const {
        for (size_t i = od; i < rows->size(); ++i) {
            const Zbytek &z = (*rows)[i];
            if (!z.smazan && z.druh == Druh::ZT && (!jenOtevreny || !z.ID)) return static_cast<int>(i);
        }
        return -1;
    }
    // The strip's "ZŘ" with the highest cislo (of equal ones the first in table order).
    int posledniZR(int rada, bool jenOtevreny) const {
        int best = -1;
        for (size_t i = od; i < rows->size(); ++i) {
            const Zbytek &z = (*rows)[i];
            if (z.smazan || z.druh != Druh::ZR || z.Rada != rada || (jenOtevreny && z.ID)) continue;
            if (best < 0 || z.cislo > (*rows)[best].cislo) best = static_cast<int>(i);
        }
        return best;
    }
    int maxKZ(int rada) const {
        int m = 0;
        for (size_t i = od; i < rows->size(); ++i) {
            const Zbytek &z = (*rows)[i];
            if (!z.smazan && z.druh == Druh::KZ && z.Rada == rada) m = std::max(m, z.cislo);
        }
        return m;
    }
};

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
            if (static_cast<int>(i) == b || std::find(v.begin(), v.end(), static_cast<int>(i)) != v.end()) continue;
            if (best < 0 || s.at[0] > rows[best].at[0]) best = static_cast<int>(i);
        }
        if (best < 0) return v;
        v.push_back(best);
        y = rows[best].at[1];
        h = rows[best].sz[1];
    }
}

}  // namespace

void vyskyStohu(std::vector<Zbytek> &rows, size_t od, int rada, Len k) {
    for (size_t i = od; i < rows.size(); ++i) {
        Zbytek &b = rows[i];
        if (b.smazan || b.druh != Druh::KZ || !b.ID || b.Rada != rada) continue;
        Len celkem = b.sz[1];
        for (int s : stoh(rows, od, rada, k, static_cast<int>(i))) {
            celkem += k + rows[s].sz[1];
            b.plocha = static_cast<double>(celkem) * static_cast<double>(b.sz[0]);
            b.celkemY = celkem;
        }
    }
}

struct Optimalizator::Impl {
    std::vector<Tabule> tab;
    std::vector<Deska> des;
    Nastaveni nas;
    Hooks hooks;
    std::vector<Zbytek> zb;
    std::vector<long> rezy;

    PieceIndex real;
    int neumistenych = 0;

    // packing state
    Len k = 0;
    int CisloTabule = 0, CisloRady = 0, CisloDeskyVRade = 0;
    bool AktualizovatZT = false, PlneniZR = false;
    Len pozice[2] = {0, 0}, volne[2] = {0, 0};
    Len zbSz[2] = {0, 0}, zbAt[2] = {0, 0};
    int aktualniTabule = -1;
    bool preruseno = false, zbylyDesky = false, volbaPouzita = false;
    Zaznamy zaznamy;

    // lookahead state
    PieceIndex zk;                // the pass's candidates
    std::vector<int> zkDeska;     // candidate -> piece
    std::vector<Zbytek> zkRows;   // trial remainders
    Zaznamy zkZaznamy;
    Len zkPozice[2] = {0, 0}, zkVolne[2] = {0, 0};
    Len zkZbSz[2] = {0, 0}, zkZbAt[2] = {0, 0};
    bool zkPlneniZR = false;
    int zkPosledniDeska = 0;
    long pocetZkousek = 0;
    long pocetSlouceni = 0;

    struct Vysledek {  // what a trial fill leaves, for reuse within a pass
        double s1 = 0, s2 = 0;
        Len ztSz[2] = {0, 0};
        bool volneSeVejdou = false;  // a candidate the fill left over fits the trial "ZT"
        int volnych = 0;             // candidates the fill left over
    };
    std::map<std::vector<long long>, Vysledek> pamet;
    std::vector<int> beh;  // candidate -> run number of equal grain within its size
    bool pametPovolena = false;

    void addCut(long n) {
        if (static_cast<size_t>(CisloTabule) >= rezy.size()) rezy.resize(CisloTabule + 1, 0);
        rezy[CisloTabule] += n;
    }
    bool vyzva() {
        if (hooks.yield && hooks.yield()) preruseno = true;
        return preruseno;
    }

    // ---- driver -------------------------------------------------------------------
    void priprav() {
        k = nas.sirkaRezu;
        CisloTabule = 1;
        rezy.assign(1, 0);
        std::vector<PieceIndex::Row> rows;
        rows.reserve(des.size());
        bool kladne = k >= 0;
        for (const Deska &d : des) {
            rows.push_back({d.x, d.y, d.OV});
            if (d.x <= 0 || d.y <= 0) kladne = false;
        }
        // The reuse of trials relies on every trial rectangle being smaller than the pass's.
        pametPovolena = nas.pamet && kladne;
        real.build(rows, false);
        neumistenych = 0;
        for (size_t i = 0; i < des.size(); ++i) {
            if (des[i].ID) real.take(static_cast<int>(i));
            else ++neumistenych;
        }
    }

    void jednaZkouska(int a, const Len poz[2], const Len vol[2]) {
        priprav();
        for (int i = 0; i < 2; ++i) pozice[i] = poz[i], volne[i] = vol[i];
        CisloRady = 1;
        CisloDeskyVRade = 1;
        if (a == 2) zkouskaStartuKomb();
        else zkouskaStartu(a);
    }

    void spust(int a) {
        priprav();
        std::vector<int> poradi;
        for (size_t i = 0; i < tab.size(); ++i)
            if (!tab[i].ID) poradi.push_back(static_cast<int>(i));
        std::stable_sort(poradi.begin(), poradi.end(),
                         [&](int p, int q) { return tab[p].CT < tab[q].CT; });
        for (int t : poradi) {
            if (vyzva()) return;
            aktualniTabule = t;
            if (static_cast<size_t>(CisloTabule) >= rezy.size()) rezy.resize(CisloTabule + 1, 0);
            Len tx, ty;
            if (nas.zarovnaniFormatu) {
                tx = tab[t].x - k;
                ty = tab[t].y - k;
                pozice[0] = pozice[1] = k;
                rezy[CisloTabule] = 2;
            } else {
                tx = tab[t].x;
                ty = tab[t].y;
                pozice[0] = pozice[1] = 0;
                rezy[CisloTabule] = 0;
            }
            volne[0] = tx;
            volne[1] = ty;
            CisloRady = 1;
            CisloDeskyVRade = 1;
            AktualizovatZT = false;
            PlneniZR = false;
            zaznamy.reset(&zb, zb.size());
            const size_t prvniZbytek = zb.size();
            naTabuli.clear();
            if (a == 2) rozmisteniKomb();
            else rozmisteni(a);
            if (preruseno) return;
            odstranZakryteZbytky(prvniZbytek);
            if (neumistenych == 0) return;
            ++CisloTabule;
            if (hooks.tabuleZacata) hooks.tabuleZacata(CisloTabule);
        }
        zbylyDesky = true;
        if (hooks.deskyVetsiNezTabule) hooks.deskyVetsiNezTabule();
    }

    // A taken "ZŘ" that its fill covered with pieces without rewriting or converting it
    // stays behind as a closed row; it is no offcut, so it is dropped once the sheet is done.
    void odstranZakryteZbytky(size_t prvni) {
        for (size_t i = prvni; i < zb.size(); ++i) {
            Zbytek &z = zb[i];
            if (z.smazan || z.druh != Druh::ZR || !z.ID) continue;
            const Len zx1 = z.at[0] + z.sz[0], zy1 = z.at[1] + z.sz[1];
            for (int r : naTabuli) {
                const Deska &d = des[r];
                const Len w = d.OTOC ? d.y : d.x, h = d.OTOC ? d.x : d.y;
                if (z.at[0] < d.XD + w && d.XD < zx1 && z.at[1] < d.YD + h && d.YD < zy1) {
                    z.smazan = true;
                    break;
                }
            }
        }
    }
    std::vector<int> naTabuli;  // pieces placed on the current sheet

    // ---- the strip packer ---------------------------------------------------------
    void umisti(int r, bool otoc) {
        Deska &d = des[r];
        d.ID = true;
        d.XD = pozice[0];
        d.YD = pozice[1];
        d.tabule = CisloTabule;
        if (otoc) d.OTOC = true;
        real.take(r);
        naTabuli.push_back(r);
        --neumistenych;
        tab[aktualniTabule].ID = true;
        if (hooks.deskaUlozena) hooks.deskaUlozena(CisloTabule, CisloDeskyVRade);
    }

    void rozmisteni(int a) {
        const int u = a, v = 1 - a;
        int posledniDeska = 0;
        for (;;) {
            const bool zacatek = CisloDeskyVRade == 1 || AktualizovatZT;
            PieceIndex::Pick p;
            // exact fits
            if ((p = real.exactUpright(a, volne[u], volne[v])) ||
                (p = real.exactTurned(a, volne[u], volne[v]))) {
                umisti(p.row, p.otoc);
                if (zacatek) smazaniZbytkuTabule();
                if (posledniDeska == 1) {
                    volne[0] = volne[1] = 0;
                    continue;
                }
                return;
            }
            // whole free length
            if ((p = real.lengthUpright(a, volne[u], volne[v])) ||
                (p = real.lengthTurned(a, volne[u], volne[v]))) {
                const Len h = des[p.row].s(p.otoc ? u : v);
                umisti(p.row, p.otoc);
                volne[v] = volne[v] - h - k;
                pozice[v] = pozice[v] + h + k;
                for (int i = 0; i < 2; ++i) {
                    zbSz[i] = volne[i];
                    zbAt[i] = pozice[i];
                }
                if (zacatek) {
                    zapisZbytkuTabule();
                    ++CisloRady;
                    AktualizovatZT = true;
                    addCut(1);
                }
                ++CisloDeskyVRade;
                addCut(1);
                continue;
            }
            // whole free height
            if ((p = real.heightUpright(a, volne[u], volne[v])) ||
                (p = real.heightTurned(a, volne[u], volne[v]))) {
                const Len w = des[p.row].s(p.otoc ? v : u);
                umisti(p.row, p.otoc);
                volne[u] = volne[u] - w - k;
                pozice[u] = pozice[u] + w + k;
                if (zacatek) {
                    smazaniZbytkuTabule();
                    addCut(1);
                }
                posledniDeska = 1;
                addCut(1);
                ++CisloDeskyVRade;
                continue;
            }
            // the first piece of a strip by the lookahead, else the tallest smaller piece
            int r = -1;
            bool otoc = false;
            if (zacatek) {
                zkouskaStartu(a);
                if (preruseno) return;
                int brana = 0;
                if (!vyberStartu(a, r, otoc, brana)) {
                    if (brana <= 2) uzavri(a, posledniDeska);
                    return;
                }
            } else {
                PieceIndex::Pick up = real.smallerUpright(a, volne[u], volne[v]);
                PieceIndex::Pick tu = real.smallerTurned(a, volne[u], volne[v]);
                const Len A = up ? des[up.row].s(v) : 0;
                const Len B = tu ? des[tu.row].s(u) : 0;
                if (A == 0 && B == 0) {
                    uzavri(a, posledniDeska);
                    return;
                }
                if (A >= B) r = up.row, otoc = false;
                else r = tu.row, otoc = true;
            }
            const Len w = des[r].s(otoc ? v : u);
            const Len h = des[r].s(otoc ? u : v);
            umisti(r, otoc);
            zbSz[u] = volne[u];
            zbSz[v] = volne[v] - h - k;
            zbAt[u] = pozice[u];
            zbAt[v] = pozice[v] + h + k;
            if (zacatek) zapisZbytkuTabule();
            else zapisZbytku(a);
            pozice[u] = pozice[u] + w + k;
            volne[u] = volne[u] - w - k;
            volne[v] = h;
            addCut(2);
            ++CisloDeskyVRade;
            posledniDeska = 1;
        }
    }

    void uzavri(int a, int &posledniDeska) {
        if (posledniDeska == 1 && !PlneniZR) zapisKoncovehoZbytku();
        else prevodZbytkuNaKoncovy();
        plneniZbytku(a);
        pokracovaniVeZbytkuTabule(a);
        posledniDeska = 0;
    }

    // Chooses the strip's first piece from the lookahead's scores. Returns false when
    // neither list has a row; `brana` tells which gate held (1, 2 or 3).
    bool vyberStartu(int a, int &r, bool &otoc, int &brana) {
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

    // ---- combined strips -------------------------------------------------------------
    // One call packs its free rectangle strip by strip; each strip is a row or a column,
    // chosen at its start. Until a call has chosen, the column rules apply.
    void rozmisteniKomb() {
        int smer = -1;
        int posledniDeska = 0;
        for (;;) {
            int a = smer == 0 ? 0 : 1;
            int u = a, v = 1 - a;
            const bool zacatek = CisloDeskyVRade == 1 || AktualizovatZT;
            PieceIndex::Pick p;
            if ((p = real.exactUpright(a, volne[u], volne[v])) ||
                (p = real.exactTurned(a, volne[u], volne[v]))) {
                umisti(p.row, p.otoc);
                if (zacatek) smazaniZbytkuTabule();
                if (posledniDeska == 1) {
                    volne[0] = volne[1] = 0;
                    continue;
                }
                return;
            }
            if ((p = real.lengthUpright(a, volne[u], volne[v])) ||
                (p = real.lengthTurned(a, volne[u], volne[v]))) {
                const Len t = des[p.row].s(p.otoc ? u : v);
                umisti(p.row, p.otoc);
                volne[v] = volne[v] - t - k;
                pozice[v] = pozice[v] + t + k;
                if (zacatek) {
                    for (int i = 0; i < 2; ++i) zbSz[i] = volne[i], zbAt[i] = pozice[i];
                    zapisZbytkuTabule();
                    ++CisloRady;
                    AktualizovatZT = true;
                    addCut(1);
                }
                ++CisloDeskyVRade;
                addCut(1);
                continue;
            }
            if ((p = real.heightUpright(a, volne[u], volne[v])) ||
                (p = real.heightTurned(a, volne[u], volne[v]))) {
                const Len l = des[p.row].s(p.otoc ? v : u);
                umisti(p.row, p.otoc);
                volne[u] = volne[u] - l - k;
                pozice[u] = pozice[u] + l + k;
                if (zacatek) {
                    smazaniZbytkuTabule();
                    addCut(1);
                }
                posledniDeska = 1;
                addCut(1);
                ++CisloDeskyVRade;
                continue;
            }
            PieceIndex::Pick up, tu;
            Len tlUp = 0, tlTu = 0;
            if (zacatek) {
                zkouskaStartuKomb();
                if (preruseno) return;
                int r;
                bool otoc;
                if (!vyberKomb(smer, r, otoc, tlUp, tlTu)) return;
                a = smer;
                u = a;
                v = 1 - a;
                (otoc ? tu : up) = PieceIndex::Pick{r, otoc};
            } else {
                up = real.smallerUpright(a, volne[u], volne[v]);
                tu = real.smallerTurned(a, volne[u], volne[v]);
                tlUp = up ? des[up.row].s(v) : 0;
                tlTu = tu ? des[tu.row].s(u) : 0;
            }
            if (tlUp == 0 && tlTu == 0) {
                uzavriKomb(posledniDeska);
                return;
            }
            const PieceIndex::Pick vybrany = tlUp >= tlTu ? up : tu;
            if (!vybrany) return;
            const int r = vybrany.row;
            const bool otoc = vybrany.otoc;
            const Len l = des[r].s(otoc ? v : u);
            const Len t = des[r].s(otoc ? u : v);
            umisti(r, otoc);
            zbSz[u] = volne[u];
            zbSz[v] = volne[v] - t - k;
            zbAt[u] = pozice[u];
            zbAt[v] = pozice[v] + t + k;
            if (zacatek) zapisZbytkuTabule();
            else zapisZbytku(a);
            pozice[u] = pozice[u] + l + k;
            volne[u] = volne[u] - l - k;
            volne[v] = t;
            addCut(2);
            ++CisloDeskyVRade;
            posledniDeska = 1;
        }
    }

    void uzavriKomb(int &posledniDeska) {
        if (posledniDeska == 1 && !PlneniZR) zapisKoncovehoZbytku();
        else prevodZbytkuNaKoncovy();
        slouceni();
        if (vezmiZbytekTabule()) rozmisteniKomb();
        posledniDeska = 0;
    }

    // The four strip starts (row/column, upright/turned), each the best piece of its
    // kind; the lowest score wins, kinds in this order among equal scores.
    bool vyberKomb(int &smer, int &r, bool &otoc, Len &tlUp, Len &tlTu) {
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
                if (skore(p) != skore(b) ? skore(p) < skore(b)
                                         : tl(p) != tl(b) ? tl(p) > tl(b) : dl(p) > dl(b))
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
        const Deska &p = des[r];
        tlUp = otoc ? 0 : p.s(1 - smer);
        tlTu = otoc ? p.s(smer) : 0;
        return true;
    }

    // Fills what is left beside the finished strip: its open "ZŘ", else the largest
    // stack of strip ends joined into one "ZŘ". Only rows of the current sheet take part.
    void slouceni() {
        if (vezmiZbytekRady()) {
            rozmisteniKomb();
        } else {
            if (neumistenych == 0) return;
            vyskyStohu(zb, zaznamy.od, CisloRady, k);
        }
        int b = -1;
        for (size_t i = zaznamy.od; i < zb.size(); ++i) {
            const Zbytek &z = zb[i];
            if (z.smazan || z.druh != Druh::KZ || !z.ID || z.Rada != CisloRady || z.plocha == 0) continue;
            if (b < 0 || z.plocha > zb[b].plocha) b = static_cast<int>(i);
        }
        if (b < 0) return;
        if (!real.anyFreeFitsUpright(zb[b].sz[0], zb[b].celkemY)) return;
        const std::vector<int> s = stoh(zb, zaznamy.od, CisloRady, k, b);
        Zbytek &B = zb[b];
        Len pod = B.sz[1], podX = B.sz[0];
        B.sz[1] = B.celkemY;
        ++pocetSlouceni;
        B.ID = false;
        B.druh = Druh::ZR;
        for (int i : s) {
            Zbytek &z = zb[i];
            const Len stareY = z.sz[1], stareX = z.sz[0];
            z.sz[1] = B.celkemY - pod - k;
            z.sz[0] = stareX - podX - k;
            pod = pod + stareY + k;
            podX = stareX;
        }
        for (Zbytek &z : zb) {
            z.plocha = 0;
            z.celkemY = 0;
        }
        slouceni();
    }

    // ---- remainder records of the sheet ---------------------------------------------
    void zapisZbytkuTabule() {
        if (CisloDeskyVRade == 1) {
            Zbytek z;
            z.druh = Druh::ZT;
            z.CT = CisloTabule;
            for (int i = 0; i < 2; ++i) z.sz[i] = zbSz[i], z.at[i] = zbAt[i];
            zaznamy.pridej(z);
            return;
        }
        if (AktualizovatZT) {
            const int i = zaznamy.prvniZT(false);
            if (i >= 0) {
                Zbytek &z = zb[i];
                z.CT = CisloTabule;
                for (int j = 0; j < 2; ++j) z.sz[j] = zbSz[j], z.at[j] = zbAt[j];
                z.ID = false;
            }
            AktualizovatZT = false;
        }
    }

    void smazaniZbytkuTabule() {
        const int i = zaznamy.prvniZT(false);
        if (i >= 0) zb[i].smazan = true;
        AktualizovatZT = false;
    }

    // Takes the sheet's open "ZT" as the next free rectangle; false when there is none.
    bool vezmiZbytekTabule() {
        if (preruseno) return false;
        const int i = zaznamy.prvniZT(true);
        if (i < 0) return false;
        Zbytek &z = zb[i];
        for (int j = 0; j < 2; ++j) pozice[j] = z.at[j], volne[j] = z.sz[j];
        z.ID = true;
        ++CisloRady;
        AktualizovatZT = true;
        return true;
    }

    void pokracovaniVeZbytkuTabule(int a) {
        if (vezmiZbytekTabule()) rozmisteni(a);
    }

    void zapisZbytku(int a) {
        PlneniZR = false;
        const int posledni = zaznamy.posledniZR(CisloRady, false);
        if (posledni >= 0 && zb[posledni].at[a] == zbAt[a]) {
            Zbytek &z = zb[posledni];
            for (int i = 0; i < 2; ++i) z.sz[i] = zbSz[i], z.at[i] = zbAt[i];
            z.ID = false;
            return;
        }
        Zbytek z;
        z.druh = Druh::ZR;
        z.Rada = CisloRady;
        z.cislo = posledni < 0 ? 1 : zb[posledni].cislo + 1;
        z.CT = CisloTabule;
        for (int i = 0; i < 2; ++i) z.sz[i] = zbSz[i], z.at[i] = zbAt[i];
        zaznamy.pridej(z);
    }

    // Takes the strip's last open "ZŘ" as the free rectangle; false when there is none.
    bool vezmiZbytekRady() {
        const int i = zaznamy.posledniZR(CisloRady, true);
        if (i < 0) return false;
        Zbytek &z = zb[i];
        for (int j = 0; j < 2; ++j) pozice[j] = z.at[j], volne[j] = z.sz[j];
        z.ID = true;
        PlneniZR = true;
        return true;
    }

    void plneniZbytku(int a) {
        if (vezmiZbytekRady()) rozmisteni(a);
    }

    void zapisKoncovehoZbytku() {
        Zbytek z;
        z.druh = Druh::KZ;
        z.Rada = CisloRady;
        z.cislo = zaznamy.maxKZ(CisloRady) + 1;
        z.CT = CisloTabule;
        for (int i = 0; i < 2; ++i) z.sz[i] = volne[i], z.at[i] = pozice[i];
        z.ID = true;
        zaznamy.pridej(z);
    }

    void prevodZbytkuNaKoncovy() {
        const int i = zaznamy.posledniZR(CisloRady, false);
        if (i < 0) return;
        const int cislo = zaznamy.maxKZ(CisloRady) + 1;
        Zbytek &z = zb[i];
        z.druh = Druh::KZ;
        z.Rada = CisloRady;
        z.cislo = cislo;
        z.CT = CisloTabule;
        for (int j = 0; j < 2; ++j) z.sz[j] = volne[j], z.at[j] = pozice[j];
        z.ID = true;
        PlneniZR = false;
    }

    // ---- lookahead ------------------------------------------------------------------
    void pripravaZkousky() {
        zkDeska.clear();
        const bool omezeno = nas.pouzitVolbuSkladby;
        for (size_t i = 0; i < des.size(); ++i) {
            Deska &d = des[i];
            if (d.ID) continue;
            if (omezeno && d.CDesky != nas.volbaSkladby + 1) continue;
            for (int m = 0; m < 2; ++m) {
                d.plocha[m] = d.plochaBOV[m] = d.suma[m] = d.sumaBOV[m] = 0;
                d.zkousenaRovne[m] = d.zkousenaOtoc[m] = false;
            }
            d.PVT = d.PD = false;
            zkDeska.push_back(static_cast<int>(i));
        }
        if (omezeno) {
            nas.pouzitVolbuSkladby = false;
            volbaPouzita = true;
        }
        std::vector<PieceIndex::Row> rows;
        rows.reserve(zkDeska.size());
        for (int i : zkDeska) rows.push_back({des[i].x, des[i].y, des[i].OV});
        zk.build(rows, true);
        zkRows.clear();
        stale.clear();
        const int m = zk.rowCount();
        if (pametPovolena) {
            // runs of equal grain among the candidates of one size, in table order
            beh.assign(m, 0);
            std::map<std::pair<Len, Len>, std::pair<int, bool>> posledni;
            for (int i = 0; i < m; ++i) {
                auto key = std::make_pair(zk.size(i, 0), zk.size(i, 1));
                auto it = posledni.find(key);
                if (it == posledni.end()) {
                    posledni.emplace(key, std::make_pair(0, zk.ov(i)));
                } else {
                    if (it->second.second != zk.ov(i)) {
                        it->second.first++;
                        it->second.second = zk.ov(i);
                    }
                    beh[i] = it->second.first;
                }
            }
        }
    }

    void zkouskaStartu(int a) {
        pripravaZkousky();
        fazeZkousky(a);
    }

    // Row pass, then column pass, over one preparation.
    void zkouskaStartuKomb() {
        pripravaZkousky();
        if (!fazeZkousky(0)) return;
        fazeZkousky(1);
    }

    // The trials of one strip axis over the pass's candidates; false when cancelled.
    bool fazeZkousky(int a) {
        const int u = a, v = 1 - a;
        Len predX = 0, predY = 0;
        const int m = zk.rowCount();
        std::vector<int> kurzor(m);
        for (int i = 0; i < m; ++i) kurzor[i] = i;
        // Of equal sizes the turnable ones come first: a grained twin set up first would
        // make the duplicate test skip them, and their turned trial with it.
        std::stable_sort(kurzor.begin(), kurzor.end(), [&](int p, int q) {
            if (zk.size(p, v) != zk.size(q, v)) return zk.size(p, v) > zk.size(q, v);
            if (zk.size(p, u) != zk.size(q, u)) return zk.size(p, u) > zk.size(q, u);
            return !zk.ov(p) && zk.ov(q);
        });
        pamet.clear();
        for (int c : kurzor) {
            if (vyzva()) return false;
            const Len x = zk.size(c, 0), y = zk.size(c, 1);
            if (x == predX && y == predY) continue;
            predX = x;
            predY = y;
            if (zk.size(c, v) < volne[v] && zk.size(c, u) < volne[u]) zkouska(a, c, false);
            if (!zk.ov(c)) {
                predX = y;
                predY = x;
                zk.setOtoc(c);
                if (zk.size(c, u) < volne[v] && zk.size(c, v) < volne[u]) zkouska(a, c, true);
                else stale.push_back(c);
            }
        }
        return true;
    }

    // One trial strip with candidate c as its first piece.
    void zkouska(int a, int c, bool otoc) {
        const int u = a, v = 1 - a;
        const Len w = zk.size(c, otoc ? v : u);
        const Len h = zk.size(c, otoc ? u : v);
        zk.take(c);
        Vysledek vys;
        std::vector<long long> klic;
        bool znamy = false;
        if (pametPovolena) {
            // Candidates turned by a turned set-up that did not fit can take no part in
            // the fill (too large for every trial rectangle), so the fill depends only on
            // the starter and on which runs of equal rows lost a member.
            std::vector<long long> odebrane;
            klic.push_back(otoc ? 1 : 0);
            klic.push_back(zk.groupOf(c));
            odebrane.push_back(static_cast<long long>(zk.groupOf(c)) * 1000003LL + beh[c]);
            for (int s : stale) odebrane.push_back(static_cast<long long>(zk.groupOf(s)) * 1000003LL + beh[s]);
            std::sort(odebrane.begin(), odebrane.end());
            klic.insert(klic.end(), odebrane.begin(), odebrane.end());
            auto it = pamet.find(klic);
            if (it != pamet.end()) {
                vys = it->second;
                znamy = true;
            }
        }
        if (!znamy) {
            ++pocetZkousek;
            zkRows.clear();
            zkZaznamy.reset(&zkRows, 0);
            for (int i = 0; i < 2; ++i) zkPozice[i] = pozice[i], zkVolne[i] = volne[i];
            zkPlneniZR = false;
            Zbytek zt;
            zt.druh = Druh::ZT;
            zt.sz[u] = zkVolne[u];
            zt.sz[v] = zkVolne[v] - h - k;
            zt.at[u] = zkPozice[u];
            zt.at[v] = zkPozice[v] + h + k;
            zkZaznamy.pridej(zt);
            zkPozice[u] = zkPozice[u] + w + k;
            zkVolne[u] = zkVolne[u] - w - k;
            zkVolne[v] = h;
            zkPosledniDeska = 1;
            zkusebniPlneni(a);
            for (const Zbytek &z : zkRows) {
                if (z.sz[0] <= 0 || z.sz[1] <= 0) continue;
                const double plocha = static_cast<double>(z.sz[0]) * static_cast<double>(z.sz[1]);
                if (z.druh == Druh::KZ) vys.s1 += plocha;
                vys.s2 += plocha;
            }
            const Zbytek &t = zkRows[zkZaznamy.prvniZT(false)];
            vys.ztSz[0] = t.sz[0];
            vys.ztSz[1] = t.sz[1];
            // the fill's leftovers, without the candidates turned by a set-up that did not fit
            int stalePocet = 0;
            for (int s : stale) if (!zk.taken(s)) ++stalePocet;
            vys.volnych = zk.freeCount() - stalePocet;
            vys.volneSeVejdou = volneSeVejdouBez(vys.ztSz[0], vys.ztSz[1]);
            if (pametPovolena) pamet.emplace(klic, vys);
        }
        // marks (grained material), then scores; a turned start is scored on a row that
        // may be turned, else the packer could never take it
        const int skupina = real.groupOf(zkDeska[c]);
        const int prijemce = otoc ? real.firstTurned(skupina) : real.firstUpright(skupina);
        if (nas.formatOV && prijemce >= 0) {
            bool vejde = vys.volneSeVejdou;
            for (int s : stale) {
                if (zk.taken(s)) continue;
                const Len x = zk.size(s, 0), y = zk.size(s, 1);
                if ((x <= vys.ztSz[0] && y <= vys.ztSz[1]) ||
                    (!zk.ov(s) && y <= vys.ztSz[0] && x <= vys.ztSz[1]))
                    vejde = true;
            }
            Deska &d = des[prijemce];
            if (!vejde) {
                if (!otoc) d.PVT = true;
                else if (!d.PVT) {
                    d.plocha[a] = 0;
                    d.PVT = true;
                }
            }
            int staleVolnych = 0;
            for (int s : stale) if (!zk.taken(s)) ++staleVolnych;
            if (vys.volnych + staleVolnych == 0) d.PD = true;
        }
        if (prijemce >= 0) {
            Deska &d = des[prijemce];
            if (!otoc) {
                d.plocha[a] = vys.s1 / static_cast<double>(d.s(v));
                d.suma[a] = vys.s2;
                d.zkousenaRovne[a] = true;
            } else {
                d.plochaBOV[a] = vys.s1 / static_cast<double>(d.s(u));
                d.sumaBOV[a] = vys.s2;
                d.zkousenaOtoc[a] = true;
            }
        }
        // wipe
        zk.reset();
        stale.clear();
        zkRows.clear();
    }
    std::vector<int> stale;

    bool volneSeVejdouBez(Len w, Len h) {
        // candidates not taken, without the turned-by-set-up ones (checked apart)
        if (stale.empty()) return zk.anyFreeFits(w, h);
        for (int i = 0; i < zk.rowCount(); ++i) {
            if (zk.taken(i)) continue;
            if (std::find(stale.begin(), stale.end(), i) != stale.end()) continue;
            const Len x = zk.size(i, 0), y = zk.size(i, 1);
            if ((x <= w && y <= h) || (!zk.ov(i) && y <= w && x <= h)) return true;
        }
        return false;
    }

    void zkusebniUmisti(int r, bool otoc) {
        zk.take(r);
        if (otoc) zk.setOtoc(r);
    }

    void zkusebniPlneni(int a) {
        const int u = a, v = 1 - a;
        for (;;) {
            PieceIndex::Pick p;
            if ((p = zk.exactUpright(a, zkVolne[u], zkVolne[v])) ||
                (p = zk.exactTurned(a, zkVolne[u], zkVolne[v]))) {
                zkusebniUmisti(p.row, p.otoc);
                return;
            }
            if ((p = zk.lengthUpright(a, zkVolne[u], zkVolne[v])) ||
                (p = zk.lengthTurned(a, zkVolne[u], zkVolne[v]))) {
                const Len h = zk.size(p.row, p.otoc ? u : v);
                zkusebniUmisti(p.row, p.otoc);
                zkVolne[v] = zkVolne[v] - h - k;
                zkPozice[v] = zkPozice[v] + h + k;
                continue;
            }
            if ((p = zk.heightUpright(a, zkVolne[u], zkVolne[v])) ||
                (p = zk.heightTurned(a, zkVolne[u], zkVolne[v]))) {
                const Len w = zk.size(p.row, p.otoc ? v : u);
                zkusebniUmisti(p.row, p.otoc);
                zkVolne[u] = zkVolne[u] - w - k;
                zkPozice[u] = zkPozice[u] + w + k;
                zkPosledniDeska = 1;
                continue;
            }
            PieceIndex::Pick up = zk.smallerUpright(a, zkVolne[u], zkVolne[v]);
            PieceIndex::Pick tu = zk.smallerTurned(a, zkVolne[u], zkVolne[v]);
            const Len A = up ? zk.size(up.row, v) : 0;
            const Len B = tu ? zk.size(tu.row, u) : 0;
            if (A == 0 && B == 0) {
                if (zkPosledniDeska == 1 && !zkPlneniZR) zkZapisKoncovehoZbytku();
                else zkPrevodZbytku();
                zkPlneniZbytku(a);
                zkPosledniDeska = 0;
                return;
            }
            const PieceIndex::Pick p2 = A >= B ? up : tu;
            const Len w = zk.size(p2.row, p2.otoc ? v : u);
            const Len h = zk.size(p2.row, p2.otoc ? u : v);
            zkusebniUmisti(p2.row, p2.otoc);
            zkZbSz[u] = zkVolne[u];
            zkZbSz[v] = zkVolne[v] - h - k;
            zkZbAt[u] = zkPozice[u];
            zkZbAt[v] = zkPozice[v] + h + k;
            zkZapisZbytku(a);
            zkPozice[u] = zkPozice[u] + w + k;
            zkVolne[u] = zkVolne[u] - w - k;
            zkVolne[v] = h;
            zkPosledniDeska = 1;
        }
    }

    void zkZapisZbytku(int a) {
        zkPlneniZR = false;
        const int posledni = zkZaznamy.posledniZR(CisloRady, false);
        if (posledni >= 0 && zkRows[posledni].at[a] == zkZbAt[a]) {
            Zbytek &z = zkRows[posledni];
            for (int i = 0; i < 2; ++i) z.sz[i] = zkZbSz[i], z.at[i] = zkZbAt[i];
            z.ID = false;
            return;
        }
        Zbytek z;
        z.druh = Druh::ZR;
        z.Rada = CisloRady;
        z.cislo = posledni < 0 ? 1 : zkRows[posledni].cislo + 1;
        for (int i = 0; i < 2; ++i) z.sz[i] = zkZbSz[i], z.at[i] = zkZbAt[i];
        zkZaznamy.pridej(z);
    }

    void zkZapisKoncovehoZbytku() {
        Zbytek z;
        z.druh = Druh::KZ;
        z.Rada = CisloRady;
        z.cislo = zkZaznamy.maxKZ(CisloRady) + 1;
        for (int i = 0; i < 2; ++i) z.sz[i] = zkVolne[i], z.at[i] = zkPozice[i];
        z.ID = true;
        zkZaznamy.pridej(z);
    }

    void zkPrevodZbytku() {
        const int i = zkZaznamy.posledniZR(CisloRady, false);
        if (i < 0) return;
        const int cislo = zkZaznamy.maxKZ(CisloRady) + 1;
        Zbytek &z = zkRows[i];
        z.druh = Druh::KZ;
        z.Rada = CisloRady;
        z.cislo = cislo;
        for (int j = 0; j < 2; ++j) z.sz[j] = zkVolne[j], z.at[j] = zkPozice[j];
        z.ID = true;
        zkPlneniZR = false;
    }

    void zkPlneniZbytku(int a) {
        const int i = zkZaznamy.posledniZR(CisloRady, true);
        if (i < 0) return;
        Zbytek &z = zkRows[i];
        for (int j = 0; j < 2; ++j) zkPozice[j] = z.at[j], zkVolne[j] = z.sz[j];
        z.ID = true;
        zkPlneniZR = true;
        zkusebniPlneni(a);
    }
};

Optimalizator::Optimalizator(std::vector<Tabule> tabule, std::vector<Deska> desky, Nastaveni n,
                             Hooks h)
    : d(std::make_unique<Impl>()) {
    d->tab = std::move(tabule);
    d->des = std::move(desky);
    d->nas = n;
    d->hooks = std::move(h);
}

Optimalizator::~Optimalizator() = default;

void Optimalizator::spust(Rezim rezim) {
    d->spust(rezim == Rezim::Podelne ? 0 : rezim == Rezim::Pricne ? 1 : 2);
}

void Optimalizator::zkouskaStartu(Rezim rezim, Len poziceX, Len poziceY, Len volneX, Len volneY) {
    const Len poz[2] = {poziceX, poziceY}, vol[2] = {volneX, volneY};
    d->jednaZkouska(rezim == Rezim::Podelne ? 0 : rezim == Rezim::Pricne ? 1 : 2, poz, vol);
}

const std::vector<Tabule> &Optimalizator::tabule() const { return d->tab; }
const std::vector<Deska> &Optimalizator::desky() const { return d->des; }
const std::vector<Zbytek> &Optimalizator::zbytky() const { return d->zb; }
const std::vector<long> &Optimalizator::pocetRezu() const { return d->rezy; }
bool Optimalizator::preruseno() const { return d->preruseno; }
bool Optimalizator::zbylyDesky() const { return d->zbylyDesky; }
bool Optimalizator::volbaSkladbyPouzita() const { return d->volbaPouzita; }
long Optimalizator::pocetZkousek() const { return d->pocetZkousek; }
long Optimalizator::pocetSlouceni() const { return d->pocetSlouceni; }

}  // namespace cutplan
