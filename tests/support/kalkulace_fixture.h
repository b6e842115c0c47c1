// An order written into the main data through the order model, its working copy, and
// the calculation tables read back whole.
#pragma once

#include "orders/data_model.h"
#include "pricing/kalkulace.h"
#include "store/database_store.h"
#include "store/settings.h"
#include "support/fixture.h"

#include <QSettings>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

namespace testsupport {

// One line of SoupisProKalkulaci.
struct Radek {
    // Read from the cislo column, by which radky() sorts.
    int cislo = 0;
    QString sestava{}, oznaceni{}, material{};
    // Compared within blizko by operator==, so values that differ only by rounding still match.
    double mnozstvi = 0, plocha = 0, plochacelkem = 0, delka = 0, delkacelkem = 0, JC = 0, Cena = 0;
    QString jednotka{}, popis{};
    int pocetsestav = 0;
    qint64 schema = 0;
};

// One row of SoupisProKalkulaciCelkem.
struct Soucet {
    QString material{}, sestava{}, popis{};
    double mnozstvi = 0, JC = 0, Cena = 0;
    QString jednotka{};
    int cislo = 0, pocetsestav = 0;
    qint64 schema = 0;
    double rozmerX = 0, rozmerY = 0;
};

// The edge IDs of a board's X bottom, X top, Y left and Y right side; 0 none.
struct Hrany {
    // Each side holds a material ID from hrana(); deska copies them to idhx1, idhx2, idhy1 and
    // idhy2.
    qint64 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// An absolute tolerance: 0.1 + 0.2 and 0.3 differ by about 5.6e-17 and count as equal. From 2^23
// (about 8.4e6) up, the spacing of doubles exceeds 1e-9, so there values must match to the last
// bit.
inline bool blizko(double a, double b) { return std::fabs(a - b) < 1e-9; }

// Texts and whole numbers must match exactly; doubles only within blizko.
inline bool operator==(const Radek &a, const Radek &b) {
    return a.cislo == b.cislo && a.sestava == b.sestava && a.oznaceni == b.oznaceni && a.material == b.material &&
           blizko(a.mnozstvi, b.mnozstvi) && blizko(a.plocha, b.plocha) && blizko(a.plochacelkem, b.plochacelkem) &&
           blizko(a.delka, b.delka) && blizko(a.delkacelkem, b.delkacelkem) && blizko(a.JC, b.JC) &&
           blizko(a.Cena, b.Cena) && a.jednotka == b.jednotka && a.popis == b.popis &&
           a.pocetsestav == b.pocetsestav && a.schema == b.schema;
}

// Same rule as for Radek, over the total row's fields including both sizes.
inline bool operator==(const Soucet &a, const Soucet &b) {
    return a.material == b.material && a.sestava == b.sestava && a.popis == b.popis && blizko(a.mnozstvi, b.mnozstvi) &&
           blizko(a.JC, b.JC) && blizko(a.Cena, b.Cena) && a.jednotka == b.jednotka && a.cislo == b.cislo &&
           a.pocetsestav == b.pocetsestav && a.schema == b.schema && blizko(a.rozmerX, b.rozmerX) &&
           blizko(a.rozmerY, b.rozmerY);
}

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show a failed comparison,
// so it must stay in Radek's namespace.
inline void PrintTo(const Radek &r, std::ostream *os) {
    *os << "{" << r.cislo << " [" << r.sestava.toStdString() << "] [" << r.oznaceni.toStdString() << "] ["
        << r.material.toStdString() << "] mnozstvi " << r.mnozstvi << " plocha " << r.plocha << " plochacelkem "
        << r.plochacelkem << " delka " << r.delka << " delkacelkem " << r.delkacelkem << " JC " << r.JC << " Cena "
        << r.Cena << " [" << r.jednotka.toStdString() << "] popis [" << r.popis.toStdString() << "] pocetsestav "
        << r.pocetsestav << " schema " << r.schema << "}";
}

// The same for total rows, so a failed vector comparison shows each row's fields.
inline void PrintTo(const Soucet &s, std::ostream *os) {
    *os << "{[" << s.material.toStdString() << "] [" << s.sestava.toStdString() << "] popis ["
        << s.popis.toStdString() << "] mnozstvi " << s.mnozstvi << " JC " << s.JC << " Cena " << s.Cena << " ["
        << s.jednotka.toStdString() << "] cislo " << s.cislo << " pocetsestav " << s.pocetsestav << " schema "
        << s.schema << " rozmer " << s.rozmerX << " x " << s.rozmerY << "}";
}

// The builders are public so the tables of cases can write their orders.
class KalkulaceTest : public ProgramFolder {
public:
    // The order SetUp creates; every builder writes into it unless given another order.
    static constexpr const char *kZakazka = "Z1";

protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        data_.zakazka(QString::fromLatin1(kZakazka), QStringLiteral("poznámka"), QString());
    }

public:
    // Materials get the IDs given, so their order is known.
    qint64 format(qint64 id, const QString &nazev, double x, double y, double cena) {
        // A board material: pouziti "format" with its sheet size and price.
        return material({.id = id, .material = nazev, .pouziti = QStringLiteral("format"), .rozmerX = x,
                         .rozmerY = y, .cenaBezDph = cena});
    }
    qint64 hrana(qint64 id, const QString &nazev, double cena, double presah) {
        // An edge material: pouziti "hrana" with its price and overhang, no size.
        return material({.id = id, .material = nazev, .pouziti = QStringLiteral("hrana"), .cenaBezDph = cena,
                         .presahHrany = presah});
    }
    static qint64 material(const orders::model::Material &m) {
        // Written through a fresh DataZakazek rather than data_, so it needs no fixture object.
        return DataZakazek().material(QString::fromLatin1(kZakazka), m);
    }
    void sestava(const QString &nazev, int kusu, const QString &popis = {}, qint64 schema = 0,
                 const QString &zakazka = QString::fromLatin1(kZakazka)) {
        // An ASSERT here returns only from this helper; the test itself goes on, marked failed.
        ASSERT_TRUE(data_.ma(zakazka));
        data_.sestava(zakazka, nazev, kusu, popis, schema);
    }
    // Items get increasing creation times, in the order they are written.
    void deska(const QString &ses, const QString &oznaceni, qint64 format, double x, double y, double pocet,
               Hrany h = {}, const QString &zakazka = QString::fromLatin1(kZakazka)) {
        orders::model::Polozka p;
        p.oznaceni = oznaceni;
        p.idFormat = format;
        p.x = x;
        p.y = y;
        p.pocet = pocet;
        p.idhx1 = h.x1;
        p.idhx2 = h.x2;
        p.idhy1 = h.y1;
        p.idhy2 = h.y2;
        // Pre-incremented from 1000, so the first item written gets 1001 and the next 1002,
        // keeping their creation order distinct.
        p.cas = ++cas_;
        ASSERT_TRUE(data_.ma(zakazka, ses));
        // Fails the helper when polozka returns 0 or less for the item.
        ASSERT_GT(data_.polozka(zakazka, ses, p), 0);
    }
    void prislusenstvi(const QString &ses, const QString &nazev, double cena, double pocet,
                       const QString &jednotka = QStringLiteral("ks"),
                       const QString &zakazka = QString::fromLatin1(kZakazka)) {
        orders::model::Polozka p;
        p.oznaceni = nazev;
        p.idFormat = 1;
        p.cena = cena;
        p.pocet = pocet;
        p.jednotka = jednotka;
        p.cas = ++cas_;
        ASSERT_TRUE(data_.ma(zakazka, ses));
        ASSERT_GT(data_.polozka(zakazka, ses, p), 0);
    }

