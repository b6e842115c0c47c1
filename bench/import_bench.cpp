// The board import into an empty assembly: lines without names, lines that all repeat one
// name, and lines of distinct names, at 500 and 5000 lines. Each line names two edges.
#include "orders/data_model.h"
#include "orders/import.h"
#include "programova_slozka.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>
#include <functional>

namespace {

// The order and assembly the import fills. kSestava is also the assembly name of each order made
// by the constructor.
const QString kZakazka = QStringLiteral("Kuchyň");
const QString kSestava = QStringLiteral("S1");

struct Program : ProgramovaSlozka {
    // Twenty orders, Z0 to Z19, of 40 boards each, 800 boards in all, are present before any
    // import.
    Program() {
        // Other orders share the tables, as in a workshop's data.
        for (int z = 0; z < 20; ++z) pripravZakazku(QStringLiteral("Z%1").arg(z), 40);
    }

    // An order with one sheet format and an assembly of `desek` boards.
    static void pripravZakazku(const QString &zakazka, int desek) {
        namespace m = orders::model;
        auto &d = store::HlavniDatabaze;
        db::Transaction t(d);
        // Deleted first, so a second call with the same name starts that order over. With desek =
        // 0 it leaves the order holding its format and an empty assembly.
        m::SmazZakazku(zakazka, d);
        m::NovaZakazka(zakazka, QStringLiteral("linka"), d);
        m::NovaSestava(zakazka, {kSestava, QStringLiteral("skříňka"), 1, 0}, d);
        m::PridejMaterial(zakazka, {.id = 1000, .material = "DTD bílá", .pouziti = "format", .rozmerX = 2800,
                                    .rozmerY = 2070, .cenaBezDph = 350},
                          d);
        for (int i = 0; i < desek; ++i) {
            m::Polozka p;
            p.oznaceni = QStringLiteral("D%1").arg(i);
            // The same number as the .id given to PridejMaterial above.
            p.idFormat = 1000;
            p.x = 600;
            p.y = 400;
            p.pocet = 1;
            p.cas = 1000 + i;
            m::NovaPolozka(zakazka, kSestava, p, d);
        }
        t.commit();
    }
};

Program &program() {
    static Program p;
    return p;
}

void importuj(benchmark::State &state, const std::function<QString(int)> &nazev) {
    program();
    const int radku = int(state.range(0));
    QString text;
    for (int i = 0; i < radku; ++i)
        text += nazev(i) + QStringLiteral(";%1;%2;1;1;0;0;%3\r\n").arg(300 + i % 900).arg(200 + i % 500).arg(1 + i % 3);
    for (auto _ : state) {
        // Resetting the order to an empty assembly is left out of the timing, so each iteration
        // imports into the same starting state.
        state.PauseTiming();
        Program::pripravZakazku(kZakazka, 0);
        state.ResumeTiming();
        const auto v = orders::import::ImportujDesky(text, kZakazka, kSestava, store::HlavniDatabaze,
                                                     QLocale(QLocale::Czech));
        // desek of the result must match the number of lines written.
        if (v.desek != radku) state.SkipWithError("not every line imported");
    }
    // Reported as lines per second.
    state.SetItemsProcessed(state.iterations() * radku);
}

void BM_ImportBezNazvu(benchmark::State &state) {
    importuj(state, [](int) { return QString(); });
}
void BM_ImportStejnyNazev(benchmark::State &state) {
    importuj(state, [](int) { return QStringLiteral("bok"); });
}
void BM_ImportRuzneNazvy(benchmark::State &state) {
    importuj(state, [](int i) { return QStringLiteral("díl %1").arg(i); });
}
BENCHMARK(BM_ImportBezNazvu)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportStejnyNazev)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRuzneNazvy)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // A QCoreApplication exists before any benchmark runs the Qt code.
    QCoreApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
