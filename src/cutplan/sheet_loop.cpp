// The sheet loop: walks the pool in pool-number order, prepares each sheet's packing
// state and hands the sheet to the strip packer, until every piece is placed, the pool
// is used up or the user stops the run.
#include "cutplan/engine_state.h"

#include <algorithm>
#include <functional>

namespace cutplan::detail {

bool Beh::vyzva() {
    if (hooks.yield && hooks.yield()) preruseno = true;
    posledniVyzva = std::chrono::steady_clock::now();
    return preruseno;
}

// Inside a long stretch of work the user interface gets its turn often enough for the
// progress to move and a stop to act at once, without paying for a yield every step.
bool Beh::vyzvaObcas() {
    if (preruseno) return true;
    if (!hooks.yield) return false;
    if (!nas.vzdyVyzvat && std::chrono::steady_clock::now() - posledniVyzva < std::chrono::milliseconds(20))
        return false;
    return vyzva();
}

void Beh::addCut(long n) {
    if (static_cast<size_t>(CisloTabule) >= rezy.size()) rezy.resize(CisloTabule + 1, 0);
    rezy[CisloTabule] += n;
}

// A large order's tables take a while to make: the user interface gets its turns
// meanwhile, as on the sheets.
bool Beh::priprav() {
    posledniVyzva = std::chrono::steady_clock::now();
    f.k = nas.sirkaRezu;
    f.index = &real;
    CisloTabule = 1;
    rezy.assign(1, 0);
    std::vector<PieceIndex::Row> rows;
    rows.reserve(des.size());
    for (const Deska &d : des) rows.push_back({d.x, d.y, d.OV});
    pametPovolena = nas.pamet;
    zkousky.zastavVlakna();
    real.build(rows);
    if (vyzvaObcas()) return false;
    real.logTakes(true);
    neumistenych = 0;
    for (size_t i = 0; i < des.size(); ++i) {
        if (des[i].ID) real.take(static_cast<int>(i));
        else ++neumistenych;
    }
    return zkousky.zacni();
}

void Beh::jednaZkouska(int r, const Len poz[2], const Len vol[2]) {
    rezim = r;
    if (!priprav()) return;
    for (int i = 0; i < 2; ++i) f.pozice[i] = poz[i], f.volne[i] = vol[i];
    f.cisloRady = 1;
    CisloDeskyVRade = 1;
    zkousky.prubeh(r);
}

void Beh::spust(int r) {
    rezim = r;
    if (!priprav()) return;
    std::vector<int> poradi;
    for (size_t i = 0; i < tab.size(); ++i)
        if (!tab[i].ID) poradi.push_back(static_cast<int>(i));
    std::stable_sort(poradi.begin(), poradi.end(), [&](int p, int q) { return tab[p].CT < tab[q].CT; });
    for (int t : poradi) {
        if (vyzva()) return;
        aktualniTabule = t;
        if (static_cast<size_t>(CisloTabule) >= rezy.size()) rezy.resize(CisloTabule + 1, 0);
        // trimmed edges: one kerf off each edge at the origin, two cuts
        const Len okraj = nas.zarovnaniFormatu ? f.k : 0;
        f.volne[0] = tab[t].x - okraj;
        f.volne[1] = tab[t].y - okraj;
        f.pozice[0] = f.pozice[1] = okraj;
        rezy[CisloTabule] = nas.zarovnaniFormatu ? 2 : 0;
        f.cisloRady = 1;
        f.plneniZR = false;
        f.ct = CisloTabule;
        CisloDeskyVRade = 1;
        AktualizovatZT = false;
        f.zaznamy.reset(&zb, zb.size());
        const size_t prvniZbytek = zb.size();
        naTabuli.clear();
        rozmisteni();
        if (preruseno) return;
        odstranZakryteZbytky(prvniZbytek);
        if (neumistenych == 0) return;
        ++CisloTabule;
        if (hooks.tabuleZacata) hooks.tabuleZacata(CisloTabule);
    }
    zbylyDesky = true;
    roztridZbyle();
    if (hooks.deskyVetsiNezTabule) hooks.deskyVetsiNezTabule();
}

// A piece left over fits no sheet of the pool, or fits one and found no room: the pool
// of a plan is bounded. Only the largest sizes of the pool need asking.
void Beh::roztridZbyle() {
    std::vector<std::pair<Len, Len>> rozmery;
    for (const Tabule &t : tab) rozmery.emplace_back(t.x, t.y);
    std::sort(rozmery.begin(), rozmery.end(), std::greater<>());
    std::vector<std::pair<Len, Len>> nejvetsi;  // none of them holds another
    for (const auto &r : rozmery)
        if (nejvetsi.empty() || r.second > nejvetsi.back().second) nejvetsi.push_back(r);
    zbyle = {};
    for (const Deska &d : des) {
        if (d.ID) continue;
        const bool vejde = std::any_of(nejvetsi.begin(), nejvetsi.end(), [&](const auto &r) {
            return vejdeSeNaTabuli(d.x, d.y, d.OV, r.first, r.second, nas);
        });
        ++(vejde ? zbyle.bezMista : zbyle.vetsiNezTabule);
    }
}

// A taken "ZŘ" that its fill covered with pieces without rewriting or converting it
// stays behind as a closed row; it is no offcut, so it is dropped once the sheet is done.
void Beh::odstranZakryteZbytky(size_t prvni) {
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

}  // namespace cutplan::detail
