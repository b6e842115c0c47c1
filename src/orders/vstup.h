// Small helpers for the input rules of the edit dialog's fields: what happens when a box
// gets or loses the keyboard focus, and the cut of names to their longest length.
#pragma once

#include <functional>

class QWidget;
class QLineEdit;

namespace vstup {

// Runs fn whenever the widget gets the keyboard focus.
void priVstupu(QWidget *w, std::function<void()> fn);
// Runs fn whenever the widget loses the keyboard focus.
void priOpusteni(QWidget *w, std::function<void()> fn);
// Selects the whole text whenever the box gets the focus from the keyboard (Tab, Shift+Tab,
// a shortcut) or the program; a click places the caret where it was clicked.
void oznacitPriVstupu(QWidget *w);
// Selects the whole text of a line edit, a text edit or an editable combo box.
void oznacCelyText(QWidget *w);
// Gives the focus back to a box whose value was refused, its whole text selected, so that
// the next key replaces the value. The box may have kept the focus all along (Enter).
void vratDoPole(QWidget *w);
// Cuts a longer text to its first n characters and puts the caret at the end.
void zkrat(QLineEdit *box, int n);

}  // namespace vstup
