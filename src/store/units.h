// Lengths, counts and prices between stored values and the texts the user sees and
// types, in the display unit of Setting/Jednotky (0 mm, 1 cm, 2 dm, 3 m, 4 inch) and the
// currency of Setting2/Mena. Every call reads the settings afresh. Number texts use the
// locale passed in (the user's locale by default) and never carry group separators.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

class QLineEdit;

namespace jednotky {

// A text that should be a number is not one. text() is a Czech message for the user.
class ChybaPrevodu : public std::runtime_error {
public:
    explicit ChybaPrevodu(const QString &input);
    QString input() const { return input_; }
    QString text() const;

private:
    QString input_;
};

// The display unit code of Setting/Jednotky (leading number, rounded; missing gives 0).
// Codes outside 0-4 pass values unconverted and without suffixes.
int KodJednotek();

// General number text: no group separators, no trailing zeros, up to 15 significant
// digits, the locale's decimal separator (1234.5 -> "1234,5" under a comma locale).
QString TextCisla(double value, const QLocale &locale = QLocale());
// A figure of a message: as TextCisla, its thousands grouped by a no-break space, so that a
// message box never breaks "100 000" between its groups.
QString TextCislaVeZprave(double value, const QLocale &locale = QLocale());
// Price text with exactly two decimals ("0.00").
QString TextCeny(double value, const QLocale &locale = QLocale());
// Locale-aware parse of a whole text (blanks around it allowed); nullopt when it is not a
// number. Group separators are refused.
std::optional<double> CisloZTextu(const QString &text, const QLocale &locale = QLocale());
// Rounds to the given decimals, exact halves to the even digit.
double ZaokrouhliNaSudou(double value, int decimals);

// Count text: the number and " ks" (" pcs" in inch mode; nothing for other codes).
QString TextPoctu(double count, const QLocale &locale = QLocale());
// What the texts above put after the number in the display unit: " ks" / " pcs" for a
// count, " mm" ... for a length, " Kč/m2" (per area) or " Kč/m" (per length) for a price.
QString PriponaPoctu();
QString PriponaDelky();
QString PriponaCeny(bool zaPlochu);
// The text of a box (or a text) up to its first blank: strips a unit or currency.
QString CisloZPole(const QLineEdit *box);
QString CisloZPole(const QString &text);
// A displayed or typed length back to millimetres: "" gives 0; the part before the first
// blank is parsed; cm x10, dm x100, m x1000, inch x25.4 rounded to 0.1 mm.
// Throws ChybaPrevodu when that part is not a number (also when the text starts blank).
double PrevodNaMm(const QString &text, const QLocale &locale = QLocale());
// "name (length unit x width unit)", the sizes given in millimetres.
QString TextFormatu(const QString &name, double xMm, double yMm, const QLocale &locale = QLocale());
// The same in the unit of the code given (a caller that formats many lengths reads it once).
QString TextFormatu(const QString &name, double xMm, double yMm, int kodJednotek, const QLocale &locale = QLocale());
// A text TextFormatu wrote, parted into the name and the sizes after it: {"Bok (levý)",
// " (600 mm x 400 mm)"}. The sizes hold no bracket, so the last " (" begins them whatever
// the name holds; a text that does not end in sizes is all name.
std::pair<QString, QString> CastiTextuFormatu(const QString &text);
// "350,00 Kč/m2" ("ft2" in inch mode); "" for an empty text or a price of 0 or below.
// Throws ChybaPrevodu when the text is not a number.
QString FormatujCenuZaPlochu(const QString &price, const QLocale &locale = QLocale());
// The price with VAT (Setting2/DPH) in the same form; no empty or zero test, so an empty
// text throws ChybaPrevodu and 0 gives "0,00 Kč/m2".
QString FormatujCenuZaPlochuSDph(const QString &price, const QLocale &locale = QLocale());
// "12,50 Kč/m" ("ft" in inch mode); as FormatujCenuZaPlochu otherwise.
QString FormatujCenuZaDelku(const QString &price, const QLocale &locale = QLocale());
// A length in millimetres in the display unit with its suffix: 1234.5 in cm -> "123,45 cm".
QString FormatujDelku(double mm, const QLocale &locale = QLocale());
QString FormatujDelku(double mm, int kodJednotek, const QLocale &locale = QLocale());
// The same conversion without text (inch: rounded to 3 decimals).
double PrevedDelku(double mm);
double PrevedDelku(double mm, int kodJednotek);
// The typed length with the unit suffix appended when its number is above 0; "" when the
// text is empty or its number is 0 or below. Throws ChybaPrevodu for a non-number.
QString PridejJednotku(const QString &text, const QLocale &locale = QLocale());
// Decimals allowed while typing a length: mm 1, cm 2, dm 3, m 4, inch 3, other codes 0.
int PocetDesetinnychMist();
// Selects the whole text of the box.
void OznacCelyText(QLineEdit *box);

// A typed full stop or comma as the locale's decimal separator: users type either for it,
// whatever their locale. Any other character code comes back as it is.
int SjednotOddelovac(int kod, const QLocale &locale = QLocale());

// Key filters of numeric boxes, run before the box takes a typed character. kod is the
// character code (8 for Backspace); it is left as it is to accept the key or set to 0 to
// drop it. A key typed over a fully selected text empties the box first, even when the
// key is dropped.
// Decimal numbers: digits, the locale's decimal separator once and never first, no digit
// after a lone "0", at most `desetinnych` characters after the separator. The other decimal
// symbol counts as the separator: kod then comes back as the separator's code.
void FiltrCisla(QLineEdit *box, int &kod, int desetinnych, const QLocale &locale = QLocale());
// Whole numbers: digits only, at most `maxDelka` characters.
void FiltrCelehoCisla(QLineEdit *box, int &kod, int maxDelka);

}  // namespace jednotky
