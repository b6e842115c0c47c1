/*
 * Indexes a fixed list of pieces by their two sizes, so that an optimiser can quickly find a free
 * piece that fits a space and can take and give back pieces cheaply. build groups rows of equal
 * size and keeps everything that never changes in a shared Struktura; volnaKopie gives another
 * index over the same pieces with its own state. Per group, counts of free, upright and turnable
 * pieces decide availability. Minimum segment trees over descending orderings of the groups let
 * prvniMensi find the first group under a bound. With tracking on, take and setOtoc are only
 * recorded, and reset undoes them newest first without changing the trees.
 */
#include "cutplan/piece_index.h"

#include <algorithm>
#include <cstdint>

namespace cutplan {

// Sorting is stable, so rows of one size keep their input order, which gives rowPos. Example: rows
// (5,3), (2,4), (5,3) sort as rows 1, 0, 2 and form groups (2,4) over [0,1) and (5,3) over [1,3),
// with rowPos 1 for row 2.
void PieceIndex::build(const std::vector<Row> &rows) {
    auto s = std::make_shared<Struktura>();
    s->rows = rows;
    const int n = static_cast<int>(rows.size());
    std::vector<int> poradi(n);
    for (int r = 0; r < n; ++r) poradi[r] = r;
    std::stable_sort(poradi.begin(), poradi.end(), [&](int p, int q) {
        return rows[p].x != rows[q].x ? rows[p].x < rows[q].x : rows[p].y < rows[q].y;
    });
    s->rowGroup.assign(n, -1);
    s->rowPos.assign(n, 0);
    s->rowsByGroup.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int r = poradi[i];
        // A new group starts at the first row and at each change of x or y. The previous group's
        // end is closed here, and the last group's end after the loop.
        if (i == 0 || rows[r].x != rows[poradi[i - 1]].x || rows[r].y != rows[poradi[i - 1]].y) {
            if (!s->groups.empty()) s->groups.back().end = i;
            s->groups.push_back(Group{{rows[r].x, rows[r].y}, i, i});
        }
        s->rowGroup[r] = static_cast<int>(s->groups.size()) - 1;
        s->rowPos[r] = i - s->groups.back().start;
        s->rowsByGroup.push_back(r);
    }
    if (!s->groups.empty()) s->groups.back().end = n;
    // Within each group the rows without ov, which are the turnable ones, come before those with
    // it.
    s->candRows.reserve(n);
    for (const Group &g : s->groups) {
        for (int i = g.start; i < g.end; ++i)
            if (!rows[s->rowsByGroup[i]].ov) s->candRows.push_back(s->rowsByGroup[i]);
        for (int i = g.start; i < g.end; ++i)
            if (rows[s->rowsByGroup[i]].ov) s->candRows.push_back(s->rowsByGroup[i]);
    }
    const int ng = static_cast<int>(s->groups.size());
    s->byYX.resize(ng);
    s->byXY.resize(ng);
    for (int g = 0; g < ng; ++g) s->byYX[g] = s->byXY[g] = g;
    const auto &G = s->groups;
    // Both orders are descending, with ties broken by the other size. posYX and posXY invert them,
    // mapping a group to its leaf in the trees, and yOfYX and xOfXY keep the sorted sizes for
    // binary search.
    std::sort(s->byYX.begin(), s->byYX.end(), [&](int a, int b) {
        return G[a].s[1] != G[b].s[1] ? G[a].s[1] > G[b].s[1] : G[a].s[0] > G[b].s[0];
    });
    std::sort(s->byXY.begin(), s->byXY.end(), [&](int a, int b) {
        return G[a].s[0] != G[b].s[0] ? G[a].s[0] > G[b].s[0] : G[a].s[1] > G[b].s[1];
    });
    s->posYX.resize(ng);
    s->posXY.resize(ng);
    s->yOfYX.resize(ng);
    s->xOfXY.resize(ng);
    for (int i = 0; i < ng; ++i) {
        s->posYX[s->byYX[i]] = i;
        s->posXY[s->byXY[i]] = i;
        s->yOfYX[i] = G[s->byYX[i]].s[1];
        s->xOfXY[i] = G[s->byXY[i]].s[0];
    }
    Len nejvic = 0;
    bool zaporne = false;
    for (const Row &r : rows) {
        nejvic = std::max({nejvic, r.x, r.y});
        zaporne = zaporne || r.x < 0 || r.y < 0;
    }
    // With no negatives and sizes below 2^21, alesponX[v] and alesponY[v] become the number of
    // groups at least v long on that axis, the count pocetAlesponHledanim finds by search. m is
    // the largest size + 2, so that index largest+1 exists and holds 0. Example: x sizes 2 and 5
    // with largest size 5 give alesponX = 2,2,2,1,1,1,0.
    if (!zaporne && nejvic < (Len(1) << 21)) {
        const size_t m = static_cast<size_t>(nejvic) + 2;
        s->alesponX.assign(m, 0);
        s->alesponY.assign(m, 0);
        for (const Group &g : G) {
            s->alesponX[static_cast<size_t>(g.s[0])]++;
            s->alesponY[static_cast<size_t>(g.s[1])]++;
        }
        for (size_t v = m - 1; v-- > 0;) {
            s->alesponX[v] += s->alesponX[v + 1];
            s->alesponY[v] += s->alesponY[v + 1];
        }
        s->aleson[0] = s->alesponX.data();
        s->aleson[1] = s->alesponY.data();
        s->tabulka = static_cast<Len>(m);
    }
    s->poradi[0] = s->byXY.data();
    s->poradi[1] = s->byYX.data();
    while (s->listy < ng) s->listy *= 2;
    s_ = std::move(s);
    vsechnyVolne();
}

