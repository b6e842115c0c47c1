// Enter and the keypad's Enter press the button that has the focus in every window, the main
// window as the dialogs, as on any desktop, also while Shift, Ctrl or Alt is held (a Shift
// still down from Shift+Tab): a focused "Zpět" never lets Enter through to the dialog's
// default button. Where no button has the focus, the window handles Enter itself (a
// dialog's default button, or nothing).
// Check boxes, option buttons and toggle buttons are left to Space.
#pragma once

class QApplication;
class QObject;

namespace enter_tlacitko {

// Installs the rule on the application once; the program calls it at start.
void zapni(QApplication &app);

// Whether a key goes to an open drop-down list: there Enter picks and Esc closes the list,
// and a window that handles those keys itself leaves them to the list.
bool proOtevrenySeznam(const QObject *prijemce);

}  // namespace enter_tlacitko
