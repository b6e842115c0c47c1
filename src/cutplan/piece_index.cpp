#include "cutplan/piece_index.h"

#include <algorithm>
#include <limits>

namespace cutplan {

void PieceIndex::build(const std::vector<Row> &rows, bool trackChanges) {
    rows_ = rows;
    track_ = trackChanges;
    const int n = static_cast<int>(rows.size());
    rowGroup_.assign(n, -1);
    taken_.assign(n, 0);
    otoc_.assign(n, 0);
    groups_.clear();
    exact_.clear();
    byX_.clear();
    byY_.clear();
    touchedRows_.clear();
    touchedGroups_.clear();
    for (int r = 0; r < n; ++r) {
        auto key = std::make_pair(rows[r].x, rows[r].y);
        auto it = exact_.find(key);
        int g;
        if (it == exact_.end()) {
            g = static_cast<int>(groups_.size());
            groups_.push_back(Group{{rows[r].x, rows[r].y}, {}, 0, 0, 0, 0});
            exact_.emplace(key, g);
        } else {
            g = it->second;
        }
        groups_[g].rows.push_back(r);
        groups_[g].free++;
        if (!rows[r].ov) groups_[g].freeTurnable++;
        rowGroup_[r] = g;
    }
    free_ = n;
    const int ng = static_cast<int>(groups_.size());
    byYX_.resize(ng);
    byXY_.resize(ng);
    for (int g = 0; g < ng; ++g) byYX_[g] = byXY_[g] = g;
    std::sort(byYX_.begin(), byYX_.end(), [&](int a, int b) {
        const auto &A = groups_[a].s, &B = groups_[b].s;
        return A[1] != B[1] ? A[1] > B[1] : A[0] > B[0];
    });
    std::sort(byXY_.begin(), byXY_.end(), [&](int a, int b) {
        const auto &A = groups_[a].s, &B = groups_[b].s;
        return A[0] != B[0] ? A[0] > B[0] : A[1] > B[1];
    });
    minXOd_.assign(ng + 1, std::numeric_limits<Len>::max());
    minYOd_.assign(ng + 1, std::numeric_limits<Len>::max());
    for (int i = ng - 1; i >= 0; --i) {
        minXOd_[i] = std::min(minXOd_[i + 1], groups_[byYX_[i]].s[0]);
        minYOd_[i] = std::min(minYOd_[i + 1], groups_[byXY_[i]].s[1]);
    }
    for (int g : byYX_) byX_[groups_[g].s[0]].push_back(g);  // each list y desc
    for (int g : byXY_) byY_[groups_[g].s[1]].push_back(g);  // each list x desc
}

void PieceIndex::touch(int row) {
    if (!track_) return;
    touchedRows_.push_back(row);
    touchedGroups_.push_back(rowGroup_[row]);
}

void PieceIndex::take(int row) {
    if (taken_[row]) return;
    taken_[row] = 1;
    Group &g = groups_[rowGroup_[row]];
    g.free--;
    if (!rows_[row].ov) g.freeTurnable--;
    free_--;
    touch(row);
}

void PieceIndex::setOtoc(int row) {
    if (otoc_[row]) return;
    otoc_[row] = 1;
    touch(row);
}

void PieceIndex::reset() {
    for (int r : touchedRows_) {
        if (taken_[r]) {
            taken_[r] = 0;
            Group &g = groups_[rowGroup_[r]];
            g.free++;
            if (!rows_[r].ov) g.freeTurnable++;
            free_++;
        }
        otoc_[r] = 0;
    }
    for (int g : touchedGroups_) groups_[g].up = groups_[g].tu = 0;
    touchedRows_.clear();
    touchedGroups_.clear();
}

// The pointers only move forward: within one trial (and in the real packer for good)
// a row that stops being placeable never becomes placeable again until reset().
int PieceIndex::firstUpright(int group) {
    Group &g = groups_[group];
    if (g.free == 0) return -1;
    const int n = static_cast<int>(g.rows.size());
    while (g.up < n && (taken_[g.rows[g.up]] || otoc_[g.rows[g.up]])) ++g.up;
    return g.up < n ? g.rows[g.up] : -1;
}

int PieceIndex::firstTurned(int group) {
    Group &g = groups_[group];
    if (g.freeTurnable == 0) return -1;
    const int n = static_cast<int>(g.rows.size());
    while (g.tu < n && (taken_[g.rows[g.tu]] || rows_[g.rows[g.tu]].ov)) ++g.tu;
    return g.tu < n ? g.rows[g.tu] : -1;
}

const std::vector<int> *PieceIndex::bySizeAlong(int axis, Len value) const {
    const auto &m = axis == 0 ? byX_ : byY_;
    auto it = m.find(value);
    return it == m.end() ? nullptr : &it->second;
}

PieceIndex::Pick PieceIndex::exactUpright(int a, Len fu, Len fv) {
    auto it = exact_.find(a == 0 ? std::make_pair(fu, fv) : std::make_pair(fv, fu));
    if (it == exact_.end()) return {};
    return {firstUpright(it->second), false};
}

PieceIndex::Pick PieceIndex::exactTurned(int a, Len fu, Len fv) {
    auto it = exact_.find(a == 0 ? std::make_pair(fv, fu) : std::make_pair(fu, fv));
    if (it == exact_.end()) return {};
    return {firstTurned(it->second), true};
}

// Groups whose size along `along` is `value`, ordered by the other size descending;
// the first with other size below `limit` that has a row for the orientation.
#define CUTPLAN_SCAN_EQUAL(ALONG, VALUE, LIMIT, FIRST, TURNED)                                \
    const int other = 1 - (ALONG);                                                           \
    const std::vector<int> *list = bySizeAlong(ALONG, VALUE);                                \
    if (!list) return {};                                                                    \
    auto it = std::partition_point(list->begin(), list->end(),                              \
                                   [&](int g) { return groups_[g].s[other] >= (LIMIT); });  \
    for (; it != list->end(); ++it) {                                                        \
        int r = FIRST(*it);                                                                  \
        if (r >= 0) return {r, TURNED};                                                      \
    }                                                                                        \
    return {};

PieceIndex::Pick PieceIndex::lengthUpright(int a, Len fu, Len fv) {
    CUTPLAN_SCAN_EQUAL(a, fu, fv, firstUpright, false)
}
PieceIndex::Pick PieceIndex::lengthTurned(int a, Len fu, Len fv) {
    CUTPLAN_SCAN_EQUAL(1 - a, fu, fv, firstTurned, true)
}
PieceIndex::Pick PieceIndex::heightUpright(int a, Len fu, Len fv) {
    CUTPLAN_SCAN_EQUAL(1 - a, fv, fu, firstUpright, false)
}
PieceIndex::Pick PieceIndex::heightTurned(int a, Len fu, Len fv) {
    CUTPLAN_SCAN_EQUAL(a, fv, fu, firstTurned, true)
}
#undef CUTPLAN_SCAN_EQUAL

PieceIndex::Pick PieceIndex::smallerUpright(int a, Len fu, Len fv) {
    const int u = a, v = 1 - a;
    const std::vector<int> &list = a == 0 ? byYX_ : byXY_;  // v desc, u desc
    const std::vector<Len> &minU = a == 0 ? minXOd_ : minYOd_;
    auto it = std::partition_point(list.begin(), list.end(),
                                   [&](int g) { return groups_[g].s[v] >= fv; });
    for (; it != list.end(); ++it) {
        if (minU[it - list.begin()] >= fu) break;
        if (groups_[*it].s[u] >= fu) continue;
        int r = firstUpright(*it);
        if (r >= 0) return {r, false};
    }
    return {};
}

PieceIndex::Pick PieceIndex::smallerTurned(int a, Len fu, Len fv) {
    const int u = a, v = 1 - a;
    const std::vector<int> &list = a == 0 ? byXY_ : byYX_;  // u desc, v desc
    const std::vector<Len> &minV = a == 0 ? minYOd_ : minXOd_;
    auto it = std::partition_point(list.begin(), list.end(),
                                   [&](int g) { return groups_[g].s[u] >= fv; });
    for (; it != list.end(); ++it) {
        if (minV[it - list.begin()] >= fu) break;
        if (groups_[*it].s[v] >= fu) continue;
        int r = firstTurned(*it);
        if (r >= 0) return {r, true};
    }
    return {};
}

bool PieceIndex::anyFreeFits(Len w, Len h) const {
    for (const Group &g : groups_) {
        if (g.free > 0 && g.s[0] <= w && g.s[1] <= h) return true;
        if (g.freeTurnable > 0 && g.s[1] <= w && g.s[0] <= h) return true;
    }
    return false;
}

bool PieceIndex::anyFreeFitsUpright(Len w, Len h) const {
    for (const Group &g : groups_)
        if (g.free > 0 && g.s[0] <= w && g.s[1] <= h) return true;
    return false;
}

}  // namespace cutplan