// The copy shares the immutable structure through the shared pointer and starts with every piece
// free, whatever the source's state.
PieceIndex PieceIndex::volnaKopie() const {
    PieceIndex p;
    p.s_ = s_;
    p.vsechnyVolne();
    return p;
}

void PieceIndex::vsechnyVolne() {
    const std::vector<Row> &rows = s_->rows;
    const int n = rowCount(), ng = groupCount();
    // Every row starts free and upright. All tree nodes are cleared to kZadna, then zmena with old
    // counts of zero inserts each group's leaves.
    taken_.assign(n, 0);
    otoc_.assign(n, 0);
    st_.assign(ng, Stav{});
    free_ = n;
    for (int r = 0; r < n; ++r) {
        Stav &g = st_[s_->rowGroup[r]];
        g.free++;
        g.freeUpright++;
        if (!rows[r].ov) g.freeTurnable++;
    }
    for (auto &t : stromy_) t.assign(2 * s_->listy, kZadna);
    for (int g = 0; g < ng; ++g) zmena(g, 0, 0, 0);
    touched_.clear();
    takeLog_.clear();
    takenAt_.clear();
}

// Node i holds the minimum of nodes 2i and 2i+1, with leaves at listy + position. The walk up
// stops once a node already holds the new minimum, since every ancestor above it is then unchanged
// too.
void PieceIndex::nastavList(int strom, int pozice, Len hodnota) {
    std::vector<Len> &t = stromy_[strom];
    int i = pozice + s_->listy;
    t[i] = hodnota;
    for (i >>= 1; i >= 1; i >>= 1) {
        const Len m = std::min(t[2 * i], t[2 * i + 1]);
        if (t[i] == m) break;
        t[i] = m;
    }
}

// Brings the trees up to date after a group's counts changed from the given ones.
void PieceIndex::zmena(int g, int stareFree, int stareTu, int stareUp) {
    const Stav &n = st_[g];
    const Group &G = s_->groups[g];
    const int yx = s_->posYX[g], xy = s_->posXY[g];
    // A leaf changes only when a count crosses zero, not on every take. UpYX and TuYX sit at the
    // group's byYX position and hold x; UpXY, TuXY and FreeXY sit at its byXY position and hold y.
    // A group without such pieces holds kZadna.
    if ((stareUp > 0) != (n.freeUpright > 0)) {
        nastavList(UpYX, yx, n.freeUpright > 0 ? G.s[0] : kZadna);
        nastavList(UpXY, xy, n.freeUpright > 0 ? G.s[1] : kZadna);
    }
    if ((stareTu > 0) != (n.freeTurnable > 0)) {
        nastavList(TuXY, xy, n.freeTurnable > 0 ? G.s[1] : kZadna);
        nastavList(TuYX, yx, n.freeTurnable > 0 ? G.s[0] : kZadna);
    }
    if ((stareFree > 0) != (n.free > 0)) nastavList(FreeXY, xy, n.free > 0 ? G.s[1] : kZadna);
}

