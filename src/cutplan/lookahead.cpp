// The lookahead trials: every distinct unplaced piece tried as a strip's first piece, one
// trial strip each, scored and (on grained material) marked on the piece.
#include "cutplan/strip_fill.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace cutplan::detail {

namespace {

// The trial's side of the filling routine: placements only mark the candidate copies;
// no cuts, no sheet rest, no strip start of its own; a strip end goes on only into the
// strip's own remainders.
struct ZkusebniPas {
    static constexpr bool zkusebni = true;
    Vypln &f;
    std::vector<int> *polozeno;  // the rows placed, when kept

    Vypln &vypln() { return f; }
    bool zacatekPasu() const { return false; }
    void umisti(int r, bool otoc) {
        f.index->take(r);
        if (otoc) f.index->setOtoc(r);
        if (polozeno) polozeno->push_back(r);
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

struct HashKlice {
    size_t operator()(const std::vector<long long> &v) const {
        std::uint64_t h = 1469598103934665603ULL;
        for (long long x : v) h = (h ^ static_cast<std::uint64_t>(x)) * 1099511628211ULL;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

// Fills kept per starter and orientation in combined mode: strips of a few lengths recur
// (every sheet starts with the whole sheet; strips of one width follow each other). In
// row or column mode the kept fill of the last strip length is reused as often, and more
// would only cost.
constexpr size_t kCest = 4;
constexpr size_t kMistNaraz = 16384;

// A pass's trials are handed out in blocks: most are finished from a kept fill in a
// fraction of a microsecond, less than taking them one at a time from a counter shared
// by every core costs.
constexpr size_t kBlok = 32;
// The other threads are woken for a pass whose trials still to run would take the plan's
// thread this long, judged by those it has run (the first time, when they are started,
// longer); and not for the last few trials. Row and column fills are short: threads that
// wake cold run them slower than the plan's thread, which has the pass in its caches, so
// only a longer rest of a pass pays.
constexpr auto kProbuzeniPoKomb = std::chrono::microseconds(100);
constexpr auto kProbuzeniPo = std::chrono::microseconds(1000);
constexpr auto kSpusteniPo = std::chrono::microseconds(3000);
constexpr size_t kZbyvaNaProbuzeni = 64;
// The last blocks of a pass are short: the plan's thread looks for their end this long
// before it sleeps.
constexpr auto kCekaniBezSpanku = std::chrono::microseconds(50);

}  // namespace

// The worker threads of a run. A batch is the unique trials of one pass: every thread
// takes the next block not yet taken until none is left or the run is stopped. A thread
// joins a batch only while it is open; the plan's thread closes it once every block is
// taken and waits for those that joined, not for those still waking up.
struct Zkousky::Vlakna {
    // Making a thread takes the system a while: the plan's thread makes only the first,
    // which makes the others while the pass goes on (one that comes too late for the
    // pass joins the next).
    std::thread prvni;
    std::vector<std::thread> vlakna;  // the others (added under m)
    std::vector<Pracovnik> pracovnici;
    std::mutex m;
    std::condition_variable start, konec;
    long generace = 0;      // batches handed out
    bool otevrena = false;  // the current batch still takes threads
    size_t pocet = 0;       // trials of the current batch
    bool ukoncit = false;
    std::atomic<size_t> dalsi{0};
    std::atomic<bool> zrusit{false};
    std::atomic<int> pracujicich{0};  // threads in the current batch (changed under m)
};

Zkousky::Zkousky(Beh &b) : beh(b) {}

Zkousky::~Zkousky() { zastavVlakna(); }

void Zkousky::zastavVlakna() {
    if (!vlakna) return;
    {
        std::lock_guard<std::mutex> l(vlakna->m);
        vlakna->ukoncit = true;
    }
    vlakna->start.notify_all();
    if (vlakna->prvni.joinable()) vlakna->prvni.join();  // it has made the others by then
    for (std::thread &t : vlakna->vlakna) t.join();
    vlakna.reset();
}

bool Zkousky::zacni() {
    zastavVlakna();
    hlavni = Pracovnik{};
    hlavni.zk = beh.real;
    hlavni.zk.logTakes(false);
    hlavni.synchronizovano = beh.real.takeLog().size();
    runPruchod.assign(hlavni.zk.groupCount(), 0);
    runOf.assign(hlavni.zk.rowCount(), 0);
    pamet = beh.pametPovolena;
    cest = beh.rezim == 2 ? kCest : 1;
    // the rooms of the kept fills of tens of thousands of pieces take longer to make than a
    // sheet to plan: made a part at a time, with the user interface's turns between
    const size_t mist = pamet ? 4 * cest * static_cast<size_t>(hlavni.zk.rowCount()) : 0;
    vyplneni.clear();
    vyplneni.reserve(mist);
    while (vyplneni.size() < mist) {
        if (beh.vyzvaObcas()) return false;
        vyplneni.resize(std::min(mist, vyplneni.size() + kMistNaraz));
    }
    delky.assign(mist, -1);
    return !beh.vyzvaObcas();
}

void Zkousky::prubeh(int a) {
    priprava();
    ukoly.clear();
    stale.clear();
    staleOd = 0;
    // the candidates turned by a set-up that did not fit stay marked from the row pass
    // into the column pass until the first column trial
    if (a == 2) {
        if (!planuj(0) || !planuj(1)) return;
    } else if (!planuj(a)) {
        return;
    }
    if (!proved()) return;
    zapis();
}

void Zkousky::priprava() {
    Nastaveni &nas = beh.nas;
    std::vector<Deska> &des = beh.des;
    const bool omezeno = nas.pouzitVolbuSkladby;
    vyloucene.clear();
    for (size_t i = 0; i < des.size(); ++i) {
        Deska &d = des[i];
        if (d.ID) continue;
        if (omezeno && d.CDesky != nas.volbaSkladby + 1) {
            vyloucene.push_back(static_cast<int>(i));
            continue;
        }
        for (int m = 0; m < 2; ++m) {
            d.plocha[m] = d.plochaBOV[m] = d.suma[m] = d.sumaBOV[m] = 0;
            d.zkousenaRovne[m] = d.zkousenaOtoc[m] = false;
        }
        d.PVT = d.PD = false;
    }
    if (omezeno) {
        nas.pouzitVolbuSkladby = false;
        beh.volbaPouzita = true;
    }
    uchovat = pamet && vyloucene.empty();
    synchronizuj(hlavni);
    ++pruchod;
}

// Brings a thread's copy of the candidates to the start of the current pass.
void Zkousky::synchronizuj(Pracovnik &p) {
    PieceIndex &zk = p.zk;
    zk.track(false);
    for (int r : p.vyloucene) zk.untake(r);
    const std::vector<int> &log = beh.real.takeLog();
    for (size_t i = p.synchronizovano; i < log.size(); ++i) zk.take(log[i]);
    p.synchronizovano = log.size();
    p.vyloucene = vyloucene;
    for (int r : p.vyloucene) zk.take(r);
    zk.track(true);
}

int Zkousky::cisloBehu(int row) {
    const PieceIndex &zk = hlavni.zk;
    const int g = zk.groupOf(row);
    if (runPruchod[g] != pruchod) {
        // runs of equal grain among the group's candidates, in insertion order
        runPruchod[g] = pruchod;
        std::vector<int> rows;
        for (const int *r = zk.passRowsBegin(g); r != zk.passRowsEnd(g); ++r)
            if (!zk.taken(*r)) rows.push_back(*r);
        std::sort(rows.begin(), rows.end());
        int run = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0 && zk.ov(rows[i]) != zk.ov(rows[i - 1])) ++run;
            runOf[rows[i]] = run;
        }
    }
    return runOf[row];
}

// Candidates turned by a turned set-up that did not fit can take no part in the fill
// (too large for every trial rectangle), so the fill depends only on the starter and on
// which runs of equal rows lost a member.
std::vector<long long> Zkousky::klic(const Ukol &u) {
    const PieceIndex &zk = hlavni.zk;
    std::vector<long long> k{u.otoc ? 1 : 0, zk.groupOf(u.c)};
    const size_t zacatek = k.size();
    k.push_back(static_cast<long long>(zk.groupOf(u.c)) * 1000003LL + cisloBehu(u.c));
    for (int i = u.staleOd; i < u.staleDo; ++i)
        k.push_back(static_cast<long long>(zk.groupOf(stale[i])) * 1000003LL + cisloBehu(stale[i]));
    std::sort(k.begin() + static_cast<long>(zacatek), k.end());
    return k;
}

// The trials of one strip axis in the order the candidates are visited: by the strip's
// cross size descending, then its length descending; of equal sizes those that may turn
// first (a grained twin set up first would make the duplicate test skip them, and their
// turned trial with it), each kind in the table's order.
bool Zkousky::planuj(int a) {
    const int u = a, v = 1 - a;
    const Len *volne = beh.f.volne;
    PieceIndex &zk = hlavni.zk;
    Len predX = 0, predY = 0;
    int kontrola = 0;
    for (int g : zk.groupsForPass(a)) {
        if (zk.groupFree(g) == 0) continue;
        if (++kontrola % 64 == 0 && beh.vyzvaObcas()) return false;
        for (const int *pc = zk.passRowsBegin(g); pc != zk.passRowsEnd(g); ++pc) {
            const int c = *pc;
            if (zk.taken(c)) continue;  // placed, or no candidate of this pass
            const Len x = zk.size(c, 0), y = zk.size(c, 1);
            if (x == predX && y == predY) continue;  // an equal piece was just set up
            predX = x;
            predY = y;
            if (zk.size(c, v) < volne[v] && zk.size(c, u) < volne[u]) {
                ukoly.push_back({a, c, false, staleOd, static_cast<int>(stale.size()), -1});
                staleOd = static_cast<int>(stale.size());
            }
            if (!zk.ov(c)) {
                predX = y;
                predY = x;
                stale.push_back(c);
                if (zk.size(c, u) < volne[v] && zk.size(c, v) < volne[u]) {
                    stale.pop_back();
                    ukoly.push_back({a, c, true, staleOd, static_cast<int>(stale.size()), -1});
                    staleOd = static_cast<int>(stale.size());
                }
            }
        }
    }
    return true;
}

size_t Zkousky::vyplneniUkolu(const Ukol &u) const {
    return (static_cast<size_t>(u.a * 2 + (u.otoc ? 1 : 0)) * static_cast<size_t>(hlavni.zk.rowCount()) +
            static_cast<size_t>(u.c)) *
           cest;
}

// Is this fill, kept for the trial's starter and strip length, the one the trial would
// give now?
bool Zkousky::platne(const Vyplneni &v, const Ukol &u) {
    const PieceIndex &real = beh.real;
    for (int r : v.vraceno)
        if (real.taken(r) && real.takenAt(r) >= v.log) return false;  // placed since
    if (u.staleOd == u.staleDo && v.stale.empty()) return true;
    std::vector<int> ted(stale.begin() + u.staleOd, stale.begin() + u.staleDo);
    std::sort(ted.begin(), ted.end());
    for (int r : v.stale)
        if (!real.taken(r) && !std::binary_search(ted.begin(), ted.end(), r)) return false;
    for (int r : ted)
        if (!std::binary_search(v.stale.begin(), v.stale.end(), r) &&
            std::find(v.vraceno.begin(), v.vraceno.end(), r) != v.vraceno.end())
            return false;
    return true;
}

// Runs each distinct trial of the plan once, or finishes it from a kept fill.
bool Zkousky::proved() {
    unikatni.clear();
    std::unordered_map<std::vector<long long>, int, HashKlice> znama;
    int faze = -1;
    for (size_t i = 0; i < ukoly.size(); ++i) {
        Ukol &u = ukoly[i];
        if (u.a != faze) {  // equal trials are looked for within one axis
            faze = u.a;
            znama.clear();
        }
        if (pamet && hlavni.zk.groupFree(hlavni.zk.groupOf(u.c)) > 1) {
            auto [it, nove] = znama.emplace(klic(u), static_cast<int>(unikatni.size()));
            if (!nove) {
                u.vysledek = it->second;
                continue;
            }
        }
        u.vysledek = static_cast<int>(unikatni.size());
        unikatni.push_back(static_cast<int>(i));
    }
    vysledky.assign(unikatni.size(), Vysledek{});
    const bool hotovo = spustDavku();
    for (const Vysledek &v : vysledky) pocetZkousek += v.vyplnena;
    return hotovo;
}

void Zkousky::spust(Pracovnik &p, size_t j) {
    const Ukol &u = ukoly[unikatni[j]];
    if (uchovat) {
        const size_t i = vyplneniUkolu(u);
        for (size_t c = i; c < i + cest; ++c)
            if (delky[c] == beh.f.volne[u.a] && platne(vyplneni[c], u)) {
                vysledky[j] = dokonceni(p, u, vyplneni[c]);
                return;
            }
    }
    vysledky[j] = zkouska(p, u);
}

// Runs the pass's trials. The plan's thread starts on them alone; the others are woken
// only when the rest of the pass would take long enough for that to pay (most passes are
// short).
bool Zkousky::spustDavku() {
    static const int jader = static_cast<int>(std::thread::hardware_concurrency());  // asks the system
    const int pocetVlaken = beh.nas.vlakna > 0 ? beh.nas.vlakna : jader;
    const size_t n = unikatni.size();
    if (pocetVlaken <= 1) {
        for (size_t j = 0; j < n; ++j) {
            if (beh.vyzvaObcas()) return false;
            spust(hlavni, j);
        }
        return true;
    }
    if (!vlakna) vlakna = std::make_unique<Vlakna>();
    Vlakna &V = *vlakna;
    V.dalsi = 0;
    V.zrusit = false;
    const auto zacatek = std::chrono::steady_clock::now();
    bool probuzeno = false, zruseno = false;
    for (;;) {
        if (beh.vyzvaObcas()) {
            zruseno = true;
            V.zrusit = true;
            break;
        }
        const size_t j = V.dalsi.fetch_add(kBlok);
        if (j >= n) break;
        if (!probuzeno && j > 0 && (beh.nas.vzdySdilet || n - j >= kZbyvaNaProbuzeni)) {
            const auto uplynulo = std::chrono::steady_clock::now() - zacatek;
            const auto probuzeni = beh.rezim == 2 ? kProbuzeniPoKomb : kProbuzeniPo;
            const auto prah = V.prvni.joinable() ? probuzeni : std::max(probuzeni, kSpusteniPo);
            if (beh.nas.vzdySdilet || uplynulo * static_cast<long>(n - j) > prah * static_cast<long>(j)) {
                probud(pocetVlaken - 1, n);
                probuzeno = true;
            }
        }
        for (size_t i = j; i < std::min(n, j + kBlok); ++i) spust(hlavni, i);
    }
    if (!probuzeno) return !zruseno;
    // those that joined finish the blocks they have taken; the window stays alive meanwhile
    {
        std::lock_guard<std::mutex> l(V.m);
        V.otevrena = false;
    }
    const auto bdit = std::chrono::steady_clock::now() + kCekaniBezSpanku;
    while (V.pracujicich > 0 && std::chrono::steady_clock::now() < bdit)
        std::this_thread::yield();
    std::unique_lock<std::mutex> l(V.m);
    while (!V.konec.wait_for(l, std::chrono::milliseconds(10), [&] { return V.pracujicich == 0; })) {
        l.unlock();
        if (!zruseno && beh.vyzvaObcas()) {
            zruseno = true;
            V.zrusit = true;
        }
        l.lock();
    }
    return !zruseno;
}

// Wakes the other threads for a batch of n trials, starting them the first time.
void Zkousky::probud(int pocet, size_t n) {
    Vlakna &V = *vlakna;
    if (!V.prvni.joinable()) {
        V.pracovnici.resize(pocet);
        V.prvni = std::thread([this, pocet] {
            Vlakna &W = *vlakna;
            for (int t = 1; t < pocet; ++t) {
                std::thread vlakno([this, t] { pracuj(t); });
                std::lock_guard<std::mutex> l(W.m);
                W.vlakna.push_back(std::move(vlakno));
            }
            pracuj(0);
        });
    }
    {
        std::lock_guard<std::mutex> l(V.m);
        V.pocet = n;
        V.otevrena = true;
        ++V.generace;
    }
    V.start.notify_all();
}

// A worker thread: joins each batch still open when it wakes, runs blocks of its trials.
void Zkousky::pracuj(int t) {
    Vlakna &V = *vlakna;
    // its copy of the candidates, made here rather than by the plan's thread, which goes on
    // meanwhile; the plan's placements are applied when it joins a batch
    Pracovnik &p = V.pracovnici[t];
    p.zk = beh.real.volnaKopie();
    p.synchronizovano = 0;
    long videna = 0;
    for (;;) {
        size_t n = 0;
        {
            std::unique_lock<std::mutex> l(V.m);
            V.start.wait(l, [&] { return V.ukoncit || V.generace != videna; });
            if (V.ukoncit) return;
            videna = V.generace;
            if (!V.otevrena) continue;
            ++V.pracujicich;
            n = V.pocet;
        }
        bool synchronizovan = false;  // not before it has a block: it may have come too late
        for (bool dal = true; dal;) {
            const size_t j = V.dalsi.fetch_add(kBlok);
            dal = j < n;
            if (dal && !synchronizovan) {
                synchronizuj(p);
                synchronizovan = true;
            }
            for (size_t i = j; dal && i < std::min(n, j + kBlok); ++i) {
                if (V.zrusit.load(std::memory_order_relaxed)) dal = false;
                else spust(p, i);
            }
        }
        bool posledni;
        {
            std::lock_guard<std::mutex> l(V.m);
            posledni = --V.pracujicich == 0;
        }
        if (posledni) V.konec.notify_one();
    }
}

namespace {
double plochaZT(const Vypln &f, int a, Len h) {
    const Len sz[2] = {a == 0 ? f.volne[0] : f.volne[0] - h - f.k, a == 0 ? f.volne[1] - h - f.k : f.volne[1]};
    return sz[0] > 0 && sz[1] > 0 ? static_cast<double>(sz[0]) * static_cast<double>(sz[1]) : 0.0;
}
}  // namespace

// One trial strip with the planned starter, on a thread's copy of the candidates.
Vysledek Zkousky::zkouska(Pracovnik &p, const Ukol &u) {
    const int a = u.a, uu = a, v = 1 - a;
    PieceIndex &zk = p.zk;
    const Vypln &f = beh.f;
    const Len k = f.k;
    for (int i = u.staleOd; i < u.staleDo; ++i) zk.setOtoc(stale[i]);
    if (u.otoc) zk.setOtoc(u.c);
    zk.take(u.c);
    const Len w = zk.size(u.c, u.otoc ? v : uu);
    const Len h = zk.size(u.c, u.otoc ? uu : v);
    // kept in place of the fill of the same strip length, else of the oldest
    Vyplneni *kept = nullptr;
    if (uchovat) {
        const size_t i = vyplneniUkolu(u);
        size_t k = i;
        for (size_t c = i; c < i + cest; ++c) {
            if (delky[c] == f.volne[a]) {
                k = c;
                break;
            }
            if (vyplneni[c].log < vyplneni[k].log) k = c;
        }
        kept = &vyplneni[k];
        delky[k] = f.volne[a];
    }
    if (kept) {
        kept->vraceno.assign(1, u.c);
        kept->polozeno.assign(1, u.c);
        zk.recordReturns(&kept->vraceno);
    }
    p.rows.clear();
    Vypln t;
    t.index = &zk;
    t.zaznamy.reset(&p.rows, 0, true);
    t.k = k;
    t.cisloRady = f.cisloRady;
    for (int i = 0; i < 2; ++i) t.pozice[i] = f.pozice[i], t.volne[i] = f.volne[i];
    // the rest of the sheet below the trial strip
    Zbytek zt;
    zt.druh = Druh::ZT;
    zt.sz[uu] = t.volne[uu];
    zt.sz[v] = t.volne[v] - h - k;
    zt.at[uu] = t.pozice[uu];
    zt.at[v] = t.pozice[v] + h + k;
    t.zaznamy.pridej(zt);
    t.pozice[uu] = t.pozice[uu] + w + k;
    t.volne[uu] = t.volne[uu] - w - k;
    t.volne[v] = h;
    ZkusebniPas pas{t, kept ? &kept->polozeno : nullptr};
    rozmisteni(pas, a, 1);
    zk.recordReturns(nullptr);
    Vysledek vys;
    vys.vyplnena = true;
    double s2 = 0;  // without the "ZT", which is the first row
    for (size_t i = 1; i < p.rows.size(); ++i) {
        const Zbytek &z = p.rows[i];
        if (z.sz[0] <= 0 || z.sz[1] <= 0) continue;
        const double plocha = static_cast<double>(z.sz[0]) * static_cast<double>(z.sz[1]);
        if (z.druh == Druh::KZ) vys.s1 += plocha;
        s2 += plocha;
    }
    vys.s2 = s2 + plochaZT(f, a, h);
    // The marks look at every candidate the fill left over, those marked turned by a
    // set-up included (they are only kept out of the fill's upright searches).
    vys.vejde = zk.anyFreeFits(p.rows[0].sz[0], p.rows[0].sz[1]);
    vys.vsechny = zk.freeCount() == 0;
    zk.reset();
    if (kept) {
        kept->log = beh.real.takeLog().size();
        kept->s1 = vys.s1;
        kept->s2 = s2;
        kept->stale.assign(stale.begin() + u.staleOd, stale.begin() + u.staleDo);
        std::sort(kept->stale.begin(), kept->stale.end());
    }
    return vys;
}

// A trial whose fill is kept: the same strip, under the rest of the sheet as it is now.
Vysledek Zkousky::dokonceni(Pracovnik &p, const Ukol &u, const Vyplneni &kept) {
    PieceIndex &zk = p.zk;
    const Vypln &f = beh.f;
    const int a = u.a, v = 1 - a;
    const Len h = zk.size(u.c, u.otoc ? a : v);
    Vysledek vys;
    vys.s1 = kept.s1;
    vys.s2 = kept.s2 + plochaZT(f, a, h);
    if (beh.nas.formatOV) {
        for (int r : kept.polozeno) zk.take(r);
        const Len zt[2] = {a == 0 ? f.volne[0] : f.volne[0] - h - f.k, a == 0 ? f.volne[1] - h - f.k : f.volne[1]};
        vys.vejde = zk.anyFreeFits(zt[0], zt[1]);
        vys.vsechny = zk.freeCount() == 0;
        zk.reset();
    }
    return vys;
}

// Marks (grained material) and scores of the pass's trials, in the planned order; a
// turned start is scored on a row that may be turned, else the packer could never take it.
void Zkousky::zapis() {
    std::vector<Deska> &des = beh.des;
    PieceIndex &real = beh.real;
    for (const Ukol &u : ukoly) {
        const Vysledek &vys = vysledky[u.vysledek];
        const int a = u.a, v = 1 - a;
        const int skupina = real.groupOf(u.c);
        const int prijemce = u.otoc ? real.firstTurned(skupina) : real.firstUpright(skupina);
        if (prijemce < 0) continue;
        Deska &d = des[prijemce];
        if (beh.nas.formatOV) {
            if (!vys.vejde) {
                if (!u.otoc) d.PVT = true;
                else if (!d.PVT) {
                    d.plocha[a] = 0;
                    d.PVT = true;
                }
            }
            if (vys.vsechny) d.PD = true;
        }
        if (!u.otoc) {
            d.plocha[a] = vys.s1 / static_cast<double>(d.s(v));
            d.suma[a] = vys.s2;
            d.zkousenaRovne[a] = true;
        } else {
            d.plochaBOV[a] = vys.s1 / static_cast<double>(d.s(a));
            d.sumaBOV[a] = vys.s2;
            d.zkousenaOtoc[a] = true;
        }
    }
}

}  // namespace cutplan::detail