    // Changes the order's items of that name.
    void upravPolozku(const QString &oznaceni, const std::function<void(orders::model::Polozka &)> &zmena) {
        // Edits go through data_ and always to the fixture's own order.
        data_.upravPolozku(QString::fromLatin1(kZakazka), oznaceni, zmena);
    }

    static void nastav(const QString &section, const QString &key, const QString &value) {
        // Writes through the program's settings store, whereas odeber edits the file directly.
        nastaveni::ZapisNastaveni(section, key, value);
    }
    // Removes a key from the settings file, as a store that never had it.
    void odeber(const QString &section, const QString &key) {
        const QString soubor = dir_.path() + QStringLiteral("/settings.ini");
        {
            // Scoped so QSettings writes the removal to the file before the store is pointed at it
            // again.
            QSettings s(soubor, QSettings::IniFormat);
            s.remove(section + QLatin1Char('/') + key);
        }
        // The store is pointed at the file anew before the check that the key is gone.
        nastaveni::setSettingsFile(soubor);
        ASSERT_FALSE(nastaveni::existuje(section, key));
    }

    // The working copy of the main data as it stands.
    db::Database &kopie() {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function returning a value.
        // On failure the working copy is returned as it stands.
        EXPECT_TRUE(store::VytvoreniPracovniKopie());
        return store::PracovniDatabaze;
    }

