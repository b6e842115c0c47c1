/*
 * Checks sizes, tests whether a piece fits a sheet, and wraps the optimiser: Optimalizator keeps
 * its lists, settings and results in an Impl derived from detail::Beh and hands runs to it. Both
 * spust and zkouskaStartu check sizes first and store the outcome, so odmitnuti() reports the
 * latest call. The result accessors return references into the Impl's fields.
 */
#include "cutplan/engine.h"

#include "cutplan/engine_state.h"

namespace cutplan {

std::string oznaceniZbytku(Druh d) {
    switch (d) {
    case Druh::ZT: return "ZT";
    case Druh::ZR: return "Z\xC5\x98";
    case Druh::KZ: return "KZ";
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

// Pieces are checked before sheets, each list in order, so the first bad index is reported; the
// kerf comes last. A kerf of 0 passes.
std::optional<Odmitnuti> mimoRozsah(const std::vector<Tabule> &tabule, const std::vector<Deska> &desky,
                                    const Nastaveni &n) {
    auto delka = [](Len d) { return d > 0 && d <= kNejvetsiDelka; };
    for (size_t i = 0; i < desky.size(); ++i)
        if (!delka(desky[i].x) || !delka(desky[i].y)) return Odmitnuti{Odmitnuti::Co::Deska, static_cast<int>(i)};
    for (size_t i = 0; i < tabule.size(); ++i)
        if (!delka(tabule[i].x) || !delka(tabule[i].y)) return Odmitnuti{Odmitnuti::Co::Tabule, static_cast<int>(i)};
    if (n.sirkaRezu < 0 || n.sirkaRezu > kNejvetsiDelka) return Odmitnuti{Odmitnuti::Co::Rez, -1};
    return std::nullopt;
}

// Sheet 28000 x 20700 with kerf 40 and trimming leaves 27960 x 20660. A piece 1000 x 27000 fails
// upright (27000 > 20660) but fits turned. With OV set it does not fit.
bool vejdeSeNaTabuli(Len x, Len y, bool OV, Len tabuleX, Len tabuleY, const Nastaveni &n) {
    const Len okraj = n.zarovnaniFormatu ? n.sirkaRezu : 0;
    const Len u = tabuleX - okraj, v = tabuleY - okraj;
    return (x <= u && y <= v) || (!OV && y <= u && x <= v);
}

struct Optimalizator::Impl : detail::Beh {
    std::optional<Odmitnuti> odmitnuti;
};

namespace {
// Driver number given to Beh: 0 rows, 1 columns, 2 combined.
int cislo(Rezim r) { return r == Rezim::Podelne ? 0 : r == Rezim::Pricne ? 1 : 2; }
}  // namespace

Optimalizator::Optimalizator(std::vector<Tabule> tabule, std::vector<Deska> desky, Nastaveni n, Hooks h)
    : d(std::make_unique<Impl>()) {
    d->tab = std::move(tabule);
    d->des = std::move(desky);
    d->nas = n;
    d->hooks = std::move(h);
}

Optimalizator::~Optimalizator() = default;

bool Optimalizator::spust(Rezim rezim) {
    // Overwritten on every call, so an earlier refusal does not outlive a valid run.
    d->odmitnuti = mimoRozsah(d->tab, d->des, d->nas);
    if (d->odmitnuti) return false;
    d->spust(cislo(rezim));
    return true;
}

bool Optimalizator::zkouskaStartu(Rezim rezim, Len poziceX, Len poziceY, Len volneX, Len volneY) {
    d->odmitnuti = mimoRozsah(d->tab, d->des, d->nas);
    for (Len v : {poziceX, poziceY, volneX, volneY})
        if (!d->odmitnuti && (v < 0 || v > kNejvetsiDelka)) d->odmitnuti = Odmitnuti{Odmitnuti::Co::Tabule, -1};
    if (d->odmitnuti) return false;
    const Len poz[2] = {poziceX, poziceY}, vol[2] = {volneX, volneY};
    d->jednaZkouska(cislo(rezim), poz, vol);
    return true;
}

const std::optional<Odmitnuti> &Optimalizator::odmitnuti() const { return d->odmitnuti; }

const std::vector<Tabule> &Optimalizator::tabule() const { return d->tab; }
const std::vector<Deska> &Optimalizator::desky() const { return d->des; }
const std::vector<Zbytek> &Optimalizator::zbytky() const { return d->zb; }
const std::vector<long> &Optimalizator::pocetRezu() const { return d->rezy; }
bool Optimalizator::preruseno() const { return d->preruseno; }
bool Optimalizator::zbylyDesky() const { return d->zbylyDesky; }
const Zbyle &Optimalizator::zbyle() const { return d->zbyle; }
bool Optimalizator::volbaSkladbyPouzita() const { return d->volbaPouzita; }
long Optimalizator::pocetZkousek() const { return d->zkousky.pocet(); }
long Optimalizator::pocetSlouceni() const { return d->pocetSlouceni; }

}  // namespace cutplan
