#include "orders/import.h"

#include "orders/data_model.h"
#include "platform/msgbox.h"
#include "platform/cp1250.h"
#include "platform/ridici_znaky.h"
#include "store/chyby_databaze.h"
#include "store/meze.h"
#include "store/units.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace orders::import {

namespace {


const QString kChybaPrevodu = QStringLiteral("Chyba při převodu");

// Ends the import with a message; nothing it wrote stays.
struct Zastaveni {
    QString zprava;
    bool radek = true;  // the line being imported is at fault: the message names it
};

// Length or width: absent or empty 0, else millimetres from the display unit.
double delka(const QString *pole, const QLocale &locale) {
    if (!pole) return 0;
    const double mm = jednotky::PrevodNaMm(*pole, locale);
    if (!std::isfinite(mm)) throw Zastaveni{kChybaPrevodu};
    return mm;
}

// A whole number in the 16-bit signed range; a fraction rounds, halves to even.
int celeCislo(const QString &text, const QLocale &locale) {
    const std::optional<double> v = jednotky::CisloZTextu(text, locale);
    if (!v) throw Zastaveni{kChybaPrevodu};
    const double r = jednotky::ZaokrouhliNaSudou(*v, 0);
    if (r < -32768 || r > 32767) throw Zastaveni{kChybaPrevodu};
    return int(r);
}

// The names of the assembly, its boards and accessories, as the database compares them.
// Read once; the boards of the import join as they are named, so the names come out as a
// look-up per line would give them, without one.
class NazvySestavy {
public:
    NazvySestavy(db::Database &d, const QString &zakazka, const QString &sestava) {
        db::Recordset rs = d.query(QStringLiteral("SELECT Oznaceni FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND "
                                                  "Sestava = ? COLLATE CZ AND Oznaceni IS NOT NULL"),
                                   {zakazka, sestava});
        for (; !rs.eof(); rs.moveNext()) obsazene_.insert(rs.text(QStringLiteral("Oznaceni")));
    }

    // An empty name becomes "deska n", a taken one "name n", with the first free n from 1.
    QString volny(const QString &nazev) {
        QString zaklad;
        if (nazev.isEmpty())
            zaklad = QStringLiteral("deska ");
        else if (!obsazene_.contains(jakoVDatabazi(nazev)))
            return pridej(nazev);
        else
            zaklad = nazev + QLatin1Char(' ');
        // Names are only added, so every number below the last one given for this base
        // is still taken.
        qint64 &n = dalsi_.try_emplace(jakoVDatabazi(zaklad), 1).first->second;
        while (obsazene_.contains(jakoVDatabazi(zaklad + QString::number(n)))) ++n;
        return pridej(zaklad + QString::number(n++));
    }

private:
    // The database compares the text it stored, which went through UTF-8.
    static QString jakoVDatabazi(const QString &s) { return QString::fromUtf8(s.toUtf8()); }
    QString pridej(const QString &nazev) {
        obsazene_.insert(jakoVDatabazi(nazev));
        return nazev;
    }

    std::set<QString, db::CzechEqualityLess> obsazene_;
    std::map<QString, qint64, db::CzechEqualityLess> dalsi_;  // per base, the first number not known taken
};

// The edge materials of the order by name, each looked up once in an import.
class HranyZakazky {
public:
    HranyZakazky(db::Database &d, const QString &zakazka) : d_(d), zakazka_(zakazka) {}

    // The edge of one edge field: 0 for none, else the ID of the edge material "hrana <text>",
    // which is created when the order has no edge of that name.
    qint64 hrana(const QString *pole, const QLocale &locale, int &novych) {
        if (!pole || pole->isEmpty()) return 0;
        if (celeCislo(*pole, locale) <= 0) return 0;
        // A number may carry a vertical tab or a form feed at its end; the name takes none.
        const QString nazev = QStringLiteral("hrana ") + ridici_znaky::bez(*pole);
        // Rows the import adds come after the one found or made, which stays the first match.
        const auto znama = id_.find(nazev);
        if (znama != id_.end()) return znama->second;
        const qint64 id = najdiNeboVytvor(nazev, novych);
        id_.emplace(nazev, id);
        return id;
    }

private:
    qint64 najdiNeboVytvor(const QString &nazev, int &novych) {
        // Only edges count: a sheet format of the same name is no edge.
        const QVariant id = d_.scalar(
            QStringLiteral("SELECT ID FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND "
                           "pouziti = 'hrana' COLLATE CZ AND Material = ? COLLATE CZ ORDER BY rowid LIMIT 1"),
            {zakazka_, nazev});
        if (id.isValid()) return id.toLongLong();
        model::Material m;
        m.material = nazev;
        m.pouziti = QStringLiteral("hrana");
        m.cenaBezDph = 5;
        m.presahHrany = 0;
        m.barvaVnp = QRandomGenerator::global()->bounded(1, 1500001);
        ++novych;
        return model::PridejMaterial(zakazka_, m, d_);
    }

