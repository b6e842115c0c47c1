// The workshop material list of a large order: 600 boards in 20 assemblies, each with its
// edges, composed into a document as the report selection composes it. The argument is
// the length of one board's name (0: every name short): a name far too long for its cell
// is set smaller and cut short, and that must not cost more than the rest of the list.
#include "orders/data_model.h"
#include "platform/page_document.h"
#include "programova_slozka.h"
#include "reports/dokumenty_soupisu.h"
#include "spusteni.h"

#include <benchmark/benchmark.h>

namespace {

const QString kZakazka = QStringLiteral("Kuchyň");

// The order, its one long name written afresh for each length: a code without blanks
// (cut at a character) or words (wrapped, then cut).
void zapisZakazku(int delkaJmena, bool slova) {
    namespace m = orders::model;
    m::SmazZakazku(kZakazka);
    m::NovaZakazka(kZakazka, QStringLiteral("kuchyňská linka"));
    const qint64 dtd = m::PridejMaterial(kZakazka, {.id = 1000, .material = "DTD bílá", .pouziti = "format",
                                                    .rozmerX = 2800, .rozmerY = 2070, .cenaBezDph = 350});
    const qint64 abs = m::PridejMaterial(kZakazka, {.id = 2000, .material = "ABS 2 mm", .pouziti = "hrana",
                                                    .cenaBezDph = 18, .presahHrany = 20});
    double cas = 1000;
    db::Transaction t(store::HlavniDatabaze);
    for (int s = 1; s <= 20; ++s) {
        const QString sestava = QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0'));
        m::NovaSestava(kZakazka, {sestava, QStringLiteral("skříňka"), 1, 0});
        for (int d = 0; d < 30; ++d) {
            m::Polozka p;
            p.oznaceni = QStringLiteral("D%1").arg(d);
            if (s == 1 && d == 0 && delkaJmena > 0)
                p.oznaceni = slova ? QStringLiteral("dvířka horní skříňky ").repeated(delkaJmena / 21 + 1).left(delkaJmena)
                                   : QStringLiteral("DVIRKA-").leftJustified(delkaJmena, QLatin1Char('X'));
            p.idFormat = dtd;
            p.x = 300 + 37 * d;
            p.y = 200 + 19 * d;
            p.pocet = 1;
            p.idhx1 = abs;
            p.cas = ++cas;
            m::NovaPolozka(kZakazka, sestava, p);
        }
    }
    t.commit();
}

void soupis(benchmark::State &state, bool slova) {
    static ProgramovaSlozka slozka;
    zapisZakazku(int(state.range(0)), slova);
    if (!store::VytvoreniPracovniKopie()) {
        state.SkipWithError("no working copy");
        return;
    }
    pricing::VyberVypisu v;
    v.zakazka = kZakazka;
    for (int s = 1; s <= 20; ++s) v.sestavy << QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0'));
    for (auto _ : state) {
        pg::Document doc;
        reports::SestavSoupisProDilnu(doc, store::PracovniDatabaze, v);
        benchmark::DoNotOptimize(doc.pageCount());
        state.counters["stran"] = doc.pageCount();
    }
    store::PracovniDatabaze.close();
}
void BM_SoupisProDilnu(benchmark::State &state) { soupis(state, false); }
BENCHMARK(BM_SoupisProDilnu)->Arg(0)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SoupisProDilnuSlova(benchmark::State &state) { soupis(state, true); }
BENCHMARK(BM_SoupisProDilnuSlova)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return spustBenchmarky(argc, argv); }
