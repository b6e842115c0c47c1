#include "orders/dostupnost.h"

#include "app/frmVardek.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace orders {

namespace {

void nastav(app::frmVardek *w, const QList<QObject *> &commands, bool on) {
    for (QObject *o : commands) w->povol(o, on);
}

void nastavTlacitka(app::frmVardek *w, std::initializer_list<int> positions, bool on) {
    for (int i : positions) w->povol(w->tlacitko(i), on);
}

void prepniZakazku(bool on) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    nastav(w,
           {w->UlozeniJakoZ, w->UpraveniZakazky, w->SmazaniZakazky, w->Sestava->menuAction(),
            w->Format->menuAction(), w->NF, w->Hrana->menuAction(), w->NH, w->Vz,
            w->Vypisy->menuAction(), w->NP, w->cmdNovyFormat, w->cmdNovaHrana},
           on);
    if (!on) nastav(w, {w->PlMaterial->menuAction(), w->Prislusenstvi->menuAction()}, false);
    // Backup (18) and the cut plan (24) go with their menu items; restore (19) and the
    // options (16) stay available without an order.
    nastavTlacitka(w, {2, 4, 18, 24}, on);
    if (!on) nastavTlacitka(w, {5, 6, 8, 9, 10, 12, 13, 14}, false);
}

}  // namespace

void ZakazPrikazyZakazky() { prepniZakazku(false); }

void PovolPrikazyZakazky() { prepniZakazku(true); }

void ZakazPrikazySestavy() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    nastav(w,
           {w->USestava, w->UlozeniSestavyJako, w->SmazaniSestavy, w->PlMaterial->menuAction(),
            w->Prislusenstvi->menuAction()},
           false);
    nastavTlacitka(w, {5, 6, 8, 9, 10, 12, 13, 14, 15, 26}, false);
}

void PovolPrikazySestavy() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    nastav(w,
           {w->UlozeniJakoZ, w->SmazaniZakazky, w->USestava, w->UlozeniSestavyJako,
            w->SmazaniSestavy, w->PlMaterial->menuAction(), w->NovyPloM,
            w->Prislusenstvi->menuAction(), w->NoveP},
           true);
    nastavTlacitka(w, {5, 6, 8, 12, 15}, true);
}

}  // namespace orders
