#include "store/settings.h"

#include "platform/ini_file.h"
#include "platform/msgbox.h"
#include "store/meze.h"
#include "store/units.h"

#include <QDir>
#include <QHash>
#include <QSettings>
#include <cmath>
#include <optional>
#include <vector>

namespace nastaveni {

namespace {

QString &settingsFile() {
    static QString file;
    return file;
}

// The store in memory. No QSettings ever holds a change: it would write it by itself (from
// the event loop, when destroyed) through a save that passes a file cut short, so the file
// is read through QSettings and written whole by inifile.
struct Ulozeni {
    QString soubor;
    inifile::Values zaklad;    // the user's store with its fallback files, as read at the start
    inifile::Values vSouboru;  // the file as read or written last
    inifile::Values zmeny;     // written since the last save that succeeded
    inifile::Values pohled;    // the three together, the later ones winning
};

std::optional<Ulozeni> &stav() {
    static std::optional<Ulozeni> s;
    return s;
}

void prestav(Ulozeni &u) {
    u.pohled = u.zaklad;
    for (const inifile::Values *v : {&u.vSouboru, &u.zmeny})
        for (auto section = v->cbegin(); section != v->cend(); ++section)
            for (auto key = section->cbegin(); key != section->cend(); ++key)
                u.pohled[section.key()][key.key()] = *key;
}

Ulozeni &ulozeni() {
    auto &u = stav();
    if (!u) {
        u.emplace();
        if (settingsFile().isEmpty()) {
            const QSettings uzivatel(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vardek"),
                                     QStringLiteral("Vardek"));
            u->soubor = uzivatel.fileName();
            u->zaklad = inifile::read(uzivatel);
        } else {
            u->soubor = settingsFile();
        }
        u->vSouboru = inifile::read(u->soubor).value_or(inifile::Values{});
        prestav(*u);
    }
    return *u;
}

// The stored spelling of a name that matches without regard to case: the exact one, else
// the first in order.
template <typename Map>
QString findName(const Map &names, const QString &wanted) {
    if (names.contains(wanted)) return wanted;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) return it.key();
    return wanted;
}

struct Cesta {
    QString section, key;
};

Cesta storedPath(const QString &section, const QString &key) {
    const inifile::Values &pohled = ulozeni().pohled;
    const QString group = findName(pohled, section);
    const auto it = pohled.constFind(group);
    return {group, it == pohled.cend() ? key : findName(*it, key)};
}

// The stored value, or nothing when the key is missing.
std::optional<QString> hodnota(const QString &section, const QString &key) {
    const Cesta c = storedPath(section, key);
    const inifile::Values &pohled = ulozeni().pohled;
    const auto s = pohled.constFind(c.section);
    if (s == pohled.cend()) return std::nullopt;
    const auto k = s->constFind(c.key);
    if (k == s->cend()) return std::nullopt;
    return *k;
}

void nastav(const QString &section, const QString &key, const QString &value) {
    Ulozeni &u = ulozeni();
    const Cesta c = storedPath(section, key);
    u.pohled[c.section][c.key] = value;
    u.zmeny[c.section][c.key] = value;
}

// A section and key as one text without regard to case.
QString klicPolozky(const QString &section, const QString &key) {
    return (section + QLatin1Char('/') + key).toLower();
}

using meze::kNejvetsiDelka;
using meze::kNejvyssiCena;

// How a key's text becomes its number, the point or the comma as the decimal symbol.
// Uvodni: the leading number, 0 for a text without one (VAT, discounts, flags, the
// layout); Cislo: the whole text, or its leading number, and a text without a number is
// unreadable (lengths, sizes, counts, the placement). Cele: a count, so a fraction is out
// of range; UvodniCele: rounded to a whole number (flags, the layout). Barva: "&H" and
// hexadecimal digits, or the leading number; a text with neither is unreadable. Then the
// range decides.
enum class Druh { Text, Cislo, Cele, Uvodni, UvodniCele, Barva };

struct Polozka {
    const char *section;
    const char *key;
    QString vychozi;  // null: the running version
    Druh druh = Druh::Text;
    double min = 0, max = 0;
};

const char *const kPasswordSection = "Setting";
const char *const kPasswordKey = "HesloDatabaze";
// The value the databases were always created with; kept as the setting's default.
const char *const kDefaultPassword = "Vdk-2004-hdb";


bool &neulozeniOhlaseno() {
    static bool ohlaseno = false;
    return ohlaseno;
}

// Writes the changes into the file, whole or not at all. A file that cannot be written is
// reported once a run: the values stay in effect until the program ends, the old file
// stays as it was, and every later write tries again.
void uloz() {
    Ulozeni &u = ulozeni();
    if (const std::optional<inifile::Values> soubor = inifile::update(u.soubor, u.zmeny)) {
        u.vSouboru = *soubor;
        u.zmeny.clear();
        prestav(u);
        return;
    }
    if (neulozeniOhlaseno()) return;
    neulozeniOhlaseno() = true;
    msgbox::show(QStringLiteral("Nastavení programu nelze uložit do souboru %1.\n"
                                "Změny nastavení platí jen do ukončení programu.")
                     .arg(QDir::toNativeSeparators(u.soubor)),
                 msgbox::Icon::Warning, msgbox::Buttons::Ok, QStringLiteral("Chyba zápisu"));
}

// Every default in the order it is written; a numeric key has its kind and valid range.
// Jednotky is read as the units read it for every value (a code outside 0-4 shows
// lengths unconverted), so it has no range here. The version's default is the running one.
const std::vector<Polozka> &polozky() {
    static const std::vector<Polozka> t = {
        {"Setting", "Verze", QString()},
        {"Setting", "PismoDesky", QStringLiteral("Arial")},
        {"Setting", "BarvaPismaDesky", QStringLiteral("&H00FF0000&"), Druh::Barva, 0, 0xFFFFFF},
        {"Setting", "TucnePismoDesky", QStringLiteral("False")},
        {"Setting", "KurzivaDesky", QStringLiteral("False")},
        {"Setting", "PodtrzeniPismaDesky", QStringLiteral("False")},
        {"Setting", "PreskrtnutniPismaDesky", QStringLiteral("False")},
        {"Setting", "VelikostFontuPismaDesky", QStringLiteral("14"), Druh::Cislo, 1, 200},
        {"Setting", "PismoOdrezku", QStringLiteral("Arial")},
        {"Setting", "BarvaPismaOdrezku", QStringLiteral("&H00000000&"), Druh::Barva, 0, 0xFFFFFF},
        {"Setting", "TucnePismoOdrezku", QStringLiteral("False")},
        {"Setting", "KurzivaOdrezku", QStringLiteral("False")},
        {"Setting", "PodtrzeniPismaOdrezku", QStringLiteral("False")},
        {"Setting", "PreskrtnutniPismaOdrezku", QStringLiteral("False")},
        {"Setting", "VelikostFontuPismaOdrezku", QStringLiteral("10"), Druh::Cislo, 1, 200},
        {"Setting2", "VykresleniTabule", QStringLiteral("1"), Druh::UvodniCele, 1, 4},
        {"Setting", "Jednotky", QStringLiteral("0")},
        {"Setting", "BarvaDesky", QStringLiteral("&H00FFFFFF&"), Druh::Barva, 0, 0xFFFFFF},
        {"Setting", "BarvaOdrezku", QStringLiteral("&H00C0C0C0&"), Druh::Barva, 0, 0xFFFFFF},
        {"Setting", "BarvaOdpadu", QStringLiteral("&H00E0E0E0&"), Druh::Barva, 0, 0xFFFFFF},
        {"Setting", "SlevaPM", QStringLiteral("0"), Druh::Uvodni, 0, 100},
        {"Setting", "SlevaHrana", QStringLiteral("0"), Druh::Uvodni, 0, 100},
        {"Setting", "SlevaPris", QStringLiteral("0"), Druh::Uvodni, 0, 100},
        {"Setting2", "ZarovnaniFormatu", QStringLiteral("1"), Druh::UvodniCele, 0, 1},
        {"Setting2", "RaditDleRozmeru", QStringLiteral("1")},
        {"Setting2", "Vyber", QStringLiteral("VSE")},
        {"Setting2", "Razeni", QStringLiteral("nazev")},
        {"Setting2", "CRez", QStringLiteral("5"), Druh::Cislo, 0, kNejvyssiCena},
        {"Setting2", "Srez", QStringLiteral("4"), Druh::Cislo, 0, 100},
        {"Setting2", "Samovani", QStringLiteral("0"), Druh::Cislo, 0, 100},
        {"Setting2", "ZPZ", QStringLiteral("1")},
        {"Setting2", "Mena", QStringLiteral("Kč")},
        {"Setting2", "ZCR", QStringLiteral("1"), Druh::UvodniCele, 0, 1},
        {"Setting2", "XZ", QStringLiteral("100"), Druh::Cislo, 0, kNejvetsiDelka},
        {"Setting2", "YZ", QStringLiteral("100"), Druh::Cislo, 0, kNejvetsiDelka},
        {"Setting2", "DPH", QStringLiteral("19"), Druh::Uvodni, 0, 100},
        {"Setting2", "OV", QStringLiteral("X")},
        {"Setting2", "OVZada", QStringLiteral("-")},
        {"Setting2", "POdrezky", QStringLiteral("0"), Druh::UvodniCele, 0, 1},
        {"Setting2", "ZobrazeniHran", QStringLiteral("1"), Druh::UvodniCele, 0, 1},
        {"Setting", "DelkaStitku", QStringLiteral("70"), Druh::Cislo, 0.1, 1000},
        {"Setting", "SirkaStitku", QStringLiteral("36"), Druh::Cislo, 0.1, 1000},
        {"Setting", "OkrajZleva", QStringLiteral("0"), Druh::Cislo, 0, 1000},
        {"Setting", "OkrajShora", QStringLiteral("5"), Druh::Cislo, 0, 1000},
        {"Setting", "MezeraXMeziStitky", QStringLiteral("0"), Druh::Cislo, 0, 1000},
        {"Setting", "MezeraYMeziStitky", QStringLiteral("0"), Druh::Cislo, 0, 1000},
        {"Setting", "PocetSloupcuStitku", QStringLiteral("3"), Druh::Cele, 1, 99},
        {"Setting", "DelkaStitkuTisk", QStringLiteral("55"), Druh::Cislo, 0.1, 1000},
        {"Setting", "SirkaStitkuTisk", QStringLiteral("22"), Druh::Cislo, 0.1, 1000},
        {"Setting", "OkrajZlevaTisk", QStringLiteral("13"), Druh::Cislo, 0, 1000},
        {"Setting", "OkrajShoraTisk", QStringLiteral("13"), Druh::Cislo, 0, 1000},
        {"Setting", "MezeraXMeziStitkyTisk", QStringLiteral("10"), Druh::Cislo, 0, 1000},
        {"Setting", "MezeraYMeziStitkyTisk", QStringLiteral("13"), Druh::Cislo, 0, 1000},
        {"Setting", "PocetSloupcuStitkuTisk", QStringLiteral("3"), Druh::Cele, 1, 99},
        {"Setting", "PocetRadkuStitkuTisk", QStringLiteral("8"), Druh::Cele, 1, 99},
        {"Setting", "OkrajStrankyShora", QStringLiteral("12"), Druh::Cislo, 0, 1000},
        {"Setting", "OkrajStrankyZdola", QStringLiteral("15"), Druh::Cislo, 0, 1000},
        {"Setting", "OkrajStrankyZleva", QStringLiteral("10"), Druh::Cislo, 0, 1000},
        {"Setting", "OkrajStrankyZprava", QStringLiteral("10"), Druh::Cislo, 0, 1000},
        {"Settings", "MainLeft", QStringLiteral("1000"), Druh::Cislo, -50000, 50000},
        {"Settings", "MainTop", QStringLiteral("1000"), Druh::Cislo, -50000, 50000},
        {"Settings", "MainWidth", QStringLiteral("10000"), Druh::Cislo, 1500, 100000},
        {"Settings", "MainHeight", QStringLiteral("8000"), Druh::Cislo, 1500, 100000},
    };
    return t;
}

const Polozka *najdi(const QString &section, const QString &key) {
    static const QHash<QString, const Polozka *> podleKlice = [] {
        QHash<QString, const Polozka *> h;
        for (const Polozka &p : polozky()) h.insert(klicPolozky(QLatin1String(p.section), QLatin1String(p.key)), &p);
        return h;
    }();
    return podleKlice.value(klicPolozky(section, key));
}

}  // namespace