void PieceIndex::take(int row) {
    // A second take of the same row does nothing, so the counts stay true.
    if (taken_[row]) return;
    const int gi = s_->rowGroup[row];
    Stav &g = st_[gi];
    const Stav p = g;
    taken_[row] = 1;
    g.free--;
    if (!s_->rows[row].ov) g.freeTurnable--;
    if (!otoc_[row]) g.freeUpright--;
    free_--;
    // While tracking, the trees are left as they are and keep offering the group, so the searches
    // check the counts. reset later restores the counts, leaving the trees matching them again.
    if (track_) touched_.push_back({row, false});
    else zmena(gi, p.free, p.freeTurnable, p.freeUpright);
    if (log_) {
        // takenAt_ is sized lazily. SIZE_MAX marks a row without a current entry; untake clears
        // that entry but leaves takeLog_ as it is.
        if (takenAt_.size() != taken_.size()) takenAt_.assign(taken_.size(), SIZE_MAX);
        takenAt_[row] = takeLog_.size();
        takeLog_.push_back(row);
    }
}

void PieceIndex::untake(int row) {
    if (!taken_[row]) return;
    const int gi = s_->rowGroup[row];
    Stav &g = st_[gi];
    const Stav p = g;
    const int pos = s_->rowPos[row];
    taken_[row] = 0;
    g.free++;
    if (!s_->rows[row].ov) {
        g.freeTurnable++;
        // The tu and up hints drop to the row's position in its group, so neither stays past a row
        // that is free again.
        g.tu = std::min(g.tu, pos);
    }
    if (!otoc_[row]) {
        g.freeUpright++;
        g.up = std::min(g.up, pos);
    }
    free_++;
    if (!track_) zmena(gi, p.free, p.freeTurnable, p.freeUpright);
    if (row < static_cast<int>(takenAt_.size())) takenAt_[row] = SIZE_MAX;
}

void PieceIndex::setOtoc(int row) {
    // A turned row no longer counts as upright; for a taken row, which already left the counts,
    // only the flag changes.
    if (otoc_[row]) return;
    otoc_[row] = 1;
    if (!taken_[row]) {
        const int gi = s_->rowGroup[row];
        Stav &g = st_[gi];
        const Stav p = g;
        g.freeUpright--;
        if (!track_) zmena(gi, p.free, p.freeTurnable, p.freeUpright);
    }
    if (track_) touched_.push_back({row, true});
}

void PieceIndex::reset() {
    // Newest first, so a row turned and then taken is given back before its turn is undone.
    // Undoing a turn touches only counts and hints.
    for (auto it = touched_.rbegin(); it != touched_.rend(); ++it) {
        const int row = it->row;
        if (!it->otoc) {
            untake(row);
            continue;
        }
        if (!otoc_[row]) continue;
        otoc_[row] = 0;
        if (!taken_[row]) {
            const int gi = s_->rowGroup[row];
            Stav &g = st_[gi];
            g.freeUpright++;
            g.up = std::min(g.up, s_->rowPos[row]);
        }
    }
    touched_.clear();
}

int PieceIndex::pocetAlesponHledanim(int axis, Len value) const {
    // Both lists are descending, so partition_point returns how many groups are at least value
    // long on the axis. Example: x sizes 5 and 2 with value 3 give 1.
    const std::vector<Len> &sestupne = axis == 0 ? s_->xOfXY : s_->yOfYX;
    return static_cast<int>(std::partition_point(sestupne.begin(), sestupne.end(), [&](Len v) { return v >= value; }) -
                            sestupne.begin());
}

