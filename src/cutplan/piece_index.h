// Pieces grouped by size for the packers' ordered searches. Every search of the packers
// asks for "the first piece in a stated order that meets a size condition"; rows of equal
// size keep their insertion order, so a search only has to find the right size group and
// the group's first row that is still free.
//
// The groups and their orders are built once and shared by every copy of an index; a copy
// carries only which rows are taken or turned, so the plan and each lookahead worker keep
// their own copy and bring it up to date from the plan's list of placements.
#pragma once

#include "cutplan/engine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cutplan {

class PieceIndex {
public:
    struct Row {
        Len x, y;
        bool ov;
    };
    struct Pick {
        int row = -1;
        bool otoc = false;
        explicit operator bool() const { return row >= 0; }
    };

    // Every row free.
    void build(const std::vector<Row> &rows);
    // An index of the same pieces with every row free, as build() leaves it. It reads
    // only what build() made, never what changes after, so another thread may make it
    // while this index is in use.
    PieceIndex volnaKopie() const;

    int rowCount() const { return static_cast<int>(s_->rows.size()); }
    int groupCount() const { return static_cast<int>(s_->groups.size()); }
    int groupOf(int row) const { return s_->rowGroup[row]; }
    Len size(int row, int axis) const { return axis == 0 ? s_->rows[row].x : s_->rows[row].y; }
    bool ov(int row) const { return s_->rows[row].ov; }
    bool taken(int row) const { return taken_[row]; }
    int freeCount() const { return free_; }
    int groupFree(int g) const { return st_[g].free; }

    // Groups by size for a lookahead pass on strip axis a: the strip's cross size
    // descending, then its length descending.
    const std::vector<int> &groupsForPass(int a) const { return a == 0 ? s_->byYX : s_->byXY; }
    // The rows of a group in the order a lookahead pass visits them: those that may turn
    // first, each kind in insertion order.
    const int *passRowsBegin(int g) const { return s_->candRows.data() + s_->groups[g].start; }
    const int *passRowsEnd(int g) const { return s_->candRows.data() + s_->groups[g].end; }

    void take(int row);
    void untake(int row);
    void setOtoc(int row);

    // Trial bookkeeping: while tracking, every take and turn mark is remembered, and
    // reset() undoes them all.
    void track(bool on) { track_ = on; }
    void reset();

    // Rows taken by this index in the order they were taken, when logging (the plan's).
    void logTakes(bool on) { log_ = on; }
    const std::vector<int> &takeLog() const { return takeLog_; }
    // Where a row is in that list; past its end while the row is not taken.
    size_t takenAt(int row) const { return row < static_cast<int>(takenAt_.size()) ? takenAt_[row] : SIZE_MAX; }

    // While set, every row that firstUpright() or firstTurned() returns is added to it:
    // what a sequence of searches depended on.
    void recordReturns(std::vector<int> *v) { returns_ = v; }

    // First free row of a group that may be placed upright / turned, or -1. The positions
    // only move forward while rows stop qualifying; a row that qualifies again moves them
    // back (untake, reset).
    int firstUpright(int group) {
        Stav &g = st_[group];
        if (g.freeUpright == 0) return -1;
        const int *rows = s_->rowsByGroup.data() + s_->groups[group].start;
        while (taken_[rows[g.up]] || otoc_[rows[g.up]]) ++g.up;
        if (returns_) returns_->push_back(rows[g.up]);
        return rows[g.up];
    }
    int firstTurned(int group) {
        Stav &g = st_[group];
        if (g.freeTurnable == 0) return -1;
        const int *rows = s_->rowsByGroup.data() + s_->groups[group].start;
        while (taken_[rows[g.tu]] || s_->rows[rows[g.tu]].ov) ++g.tu;
        if (returns_) returns_->push_back(rows[g.tu]);
        return rows[g.tu];
    }

    // The packers' searches for strip axis a (u = a, v = 1 - a) and free size fu x fv,
    // the first that finds a row in this order:
    enum class Krok { Zadny, Presne, Delka, Vyska };
    struct Nalez {
        Pick p;
        Krok krok = Krok::Zadny;
    };
    //   exact fit upright (u = fu, v = fv), turned (v = fu, u = fv);
    //   the whole length upright (u = fu, v < fv; v desc), turned (v = fu, u < fv; u desc);
    //   the whole height upright (v = fv, u < fu; u desc), turned (u = fv, v < fu; v desc).
    Nalez celeRozmery(int a, Len fu, Len fv);
    Pick smallerUpright(int a, Len fu, Len fv);  // v < fv, u < fu; v desc, u desc
    Pick smallerTurned(int a, Len fu, Len fv);   // u < fv, v < fu; u desc, v desc

