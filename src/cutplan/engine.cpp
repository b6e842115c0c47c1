#include "cutplan/engine.h"

#include "cutplan/engine_state.h"

namespace cutplan {

std::string oznaceniZbytku(Druh d) {
    switch (d) {
    case Druh::ZT: return "ZT";
    case Druh::ZR: return "Z\xC5\x98";
    case Druh::KZ: return "KZ";
    }
    return {};
}

struct Optimalizator::Impl : detail::Beh {};

namespace {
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

void Optimalizator::spust(Rezim rezim) { d->spust(cislo(rezim)); }

void Optimalizator::zkouskaStartu(Rezim rezim, Len poziceX, Len poziceY, Len volneX, Len volneY) {
    const Len poz[2] = {poziceX, poziceY}, vol[2] = {volneX, volneY};
    d->jednaZkouska(cislo(rezim), poz, vol);
}

const std::vector<Tabule> &Optimalizator::tabule() const { return d->tab; }
const std::vector<Deska> &Optimalizator::desky() const { return d->des; }
const std::vector<Zbytek> &Optimalizator::zbytky() const { return d->zb; }
const std::vector<long> &Optimalizator::pocetRezu() const { return d->rezy; }
bool Optimalizator::preruseno() const { return d->preruseno; }
bool Optimalizator::zbylyDesky() const { return d->zbylyDesky; }
bool Optimalizator::volbaSkladbyPouzita() const { return d->volbaPouzita; }
long Optimalizator::pocetZkousek() const { return d->zkousky.pocet(); }
long Optimalizator::pocetSlouceni() const { return d->pocetSlouceni; }

}  // namespace cutplan
