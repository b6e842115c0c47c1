// Import of boards from text: one board per line, fields separated by ";" or TAB:
// name; length; width; count; edge X bottom; edge X top; edge Y left; edge Y right.
// Lengths are in the display unit; edges are numbers naming the order's edge materials
// "hrana <number>", created when missing. Plain functions, usable without the window.
#pragma once

#include "platform/db.h"
#include "store/database_store.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orders::import {

inline constexpr int kPocetPoli = 8;

// The lines of a text. A line ends with CR LF, LF or a lone CR, or with the end of the
// text: the last line counts without a line end, typed or loaded alike. Empty lines count.
QStringList RadkyTextu(const QString &text);
// The fields of one line: every ";" and TAB ends a field; nothing is trimmed; at most
// eight fields (the rest is ignored).
QStringList PoleRadku(const QString &radek);

// A text file's bytes as text: UTF-8 when the bytes are valid UTF-8 (a leading byte
// order mark dropped), otherwise Windows-1250.
QString DekodujSoubor(const QByteArray &bytes);
// The text box content made from a file: every line of the file (ended by CR LF, LF or
// a lone CR, or by the end of the file) followed by "\n". An empty file gives "".
QString TextSouboru(const QByteArray &bytes);

struct Vysledek {
    bool dokonceno = false;  // false: the import stopped and nothing was written
    int desek = 0;           // boards written
    int novychHran = 0;      // edge materials created
};

// Imports the lines of `text` as boards of the assembly. Names lose their control
// characters; a length is checked as the cut plan will store it. Lines that fail their checks
// are reported and left out; a stop (a value that is no number, no sheet format, a
// database failure) is reported and leaves both tables as they were. Messages go
// through msgbox. The grids are not touched.
Vysledek ImportujDesky(const QString &text, const QString &zakazka, const QString &sestava,
                       db::Database &d = store::HlavniDatabaze, const QLocale &locale = QLocale());

}  // namespace orders::import
