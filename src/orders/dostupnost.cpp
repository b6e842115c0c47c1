/*
 * Switches main-window commands on or off by name and toolbar buttons by position, and does
 * nothing when there is no main window. Turning the order commands off also turns off the assembly
 * commands and their buttons, because those need an order too. Turning the order commands on
 * leaves the assembly commands off. Turning the assembly commands on also turns on two order
 * commands, saving-as and deleting.
 */
#include "orders/dostupnost.h"

#include "store/hlavni_okno.h"

namespace orders {

namespace {

void nastav(std::initializer_list<const char *> prikazy, bool on) {
    if (auto *w = app::hlavniOkno())
        for (const char *p : prikazy) w->povol(QString::fromLatin1(p), on);
}

void nastavTlacitka(std::initializer_list<int> pozice, bool on) {
    if (auto *w = app::hlavniOkno())
        for (int i : pozice) w->povolTlacitko(i, on);
}

void prepniZakazku(bool on) {
    nastav({"UlozeniJakoZ", "UpraveniZakazky", "SmazaniZakazky", "Sestava", "Format", "NF", "Hrana", "NH", "Vz",
            "Vypisy", "NP", "cmdNovyFormat", "cmdNovaHrana"},
           on);
    // Assembly commands come back on only through PovolPrikazySestavy.
    if (!on) nastav({"PlMaterial", "Prislusenstvi"}, false);
    nastavTlacitka({2, 4}, on);
    if (!on) nastavTlacitka({5, 6, 8, 9, 10, 12, 13, 14}, false);
}

}  // namespace

void ZakazPrikazyZakazky() { prepniZakazku(false); }

void PovolPrikazyZakazky() { prepniZakazku(true); }

void ZakazPrikazySestavy() {
    nastav({"USestava", "UlozeniSestavyJako", "SmazaniSestavy", "PlMaterial", "Prislusenstvi"}, false);
    nastavTlacitka({5, 6, 8, 9, 10, 12, 13, 14, 15, 26}, false);
}

void PovolPrikazySestavy() {
    nastav({"UlozeniJakoZ", "SmazaniZakazky", "USestava", "UlozeniSestavyJako", "SmazaniSestavy", "PlMaterial",
            "NovyPloM", "Prislusenstvi", "NoveP"},
           true);
    // Only positions 5, 6, 8, 12 and 15 come back on; 9, 10, 13, 14 and 26 stay as they were.
    nastavTlacitka({5, 6, 8, 12, 15}, true);
}

}  // namespace orders
