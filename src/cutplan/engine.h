// The cut-plan optimiser: places the pieces of a piece list on the sheets of a pool in
// strips, with a lookahead that tries every distinct unplaced piece as a strip's first
// piece, and records the free areas it leaves behind. It works on in-memory rows and
// knows nothing of the database or of Qt; the run loads the rows and writes the results.
//
// Lengths are whole tenths of a millimetre. Axis 0 is x (sheet length), axis 1 is y.
// A row strip runs along x; a column strip is a row strip with x and y exchanged, so one
// packer serves both: it is written in terms of the strip axis u and the stacking axis v.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cutplan {

using Len = std::int64_t;

enum class Rezim { Podelne, Pricne, Kombinovane };  // row strips, column strips, both

struct Tabule {      // one row of the sheet pool
    int CT = 0;
    Len x = 0, y = 0;
    bool ID = false;  // used
};

struct Deska {  // one physical piece
    Len x = 0, y = 0;
    bool OV = false;  // may not be turned
    int CDesky = 0;
    // results
    bool ID = false;  // placed
    int tabule = 0;
    Len XD = 0, YD = 0;
    bool OTOC = false;
    // lookahead scores, index by axis: [0] row fields, [1] column fields
    double plocha[2] = {0, 0};     // PlochaKZ / PlochaKZSLOUPEC
    double plochaBOV[2] = {0, 0};  // PlochaKZBOV / PlochaKZBOVSLOUPEC
    double suma[2] = {0, 0};       // SumaKZ / SumaKZSloupec
    double sumaBOV[2] = {0, 0};    // SumaKZBOV / SumaKZBOVSloupec
    bool PVT = false, PD = false;
    // a trial was run for this start (upright, turned); a zero score still counts
    bool zkousenaRovne[2] = {false, false};
    bool zkousenaOtoc[2] = {false, false};

    Len s(int axis) const { return axis == 0 ? x : y; }
};

enum class Druh : std::uint8_t { ZT, ZR, KZ };

struct Zbytek {  // one remainder record
    Druh druh = Druh::ZT;
    int CT = 0, Rada = 0, cislo = 0;
    Len sz[2] = {0, 0};  // XZP, YZP
    Len at[2] = {0, 0};  // XDP, YDP
    bool ID = false;     // closed
    bool smazan = false;
    double plocha = 0;   // merge work fields of the combined mode
    Len celkemY = 0;
};

std::string oznaceniZbytku(Druh d);  // "ZT", "ZŘ", "KZ" (UTF-8)

// Stack heights of the strip ends of strip `rada` among rows[od..] (the current sheet):
// writes `plocha` and `celkemY` on every closed "KZ" that has another stacked on it.
void vyskyStohu(std::vector<Zbytek> &rows, size_t od, int rada, Len kerf);

struct Hooks {
    // Lets the user interface run once; returns true when the run is to stop. Called
    // for every sheet and, within the work before the first sheet and on a sheet, every
    // few hundredths of a second.
    std::function<bool()> yield;
    std::function<void(int cisloTabule)> tabuleZacata;             // driver moved on
    std::function<void(int cisloTabule, int cisloDesky)> deskaUlozena;  // piece placed
    std::function<void()> deskyVetsiNezTabule;                     // pool used up
};

struct Nastaveni {
    Len sirkaRezu = 40;           // kerf
    bool zarovnaniFormatu = true;  // trim the sheet edges by one kerf
    bool formatOV = false;         // the sheet material has grain
    bool pouzitVolbuSkladby = false;
    int volbaSkladby = 0;
    bool pamet = true;  // reuse trial fills that are the same (within a pass and after it)
    int vlakna = 0;     // threads for the lookahead's trials; 0: one per core
    // Wake the other threads for every pass longer than one block, however short it runs:
    // lets a test share the trials out whatever the machine's speed.
    bool vzdySdilet = false;
    // Yield wherever the run may, however short the work since the last yield: lets a
    // test reach every point where a stop can act, whatever the machine's speed.
    bool vzdyVyzvat = false;
};

// The largest length the optimiser takes: 100 000 mm. A piece or sheet whose length or
// width is 0 or less or above it, or a kerf below 0 or above it, would make the sums of
// lengths overflow and the size tables be read outside: a run with one is refused.
constexpr Len kNejvetsiDelka = 1'000'000;

// Why a run was refused: the first piece or sheet (its index in the lists given) with a
// size out of range, else the kerf.
struct Odmitnuti {
    enum class Co { Deska, Tabule, Rez };
    Co co = Co::Deska;
    int index = -1;
};
std::optional<Odmitnuti> mimoRozsah(const std::vector<Tabule> &tabule, const std::vector<Deska> &desky,
                                    const Nastaveni &n);

// Whether a piece fits an empty sheet of that size, upright or (unless `OV`) turned, on
// what the run uses of it: one kerf less at the origin when the edges are trimmed.
bool vejdeSeNaTabuli(Len x, Len y, bool OV, Len tabuleX, Len tabuleY, const Nastaveni &n);

// The pieces left when the pool ran out: those that fit no sheet of the pool, and those
// that would fit one but found no room on the sheets the pool has.
struct Zbyle {
    long vetsiNezTabule = 0;
    long bezMista = 0;
};

class Optimalizator {
public:
    Optimalizator(std::vector<Tabule> tabule, std::vector<Deska> desky, Nastaveni n, Hooks h = {});
    ~Optimalizator();
    Optimalizator(const Optimalizator &) = delete;
    Optimalizator &operator=(const Optimalizator &) = delete;

    // Runs the driver of the mode over the whole pool. False when a size is out of range
    // (see odmitnuti()): then nothing is placed.
    bool spust(Rezim rezim);
    // Runs one lookahead pass for a strip start in the given free rectangle, as the
    // packer does; the scores and marks are left on the pieces. Refused as spust() is.
    bool zkouskaStartu(Rezim rezim, Len poziceX, Len poziceY, Len volneX, Len volneY);
    const std::optional<Odmitnuti> &odmitnuti() const;

    const std::vector<Tabule> &tabule() const;
    const std::vector<Deska> &desky() const;
    // Remainder rows in creation order (deleted rows are skipped by the caller).
    const std::vector<Zbytek> &zbytky() const;
    // Cuts per sheet, index = pool number CT (growable).
    const std::vector<long> &pocetRezu() const;
    bool preruseno() const;
    bool zbylyDesky() const;  // the pool ran out with pieces left
    const Zbyle &zbyle() const;
    bool volbaSkladbyPouzita() const;  // the restricted pass was consumed
    long pocetZkousek() const;         // trials filled (for measurements)
    long pocetSlouceni() const;        // strip-end stacks joined (combined mode)

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace cutplan