void setSettingsFile(const QString &path) {
    stav().reset();
    settingsFile() = path;
    neulozeniOhlaseno() = false;
}

QString CteniNastaveni(const QString &section, const QString &key) { return hodnota(section, key).value_or(QString()); }

bool existuje(const QString &section, const QString &key) { return hodnota(section, key).has_value(); }

void ZapisNastaveni(const QString &section, const QString &key, const QString &value) {
    nastav(section, key, value);
    uloz();
}

QString verzeProgramu() {
    return QStringLiteral("%1.%2.%3").arg(VARDEK_VERSION_MAJOR).arg(VARDEK_VERSION_MINOR).arg(VARDEK_VERSION_PATCH);
}

QString hesloDatabaze() {
    if (!existuje(QLatin1String(kPasswordSection), QLatin1String(kPasswordKey)))
        ZapisNastaveni(QLatin1String(kPasswordSection), QLatin1String(kPasswordKey), QLatin1String(kDefaultPassword));
    return CteniNastaveni(QLatin1String(kPasswordSection), QLatin1String(kPasswordKey));
}

void ZapisVychozichNastaveni() {
    for (const Polozka &p : polozky())
        nastav(QLatin1String(p.section), QLatin1String(p.key), p.vychozi.isNull() ? verzeProgramu() : p.vychozi);
    uloz();
}

