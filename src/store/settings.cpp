#include "store/settings.h"

#include "platform/msgbox.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <memory>

namespace nastaveni {

namespace {

QString &settingsFile() {
    static QString file;
    return file;
}

std::unique_ptr<QSettings> &store() {
    static std::unique_ptr<QSettings> s;
    return s;
}

QSettings &settings() {
    auto &s = store();
    if (!s) {
        if (settingsFile().isEmpty())
            s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Vardek"), QStringLiteral("Vardek"));
        else
            s = std::make_unique<QSettings>(settingsFile(), QSettings::IniFormat);
    }
    return *s;
}

// The stored spelling of a section or key that matches without regard to case.
QString findName(const QStringList &names, const QString &wanted) {
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return wanted;
}

QString storedPath(const QString &section, const QString &key) {
    QSettings &s = settings();
    const QString group = findName(s.childGroups(), section);
    s.beginGroup(group);
    const QString k = findName(s.childKeys(), key);
    s.endGroup();
    return group + QLatin1Char('/') + k;
}

const char *const kPasswordSection = "Setting";
const char *const kPasswordKey = "HesloDatabaze";
// The value the databases were always created with; kept as the setting's default.
const char *const kDefaultPassword = "Vdk-2004-hdb";


bool &neulozeniOhlaseno() {
    static bool ohlaseno = false;
    return ohlaseno;
}

// Writes the store to its file. A file that cannot be written is reported once a run: the
// values stay in effect until the program ends, and every later write tries again.
void uloz(QSettings &s) {
    s.sync();
    if (s.status() == QSettings::NoError || neulozeniOhlaseno()) return;
    neulozeniOhlaseno() = true;
    msgbox::show(QStringLiteral("Nastavení programu nelze uložit do souboru %1.\n"
                                "Změny nastavení platí jen do ukončení programu.")
                     .arg(QDir::toNativeSeparators(s.fileName())),
                 msgbox::Icon::Warning, msgbox::Buttons::Ok, QStringLiteral("Chyba zápisu"));
}

}  // namespace

void setSettingsFile(const QString &path) {
    store().reset();
    settingsFile() = path;
    neulozeniOhlaseno() = false;
}

QString CteniNastaveni(const QString &section, const QString &key) {
    return settings().value(storedPath(section, key)).toString();
}

bool existuje(const QString &section, const QString &key) {
    return settings().contains(storedPath(section, key));
}

void ZapisNastaveni(const QString &section, const QString &key, const QString &value) {
    QSettings &s = settings();
    s.setValue(storedPath(section, key), value);
    uloz(s);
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
    const QString version = verzeProgramu();
    struct Default {
        QString section, key, value;
    };
    const Default defaults[] = {
        {QStringLiteral("Setting"), QStringLiteral("Verze"), version},
        {QStringLiteral("Setting"), QStringLiteral("PismoDesky"), QStringLiteral("Arial")},
        {QStringLiteral("Setting"), QStringLiteral("BarvaPismaDesky"), QStringLiteral("&H00FF0000&")},
        {QStringLiteral("Setting"), QStringLiteral("TucnePismoDesky"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("KurzivaDesky"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("PodtrzeniPismaDesky"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("PreskrtnutniPismaDesky"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("VelikostFontuPismaDesky"), QStringLiteral("14")},
        {QStringLiteral("Setting"), QStringLiteral("PismoOdrezku"), QStringLiteral("Arial")},
        {QStringLiteral("Setting"), QStringLiteral("BarvaPismaOdrezku"), QStringLiteral("&H00000000&")},
        {QStringLiteral("Setting"), QStringLiteral("TucnePismoOdrezku"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("KurzivaOdrezku"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("PodtrzeniPismaOdrezku"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("PreskrtnutniPismaOdrezku"), QStringLiteral("False")},
        {QStringLiteral("Setting"), QStringLiteral("VelikostFontuPismaOdrezku"), QStringLiteral("10")},
        {QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"), QStringLiteral("1")},
        {QStringLiteral("Setting"), QStringLiteral("Jednotky"), QStringLiteral("0")},
        {QStringLiteral("Setting"), QStringLiteral("BarvaDesky"), QStringLiteral("&H00FFFFFF&")},
        {QStringLiteral("Setting"), QStringLiteral("BarvaOdrezku"), QStringLiteral("&H00C0C0C0&")},
        {QStringLiteral("Setting"), QStringLiteral("BarvaOdpadu"), QStringLiteral("&H00E0E0E0&")},
        {QStringLiteral("Setting"), QStringLiteral("SlevaPM"), QStringLiteral("0")},
        {QStringLiteral("Setting"), QStringLiteral("SlevaHrana"), QStringLiteral("0")},
        {QStringLiteral("Setting"), QStringLiteral("SlevaPris"), QStringLiteral("0")},
        {QStringLiteral("Setting2"), QStringLiteral("ZarovnaniFormatu"), QStringLiteral("1")},
        {QStringLiteral("Setting2"), QStringLiteral("RaditDleRozmeru"), QStringLiteral("1")},
        {QStringLiteral("Setting2"), QStringLiteral("Vyber"), QStringLiteral("VSE")},
        {QStringLiteral("Setting2"), QStringLiteral("Razeni"), QStringLiteral("nazev")},
        {QStringLiteral("Setting2"), QStringLiteral("CRez"), QStringLiteral("5")},
        {QStringLiteral("Setting2"), QStringLiteral("Srez"), QStringLiteral("4")},
        {QStringLiteral("Setting2"), QStringLiteral("Samovani"), QStringLiteral("0")},
        {QStringLiteral("Setting2"), QStringLiteral("ZPZ"), QStringLiteral("1")},
        {QStringLiteral("Setting2"), QStringLiteral("Mena"), QStringLiteral("Kč")},
        {QStringLiteral("Setting2"), QStringLiteral("ZCR"), QStringLiteral("1")},
        {QStringLiteral("Setting2"), QStringLiteral("XZ"), QStringLiteral("100")},
        {QStringLiteral("Setting2"), QStringLiteral("YZ"), QStringLiteral("100")},
        {QStringLiteral("Setting2"), QStringLiteral("DPH"), QStringLiteral("19")},
        {QStringLiteral("Setting2"), QStringLiteral("OV"), QStringLiteral("X")},
        {QStringLiteral("Setting2"), QStringLiteral("OVZada"), QStringLiteral("-")},
        {QStringLiteral("Setting2"), QStringLiteral("POdrezky"), QStringLiteral("0")},
        {QStringLiteral("Setting2"), QStringLiteral("ZobrazeniHran"), QStringLiteral("1")},
        {QStringLiteral("Setting"), QStringLiteral("DelkaStitku"), QStringLiteral("70")},
        {QStringLiteral("Setting"), QStringLiteral("SirkaStitku"), QStringLiteral("36")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajZleva"), QStringLiteral("0")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajShora"), QStringLiteral("5")},
        {QStringLiteral("Setting"), QStringLiteral("MezeraXMeziStitky"), QStringLiteral("0")},
        {QStringLiteral("Setting"), QStringLiteral("MezeraYMeziStitky"), QStringLiteral("0")},
        {QStringLiteral("Setting"), QStringLiteral("PocetSloupcuStitku"), QStringLiteral("3")},
        {QStringLiteral("Setting"), QStringLiteral("DelkaStitkuTisk"), QStringLiteral("55")},
        {QStringLiteral("Setting"), QStringLiteral("SirkaStitkuTisk"), QStringLiteral("22")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajZlevaTisk"), QStringLiteral("13")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajShoraTisk"), QStringLiteral("13")},
        {QStringLiteral("Setting"), QStringLiteral("MezeraXMeziStitkyTisk"), QStringLiteral("10")},
        {QStringLiteral("Setting"), QStringLiteral("MezeraYMeziStitkyTisk"), QStringLiteral("13")},
        {QStringLiteral("Setting"), QStringLiteral("PocetSloupcuStitkuTisk"), QStringLiteral("3")},
        {QStringLiteral("Setting"), QStringLiteral("PocetRadkuStitkuTisk"), QStringLiteral("8")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajStrankyShora"), QStringLiteral("12")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajStrankyZdola"), QStringLiteral("15")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajStrankyZleva"), QStringLiteral("10")},
        {QStringLiteral("Setting"), QStringLiteral("OkrajStrankyZprava"), QStringLiteral("10")},
        {QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("1000")},
        {QStringLiteral("Settings"), QStringLiteral("MainTop"), QStringLiteral("1000")},
        {QStringLiteral("Settings"), QStringLiteral("MainWidth"), QStringLiteral("10000")},
        {QStringLiteral("Settings"), QStringLiteral("MainHeight"), QStringLiteral("8000")},
    };
    QSettings &s = settings();
    for (const Default &d : defaults) s.setValue(storedPath(d.section, d.key), d.value);
    uloz(s);
}

bool KontrolaVerzeNastaveni() {
    if (CteniNastaveni(QStringLiteral("Setting"), QStringLiteral("Verze")) == verzeProgramu()) return false;
    ZapisVychozichNastaveni();
    return true;
}

double uvodniCislo(const QString &text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].isSpace()) ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    bool digits = false, point = false;
    while (i < n) {
        if (text[i].isDigit() && text[i].unicode() < 128) {
            digits = true;
        } else if (text[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0;
    return text.mid(start, i - start).toDouble();
}

double cislo(const QString &section, const QString &key) { return uvodniCislo(CteniNastaveni(section, key)); }

unsigned int barvaZTextu(const QString &text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        if (t.endsWith(QLatin1Char('&'))) t.chop(1);
        return t.toUInt(nullptr, 16);
    }
    return static_cast<unsigned int>(static_cast<qint64>(uvodniCislo(t)));
}

unsigned int barva(const QString &section, const QString &key) { return barvaZTextu(CteniNastaveni(section, key)); }

QColor naQColor(unsigned int bgr) { return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff)); }

unsigned int zQColor(const QColor &c) {
    return unsigned(c.red()) | (unsigned(c.green()) << 8) | (unsigned(c.blue()) << 16);
}

}  // namespace nastaveni
