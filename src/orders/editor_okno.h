// What the editing procedures use of the main window: the selection mirrors, the tab
// pages, the grids and their fills, the tree and the order prices.
#pragma once

#include "store/hlavni_okno.h"

#include <QString>

namespace editor {

using app::Mrizka;

// The main window (owner of every edit dialog); nullptr when there is none.
QWidget *okno();
// The current order and assembly as the mirrors txtzakazka and txtSestava hold them.
QString zakazka();
QString sestava();
// Writing a mirror makes the main window refresh when the text really changes.
void nastavZakazku(const QString &nazev);
void nastavSestavu(const QString &nazev);
// Page of the material tabs: 0 formats and edges, 1 boards and accessories.
void stranka(int index);
platform::ListGrid *mrizka(Mrizka m);
// Text of the grid's current row in a column ("" when no row is current).
QString bunka(Mrizka m, int sloupec);
// Refills a grid with a hint ("Novy zaznam", "Upraveni zaznamu", "Upravení záznamu", ...)
// after a command stored its change. A failure to read is reported and the grid keeps what
// it showed; false then.
bool obnov(Mrizka m, const QString &hint);
// Rebuilds the order tree and selects the node of the order (and assembly, when given); a
// failure to read is reported and the tree stays as it was.
void obnovStrom(const QString &zakazka, const QString &sestava = {});
// Recomputes the order prices in the status bar.
void prepocitejCeny();

}  // namespace editor
