// Order commands of the main window: the order panel of the edit dialog for a new order
// and for the current one, its two saves, and deleting the current order.
#pragma once

#include <QString>

class frmNovy;

namespace orders {

// Open the order panel modally (mode "NovaZakazka" / "UpraveniZakazky").
void OtevriNovouZakazku();
void OtevriUpravuZakazky();

// "Uložit" of the order panel. A taken name shows the message, disables "Uložit", focuses
// the name and leaves the dialog open; otherwise the order is written, the tree rebuilt,
// the order selected and the dialog closed (a new order then gets the new-format panel).
void UlozNovouZakazku(frmNovy &dlg);
void UlozUpravuZakazky(frmNovy &dlg);

// Deletes the current order after a Yes/No question; the tree then selects its
// neighbour, which becomes the current order.
void SmazZakazku();

}  // namespace orders
