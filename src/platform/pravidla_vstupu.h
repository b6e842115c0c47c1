// Rules of the keyboard and the mouse that hold in every window of the program:
// - Enter on a focused button presses that button (enter_tlacitko);
// - a held key's repeats are told from new presses (opakovani_klaves);
// - a combo box, spin box or slider changes its value on the wheel only while it has the
//   focus; otherwise the wheel passes on to the window or list around it, which scrolls
//   (scroll bars keep scrolling). The wheel never moves the focus into such a box;
// - a box that selects its text on entry does so when the focus comes from the keyboard or
//   the program, never on a click, which places the caret where it was clicked.
#pragma once

#include <Qt>

class QApplication;
class QFocusEvent;

namespace pravidla_vstupu {

// Installs the rules on the application once; the program calls it at start.
void zapni(QApplication &app);

// Whether focus that arrived for this reason selects the whole text of a box that selects
// on entry: not after a click, nor on the way back from a context menu.
bool oznacitPriFokusu(Qt::FocusReason reason);

// The visits of one box: a visit starts when the box gets the focus and ends when the focus
// goes to another control. Another window (a message box, another program) or a menu taking
// the focus for a while neither ends the visit nor starts a new one on its return.
class Navsteva {
public:
    // For a FocusIn: true when it starts a visit, false when the focus only comes back.
    bool zacina(const QFocusEvent &event);
    // For a FocusOut: true when it ends the visit.
    bool konci(const QFocusEvent &event);

private:
    bool probiha_ = false;
};

}  // namespace pravidla_vstupu
