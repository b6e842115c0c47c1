// The lookahead trials: every distinct unplaced piece tried as a strip's first piece, one
// trial strip each, scored and (on grained material) marked on the piece.
#include "cutplan/strip_fill.h"

#include <algorithm>

namespace cutplan::detail {

namespace {

// The trial's side of the filling routine: placements only mark the candidate copies;
// no cuts, no sheet rest, no strip start of its own; a strip end goes on only into the
// strip's own remainders.
struct ZkusebniPas {
    static constexpr bool zkusebni = true;
    Vypln &f;

    Vypln &vypln() { return f; }
    bool zacatekPasu() const { return false; }
    void umisti(int r, bool otoc) {
        f.index->take(r);
        if (otoc) f.index->setOtoc(r);
    }
    void rez(long) {}
    void dalsiDeska() {}
    void zapisZbytkuTabule() {}
    void smazaniZbytkuTabule() {}
    void novyPas() {}
    Beh::Start startPasu(int &, PieceIndex::Pick &) { return Beh::Start::Konec; }
    void poKonciPasu(int smer) {
        if (f.vezmiZbytekRady()) rozmisteni(*this, smer, 0);
    }
};

}  // namespace

void Zkousky::prubeh(int a) {
    priprava();
    if (a == 2) {  // rows, then columns over the same preparation
        if (!faze(0)) return;
        faze(1);
    } else {
        faze(a);
    }
}

void Zkousky::priprava() {
    Nastaveni &nas = beh.nas;
    std::vector<Deska> &des = beh.des;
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
        beh.volbaPouzita = true;
    }
    std::vector<PieceIndex::Row> rows;
    rows.reserve(zkDeska.size());
    for (int i : zkDeska) rows.push_back({des[i].x, des[i].y, des[i].OV});
    zk.build(rows, true);
    zkRows.clear();
    stale.clear();
    pametPovolena = beh.pametPovolena;
    const int m = zk.rowCount();
    if (pametPovolena) {
        // runs of equal grain among the candidates of one size, in table order
        runOf.assign(m, 0);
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
                runOf[i] = it->second.first;
            }
        }
    }
}

// The trials of one strip axis over the pass's candidates.
bool Zkousky::faze(int a) {
    const int u = a, v = 1 - a;
    const Len *volne = beh.f.volne;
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
        if (beh.vyzva()) return false;
        const Len x = zk.size(c, 0), y = zk.size(c, 1);
        if (x == predX && y == predY) continue;  // an equal piece was just set up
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

// One trial strip with candidate c as its first piece, its marks and scores, its wipe.
void Zkousky::zkouska(int a, int c, bool otoc) {
    const int u = a, v = 1 - a;
    const Len k = beh.f.k;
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
        odebrane.push_back(static_cast<long long>(zk.groupOf(c)) * 1000003LL + runOf[c]);
        for (int s : stale) odebrane.push_back(static_cast<long long>(zk.groupOf(s)) * 1000003LL + runOf[s]);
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
        Vypln t;
        t.index = &zk;
        t.zaznamy.reset(&zkRows, 0);
        t.k = k;
        t.cisloRady = beh.f.cisloRady;
        for (int i = 0; i < 2; ++i) t.pozice[i] = beh.f.pozice[i], t.volne[i] = beh.f.volne[i];
        // the rest of the sheet below the trial strip
        Zbytek zt;
        zt.druh = Druh::ZT;
        zt.sz[u] = t.volne[u];
        zt.sz[v] = t.volne[v] - h - k;
        zt.at[u] = t.pozice[u];
        zt.at[v] = t.pozice[v] + h + k;
        t.zaznamy.pridej(zt);
        t.pozice[u] = t.pozice[u] + w + k;
        t.volne[u] = t.volne[u] - w - k;
        t.volne[v] = h;
        ZkusebniPas pas{t};
        rozmisteni(pas, a, 1);
        for (const Zbytek &z : zkRows) {
            if (z.sz[0] <= 0 || z.sz[1] <= 0) continue;
            const double plocha = static_cast<double>(z.sz[0]) * static_cast<double>(z.sz[1]);
            if (z.druh == Druh::KZ) vys.s1 += plocha;
            vys.s2 += plocha;
        }
        const Zbytek &ztPo = zkRows[t.zaznamy.prvniZT(false)];
        vys.ztSz[0] = ztPo.sz[0];
        vys.ztSz[1] = ztPo.sz[1];
        // the fill's leftovers, without the candidates turned by a set-up that did not fit
        int stalePocet = 0;
        for (int s : stale)
            if (!zk.taken(s)) ++stalePocet;
        vys.volnych = zk.freeCount() - stalePocet;
        vys.volneSeVejdou = volneSeVejdouBez(vys.ztSz[0], vys.ztSz[1]);
        if (pametPovolena) pamet.emplace(klic, vys);
    }
    // marks (grained material), then scores; a turned start is scored on a row that
    // may be turned, else the packer could never take it
    std::vector<Deska> &des = beh.des;
    const int skupina = beh.real.groupOf(zkDeska[c]);
    const int prijemce = otoc ? beh.real.firstTurned(skupina) : beh.real.firstUpright(skupina);
    if (beh.nas.formatOV && prijemce >= 0) {
        bool vejde = vys.volneSeVejdou;
        for (int s : stale) {
            if (zk.taken(s)) continue;
            const Len x = zk.size(s, 0), y = zk.size(s, 1);
            if ((x <= vys.ztSz[0] && y <= vys.ztSz[1]) || (!zk.ov(s) && y <= vys.ztSz[0] && x <= vys.ztSz[1]))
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
        for (int s : stale)
            if (!zk.taken(s)) ++staleVolnych;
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

bool Zkousky::volneSeVejdouBez(Len w, Len h) const {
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

}  // namespace cutplan::detail
