// Pieces grouped by size for the packers' ordered searches. Every search of the packers
// asks for "the first piece in a stated order that meets a size condition"; rows of equal
// size keep their insertion order, so a search only has to find the right size group and
// the group's first row that is still free.
#pragma once

#include "cutplan/engine.h"

#include <unordered_map>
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

    void build(const std::vector<Row> &rows, bool trackChanges);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int groupOf(int row) const { return rowGroup_[row]; }
    Len size(int row, int axis) const { return axis == 0 ? rows_[row].x : rows_[row].y; }
    bool ov(int row) const { return rows_[row].ov; }
    bool taken(int row) const { return taken_[row]; }
    bool otoc(int row) const { return otoc_[row]; }
    int freeCount() const { return free_; }

    void take(int row);
    void setOtoc(int row);
    // Undoes every take and turn mark since the last reset (trial tables only).
    void reset();

    // First free row of a group that may be placed upright / turned, or -1.
    int firstUpright(int group);
    int firstTurned(int group);

    // The packers' searches for strip axis a (u = a, v = 1 - a) and free size fu x fv.
    Pick exactUpright(int a, Len fu, Len fv);   // u = fu, v = fv
    Pick exactTurned(int a, Len fu, Len fv);    // v = fu, u = fv
    Pick lengthUpright(int a, Len fu, Len fv);  // u = fu, v < fv; v desc
    Pick lengthTurned(int a, Len fu, Len fv);   // v = fu, u < fv; u desc
    Pick heightUpright(int a, Len fu, Len fv);  // v = fv, u < fu; u desc
    Pick heightTurned(int a, Len fu, Len fv);   // u = fv, v < fu; v desc
    Pick smallerUpright(int a, Len fu, Len fv);  // v < fv, u < fu; v desc, u desc
    Pick smallerTurned(int a, Len fu, Len fv);   // u < fv, v < fu; u desc, v desc

    // Is there a row, not taken, that fits w x h upright, or turned when it may turn?
    bool anyFreeFits(Len w, Len h) const;
    // Is there a row, not taken, that fits w x h upright?
    bool anyFreeFitsUpright(Len w, Len h) const;

private:
    struct Group {
        Len s[2];
        std::vector<int> rows;
        int up = 0, tu = 0;
        int free = 0, freeTurnable = 0;
    };
    struct PairHash {
        size_t operator()(const std::pair<Len, Len> &p) const {
            return std::hash<Len>()(p.first * 1000003 + p.second);
        }
    };
    const std::vector<int> *bySizeAlong(int axis, Len value) const;
    void touch(int row);

    std::vector<Row> rows_;
    std::vector<int> rowGroup_;
    std::vector<unsigned char> taken_, otoc_;
    std::vector<Group> groups_;
    std::vector<int> byYX_, byXY_;  // y desc, x desc / x desc, y desc
    // smallest x from each position of byYX_ to its end, smallest y likewise for byXY_:
    // a search for a smaller piece stops once nothing further on can be short enough
    std::vector<Len> minXOd_, minYOd_;
    std::unordered_map<Len, std::vector<int>> byX_, byY_;  // x -> y desc / y -> x desc
    std::unordered_map<std::pair<Len, Len>, int, PairHash> exact_;
    int free_ = 0;
    bool track_ = false;
    std::vector<int> touchedRows_, touchedGroups_;
};

}  // namespace cutplan
