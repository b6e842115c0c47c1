// The optimiser on generated orders cut from 2800 x 2070 mm chipboard, kerf 4 mm:
// cabinet parts (carcass sides, tops, bottoms, shelves and doors of kitchen and wardrobe
// cabinets, many equal), and pieces of all different sizes (every piece its own
// candidate in every lookahead pass: the costly case), on one thread and on every core.
#include "cutplan/engine.h"
#include "store/meze.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <set>
#include <thread>

using namespace cutplan;

namespace {

std::vector<Deska> skrinky(int pocet, bool zrnite, unsigned seed = 1) {
    std::mt19937 g(seed);
    auto vyber = [&](std::initializer_list<int> v) {
        return *(v.begin() + std::uniform_int_distribution<int>(0, int(v.size()) - 1)(g));
    };
    std::vector<Deska> desky;
    int cDesky = 0;
    auto pridej = [&](int xmm, int ymm, int kusu) {
        Deska d;
        d.x = Len(xmm) * 10;
        d.y = Len(ymm) * 10;
        d.OV = zrnite && (xmm + ymm) % 2 == 0;
        d.CDesky = ++cDesky;
        for (int i = 0; i < kusu && int(desky.size()) < pocet; ++i) desky.push_back(d);
    };
    while (int(desky.size()) < pocet) {
        cDesky = 0;
        const int w = vyber({300, 400, 450, 500, 600, 800, 900, 1000});
        const int h = vyber({720, 720, 720, 2000, 2200});
        const int d = h > 1000 ? 580 : vyber({300, 560});
        pridej(h, d, 2);                      // sides
        pridej(w - 36, d, 2);                 // top and bottom
        pridej(w - 36, d - 20, h > 1000 ? 4 : 1);  // shelves
        if (w > 500) pridej(h - 4, w / 2 - 4, 2);  // two doors
        else pridej(h - 4, w - 4, 1);
    }
    return desky;
}

// Lengths 50..1800 mm and widths 50..900 mm in tenths, no two pieces alike.
std::vector<Deska> ruzne(int pocet, unsigned seed = 1) {
    std::mt19937_64 g(seed);
    std::set<std::pair<Len, Len>> bylo;
    std::vector<Deska> desky;
    while (int(desky.size()) < pocet) {
        Deska d;
        d.x = 500 + Len(g() % 17501);
        d.y = 500 + Len(g() % 8501);
        d.CDesky = 1;
        if (bylo.insert({d.x, d.y}).second) desky.push_back(d);
    }
    return desky;
}

std::vector<Tabule> pool(int pocet = 1000) {
    std::vector<Tabule> t(pocet);
    for (int i = 0; i < pocet; ++i) t[i] = Tabule{i + 1, 28000, 20700, false};
    return t;
}

void BM_Plan(benchmark::State &state, Rezim rezim, bool zrnite) {
    const auto desky = skrinky(int(state.range(0)), zrnite);
    const auto tabule = pool();
    Nastaveni n;
    n.sirkaRezu = 40;
    n.zarovnaniFormatu = true;
    n.formatOV = zrnite;
    int pouzito = 0;
    long zkousek = 0;
    for (auto _ : state) {
        Optimalizator o(tabule, desky, n);
        o.spust(rezim);
        pouzito = 0;
        for (const Tabule &t : o.tabule()) pouzito += t.ID;
        zkousek = o.pocetZkousek();
        benchmark::DoNotOptimize(o.desky().data());
    }
    double plocha = 0;
    for (const Deska &d : desky) plocha += double(d.x) * double(d.y);
    state.counters["sheets"] = pouzito;
    state.counters["area_bound"] = std::ceil(plocha / (28000.0 * 20700.0));
    state.counters["trials"] = double(zkousek);
}

// range(0) pieces, range(1) threads (0: one per core)
void BM_Ruzne(benchmark::State &state, Rezim rezim) {
    const auto desky = ruzne(int(state.range(0)));
    const auto tabule = pool(int(state.range(0)));
    Nastaveni n;
    n.sirkaRezu = 40;
    n.zarovnaniFormatu = true;
    n.vlakna = int(state.range(1));
    int pouzito = 0;
    for (auto _ : state) {
        Optimalizator o(tabule, desky, n);
        o.spust(rezim);
        pouzito = 0;
        for (const Tabule &t : o.tabule()) pouzito += t.ID;
        benchmark::DoNotOptimize(o.desky().data());
    }
    state.counters["sheets"] = pouzito;
    state.counters["threads"] = state.range(1) > 0 ? double(state.range(1)) : double(std::thread::hardware_concurrency());
}

void ruzneArgs(benchmark::internal::Benchmark *b) {
    for (int pocet : {100, 300, 1000, 3000})
        for (int vlakna : {1, 0}) b->Args({pocet, vlakna});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The largest plan the program takes (meze::kNejviceKusuPlanu, 50 000 pieces) of cabinet
// parts, as the cut-plan command runs it: 1000 sheets, every core for the trials.
//
// Measured on an 8-core Intel Xeon (virtual, 24 GB), otherwise idle, RelWithDebInfo, two
// runs each: here rows 12-13 s, columns 27 s, combined 66 s; the whole command on 50 000
// cabinet pieces in assemblies (cutplan_prikaz_bench --skrine --rezim ... 50000) rows 29-30 s,
// columns 67-68 s, combined 131-140 s, and 131 s for boards all of different sizes. The
// combined mode is the slowest; at 100 000 pieces it took 5.5 minutes, at 75 000 nearly 4.
// The pool's 1000 sheets take some 16 000 of these pieces; the rest stays unplaced.
void BM_NaMezi(benchmark::State &state, Rezim rezim) {
    const auto desky = skrinky(int(meze::kNejviceKusuPlanu), false);
    const auto tabule = pool();
    Nastaveni n;
    n.sirkaRezu = 40;
    n.zarovnaniFormatu = true;
    int pouzito = 0, umisteno = 0;
    for (auto _ : state) {
        Optimalizator o(tabule, desky, n);
        o.spust(rezim);
        pouzito = umisteno = 0;
        for (const Tabule &t : o.tabule()) pouzito += t.ID;
        for (const Deska &d : o.desky()) umisteno += d.ID;
    }
    state.counters["sheets"] = pouzito;
    state.counters["placed"] = umisteno;
}

}  // namespace

BENCHMARK_CAPTURE(BM_NaMezi, row, Rezim::Podelne)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_NaMezi, column, Rezim::Pricne)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_NaMezi, combined, Rezim::Kombinovane)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_CAPTURE(BM_Ruzne, row, Rezim::Podelne)->Apply(ruzneArgs);
BENCHMARK_CAPTURE(BM_Ruzne, column, Rezim::Pricne)->Apply(ruzneArgs);
BENCHMARK_CAPTURE(BM_Ruzne, combined, Rezim::Kombinovane)->Apply(ruzneArgs);

BENCHMARK_CAPTURE(BM_Plan, row, Rezim::Podelne, false)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, row_grained, Rezim::Podelne, true)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, column, Rezim::Pricne, false)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, column_grained, Rezim::Pricne, true)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, combined, Rezim::Kombinovane, false)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plan, combined_grained, Rezim::Kombinovane, true)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
