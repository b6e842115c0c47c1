/*
 * Routes what the editing procedures read and write to the main window. When there is no main
 * window, the selection is kept in app::AktualniZakazka and app::AktualniSestava instead. In that
 * case the page, grid, tree and price calls do nothing or return empty or null.
 */
#include "orders/editor_okno.h"

#include "orders/mrizky.h"
#include "orders/strom_zakazek.h"
#include "platform/list_grid.h"
#include "store/chyby_databaze.h"
#include "store/hlavni_okno.h"

namespace editor {

QWidget *okno() { return app::rodicDialogu(); }

QString zakazka() {
    auto *w = app::hlavniOkno();
    return w ? w->zakazka() : app::AktualniZakazka;
}

QString sestava() {
    auto *w = app::hlavniOkno();
    return w ? w->sestava() : app::AktualniSestava;
}

void nastavZakazku(const QString &nazev) {
    if (auto *w = app::hlavniOkno())
        w->nastavZakazku(nazev);
    else
        app::AktualniZakazka = nazev;
}

void nastavSestavu(const QString &nazev) {
    if (auto *w = app::hlavniOkno())
        w->nastavSestavu(nazev);
    else
        app::AktualniSestava = nazev;
}

void stranka(int index) {
    if (auto *w = app::hlavniOkno()) w->stranka(index);
}

platform::ListGrid *mrizka(Mrizka m) {
    auto *w = app::hlavniOkno();
    return w ? w->mrizka(m) : nullptr;
}

// Reading a cell makes that column the grid's current one, so the call leaves the current column
// moved; without a grid the result is empty.
QString bunka(Mrizka m, int sloupec) {
    platform::ListGrid *g = mrizka(m);
    if (!g) return {};
    g->setCol(sloupec);
    return g->text();
}

bool obnov(Mrizka m, const QString &hint) {
    // The refill runs inside store::proved as a read, so a failure to read comes back as false to
    // the caller.
    return store::proved(
        [m, &hint] {
            switch (m) {
            case Mrizka::Formaty: orders::NactiFormaty(hint); break;
            case Mrizka::Hrany: orders::NactiHrany(hint); break;
            case Mrizka::Desky: orders::NactiDesky(hint); break;
            case Mrizka::Prislusenstvi: orders::NactiPrislusenstvi(hint); break;
            }
        },
        store::Operace::Cteni);
}

void obnovStrom(const QString &zakazka, const QString &sestava) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    QTreeWidget *strom = w->strom();
    // When the rebuild fails, nothing is selected. An empty assembly selects the order's node;
    // otherwise the assembly's node under that order is selected, if it is found.
    if (!orders::ObnovStromZakazek(strom)) return;
    QTreeWidgetItem *uzel = sestava.isEmpty() ? orders::uzelZakazky(strom, zakazka)
                                              : orders::uzelSestavy(strom, zakazka, sestava);
    if (uzel) orders::vyberUzel(strom, uzel);
}

void prepocitejCeny() {
    if (auto *w = app::hlavniOkno()) w->prepocitejCeny();
}

}  // namespace editor