    static std::vector<Radek> radky(db::Database &d, const QString &tabulka = QStringLiteral("SoupisProKalkulaci")) {
        std::vector<Radek> out;
        // The table name goes in through %1. Rows come sorted by cislo, so expected vectors must
        // list them in that order.
        for (db::Recordset rs = d.query(QStringLiteral("SELECT * FROM %1 ORDER BY cislo").arg(tabulka)); !rs.eof();
             rs.moveNext()) {
            Radek r;
            r.cislo = int(rs.integer(QStringLiteral("cislo")));
            r.sestava = rs.text(QStringLiteral("Sestava"));
            r.oznaceni = rs.text(QStringLiteral("Oznaceni"));
            r.material = rs.text(QStringLiteral("Material"));
            r.mnozstvi = rs.number(QStringLiteral("mnozstvi"));
            r.plocha = rs.number(QStringLiteral("plocha"));
            r.plochacelkem = rs.number(QStringLiteral("plochacelkem"));
            r.delka = rs.number(QStringLiteral("delka"));
            r.delkacelkem = rs.number(QStringLiteral("delkacelkem"));
            r.JC = rs.number(QStringLiteral("JC"));
            r.Cena = rs.number(QStringLiteral("Cena"));
            r.jednotka = rs.text(QStringLiteral("jednotka"));
            r.popis = rs.text(QStringLiteral("popis"));
            r.pocetsestav = int(rs.integer(QStringLiteral("pocetsestav")));
            r.schema = rs.integer(QStringLiteral("schema"));
            // Each row must carry ID 1; a row that does not only marks the test failed and is
            // still read.
            EXPECT_EQ(rs.integer(QStringLiteral("ID")), 1);
            out.push_back(r);
        }
        return out;
    }
    // The rows in the order they were added.
    static std::vector<Soucet> soucty(db::Database &d,
                                      const QString &tabulka = QStringLiteral("SoupisProKalkulaciCelkem")) {
        std::vector<Soucet> out;
        // Sorting by SQLite's rowid gives rows in the order they were inserted, as long as none
        // were deleted in between.
        for (db::Recordset rs = d.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabulka)); !rs.eof();
             rs.moveNext()) {
            Soucet s;
            s.material = rs.text(QStringLiteral("Material"));
            s.sestava = rs.text(QStringLiteral("Sestava"));
            s.popis = rs.text(QStringLiteral("popis"));
            s.mnozstvi = rs.number(QStringLiteral("mnozstvi"));
            s.JC = rs.number(QStringLiteral("JC"));
            s.Cena = rs.number(QStringLiteral("Cena"));
            s.jednotka = rs.text(QStringLiteral("jednotka"));
            s.cislo = int(rs.integer(QStringLiteral("cislo")));
            s.pocetsestav = int(rs.integer(QStringLiteral("pocetsestav")));
            s.schema = rs.integer(QStringLiteral("schema"));
            s.rozmerX = rs.number(QStringLiteral("RozmerX"));
            s.rozmerY = rs.number(QStringLiteral("RozmerY"));
            out.push_back(s);
        }
        return out;
    }

    // Shared by deska and prislusenstvi, so their items interleave in one time sequence.
    double cas_ = 1000;
};

// A case of a table: the order and settings it writes, the assemblies chosen and the tables
// expected.
struct Pripad {
    const char *nazev;
    void (*data)(KalkulaceTest &t);
    std::optional<QStringList> zahrnute{};  // none: every assembly
    std::vector<Radek> radky{};
    std::vector<Soucet> soucty{};  // in the order they are added
    // An absent zahrnute gives vsechny(); any list, even an empty one, goes through jen().
    pricing::VyberSestav vyber() const {
        return zahrnute ? pricing::VyberSestav::jen(*zahrnute) : pricing::VyberSestav::vsechny();
    }
};

// Only the case name is printed, so GoogleTest shows it for a failing parameter.
inline void PrintTo(const Pripad &p, std::ostream *os) { *os << p.nazev; }

// Each Pripad becomes one run of the fixture, reached through GetParam().
class FillTest : public KalkulaceTest, public ::testing::WithParamInterface<Pripad> {};

}  // namespace testsupport
