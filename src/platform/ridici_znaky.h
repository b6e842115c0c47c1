// Control characters (NUL, TAB, line ends, ESC ...) in a stored name: a saw's software that
// reads C strings cuts the name at a NUL, and a TAB or a line end pasted into a one-line box
// is no part of the name the user meant. The boxes clean them however they come; the outputs
// clean them from data stored before.
#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ridici_znaky {

// C0 and C1 controls with DEL, and the Unicode line and paragraph separators.
bool jeRidici(QChar c);

// The text as a name takes it. Cells pasted from a spreadsheet are words kept apart by a
// TAB or a line end: a run of TABs and line ends (CR, LF, NEL, U+2028, U+2029) becomes one
// blank between two words, and nothing at the start, at the end or beside a blank, which
// keeps the words apart already. Other control characters are dropped. Blanks typed stay
// as typed. `pozice`, a caret in the text, comes back where it is in the result.
QString bez(const QString &text, int *pozice = nullptr);
// The same for a line of a note: its line ends stay (NEL becomes U+2028, a line end of the
// note's own), and the rule works within each line.
QString bezVPoznamce(const QString &text, int *pozice = nullptr);

// The box cleans its text as it comes: typed, pasted or set by the program.
void hlidej(QLineEdit *box);
// An editable combo box: its line edit.
void hlidej(QComboBox *box);
// A multi-line box keeps its line ends.
void hlidej(QPlainTextEdit *box);

}  // namespace ridici_znaky
