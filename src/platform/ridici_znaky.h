// Control characters (NUL, TAB, line ends, ESC ...) in a stored name: a saw's software that
// reads C strings cuts the name at a NUL, and a TAB or a line end pasted into a one-line box
// is no part of the name the user meant. The boxes drop them however they come; the outputs
// drop them from data stored before.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ridici_znaky {

// C0 and C1 controls with DEL, and the Unicode line and paragraph separators.
bool jeRidici(QChar c);
// The text without its control characters.
QString bez(const QString &text);

// The box drops control characters as they come: typed, pasted or set by the program.
void hlidej(QLineEdit *box);
// An editable combo box: its line edit.
void hlidej(QComboBox *box);
// A multi-line box keeps its line ends and drops every other control character.
void hlidej(QPlainTextEdit *box);

}  // namespace ridici_znaky
