/*
 * Converts between millimetres, the stored unit code and the texts of numbers, lengths, counts and
 * prices, and filters the keys typed into number fields. KodJednotek reads Setting/Jednotky: codes
 * 0 to 3 are mm, cm, dm and m, and 4 is inches. The helpers read it again at each call instead of
 * caching it. Texts are parsed and written with the given locale minus group separators, and a
 * text that is not a number throws ChybaPrevodu, which keeps the input for the user's message. The
 * key filters take the key code by reference and set it to 0 to drop the key.
 */
#include "store/units.h"

#include "store/castky.h"
#include "store/settings.h"

#include <QLineEdit>
#include <climits>
#include <cmath>

namespace jednotky {

ChybaPrevodu::ChybaPrevodu(const QString &input)
    : std::runtime_error("not a number: " + input.toStdString()), input_(input) {}

QString ChybaPrevodu::text() const {
    return QStringLiteral("Hodnota \"%1\" není platné číslo!").arg(input_);
}

namespace {

// Group separators are both left out of output and rejected on input, so "1,234" under an English
// locale fails to parse instead of reading as 1234.
QLocale bezOddelovacu(const QLocale &locale) {
    QLocale loc = locale;
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return loc;
}

double cisloNeboChyba(const QString &text, const QLocale &locale) {
    const std::optional<double> v = CisloZTextu(text, locale);
    if (!v) throw ChybaPrevodu(text);
    return *v;
}

// A code outside 0 to 4, such as the -1 from KodJednotek, gives no suffix.
QString priponaDelky(int kod) {
    switch (kod) {
    case 0: return QStringLiteral(" mm");
    case 1: return QStringLiteral(" cm");
    case 2: return QStringLiteral(" dm");
    case 3: return QStringLiteral(" m");
    case 4: return QStringLiteral(" \"");
    default: return {};
    }
}

// Every metric code prices per m or m2, whatever the length unit is.
QString popisek(int kod, bool plocha) {
    if (kod >= 0 && kod <= 3) return plocha ? QStringLiteral("m2") : QStringLiteral("m");
    if (kod == 4) return plocha ? QStringLiteral("ft2") : QStringLiteral("ft");
    return {};
}

QString textCenyZaJednotku(double cena, bool plocha, const QLocale &locale) {
    return TextCeny(cena, locale) + PriponaCeny(plocha);
}

// An empty or non-positive price gives "". Only a text that is not a number throws.
QString cenaZaJednotku(const QString &price, bool plocha, const QLocale &locale) {
    if (price.isEmpty()) return {};
    const double v = cisloNeboChyba(price, locale);
    if (v <= 0) return {};
    return textCenyZaJednotku(v, plocha, locale);
}

// When the locale's decimal point text is empty, '.' is used.
QChar oddelovac(const QLocale &locale) {
    const QString d = locale.decimalPoint();
    return d.isEmpty() ? QLatin1Char('.') : d.at(0);
}

bool jeCislice(int kod) { return kod >= '0' && kod <= '9'; }

// The decimal symbol a user may type for the locale's separator.
QChar druhyOddelovac(QChar sep) { return sep == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'); }

// A key typed over the whole text replaces it, so the text goes first.
void vyprazdniPriUplnemVyberu(QLineEdit *box) {
    if (box->selectionLength() == box->text().length()) box->setText(QString());
}

}  // namespace

int KodJednotek() {
    // The setting is rounded half to even. Anything outside the int range, including NaN, which
    // fails both comparisons, becomes -1, and the switches below treat that as an unknown code.
    const double v = ZaokrouhliNaSudou(nastaveni::cislo(QStringLiteral("Setting"), QStringLiteral("Jednotky")), 0);
    if (!(v > INT_MIN && v < INT_MAX)) return -1;
    return int(v);
}

double ZaokrouhliNaSudou(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double down = std::floor(scaled);
    const double diff = scaled - down;
    // Values that went through a decimal text are halves only up to binary noise.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
    double rounded;
    // A half within the tolerance goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5
    // (floor -3, odd) gives -2. With decimals 1, 0.25 scales to 2.5 and gives 0.2.
    if (std::fabs(diff - 0.5) <= tolerance)
        rounded = std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
    else
        rounded = std::round(scaled);
    return rounded / scale;
}

QString TextCisla(double value, const QLocale &locale) {
    if (value == 0) value = 0;  // no "-0"
    // The 'g' format with 15 significant digits drops trailing zeros, so 12.5 prints as "12.5",
    // not "12.500000".
    return bezOddelovacu(locale).toString(value, 'g', 15);
}

QString TextCislaVeZprave(double value, const QLocale &locale) {
    QString t = TextCisla(value, locale);
    const qsizetype zacatek = t.startsWith(locale.negativeSign()) ? locale.negativeSign().size() : 0;
    qsizetype konec = zacatek;
    while (konec < t.size() && t.at(konec).isDigit()) ++konec;
    // No-break spaces go only into the integer digits, working leftwards so the earlier indexes
    // stay valid. "1234567.5" becomes "1 234 567.5": a space first at index 4, then at index 1.
    // The sign is never split off.
    for (qsizetype i = konec - 3; i > zacatek; i -= 3) t.insert(i, QChar(QChar::Nbsp));
    return t;
}

QString TextCeny(double value, const QLocale &locale) {
    // Halves away from zero, as the calculations round: 12,495 is "12,50" though its binary value lies below.
    value = castky::Zaokrouhli(value, 2);
    if (value == 0) value = 0;
    // The 'f' format always shows exactly two decimals.
    return bezOddelovacu(locale).toString(value, 'f', 2);
}

std::optional<double> CisloZTextu(const QString &text, const QLocale &locale) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = bezOddelovacu(locale).toDouble(t, &ok);
    // Infinity and NaN are rejected even when the locale parses them.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString PriponaPoctu() {
    const int kod = KodJednotek();
    if (kod >= 0 && kod <= 3) return QStringLiteral(" ks");
    if (kod == 4) return QStringLiteral(" pcs");
    return {};
}

QString PriponaDelky() { return priponaDelky(KodJednotek()); }

QString PriponaCeny(bool plocha) {
    return QLatin1Char(' ') + nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena")) +
           QLatin1Char('/') + popisek(KodJednotek(), plocha);
}

QString TextPoctu(double count, const QLocale &locale) { return TextCisla(count, locale) + PriponaPoctu(); }

// Takes the part before the first space, so "12.5 mm" gives "12.5". A text that starts with a
// space gives "".
QString CisloZPole(const QString &text) {
    const int blank = int(text.indexOf(QLatin1Char(' ')));
    return blank < 0 ? text : text.left(blank);
}

QString CisloZPole(const QLineEdit *box) { return CisloZPole(box->text()); }

double PrevodNaMm(const QString &text, const QLocale &locale) {
    if (text.isEmpty()) return 0;
    const QString cast = CisloZPole(text);
    // An empty text is 0, but a text that starts with a space, such as " mm", throws.
    if (cast.isEmpty()) throw ChybaPrevodu(text);
    const double v = cisloNeboChyba(cast, locale);
    switch (KodJednotek()) {
    case 1: return v * 10;
    case 2: return v * 100;
    case 3: return v * 1000;
    // Inches are rounded to 0.1 mm: 1.5" gives 38.1 mm.
    case 4: return ZaokrouhliNaSudou(v * 25.4, 1);
    default: return v;
    }
}

double PrevedDelku(double mm) { return PrevedDelku(mm, KodJednotek()); }

double PrevedDelku(double mm, int kodJednotek) {
    switch (kodJednotek) {
    case 1: return mm / 10;
    case 2: return mm / 100;
    case 3: return mm / 1000;
    // Inches are kept to three decimals: 100 mm gives 3.937.
    case 4: return ZaokrouhliNaSudou(mm / 25.4, 3);
    default: return mm;
    }
}

QString FormatujDelku(double mm, const QLocale &locale) { return FormatujDelku(mm, KodJednotek(), locale); }

QString FormatujDelku(double mm, int kodJednotek, const QLocale &locale) {
    return TextCisla(PrevedDelku(mm, kodJednotek), locale) + priponaDelky(kodJednotek);
}

QString TextFormatu(const QString &name, double xMm, double yMm, const QLocale &locale) {
    return TextFormatu(name, xMm, yMm, KodJednotek(), locale);
}

QString TextFormatu(const QString &name, double xMm, double yMm, int kodJednotek, const QLocale &locale) {
    return name + QStringLiteral(" (") + FormatujDelku(xMm, kodJednotek, locale) + QStringLiteral(" x ") +
           FormatujDelku(yMm, kodJednotek, locale) + QLatin1Char(')');
}

std::pair<QString, QString> CastiTextuFormatu(const QString &text) {
    // Splitting at the last " (" keeps any earlier parentheses in the name: "A4 (210 mm x 297 mm)"
    // gives "A4" and " (210 mm x 297 mm)". A text without a trailing size part comes back whole,
    // with "".
    const qsizetype zavorka = text.lastIndexOf(QStringLiteral(" ("));
    if (zavorka < 0 || !text.endsWith(QLatin1Char(')')) || !text.mid(zavorka).contains(QStringLiteral(" x ")))
        return {text, QString()};
    return {text.left(zavorka), text.mid(zavorka)};
}

QString FormatujCenuZaPlochu(const QString &price, const QLocale &locale) { return cenaZaJednotku(price, true, locale); }

QString FormatujCenuZaDelku(const QString &price, const QLocale &locale) { return cenaZaJednotku(price, false, locale); }

QString FormatujCenuZaPlochuSDph(const QString &price, const QLocale &locale) {
    // Unlike the two formatters above, an empty price here throws, and 0 is not blanked. DPH is a
    // percentage: a price of 100 at 21 shows as 121.
    const double v = cisloNeboChyba(price, locale);
    const double dph = nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("DPH"));
    return textCenyZaJednotku(v * (dph / 100 + 1), true, locale);
}