// a names the axis fu is measured along. Preference: a group matching fu and fv exactly, upright
// then turned; then a prvni pick among the groups stejne gives for fu (Krok::Delka), then for fv
// (Krok::Vyska); otherwise an empty Nalez.
PieceIndex::Nalez PieceIndex::celeRozmery(int a, Len fu, Len fv) {
    const int u = a, v = 1 - a;
    const Rozsah uDelka = stejne(u, fu);  // v desc
    const Rozsah vDelka = stejne(v, fu);  // u desc
    // Groups run by the other size descending, so the first with gv ≤ fv is the only possible
    // exact match, and the loop stops there either way.
    for (const int *g = uDelka.od; g != uDelka.po; ++g) {
        const Len gv = s_->groups[*g].s[v];
        if (gv > fv) continue;
        if (gv == fv) {
            const int row = firstUpright(*g);
            if (row >= 0) return {{row, false}, Krok::Presne};
        }
        break;
    }
    for (const int *g = vDelka.od; g != vDelka.po; ++g) {
        const Len gu = s_->groups[*g].s[u];
        if (gu > fv) continue;
        if (gu == fv) {
            const int row = firstTurned(*g);
            if (row >= 0) return {{row, true}, Krok::Presne};
        }
        break;
    }
    Pick p;
    if ((p = prvni(uDelka, v, fv, false)) || (p = prvni(vDelka, u, fv, true))) return {p, Krok::Delka};
    if ((p = prvni(stejne(v, fv), u, fu, false)) || (p = prvni(stejne(u, fv), v, fu, true))) return {p, Krok::Vyska};
    return {};
}

// Returns the first leaf position from od whose value is below mez, or -1. Example with listy 4
// and od 1: leaf node 5 fails, so the walk climbs to node 2, steps to node 3 and searches leaves 6
// and 7 from the left.
int PieceIndex::prvniMensi(int strom, int od, Len mez) const {
    const Len *t = stromy_[strom].data();
    if (od >= groupCount() || t[1] >= mez) return -1;  // nothing anywhere is small enough
    const int n = s_->listy;
    int i = od + n;
    for (;;) {
        if (t[i] < mez) {
            while (i < n) {
                i *= 2;
                if (t[i] >= mez) ++i;
            }
            return i - n;
        }
        while (i & 1) i >>= 1;  // up while the range ends at its parent's end
        // Climbing off the root (node 1 shifts to 0) means no range to the right is left.
        if (i == 0) return -1;
        ++i;
    }
}

// The trees offer the groups that qualified when they were last brought up to date; the
// counts say whether a group still does.
PieceIndex::Pick PieceIndex::smallerUpright(int a, Len fu, Len fv) {
    // a = 0: groups by y desc, x desc: the first with y < fv and x < fu
    const int strom = a == 0 ? UpYX : UpXY;
    const std::vector<int> &order = a == 0 ? s_->byYX : s_->byXY;
    // Starting after the groups at least fv long on the other axis skips every group not strictly
    // under fv, and the tree finds one strictly under fu. A group whose counts no longer hold a
    // free upright row is passed over, and the search goes on after it.
    for (int p = prvniMensi(strom, pocetAlespon(a == 0 ? 1 : 0, fv), fu); p >= 0;
         p = prvniMensi(strom, p + 1, fu)) {
        const int row = firstUpright(order[p]);
        if (row >= 0) return {row, false};
    }
    return {};
}

PieceIndex::Pick PieceIndex::smallerTurned(int a, Len fu, Len fv) {
    // a = 0: groups by x desc, y desc: the first with x < fv and y < fu
    const int strom = a == 0 ? TuXY : TuYX;
    const std::vector<int> &order = a == 0 ? s_->byXY : s_->byYX;
    // For turned pieces the roles swap: with a = 0, the piece's x must be under fv and its y under
    // fu.
    for (int p = prvniMensi(strom, pocetAlespon(a == 0 ? 0 : 1, fv), fu); p >= 0;
         p = prvniMensi(strom, p + 1, fu)) {
        const int row = firstTurned(order[p]);
        if (row >= 0) return {row, true};
    }
    return {};
}

bool PieceIndex::anyFreeFitsUpright(Len w, Len h) const {
    // groups with x <= w follow those with x > w
    for (int p = prvniMensi(FreeXY, pocetAlespon(0, w + 1), h + 1); p >= 0; p = prvniMensi(FreeXY, p + 1, h + 1))
        if (st_[s_->byXY[p]].free > 0) return true;
    return false;
}

bool PieceIndex::anyFreeFits(Len w, Len h) const {
    if (anyFreeFitsUpright(w, h)) return true;
    // Turned: groups with y at most w and x at most h, confirmed by their turnable count.
    for (int p = prvniMensi(TuYX, pocetAlespon(1, w + 1), h + 1); p >= 0; p = prvniMensi(TuYX, p + 1, h + 1))
        if (st_[s_->byYX[p]].freeTurnable > 0) return true;
    return false;
}

}  // namespace cutplan
