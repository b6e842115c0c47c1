// The per-user settings store: application "Vardek", sections, keys, text values.
// Keys and sections are found without regard to letter case.
#pragma once

#include <QColor>
#include <QString>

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

// Locale-independent reading of a stored number: blanks skipped, "." as decimal point,
// stops at the first character that cannot continue the number, 0 when there is none.
double uvodniCislo(const QString &text);
double cislo(const QString &section, const QString &key);
// A colour stored as "&H00BBGGRR&" or as a decimal number (0x00BBGGRR).
unsigned int barvaZTextu(const QString &text);
unsigned int barva(const QString &section, const QString &key);
// 0x00BBGGRR to a Qt colour and back.
QColor naQColor(unsigned int bgr);
unsigned int zQColor(const QColor &c);

// Points the store at an INI file (tests); an empty path restores the user's store.
void setSettingsFile(const QString &path);

}  // namespace nastaveni