QString PridejJednotku(const QString &text, const QLocale &locale) {
    if (text.isEmpty()) return {};
    // Empty, zero and negative values give "". A text that is not a number throws.
    if (cisloNeboChyba(text, locale) <= 0) return {};
    return text + PriponaDelky();
}

int PocetDesetinnychMist() {
    switch (KodJednotek()) {
    // Each finer metric unit allows one more decimal place, so mm take 1 and m take 4. Inches take
    // 3.
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

void OznacCelyText(QLineEdit *box) { box->setSelection(0, int(box->text().length())); }

int SjednotOddelovac(int kod, const QLocale &locale) {
    const QChar sep = oddelovac(locale);
    // The other decimal symbol is mapped to the locale's one, so in a comma locale a typed '.'
    // becomes ','.
    return kod == druhyOddelovac(sep).unicode() ? sep.unicode() : kod;
}

void FiltrCisla(QLineEdit *box, int &kod, int desetinnych, const QLocale &locale) {
    // Key code 8 (backspace) always passes unchanged.
    if (kod == 8) return;
    vyprazdniPriUplnemVyberu(box);
    const QString text = box->text();
    const QChar sep = oddelovac(locale);
    kod = SjednotOddelovac(kod, locale);
    const bool jeOddelovac = kod == sep.unicode();
    // The text is read after a full selection is cleared, so a separator typed over a fully
    // selected text, or into an empty box, is dropped, as is a second separator.
    if (jeOddelovac && (text.contains(sep) || text.isEmpty())) {
        kod = 0;
        return;
    }
    // After a lone "0", only the separator is accepted, which keeps leading zeros out.
    if (text == QLatin1String("0") && !jeOddelovac) {
        kod = 0;
        return;
    }
    if (jeCislice(kod)) {
        const int pozice = int(text.indexOf(sep));
        // A digit is dropped once the fraction is full. With 2 places and "12,34", the separator
        // sits at 2, 5 - 3 = 2 digits follow, and the key becomes 0.
        if (pozice >= 0 && int(text.length()) - (pozice + 1) >= desetinnych) kod = 0;
        return;
    }
    if (!jeOddelovac) kod = 0;
}

void FiltrCelehoCisla(QLineEdit *box, int &kod, int maxDelka) {
    if (kod == 8) return;
    vyprazdniPriUplnemVyberu(box);
    // Only digits are accepted, and only while the text is shorter than maxDelka.
    if (box->text().length() >= maxDelka || !jeCislice(kod)) kod = 0;
}

}  // namespace jednotky
