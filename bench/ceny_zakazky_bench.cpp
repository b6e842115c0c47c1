// The status-bar prices of a large order: 500 boards in 20 assemblies, with edges and
// accessories. The price step alone, and whole clicks in the main window's tree, which
// refresh the grids and both price panels.
#include "app/frmVardek.h"
#include "orders/data_model.h"
#include "orders/strom_zakazek.h"
#include "platform/twips.h"
#include "pricing/ceny_zakazky.h"
#include "programova_slozka.h"
#include "spusteni.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

namespace {

// Two orders alike, each of 20 assemblies of 25 boards and 3 accessories.
void zapisZakazku(const QString &zakazka) {
    namespace m = orders::model;
    // The order first gets two board formats and two edge materials; every board below takes its
    // format and edges from these four ids.
    m::NovaZakazka(zakazka, QStringLiteral("kuchyňská linka"));
    const qint64 dtd = m::PridejMaterial(zakazka, {.id = 1000, .material = "DTD bílá", .pouziti = "format",
                                                  .rozmerX = 2800, .rozmerY = 2070, .cenaBezDph = 350});
    const qint64 mdf = m::PridejMaterial(zakazka, {.id = 1001, .material = "MDF", .pouziti = "format",
                                                  .rozmerX = 2800, .rozmerY = 2070, .cenaBezDph = 520});
    const qint64 abs = m::PridejMaterial(zakazka, {.id = 2000, .material = "ABS 2 mm", .pouziti = "hrana",
                                                  .cenaBezDph = 18, .presahHrany = 20});
    const qint64 tenka = m::PridejMaterial(zakazka, {.id = 2001, .material = "ABS 0,5 mm", .pouziti = "hrana",
                                                    .cenaBezDph = 6, .presahHrany = 20});
    // Incremented before each use, so the boards and accessories of one order get distinct cas
    // values from 1001 up. The second call starts again at 1000 and reuses the same values.
    double cas = 1000;
    // All 20 × 28 item writes of the order go into one transaction, committed at the end.
    db::Transaction t(store::HlavniDatabaze);
    for (int s = 1; s <= 20; ++s) {
        // Zero-padded to two digits, giving S01 … S20, the names the benchmarks below ask for
        // (S03, S07, S17).
        const QString sestava = QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0'));
        // The third field cycles 2, 3, 1 as s goes 1, 2, 3.
        m::NovaSestava(zakazka, {sestava, QStringLiteral("skříňka"), 1 + s % 3, 0});
        for (int d = 0; d < 25; ++d) {
            m::Polozka p;
            p.oznaceni = QStringLiteral("D%1").arg(d);
            // Boards 0, 5, 10, 15 and 20 are MDF, the other 20 are chipboard.
            p.idFormat = d % 5 == 0 ? mdf : dtd;
            // Sizes grow with d; board 24 is 300 + 888 = 1188 by 200 + 456 = 656.
            p.x = 300 + 37 * d;
            p.y = 200 + 19 * d;
            // Even d gives 1 and odd d gives 2, so 13 × 1 + 12 × 2 = 37 pieces per assembly.
            p.pocet = 1 + d % 2;
            p.idhx1 = abs;
            p.idhx2 = d % 2 ? abs : tenka;
            // Left at id 0 when d is a multiple of 3.
            p.idhy1 = d % 3 ? tenka : 0;
            p.cas = ++cas;
            m::NovaPolozka(zakazka, sestava, p);
        }
        // Three accessories per assembly, each with no format, a price of 12.5 and a count of 4.
        for (const char *nazev : {"Pant", "Úchytka", "Šroub"}) {
            m::Polozka p;
            p.oznaceni = QString::fromUtf8(nazev);
            p.cena = 12.5;
            p.pocet = 4;
            p.jednotka = QStringLiteral("ks");
            p.cas = ++cas;
            m::NovaPolozka(zakazka, sestava, p);
        }
    }
    t.commit();
}

struct Program : ProgramovaSlozka {
    Program() {
        zapisZakazku(QStringLiteral("Kuchyň"));
        zapisZakazku(QStringLiteral("Koupelna"));
    }
};

// A function-local static, so both orders are written once per process, on the first call from any
// benchmark.
Program &program() {
    static Program p;
    return p;
}

void BM_CenyZakazky(benchmark::State &state) {
    program();
    for (auto _ : state) {
        auto c = pricing::SpoctiCenyZakazky(store::HlavniDatabaze, QStringLiteral("Kuchyň"), QStringLiteral("S07"));
        // An empty result marks the run as failed rather than timing a lookup that found nothing.
        if (!c) state.SkipWithError("no price");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CenyZakazky)->Unit(benchmark::kMillisecond);

// Clicks alternate between two nodes; each refreshes what the selection shows.
void kliky(benchmark::State &state, const QString &z1, const QString &s1, const QString &z2, const QString &s2) {
    program();
    app::frmVardek w;
    if (!w.Form_Load({0})) {
        state.SkipWithError("no start");
        return;
    }
    // Expanded so that the assembly nodes are visible and visualItemRect gives each one a real
    // rectangle to click.
    w.tvzakazky->expandAll();
    auto klik = [&](const QString &z, const QString &s) {
        QTreeWidgetItem *uzel = orders::uzelSestavy(w.tvzakazky, z, s);
        // The node's centre in pixels, scaled by twips::kPerPixel into the unit the mouse handlers
        // take.
        const QPointF bod = QPointF(w.tvzakazky->visualItemRect(uzel).center()) * twips::kPerPixel;
        w.tvzakazky_MouseDown(Qt::LeftButton, bod);
        w.tvzakazky_MouseUp(Qt::LeftButton, bod);
    };
    // Each iteration clicks the node other than the one it clicked last, so every timed click
    // changes the selection.
    bool prvni = true;
    for (auto _ : state) {
        prvni ? klik(z1, s1) : klik(z2, s2);
        prvni = !prvni;
    }
    // Checked once, after the loop, on the state the last click left.
    if (w.panel(2)->text().isEmpty() || w.panel(3)->text().isEmpty()) state.SkipWithError("panels empty");
    state.SetLabel(w.panel(2)->text().toStdString() + " / " + w.panel(3)->text().toStdString());
}

// Another assembly of the same order: one price step.
void BM_KlikNaSestavu(benchmark::State &state) {
    // Both nodes are in Kuchyň, so only the assembly changes between clicks.
    kliky(state, QStringLiteral("Kuchyň"), QStringLiteral("S03"), QStringLiteral("Kuchyň"), QStringLiteral("S17"));
}
BENCHMARK(BM_KlikNaSestavu)->Unit(benchmark::kMillisecond);

// An assembly of the other order: the order and then the assembly refresh, two price steps.
void BM_KlikDoJineZakazky(benchmark::State &state) {
    // The clicks move between Kuchyň and Koupelna, so every one also changes the order.
    kliky(state, QStringLiteral("Kuchyň"), QStringLiteral("S03"), QStringLiteral("Koupelna"), QStringLiteral("S17"));
}
BENCHMARK(BM_KlikDoJineZakazky)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return spustBenchmarky(argc, argv); }