    // Is there a row, not taken, that fits w x h upright, or turned when it may turn?
    bool anyFreeFits(Len w, Len h) const;
    // Is there a row, not taken, that fits w x h upright?
    bool anyFreeFitsUpright(Len w, Len h) const;

private:
    struct Group {
        Len s[2];
        int start, end;  // its rows in rowsByGroup / candRows
    };
    struct Struktura {
        std::vector<Row> rows;
        std::vector<int> rowGroup, rowPos;  // group, position within the group
        std::vector<Group> groups;
        std::vector<int> rowsByGroup;  // each group's rows in insertion order
        std::vector<int> candRows;     // each group's rows, those that may turn first
        std::vector<int> byYX, byXY;   // groups by y desc, x desc / x desc, y desc
        std::vector<int> posYX, posXY;  // group -> position in those orders
        std::vector<Len> yOfYX, xOfXY;  // the sorted sizes, for the partition points
        // For sizes from 0 to the largest: how many groups are at least that long (x) /
        // wide (y), i.e. where the groups shorter / narrower begin in byXY / byYX. Empty
        // when the sizes are too large for a table; then the sorted sizes are searched.
        std::vector<int> alesponX, alesponY;
        const int *aleson[2] = {nullptr, nullptr};  // the two tables
        Len tabulka = 0;                            // their length (0: none)
        const int *poradi[2] = {nullptr, nullptr};  // byXY, byYX
        int listy = 1;           // leaves of the min-trees (a power of two)
    };
    struct Stav {
        int free = 0, freeTurnable = 0, freeUpright = 0;  // not taken / and may turn / and not turned
        int up = 0, tu = 0;  // no row before these positions qualifies for firstUpright / firstTurned
    };
    // Min-trees over one order of the groups, a group's leaf holding one of its sizes
    // while the group has a row of a kind, else "none": the first qualifying group after
    // a position, in log time. Changes made while tracking leave the trees alone (a trial
    // only takes rows away, and reset() puts them back), so a group the trees offer is
    // checked against its counts.
    enum Strom { UpYX, TuXY, UpXY, TuYX, FreeXY, Stromu };
    static constexpr Len kZadna = INT64_MAX;

    // The groups of one size along an axis: a range of the order sorted by that axis.
    struct Rozsah {
        const int *od = nullptr, *po = nullptr;
    };
    // Groups at least that size along the axis.
    int pocetAlespon(int axis, Len value) const {
        const Struktura &S = *s_;
        if (S.tabulka == 0) return pocetAlesponHledanim(axis, value);
        return value <= 0 ? S.aleson[axis][0] : value >= S.tabulka ? 0 : S.aleson[axis][value];
    }
    int pocetAlesponHledanim(int axis, Len value) const;
    Rozsah stejne(int along, Len value) const {
        const Struktura &S = *s_;
        if (S.tabulka > 0 ? value < 0 || value >= S.tabulka - 1 : value == INT64_MAX) return {};
        const int od = pocetAlespon(along, value + 1), po = pocetAlespon(along, value);
        if (od == po) return {};
        return {S.poradi[along] + od, S.poradi[along] + po};
    }
    // Of a range ordered by the `other` size descending, the first group with that size
    // below `limit` that has a row for the orientation.
    Pick prvni(Rozsah r, int other, Len limit, bool turned) {
        for (const int *g = r.od; g != r.po; ++g) {
            if (s_->groups[*g].s[other] >= limit) continue;
            const int row = turned ? firstTurned(*g) : firstUpright(*g);
            if (row >= 0) return {row, turned};
        }
        return {};
    }
    void vsechnyVolne();  // the state of a fresh build
    void zmena(int g, int stareFree, int stareTu, int stareUp);
    void nastavList(int strom, int pozice, Len hodnota);
    int prvniMensi(int strom, int od, Len mez) const;

    std::shared_ptr<const Struktura> s_;
    std::vector<unsigned char> taken_, otoc_;
    std::vector<Stav> st_;
    std::vector<Len> stromy_[Stromu];
    int free_ = 0;
    bool track_ = false, log_ = false;
    struct Zmena {
        int row;
        bool otoc;
    };
    std::vector<Zmena> touched_;
    std::vector<int> takeLog_;
    std::vector<size_t> takenAt_;
    std::vector<int> *returns_ = nullptr;
};

}  // namespace cutplan
