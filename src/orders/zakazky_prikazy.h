// Order commands of the main window: delete the current order, and the two saves of the
// order panel of the edit dialog.
#pragma once

#include <QString>

namespace orders {

// Deletes the current order after a Yes/No question; the tree then selects its
// neighbour, which becomes the current order.
void SmazZakazku();

// "Uložit" of the order panel in mode "NovaZakazka". False when the name is taken (the
// message was shown): the dialog then disables "Uložit", focuses the name and stays open.
// True when saved: the tree shows and selects the new order and the main window shows
// it; the dialog then closes and opens the new-format panel for the order.
bool UlozNovouZakazku(const QString &nazev, const QString &poznamka);
// "Uložit" of the order panel in mode "UpraveniZakazky": renames the current order and/or
// rewrites its note. Same result convention; on true the dialog closes.
bool UlozUpravuZakazky(const QString &nazev, const QString &poznamka);

}  // namespace orders
