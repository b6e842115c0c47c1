// Language switching of the main window: line k of czech.txt / english.txt beside the
// program is text number k of the window (menus, toolbar tooltips, captions, headers).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

class QTranslator;

namespace app {

class frmVardek;

constexpr int kPosledniRadekJazyka = 10000;
// No caption comes near this; a longer line is not a language file of ours.
constexpr int kNejdelsiRadekJazyka = 1000;

// Entries 0..10000; entry k is line k of the file (line ends CR LF, CR or LF, not part of
// the text); lines after 10000 are not read; entries the file does not reach stay empty,
// as do all when the file cannot be read. Nothing when a line read is longer than
// kNejdelsiRadekJazyka characters.
std::optional<QVector<QString>> NactiJazykovySoubor(const QString &path);

// Lines 2 to 113 that name a text of the window (112 and 113: the grids' words for yes and
// no).
bool jeRadekJazyka(int line);
// The window's current text for that line ("" for lines that name none).
QString textRadku(const frmVardek &w, int line);
// Assigns entries 2..113 to their texts; a missing control is skipped.
void PouzijTexty(frmVardek &w, const QVector<QString> &texty);

// Qt's own Czech texts for its standard dialogs (file, colour, font and print dialogs, the
// buttons of message boxes), from the system's Qt translations, installed on the running
// application, which owns them. nullptr when they are not installed on the system.
QTranslator *NactiPrekladyQt();

// Loads the file of the checked language item and relabels the main window; a missing
// file is reported and changes nothing.
void NastaveniJazyka();

}  // namespace app