bool KontrolaVerzeNastaveni() {
    if (CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze")) == verzeProgramu()) return false;
    ZapisVychozichNastaveni();
    return true;
}

namespace {
enum class Oddelovac { Tecka, TeckaNeboCarka };

// The leading number of the text, or nothing when it has none.
std::optional<double> uvodni(const QString &text, Oddelovac oddelovac = Oddelovac::Tecka) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace()) ++i;
    QString cislo;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) cislo += text[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            cislo += c;
        } else if (!point && (c == QLatin1Char('.') ||
                              (oddelovac == Oddelovac::TeckaNeboCarka && c == QLatin1Char(',')))) {
            point = true;
            cislo += QLatin1Char('.');
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    return cislo.toDouble();
}
}  // namespace

double uvodniCislo(const QString &text) { return uvodni(text).value_or(0); }

double uvodniCisloNastaveni(const QString &text) { return uvodni(text, Oddelovac::TeckaNeboCarka).value_or(0); }

std::optional<double> cisloTextu(const QString &text) {
    if (auto v = jednotky::CisloZTextu(text)) return v;
    // Stored under another locale, or by hand: the other decimal symbol. No setting is
    // written with group separators, so a comma is never one.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return jednotky::CisloZTextu(t, QLocale::c());
}

std::optional<double> cteniCisla(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    if (auto v = cisloTextu(t)) return v;
    return uvodni(t, Oddelovac::TeckaNeboCarka);  // "12,5 mm" reads as 12.5
}