    db::Database &d_;
    const QString zakazka_;
    std::map<QString, qint64, db::CzechEqualityLess> id_;
};

void zpravaRadku(int cislo) {
    msgbox::show(QStringLiteral("Chyba při převodu řádku č. ") + QString::number(cislo), msgbox::Icon::Critical,
                 msgbox::Buttons::Ok);
}

// The stop names its line, by number and by its beginning, so that it is found in a long
// paste; nothing of the import was kept.
QString zpravaZastaveni(int cislo, const QString &radek) {
    constexpr int kNejdelsiUkazka = 60;
    const QString ukazka = radek.size() > kNejdelsiUkazka ? radek.left(kNejdelsiUkazka) + QStringLiteral("...") : radek;
    return QStringLiteral("Chyba při převodu řádku č. %1: \"%2\"\nNic nebylo importováno. Opravte řádek a vložte "
                          "data znovu.")
        .arg(cislo)
        .arg(ukazka);
}

}  // namespace

QStringList RadkyTextu(const QString &text) {
    QStringList radky;
    qsizetype zacatek = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        radky << text.mid(zacatek, i - zacatek);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        zacatek = i + 1;
    }
    if (zacatek < text.size()) radky << text.mid(zacatek);
    return radky;
}

QStringList PoleRadku(const QString &radek) {
    QStringList pole;
    qsizetype zacatek = 0;
    for (qsizetype i = 0; i < radek.size() && pole.size() < kPocetPoli; ++i) {
        const QChar c = radek.at(i);
        if (c != u';' && c != u'\t') continue;
        pole << radek.mid(zacatek, i - zacatek);
        zacatek = i + 1;
    }
    if (pole.size() < kPocetPoli) pole << radek.mid(zacatek);
    return pole;
}

QString DekodujSoubor(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return kodovani::zCp1250(bytes);
}

QString TextSouboru(const QByteArray &bytes) {
    QString vysledek;
    for (const QString &radek : RadkyTextu(DekodujSoubor(bytes))) vysledek += radek + u'\n';
    return vysledek;
}

Vysledek ImportujDesky(const QString &text, const QString &zakazka, const QString &sestava, db::Database &d,
                       const QLocale &locale) {
    Vysledek v;
    QString zprava = kChybaPrevodu;
    const QStringList radky = RadkyTextu(text);
    qsizetype radek = -1;  // the line being imported
    try {
        db::Transaction t(d);
        std::optional<qint64> format;
        NazvySestavy nazvy(d, zakazka, sestava);
        HranyZakazky hranyZakazky(d, zakazka);
        std::optional<model::MistoPolozky> misto = model::MistoNovePolozky(zakazka, sestava, d);
        for (qsizetype i = 0; i < radky.size(); ++i) {
            radek = i;
            const int cislo = int(i + 1);
            const QStringList pole = PoleRadku(radky.at(i));
            auto policko = [&pole](int k) { return k < pole.size() ? &pole.at(k) : nullptr; };

            const double x = delka(policko(1), locale);
            const double y = delka(policko(2), locale);
            const int pocet = policko(3) ? celeCislo(*policko(3), locale) : 0;
            // The count's bounds are those of celeCislo and this test together; a length is
            // taken as the cut plan will store it, so none of 0 tenths of a millimetre enters.
            if (!meze::delkaProPlan(x) || !meze::delkaProPlan(y) || pocet < 1) {
                zpravaRadku(cislo);
                continue;
            }

            model::Polozka p;
            // Control characters (a NUL, an ESC) are no part of a name: they are dropped.
            p.oznaceni = nazvy.volny(ridici_znaky::bez(pole.at(0)));
            qint64 *hrany[4] = {&p.idhx1, &p.idhx2, &p.idhy1, &p.idhy2};
            for (int k = 0; k < 4; ++k) *hrany[k] = hranyZakazky.hrana(policko(4 + k), locale, v.novychHran);

            if (!format) {
                const QVariant id =
                    d.scalar(QStringLiteral("SELECT ID FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND "
                                            "pouziti <> 'hrana' COLLATE CZ ORDER BY rowid LIMIT 1"),
                             {zakazka});
                if (!id.isValid()) throw Zastaveni{QStringLiteral("Doplňte materiál formátu!"), false};
                format = id.toLongLong();
            }
            p.idFormat = *format;
            p.x = x;
            p.y = y;
            p.pocet = pocet;
            p.ov = true;
            p.cas = model::casNyni() + cislo;
            // An assembly without any row takes no board: no database failure, a stop.
            if (!misto) throw Zastaveni{kChybaPrevodu, false};
            model::ZapisPolozku(*misto, p, d);
            ++v.desek;
        }
        t.commit();
        v.dokonceno = true;
        return v;
    } catch (const Zastaveni &z) {
        zprava = z.radek && radek >= 0 ? zpravaZastaveni(int(radek + 1), radky.at(radek)) : z.zprava;
    } catch (const db::Error &e) {
        // The transaction took back every row of this import.
        store::HlaseniChybyDatabaze(e);
        return Vysledek{};
    } catch (const std::exception &) {
        // A value that is no number.
        if (radek >= 0) zprava = zpravaZastaveni(int(radek + 1), radky.at(radek));
    }
    msgbox::show(zprava, msgbox::Icon::Critical, msgbox::Buttons::Ok);
    return Vysledek{};
}

}  // namespace orders::import
