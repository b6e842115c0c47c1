/*
 * Prices an order's lines and writes them into the calculation tables. Each fill reads the
 * discounts first, loads the order, gets its lines from RadkyPolozek and prices them in
 * vytvorRadky; the Rezim sets whether quantities count all pieces or one, and how a format is
 * written. The per-piece and purchase fills also group the lines by material text and sum them.
 * zapis then replaces the tables in the main or temp schema inside one transaction.
 */
#include "pricing/kalkulace.h"

#include "pricing/polozky_zakazky.h"
#include "pricing/slevy.h"
#include "store/castky.h"
#include "store/settings.h"
#include "store/units.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

namespace pricing {

// Duplicate names collapse in the set. An empty list still sets jmena_, so it includes no
// assembly.
VyberSestav VyberSestav::jen(const QStringList &jmena) {
    VyberSestav v;
    v.jmena_ = QSet<QString>(jmena.begin(), jmena.end());
    return v;
}

// An unset jmena_ means every assembly. A set name must match exactly.
bool VyberSestav::zahrnuje(const QString &sestava) const { return !jmena_ || jmena_->contains(sestava); }

// The QString is kept so text() returns it without converting back from the std::string given to
// runtime_error.
ChybaKalkulace::ChybaKalkulace(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}

namespace {

// Zakazka counts every piece of an assembly; Kus and Nakup count one piece. Kus writes a format in
// the display unit, Nakup in millimetres.
enum class Rezim { Zakazka, Kus, Nakup };
using Druh = DruhRadku;

// One line of SoupisProKalkulaci.
struct Radek {
    Druh druh = Druh::Deska;
    qint32 cislo = 0;
    QString sestava, oznaceni, material, jednotka, popis;
    double mnozstvi = 0, plocha = 0, plochaCelkem = 0, delka = 0, delkaCelkem = 0, jc = 0, cena = 0;
    double plochaVypoctu = 0;  // m2 of one board that quantities are summed from
    int pocetSestav = 0;
    qint64 schema = 0;
    double rozmerX = 0, rozmerY = 0;  // sheet size of a board line
};

// One row of SoupisProKalkulaciCelkem.
struct Soucet {
    QString material, sestava, popis, jednotka;
    qint64 schema = 0;
    int pocetSestav = 0;
    double mnozstvi = 0, jc = 0, cena = 0, rozmerX = 0, rozmerY = 0;
    qint32 cislo = 0;
};

struct Slevy {
    double pm = 1, hrana = 1, pris = 1;
};

const QString kSetting = QStringLiteral("Setting");

// A setting that ProcentoSlevy cannot accept throws, naming the category and the trimmed text.
// Otherwise FaktorSlevy turns the percentage into the factor that prices are multiplied by.
double faktor(const char *klic, const QString &popis) {
    const QString text = nastaveni::CteniNastaveni(kSetting, QLatin1String(klic));
    const std::optional<int> p = ProcentoSlevy(text);
    if (!p)
        throw ChybaKalkulace(QStringLiteral("Sleva na %1 v nastavení (%2 %) je mimo rozsah, ceny nelze spočítat.")
                                 .arg(popis, text.trimmed()));
    return FaktorSlevy(*p);
}

// Each fill calls this before it reads the order, so a bad discount stops the fill before any
// database read.
Slevy nactiSlevy() {
    return {faktor("SlevaPM", QStringLiteral("plošný materiál")), faktor("SlevaHrana", QStringLiteral("hrany")),
            faktor("SlevaPris", QStringLiteral("příslušenství"))};
}

// The sheet format as the text of a board line's material.
QString textFormatu(const MaterialZakazky &f, Rezim rezim, int kodJednotek) {
    // In Kus mode the format is written in the display unit, and in the other modes in
    // millimetres.
    if (rezim == Rezim::Kus) return jednotky::TextFormatu(f.nazev, f.rozmerX, f.rozmerY, kodJednotek);
    return QStringLiteral("%1 (%2mm x %3mm)")
        .arg(f.nazev, jednotky::TextCisla(f.rozmerX), jednotky::TextCisla(f.rozmerY));
}

void sestavaNaRadek(Radek &r, const QString &sestava, const PolozkaZakazky &p, Rezim rezim) {
    r.sestava = sestava;
    // In Zakazka mode popis, schema and pocetSestav stay empty or 0.
    if (rezim == Rezim::Zakazka) return;
    r.popis = p.popis;
    r.schema = p.schema;
    r.pocetSestav = p.pocetSestav;
}

// The priced lines of every included assembly, numbered 1, 2, ...
std::vector<Radek> vytvorRadky(const DataZakazky &z, const VyberSestav &vyber, Rezim rezim, const Slevy &s) {
    const std::vector<RadekPolozky> polozky =
        RadkyPolozek(z, vyber, QStringLiteral("ceny bez ní nelze spočítat"));
    // A line number is a qint32, so there can be no more lines than it can hold.
    if (polozky.size() > std::size_t(INT32_MAX))
        throw ChybaKalkulace(QStringLiteral("Zakázka má příliš mnoho položek, ceny nelze spočítat."));
    std::vector<Radek> radky;
    radky.reserve(polozky.size());
    const bool zakazka = rezim == Rezim::Zakazka;
    const int kod = jednotky::KodJednotek();
    // A board's name text serves its line and its edge lines, a format's text all its boards.
    QHash<const PolozkaZakazky *, QString> nazvyDesek;
    QHash<const MaterialZakazky *, QString> textyFormatu;
    for (const RadekPolozky &rp : polozky) {
        const PolozkaZakazky &p = *rp.polozka;
        Radek r;
        r.druh = rp.druh;
        sestavaNaRadek(r, rp.sestava->nazev, p, rezim);
        switch (rp.druh) {
        case Druh::Deska: {
            const MaterialZakazky &f = *rp.material;
            // In Zakazka mode this is boards per piece times pieces: 2 boards and 3 pieces give 6.
            r.mnozstvi = castky::Zaokrouhli(zakazka ? p.pocet * p.pocetSestav : p.pocet, 3);
            auto text = textyFormatu.find(&f);
            if (text == textyFormatu.end()) text = textyFormatu.insert(&f, textFormatu(f, rezim, kod));
            r.material = *text;
            r.oznaceni = jednotky::TextFormatu(p.oznaceni, p.x, p.y, kod);
            nazvyDesek.insert(&p, r.oznaceni);
            // Millimetres to m2: a board of 600 x 400 mm has 0.24 m2.
            const double presna = p.x * p.y / 1000000;
            r.plocha = castky::Zaokrouhli(presna, 2);
            // A small board whose area rounds to 0.00 m2 is still paid for: its price and
            // quantities come from its exact area.
            r.plochaVypoctu = r.plocha != 0 ? r.plocha : presna;
            r.jc = castky::Zaokrouhli(s.pm * f.cena, 2);
            if (zakazka) {
                r.plochaCelkem = castky::Zaokrouhli(r.plochaVypoctu * r.mnozstvi, 2);
                // The price is jc times the rounded total area, or times the exact area when the
                // rounded one is 0. For 6 boards of 0.24 m2 at 500, plochaCelkem is 1.44 and cena
                // is 720.
                r.cena = castky::Zaokrouhli(r.jc * (r.plocha != 0 ? r.plochaCelkem : presna * r.mnozstvi), 2);
            } else {
                // The per-piece price multiplies the unrounded area total and rounds only the
                // price.
                r.cena = castky::Zaokrouhli(r.jc * (r.plochaVypoctu * r.mnozstvi), 2);
            }
            r.jednotka = QStringLiteral("m2");
            r.rozmerX = f.rozmerX;
            r.rozmerY = f.rozmerY;
            break;
        }
        case Druh::Prislusenstvi:
            r.mnozstvi = castky::Zaokrouhli(zakazka ? p.pocet * p.pocetSestav : p.pocet, 3);
            r.material = p.oznaceni;
            r.jc = castky::Zaokrouhli(s.pris * p.cena, 2);
            // The price is the rounded unit price times the quantity, with no further rounding.
            r.cena = r.jc * r.mnozstvi;
            r.jednotka = p.jednotka;
            break;
        case Druh::Hrana:
            // The board's name cached above; it is empty if the board has no entry.
            r.oznaceni = nazvyDesek.value(&p);
            r.material = rp.material->nazev;
            r.delka = rp.delka;
            r.jc = castky::Zaokrouhli(s.hrana * rp.material->cena, 2);
            r.jednotka = QStringLiteral("m");
            if (zakazka) {
                // strany is 1 or 2 sides of one axis. 2 boards, 3 pieces and both sides give 12
                // edges; at a delka of 0.62 m that is 7.44 m.
                r.mnozstvi = p.pocet * p.pocetSestav * rp.strany;
                r.delkaCelkem = castky::Zaokrouhli(r.mnozstvi * r.delka, 3);
                r.cena = castky::Zaokrouhli(r.jc * r.delkaCelkem, 2);
            } else {
                r.mnozstvi = p.pocet * rp.strany;
                r.cena = castky::Zaokrouhli(r.jc * (r.delka * r.mnozstvi), 2);
            }
            break;
        }
        // Lines are numbered in the order RadkyPolozek gives them: boards and accessories by
        // assembly, then edges by edge material.
        r.cislo = qint32(radky.size() + 1);
        radky.push_back(r);
    }
    return radky;
}

// The lines ordered by material text as the database orders it, equal texts in line order;
// `skupina` gets each run of one text.
template <class F>
void proSkupinyMaterialu(std::vector<const Radek *> radky, F skupina) {
    // stable_sort keeps equal texts in line order, which sets the last line that the sums copy
    // from.
    std::stable_sort(radky.begin(), radky.end(),
                     [](const Radek *a, const Radek *b) { return db::compareCzech(a->material, b->material) < 0; });
    for (std::size_t i = 0; i < radky.size();) {
        std::size_t j = i + 1;
        while (j < radky.size() && db::compareCzech(radky[i]->material, radky[j]->material) == 0) ++j;
        skupina(std::vector<const Radek *>(radky.begin() + std::ptrdiff_t(i), radky.begin() + std::ptrdiff_t(j)));
        i = j;
    }
}

// What a line adds to its material's quantity when summed as `druh`: m2, running metres or
// units, for one piece of its assembly.
double mnozstviJako(Druh druh, const Radek &r) {
    switch (druh) {
    // Boards add area times count, edges add length times count, and accessories add their count
    // alone.
    case Druh::Deska: return r.plochaVypoctu * r.mnozstvi;
    case Druh::Hrana: return r.delka * r.mnozstvi;
    case Druh::Prislusenstvi: break;
    }
    return r.mnozstvi;
}

// Per assembly and material text: one piece's quantity and price. A group is summed by the
// kind of its first line; the other values are its last line's.
std::vector<Soucet> souctySestav(const std::vector<Radek> &radky) {
    std::vector<QString> poradi;
    QHash<QString, std::vector<const Radek *>> podleSestavy;
    for (const Radek &r : radky) {
        auto it = podleSestavy.find(r.sestava);
        if (it == podleSestavy.end()) {
            poradi.push_back(r.sestava);
            it = podleSestavy.insert(r.sestava, {});
        }
        it->push_back(&r);
    }
    std::vector<Soucet> vysledek;
    for (const QString &sestava : poradi) {
        proSkupinyMaterialu(podleSestavy.value(sestava), [&](const std::vector<const Radek *> &skupina) {
            Soucet s;
            for (const Radek *r : skupina) {
                // Every line of the group is summed by the first line's kind, even if a line of
                // another kind has the same text.
                s.mnozstvi += mnozstviJako(skupina.front()->druh, *r);
                s.cena += r->cena;
            }
            const Radek &posledni = *skupina.back();
            s.material = posledni.material;
            s.sestava = posledni.sestava;
            s.schema = posledni.schema;
            s.popis = posledni.popis;
            s.pocetSestav = posledni.pocetSestav;
            s.jc = posledni.jc;
            s.jednotka = posledni.jednotka;
            s.cislo = posledni.cislo;
            vysledek.push_back(s);
        });
    }
    return vysledek;
}

// Per material text over the order, every line by its own kind and weighted by its
// assembly's piece count; the category, unit, unit price, number and sheet size are the
// last line's.
std::vector<Soucet> souctyNakupu(const std::vector<Radek> &radky) {
    std::vector<const Radek *> vse;
    for (const Radek &r : radky) vse.push_back(&r);
    std::vector<Soucet> vysledek;
    proSkupinyMaterialu(vse, [&](const std::vector<const Radek *> &skupina) {
        Soucet s;
        for (const Radek *r : skupina) {
            // In Nakup mode sestavaNaRadek fills pocetSestav, so each line counts once for every
            // piece of its assembly.
            s.mnozstvi += mnozstviJako(r->druh, *r) * r->pocetSestav;
            s.cena += r->cena * r->pocetSestav;
        }
        const Radek &posledni = *skupina.back();
        s.material = posledni.material;
        // The category comes from the last line's kind only.
        s.popis = posledni.druh == Druh::Deska   ? QStringLiteral("PM")
                  : posledni.druh == Druh::Hrana ? QStringLiteral("Hrana")
                                                 : QStringLiteral("Prislusenstvi");
        s.jc = posledni.jc;
        s.jednotka = posledni.jednotka;
        s.cislo = posledni.cislo;
        s.rozmerX = posledni.rozmerX;
        s.rozmerY = posledni.rozmerY;
        vysledek.push_back(s);
    });
    return vysledek;
}

// Soupisy::Trvale writes to the main schema of the connection.
QString schema(Soupisy kam) { return kam == Soupisy::Docasne ? QStringLiteral("temp") : QStringLiteral("main"); }

// A main database made by an earlier build has no sheet-size columns in its sums table.
void doplnRozmery(db::Database &d, const QString &sch) {
    // table_info lists the columns. They are compared without regard to letter case, as SQLite
    // compares column names.
    db::Recordset rs = d.query(QStringLiteral("PRAGMA %1.table_info(SoupisProKalkulaciCelkem)").arg(sch));
    QStringList sloupce;
    for (; !rs.eof(); rs.moveNext()) sloupce << rs.text(QStringLiteral("name"));
    for (const char *s : {"RozmerX", "RozmerY"})
        if (!sloupce.contains(QLatin1String(s), Qt::CaseInsensitive))
            d.exec(QStringLiteral("ALTER TABLE %1.SoupisProKalkulaciCelkem ADD COLUMN %2 REAL NOT NULL DEFAULT 0")
                       .arg(sch, QLatin1String(s)));
}

void zapis(db::Database &d, Soupisy kam, const std::vector<Radek> &radky, const std::vector<Soucet> *soucty) {
    const QString sch = schema(kam);
    // Only the fills that write sums need the size columns. The ALTER runs before the transaction
    // below starts.
    if (soucty) doplnRozmery(d, sch);
    QVector<db::Params> hodnoty;
    for (const Radek &r : radky)
        hodnoty.push_back({1, r.cislo, r.sestava, r.oznaceni, r.material, r.mnozstvi, r.plocha, r.plochaCelkem, r.delka,
                           r.delkaCelkem, r.jc, r.cena, r.jednotka, r.popis, r.pocetSestav, r.schema});
    // Both tables are emptied and refilled inside this one transaction, and the commit is the last
    // step.
    db::Transaction t(d);
    // Every fill replaces SoupisProKalkulaci completely. The order fill passes no sums, so
    // SoupisProKalkulaciCelkem keeps its earlier rows.
    d.exec(QStringLiteral("DELETE FROM %1.SoupisProKalkulaci").arg(sch));
    d.execEach(QStringLiteral("INSERT INTO %1.SoupisProKalkulaci (ID, cislo, Sestava, Oznaceni, Material, mnozstvi, "
                              "plocha, plochacelkem, delka, delkacelkem, JC, Cena, jednotka, popis, pocetsestav, "
                              "schema) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(sch),
               hodnoty);
    if (soucty) {
        hodnoty.clear();
        for (const Soucet &s : *soucty)
            hodnoty.push_back({s.material, s.sestava, s.schema, s.popis, s.pocetSestav, s.mnozstvi, s.jc, s.cena,
                               s.jednotka, s.cislo, s.rozmerX, s.rozmerY});
        d.exec(QStringLiteral("DELETE FROM %1.SoupisProKalkulaciCelkem").arg(sch));
        d.execEach(QStringLiteral("INSERT INTO %1.SoupisProKalkulaciCelkem (Material, Sestava, schema, popis, "
                                  "pocetsestav, mnozstvi, JC, Cena, jednotka, cislo, RozmerX, RozmerY) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(sch),
                   hodnoty);
    }
    t.commit();
}

}  // namespace

void VytvorSoupisProKalkulaci(db::Database &d, const QString &zakazka, const VyberSestav &vyber, Soupisy kam) {
    const Slevy s = nactiSlevy();
    zapis(d, kam, vytvorRadky(NactiZakazku(d, zakazka), vyber, Rezim::Zakazka, s), nullptr);
}

void VytvorSoupisProKalkulaciSestav(db::Database &d, const QString &zakazka, const VyberSestav &vyber,
                                    Soupisy kam) {
    const Slevy s = nactiSlevy();
    const std::vector<Radek> radky = vytvorRadky(NactiZakazku(d, zakazka), vyber, Rezim::Kus, s);
    const std::vector<Soucet> soucty = souctySestav(radky);
    zapis(d, kam, radky, &soucty);
}

void VytvorSoupisProNakup(db::Database &d, const QString &zakazka, const VyberSestav &vyber, Soupisy kam) {
    const Slevy s = nactiSlevy();
    const std::vector<Radek> radky = vytvorRadky(NactiZakazku(d, zakazka), vyber, Rezim::Nakup, s);
    const std::vector<Soucet> soucty = souctyNakupu(radky);
    zapis(d, kam, radky, &soucty);
}

void VytvorDocasneSoupisy(db::Database &d) {
    // The TEMP tables are kept in memory, not in a file.
    d.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    for (const char *tabulka : {"SoupisProKalkulaci", "SoupisProKalkulaciCelkem"}) {
        const QString nazev = QLatin1String(tabulka);
        // Existing TEMP tables are kept. A repeated call adds nothing, and the next fill deletes
        // their rows anyway.
        if (d.scalar(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?"), {nazev})
                .isValid())
            continue;
        const QString definice =
            d.scalar(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {nazev})
                .toString();
        // The stored definition must start with "CREATE TABLE ", which is 13 characters. mid(13)
        // drops exactly that prefix, so "CREATE TABLE SoupisProKalkulaci (...)" becomes "CREATE
        // TEMP TABLE SoupisProKalkulaci (...)".
        if (!definice.startsWith(QLatin1String("CREATE TABLE "), Qt::CaseInsensitive))
            throw db::Error(db::ErrGeneral, QStringLiteral("Chybí definice tabulky %1.").arg(nazev));
        d.exec(QStringLiteral("CREATE TEMP TABLE ") + definice.mid(13));
    }
}

}  // namespace pricing