bool logickaHodnota(const QString &text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return cteniCisla(t).value_or(0) != 0;
}

namespace {
double vRozsahu(const Polozka &p, std::optional<double> v) {
    const double vychozi = p.druh == Druh::Barva ? double(barvaZTextu(p.vychozi)) : uvodniCislo(p.vychozi);
    if (!v || !std::isfinite(*v)) return vychozi;
    double x = *v;
    if (p.druh == Druh::Cele && x != std::floor(x)) return vychozi;  // a count of 2.5 is no count
    if (p.druh == Druh::UvodniCele || p.druh == Druh::Barva) x = std::nearbyint(x);  // halves to the even number
    return x < p.min || x > p.max ? vychozi : x;
}
}  // namespace

double cislo(const QString &section, const QString &key) {
    const QString text = CteniNastaveni(section, key);
    const Polozka *p = najdi(section, key);
    if (!p || p->druh == Druh::Text) return uvodniCisloNastaveni(text);
    if (p->druh == Druh::Barva) return barva(section, key);
    if (p->druh == Druh::Uvodni || p->druh == Druh::UvodniCele) return vRozsahu(*p, uvodniCisloNastaveni(text));
    return vRozsahu(*p, cteniCisla(text));
}

double minimalniDelkaOdrezku() { return cislo(QStringLiteral("Setting2"), QStringLiteral("XZ")); }
double minimalniSirkaOdrezku() { return cislo(QStringLiteral("Setting2"), QStringLiteral("YZ")); }

unsigned int barvaZTextu(const QString &text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith(QLatin1Char('&'))) t.chop(1);
        return t.toUInt(nullptr, 16);
    }
    return static_cast<unsigned int>(static_cast<qint64>(uvodniCislo(t)));
}

unsigned int barva(const QString &section, const QString &key) {
    const QString text = CteniNastaveni(section, key).trimmed();
    const Polozka *p = najdi(section, key);
    if (!p || p->druh != Druh::Barva) return barvaZTextu(text);
    std::optional<double> v;
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString hex = text.mid(2);
        if (hex.endsWith(QLatin1Char('&'))) hex.chop(1);
        bool ok = false;
        const qulonglong h = hex.toULongLong(&ok, 16);
        if (ok) v = double(h);
    } else {
        v = uvodni(text);  // a text without a number is no colour, not black
    }
    return static_cast<unsigned int>(vRozsahu(*p, v));
}

QColor naQColor(unsigned int bgr) { return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff)); }

unsigned int zQColor(const QColor &c) {
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

}  // namespace nastaveni
