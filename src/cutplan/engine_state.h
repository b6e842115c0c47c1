// The optimiser's working state, shared by its three parts: the sheet loop
// (sheet_loop.cpp) walks the pool and prepares each sheet, the strip packer
// (strip_packer.cpp) fills the free rectangles of a sheet strip by strip and records what
// is left, and the lookahead (lookahead.cpp) tries the candidate starts of a strip. The
// filling routine itself (strip_fill.h) serves the packer of every mode and the trials.
#pragma once

#include "cutplan/engine.h"
#include "cutplan/piece_index.h"

#include <chrono>
#include <memory>
#include <vector>

namespace cutplan::detail {

// Remainder rows of one sheet (or of one trial): the rows from `od` on, with the look-ups
// of the writers ("the first row of the sheet", "the strip's last ZŘ", ...).
struct Zaznamy {
    std::vector<Zbytek> *rows = nullptr;
    size_t od = 0;
    // The rows of one trial strip, written only by the strip writers: a new "ZŘ" always
    // gets the highest cislo, so the last "ZŘ" in the table is the one with the highest,
    // and the strip ends are numbered by a counter.
    bool jedenPas = false;
    int kzMax = 0;

    void reset(std::vector<Zbytek> *r, size_t from, bool pas = false) {
        rows = r;
        od = from;
        jedenPas = pas;
        kzMax = 0;
    }
    int pridej(const Zbytek &z) {
        rows->push_back(z);
        return static_cast<int>(rows->size()) - 1;
    }
    int prvniZT(bool jenOtevreny) const;
    // The strip's "ZŘ" with the highest cislo (of equal ones the first in table order).
    int posledniZR(int rada, bool jenOtevreny) const;
    // The number of the strip's next "KZ": one above its highest.
    int dalsiKZ(int rada);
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
    double s1 = 0, s2 = 0;  // area of the strip ends "KZ" / of every remainder
    bool vejde = false;     // a candidate the trial left over fits the trial "ZT"
    bool vsechny = false;   // the trial placed every candidate
    bool vyplnena = false;  // the strip was filled, not taken from a kept fill
};

struct Beh;

// The lookahead: at a strip start, every distinct unplaced piece is tried as the strip's
// first piece, upright and (when it may turn) turned; each trial fills one strip on a
// copy of the candidates and leaves its scores and marks on the piece.
//
// A pass is planned first (which trials run, in the order the candidates are visited),
// then its trials run, on several threads when there are many: each trial starts from
// the pass's candidates and is independent of the others. Last, the results are written
// in the planned order, so the scores and marks are those of trials run one by one.
//
// A trial is run again only when its fill could come out differently: equal trials of a
// pass share one fill, and a fill is kept for the later passes as long as what it
// depended on stays as it was.
class Zkousky {
public:
    explicit Zkousky(Beh &b);
    ~Zkousky();
    // One pass for strip axis a (0 rows, 1 columns) or, with a = 2, the row pass then
    // the column pass over one preparation, in the plan's current free rectangle.
    void prubeh(int a);
    // A new run over the plan's piece index as it is now; false when stopped.
    bool zacni();
    long pocet() const { return pocetZkousek; }
    void zastavVlakna();  // before the plan's index is made anew: they read it

private:
    struct Ukol {  // one planned trial
        int a;                 // strip axis
        int c;                 // the starter (a piece)
        bool otoc;             // turned
        int staleOd, staleDo;  // its candidates marked turned (a range of `stale`)
        int vysledek;          // its result (shared by equal trials)
    };
    // A trial's fill kept for the later passes. A fill takes the first free piece of a
    // stated order at every step, so it comes out the same while the strip is as long,
    // no piece its searches returned has left the candidates or been newly marked turned,
    // and every piece it had marked turned that is still unplaced is marked again: the
    // candidates only lose pieces it never looked at.
    struct Vyplneni {
        size_t log = 0;             // the plan's placements when it was filled
        double s1 = 0, s2 = 0;      // as in Vysledek, s2 without the trial "ZT"
        std::vector<int> vraceno;   // rows its searches returned, the starter first
        std::vector<int> polozeno;  // rows it placed, the starter first
        std::vector<int> stale;     // its candidates marked turned, sorted
    };
    // A copy of the candidates for running trials on one thread.
    struct Pracovnik {
        PieceIndex zk;
        size_t synchronizovano = 0;  // placements of the plan applied
        std::vector<int> vyloucene;  // unplaced pieces that are no candidates of the pass
        std::vector<Zbytek> rows;    // remainder rows of the current trial
    };
    struct Vlakna;

    void priprava();
    bool planuj(int a);  // false when cancelled
    bool proved();       // false when cancelled
    bool spustDavku();   // false when cancelled
    void spust(Pracovnik &p, size_t j);
    void probud(int pocet, size_t n);
    void pracuj(int t);
    void zapis();
    void synchronizuj(Pracovnik &p);
    Vysledek zkouska(Pracovnik &p, const Ukol &u);
    Vysledek dokonceni(Pracovnik &p, const Ukol &u, const Vyplneni &kept);
    size_t vyplneniUkolu(const Ukol &u) const;  // the first of the trial's kept fills
    bool platne(const Vyplneni &v, const Ukol &u);
    std::vector<long long> klic(const Ukol &u);
    int cisloBehu(int row);  // run number of equal grain of a candidate within its size

    Beh &beh;
    Pracovnik hlavni;            // the plan's thread plans the pass and runs trials too
    std::vector<int> vyloucene;  // unplaced pieces that are no candidates of this pass
    std::vector<Ukol> ukoly;     // the pass's trials in the order they are visited
    // Candidates whose turned set-up did not fit: they keep their turned mark (no upright
    // placement) until the next trial's wipe; each trial's are a range of this list.
    std::vector<int> stale;
    int staleOd = 0;             // those since the last planned trial start here
    std::vector<int> unikatni;   // the trials run (or finished from a kept fill)
    std::vector<Vysledek> vysledky;
    long pocetZkousek = 0;  // trials filled (for measurements)

    bool pamet = false;     // equal trials share a fill, fills are kept
    bool uchovat = false;   // this pass's fills may be kept (all unplaced pieces are candidates)
    size_t cest = 1;                 // fills kept per starter and orientation (ways)
    std::vector<Vyplneni> vyplneni;  // [((a * 2 + otoc) * pieces + starter) * ways + way]
    std::vector<Len> delky;          // the strip length of each kept fill (-1: none)
    // Runs of equal grain within a size, for telling equal trials of a pass.
    std::vector<int> runOf;       // piece -> run number
    std::vector<int> runPruchod;  // group -> the pass its runs were counted in
    int pruchod = 0;

    std::unique_ptr<Vlakna> vlakna;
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
    Zbyle zbyle;              // ... which of them
    bool volbaPouzita = false;  // the slider's restricted pass was run
    long pocetSlouceni = 0;     // strip-end stacks joined (combined mode)

    // ---- packing state -------------------------------------------------------------
    int rezim = 0;          // 0 rows, 1 columns, 2 combined
    // Trial fills that are the same may be shared. That relies on every trial rectangle
    // being smaller than the pass's, which sizes in range (above 0, kerf not below) give.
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
    bool priprav();  // false when stopped
    void spust(int rezim);
    void jednaZkouska(int rezim, const Len poz[2], const Len vol[2]);
    void odstranZakryteZbytky(size_t prvni);
    void roztridZbyle();
    bool vyzva();
    bool vyzvaObcas();  // yields when the last yield is long enough ago
    std::chrono::steady_clock::time_point posledniVyzva;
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
