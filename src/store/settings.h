// The per-user settings store: application "Vardek", sections, keys, text values.
// Keys and sections are found without regard to letter case.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace nastaveni {

// The stored text, or "" when the key (or section) is missing.
QString CteniNastaveni(const QString &section, const QString &key);
// Stores the text at once (the quit command ends the program without unloading).
void ZapisNastaveni(const QString &section, const QString &key, const QString &value);
// True when the key exists.
bool existuje(const QString &section, const QString &key);

// Writes every default in its order (first start, or a start of another version).
void ZapisVychozichNastaveni();

// Start-up's version check: when the stored Setting/Verze differs (as text) from the
// running version, or is missing, writes every default and returns true; a start of the
// same version writes nothing.
bool KontrolaVerzeNastaveni();

// "major.minor.revision" of the running program.
QString verzeProgramu();

// The database password: a setting, written with its default only when missing and
// never reset by the version rewrite.
QString hesloDatabaze();

// Locale-independent reading of a number typed or held as an id: blanks skipped, "." as
// decimal point, stops at the first character that cannot continue the number, 0 when
// there is none.
double uvodniCislo(const QString &text);
// The same for a stored setting, whose fraction was written with the decimal symbol of
// whatever locale the program ran under: the point or the comma ("19,5 %" is 19.5).
double uvodniCisloNastaveni(const QString &text);
// A whole text as a number, the point or the comma as its decimal symbol whatever the
// locale; nothing when it is not one.
std::optional<double> cisloTextu(const QString &text);
// A number as the store holds it: as cisloTextu, and a text that starts with a number
// reads as that number ("12,5 mm"); "" is 0; nothing for a text without a number.
std::optional<double> cteniCisla(const QString &text);
// A stored yes or no: "True" / "False", or a number that is true unless 0 ("" is false).
bool logickaHodnota(const QString &text);
// A numeric setting, read whole with either decimal symbol whatever the locale. Every
// numeric key of the defaults has its valid range, and a number out of it reads as the
// key's default (a count with a fraction too; flags and the layout are rounded first,
// halves to the even number). VAT, discounts, flags and the layout are read as their
// leading number (0 when there is none); colours as barva() reads them; lengths, sizes,
// counts and the placement as cteniCisla(), a text without a number as the default. A key
// without a range (Jednotky) reads as its leading number.
double cislo(const QString &section, const QString &key);
// The smallest offcut worth keeping (XZ, YZ, mm): the one reading for the plan drawing,
// the CNC file and the booking of offcuts into the stock.
double minimalniDelkaOdrezku();
double minimalniSirkaOdrezku();
// A colour stored as "&H00BBGGRR&" or as a decimal number (0x00BBGGRR).
unsigned int barvaZTextu(const QString &text);
// A colour setting; one that is no colour (no number in either form, or out of range)
// reads as the key's default.
unsigned int barva(const QString &section, const QString &key);
// 0x00BBGGRR to a Qt colour and back.
QColor naQColor(unsigned int bgr);
unsigned int zQColor(const QColor &c);

// Points the store at an INI file (tests); an empty path restores the user's store.
void setSettingsFile(const QString &path);

}  // namespace nastaveni
