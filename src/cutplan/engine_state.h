// The optimiser's working state, shared by its three parts: the sheet loop
// (sheet_loop.cpp) walks the pool and prepares each sheet, the strip packer
// (strip_packer.cpp) fills the free rectangles of a sheet strip by strip and records what
// is left, and the lookahead (lookahead.cpp) tries the candidate starts of a strip. The
// filling routine itself (strip_fill.h) serves the packer of every mode and the trials.
#pragma once

#include "cutplan/engine.h"
#include "cutplan/piece_index.h"

#include <map>
#include <vector>

namespace cutplan::detail {

// Remainder rows of one sheet (or of one trial): the rows from `od` on, with the look-ups
// of the writers ("the first row of the sheet", "the strip's last ZŘ", ...).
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
    int prvniZT(bool jenOtevreny) const;
    // The strip's "ZŘ" with the highest cislo (of equal ones the first in table order).
    int posledniZR(int rada, bool jenOtevreny) const;
    int maxKZ(int rada) const;
};

// The closed strip ends stacked on base b, bottom up (strip_packer.cpp).
std::vector<int> stoh(const std::vector<Zbytek> &rows, size_t od, int rada, Len k, int b);

// A free rectangle being filled and the strip remainders written on the way: the plan's
// own, or one trial's. Index 0 is x, 1 is y.
struct Vypln {
    PieceIndex *index = nullptr;  // the pieces it places
    Zaznamy zaznamy;              // where its remainder rows go
    Len k = 0;                    // kerf, left after every piece
    Len pozice[2] = {0, 0};       // corner of the free rectangle: where the next piece goes
    Len volne[2] = {0, 0};        // size of the free rectangle
    Len zbSz[2] = {0, 0};         // a remainder handed to a writer: its size
    Len zbAt[2] = {0, 0};         // ... and its corner
    bool plneniZR = false;        // the free rectangle is a strip remainder "ZŘ" being filled
    int cisloRady = 1;            // strip number of the rows written
    int ct = 0;                   // sheet of the rows written (0 in a trial)

    // The handed-over area below a piece of strip axis a becomes the strip's "ZŘ"; the
    // strip's last "ZŘ" is rewritten instead when it starts at the same place.
    void zapisZbytku(int a);
    // The free rectangle becomes a closed strip end "KZ".
    void zapisKoncovehoZbytku();
    // The strip's last "ZŘ" becomes that strip end; nothing when the strip has none.
    void prevodZbytkuNaKoncovy();
    // Takes the strip's last open "ZŘ" as the free rectangle; false when there is none.
    bool vezmiZbytekRady();
};

// What one trial strip leaves, as its scores and marks need it.
struct Vysledek {
    double s1 = 0, s2 = 0;       // area of the strip ends "KZ" / of every remainder
    Len ztSz[2] = {0, 0};        // the trial "ZT" below the strip
    bool volneSeVejdou = false;  // a candidate the fill left over fits the trial "ZT"
    int volnych = 0;             // candidates the fill left over
};

struct Beh;

// The lookahead: at a strip start, every distinct unplaced piece is tried as the strip's
// first piece, upright and (when it may turn) turned; each trial fills one strip on a
// copy of the candidates and leaves its scores and marks on the piece.
class Zkousky {
public:
    explicit Zkousky(Beh &b) : beh(b) {}
    // One pass for strip axis a (0 rows, 1 columns) or, with a = 2, the row pass then
    // the column pass over one preparation, in the plan's current free rectangle.
    void prubeh(int a);
    long pocet() const { return pocetZkousek; }

private:
    void priprava();
    bool faze(int a);  // false when cancelled
    void zkouska(int a, int c, bool otoc);
    bool volneSeVejdouBez(Len w, Len h) const;

    Beh &beh;
    PieceIndex zk;               // the pass's candidates, taken and turned by the trials
    std::vector<int> zkDeska;    // candidate -> piece
    std::vector<Zbytek> zkRows;  // remainder rows of the current trial
    // Candidates since the last trial whose turned set-up did not fit: they keep their
    // turned mark (no upright placement) until the next trial's wipe.
    std::vector<int> stale;
    long pocetZkousek = 0;  // trials filled (for measurements)

    // Reuse of equal trials within one pass: the fill depends only on the starter and on
    // which runs of equal rows lost a member.
    std::map<std::vector<long long>, Vysledek> pamet;
    std::vector<int> runOf;  // candidate -> run number of equal grain within its size
    bool pametPovolena = false;
};

// One run of the optimiser over the whole pool.
struct Beh {
    Beh() : zkousky(*this) {}

    // ---- input and output ------------------------------------------------------------
    std::vector<Tabule> tab;  // the pool; ID marks a used sheet
    std::vector<Deska> des;   // the pieces; placements, scores and marks are written here
    Nastaveni nas;            // the slider's choice is consumed by the first lookahead
    Hooks hooks;
    std::vector<Zbytek> zb;   // remainder rows of every sheet, in creation order
    std::vector<long> rezy;   // cuts per sheet, index = pool number CT
    bool preruseno = false;   // the user stopped the run
    bool zbylyDesky = false;  // the pool ran out with pieces left
    bool volbaPouzita = false;  // the slider's restricted pass was run
    long pocetSlouceni = 0;     // strip-end stacks joined (combined mode)

    // ---- packing state -------------------------------------------------------------
    int rezim = 0;          // 0 rows, 1 columns, 2 combined
    // Equal trials of a pass may be reused: every trial rectangle is then smaller than
    // the pass's (no piece or kerf of size 0 or below).
    bool pametPovolena = false;
    PieceIndex real;        // every piece; the placed ones taken
    int neumistenych = 0;   // pieces not placed yet
    Vypln f;                // the free rectangle of the sheet being packed, over `real` and `zb`
    int CisloTabule = 0;    // pool number of the sheet being packed (the run's sheet counter)
    int aktualniTabule = -1;  // its index in `tab`
    // Running number of the next placement on the sheet: 1 until the first placement
    // that is not an exact fit; 1 marks the start of the sheet's first strip.
    int CisloDeskyVRade = 0;
    // The free rectangle is the rest of the sheet that the sheet's "ZT" row describes: the
    // next placement starts a strip, and the "ZT" row is rewritten instead of added.
    bool AktualizovatZT = false;
    std::vector<int> naTabuli;  // pieces placed on the sheet being packed

    Zkousky zkousky;

    // sheet_loop.cpp
    void priprav();
    void spust(int rezim);
    void jednaZkouska(int rezim, const Len poz[2], const Len vol[2]);
    void odstranZakryteZbytky(size_t prvni);
    bool vyzva();
    void addCut(long n);

    // strip_packer.cpp: what the filling routine asks of the plan
    static constexpr bool zkusebni = false;
    Vypln &vypln() { return f; }
    bool zacatekPasu() const { return CisloDeskyVRade == 1 || AktualizovatZT; }
    void umisti(int r, bool otoc);
    void rez(long n) { addCut(n); }
    void dalsiDeska() { ++CisloDeskyVRade; }
    void zapisZbytkuTabule();
    void smazaniZbytkuTabule();
    void novyPas();  // a piece of the whole free length made a strip of its own
    enum class Start { Deska, Zavri, Konec };
    Start startPasu(int &smer, PieceIndex::Pick &p);
    void poKonciPasu(int smer);

    void rozmisteni();  // packs the free rectangle in the run's mode
    bool vyberStartu(int a, int &r, bool &otoc, int &brana);
    bool vyberKomb(int &smer, int &r, bool &otoc);
    void slouceni();
    bool vezmiZbytekTabule();
};

}  // namespace cutplan::detail
