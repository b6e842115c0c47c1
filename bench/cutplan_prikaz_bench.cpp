// The whole cut-plan command on generated orders cut from one 2800 x 2070 mm format, with
// edges: from the working copy to the composed plan (the window made but not shown), each
// step timed on its own. The orders are boards all of different sizes (50..900 x
// 50..600 mm), 50 boards to an assembly; or, with --skrine, cabinets as a kitchen or a
// wardrobe has them (sides, top and bottom, shelves, doors), 1 to 20 pieces of each
// assembly, POCET pieces in all.
//
//     cutplan_prikaz_bench [--rezim podelne|pricne|kombinovane] [--na-stranu 1|2|4] [--skrine]
//                          [--storno SEKUND] [--vypis SLOZKA] [POCET ...]
//                                                                (default 1000 5000 20000)
//
// The optimiser's own time runs from its first progress text to its last (the last piece
// placed); what follows up to its return is the writing back of the plan (and, where it is
// done there, the freeing of the optimiser). With --storno the run is cancelled that many
// seconds into the optimiser instead, and the time from the cancel to the optimiser's
// return is what the user waits for an answering window. "longest" is the longest time
// without a yield (how long "Storno" may wait for an answer) from the working copy to the
// composed plan, "in" the steps where it began and ended, "after_copy" the longest once the
// working copy is made and "in" where that one was. With --vypis the plan's rows
// (tabulky-POCET.txt) and its PDF (plan-POCET.pdf) are written into the folder, to compare
// two builds.
#include "cutplan/cutplan_state.h"
#include "cutplan/optimalizace.h"
#include "cutplan/soupisy.h"
#include "cutplan_output/frmNP.h"
#include "cutplan_output/vykresleni_np.h"
#include "orders/data_model.h"
#include "platform/msgbox.h"
#include "platform/page_document.h"
#include "platform/page_render.h"
#include "programova_slozka.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace m = orders::model;

struct Zakazka {
    QString nazev;
    qint64 format = 0;
};

// A new order with its 2800 x 2070 mm chipboard format and its 2 mm edge (`abs`).
Zakazka novaZakazka(const QString &nazev, const QString &poznamka, qint64 &abs) {
    Zakazka z{nazev};
    m::NovaZakazka(z.nazev, poznamka);
    z.format = m::PridejMaterial(z.nazev, {.id = 1000, .material = "DTD bílá", .pouziti = "format",
                                           .rozmerX = 2800, .rozmerY = 2070, .cenaBezDph = 350});
    abs = m::PridejMaterial(z.nazev, {.id = 2000, .material = "ABS 2 mm", .pouziti = "hrana", .cenaBezDph = 18,
                                      .barvaVnp = 0x0000C0, .presahHrany = 20});
    return z;
}

// Lengths 50..900 mm and widths 50..600 mm to a tenth, no two boards alike.
Zakazka zapisZakazku(int pocet) {
    qint64 abs = 0;
    const Zakazka z = novaZakazka(QStringLiteral("Zakázka %1 desek").arg(pocet), QStringLiteral("různé rozměry"), abs);
    const qint64 tenka = m::PridejMaterial(z.nazev, {.id = 2001, .material = "ABS 0,5 mm", .pouziti = "hrana",
                                                     .cenaBezDph = 6, .barvaVnp = 0xC00000, .presahHrany = 20});
    std::mt19937_64 g(pocet);
    std::set<std::pair<int, int>> bylo;
    db::Transaction t(store::HlavniDatabaze);
    std::optional<m::MistoPolozky> misto;
    for (int i = 0; i < pocet;) {
        const int x = 500 + int(g() % 8501), y = 500 + int(g() % 5501);
        if (!bylo.insert({x, y}).second) continue;
        if (i % 50 == 0) {
            const QString sestava = QStringLiteral("Skříň %1").arg(i / 50 + 1, 3, 10, QLatin1Char('0'));
            m::NovaSestava(z.nazev, {sestava, QStringLiteral("skříň"), 1, 0});
            misto = m::MistoNovePolozky(z.nazev, sestava);
        }
        m::Polozka p;
        p.oznaceni = QStringLiteral("díl %1").arg(i % 50 + 1);
        p.idFormat = z.format;
        p.x = x / 10.0;
        p.y = y / 10.0;
        p.pocet = 1;
        p.idhx1 = i % 3 ? abs : 0;
        p.idhy1 = i % 5 ? 0 : tenka;
        p.cas = 1000 + i;
        m::ZapisPolozku(*misto, p);
        ++i;
    }
    t.commit();
    return z;
}

// Cabinets of 2800 x 2070 mm chipboard: exactly `pocet` pieces in assemblies of 1 to 20
// cabinets of one type each.
Zakazka zapisSkrine(int pocet) {
    qint64 abs = 0;
    const Zakazka z = novaZakazka(QStringLiteral("Skříně %1 kusů").arg(pocet), QStringLiteral("kuchyně a šatny"), abs);
    std::mt19937 g(pocet);
    auto vyber = [&](std::initializer_list<int> v) { return *(v.begin() + g() % v.size()); };
    db::Transaction t(store::HlavniDatabaze);
    int kusu = 0;
    for (int i = 1; kusu < pocet; ++i) {
        const int w = vyber({300, 400, 450, 500, 600, 800, 900, 1000});
        const int h = vyber({720, 720, 720, 2000, 2200});
        const int d = h > 1000 ? 580 : vyber({300, 560});
        struct Deska {
            const char *nazev;
            int x, y, pocet;
        };
        std::vector<Deska> desky = {{"bok", h, d, 2},
                                    {"vrch a dno", w - 36, d, 2},
                                    {"police", w - 36, d - 20, h > 1000 ? 4 : 1},
                                    {"dvířka", h - 4, w > 500 ? w / 2 - 4 : w - 4, w > 500 ? 2 : 1}};
        int naSkrin = 0;
        for (const Deska &k : desky) naSkrin += k.pocet;
        int skrini = std::min(1 + int(g() % 20), (pocet - kusu) / naSkrin);
        if (skrini == 0) {  // the last few pieces: spare shelves
            naSkrin = pocet - kusu;
            desky = {{"police", w - 36, d - 20, naSkrin}};
            skrini = 1;
        }
        const QString sestava = QStringLiteral("Skříň %1").arg(i, 4, 10, QLatin1Char('0'));
        m::NovaSestava(z.nazev, {sestava, QStringLiteral("%1 x %2 x %3").arg(w).arg(h).arg(d), skrini, 0});
        std::optional<m::MistoPolozky> misto = m::MistoNovePolozky(z.nazev, sestava);
        for (const Deska &k : desky) {
            m::Polozka p;
            p.oznaceni = QString::fromUtf8(k.nazev);
            p.idFormat = z.format;
            p.x = k.x;
            p.y = k.y;
            p.pocet = k.pocet;
            p.idhx1 = abs;
            p.cas = 1000 + 10 * i + int(&k - desky.data());
            m::ZapisPolozku(*misto, p);
        }
        kusu += skrini * naSkrin;
    }
    t.commit();
    return z;
}

struct Casy {
    double kopie = 0, tabule = 0, desky = 0, optimalizace = 0, zapis = 0, precislovani = 0, slozeni = 0;
    double storno = -1;
    int kusu = 0, tabuli = 0, stran = 0;
    double nejdelsi = 0;  // the longest time without a yield
    std::string kde;      // the steps it began and ended in
    double poKopii = 0;   // the same once the working copy is made
    std::string kdePoKopii;
};

double sekundy(QElapsedTimer &t) {
    const double s = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    return s;
}

// Every row of the plan's tables, in table order.
void vypisTabulky(const QString &soubor) {
    QFile f(soubor);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    for (const char *tabulka : {"SoupisTabuli", "SoupisDesek", "SoupisZbytku"}) {
        out << tabulka << '\n';
        db::Recordset rs =
            store::PracovniDatabaze.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabulka)));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList radek;
            for (int c = 0; c < rs.columns().size(); ++c) radek << rs.value(c).toString();
            out << radek.join(QLatin1Char(';')) << '\n';
        }
    }
}

Casy prikaz(const Zakazka &z, cutplan::Rezim rezim, double storno, const QString &vypis, int pocet) {
    using namespace cutplan;
    Casy c;
    QElapsedTimer t;
    t.start();
    PrerusitOptimalizaci = 0;
    PouzitVolbuSkladby = 0;

    // Every yield of the run, as the program makes it; the steps yield between them as the
    // run does.
    std::string krok = "copy", predchozi = krok;
    QElapsedTimer odVyzvy, odStartu;
    qint64 zruseno = -1;
    odVyzvy.start();
    nastavVyzvu([&] {
        const double s = double(odVyzvy.nsecsElapsed()) / 1e9;
        const std::string kde = predchozi == krok ? krok : predchozi + ".." + krok;
        if (s > c.nejdelsi) c.nejdelsi = s, c.kde = kde;
        if (predchozi != "copy" && s > c.poKopii) c.poKopii = s, c.kdePoKopii = kde;
        predchozi = krok;
        QCoreApplication::processEvents();
        if (storno >= 0 && zruseno < 0 && odStartu.isValid() && odStartu.nsecsElapsed() >= qint64(storno * 1e9)) {
            zruseno = odStartu.nsecsElapsed();
            PrerusitOptimalizaci = -1;
        }
        odVyzvy.restart();
    });
    if (RadekMimoMeze(z.nazev, z.format)) std::fprintf(stderr, "refused: over the bounds\n");
    store::VytvoreniPracovniKopie(vyzvaObcas);
    c.kopie = sekundy(t);
    krok = "pool";
    VytvorSoupisTabuli(z.nazev, z.format);
    vyzvaAPreruseni();
    c.tabule = sekundy(t);
    krok = "pieces";
    VytvorSoupisDesek(z.nazev, z.format);
    vyzvaAPreruseni();
    c.desky = sekundy(t);
    c.kusu = store::PracovniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisDesek")).toInt();

    // The optimiser's progress marks its own work.
    qint64 prvni = -1, posledni = -1;
    postup().text = [&](const QString &) {
        posledni = odStartu.nsecsElapsed();
        if (prvni < 0) prvni = posledni;
    };
    krok = "optimiser";
    odStartu.start();
    Optimalizace(rezim);
    vyzvaAPreruseni();
    const qint64 konec = odStartu.nsecsElapsed();
    postup() = Postup{};
    t.restart();
    if (zruseno >= 0) {
        nastavVyzvu({});
        c.optimalizace = double(zruseno) / 1e9;
        c.storno = double(konec - zruseno) / 1e9;
        store::PracovniDatabaze.close();
        return c;
    }
    c.optimalizace = double(posledni - std::max<qint64>(prvni, 0)) / 1e9;
    c.zapis = double(konec - posledni) / 1e9;

    krok = "renumber";
    PrecislovaniTabuli();
    vyzvaAPreruseni();
    c.precislovani = sekundy(t);
    c.tabuli = store::PracovniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisTabuli")).toInt();

    {
        krok = "compose";
        np::frmNP okno(nullptr);
        np::PlanNP plan;
        plan.zakazka = z.nazev;
        plan.idFormat = z.format;
        plan.sirkaSamovani = SirkaSamovani;
        plan.prerusit = vyzvaObcas;  // as the run composes
        okno.sloz(plan);
        vyzvaAPreruseni();
        nastavVyzvu({});
        c.slozeni = sekundy(t);
        c.stran = okno.dokument().pageCount();
        if (!vypis.isEmpty()) {
            vypisTabulky(QStringLiteral("%1/tabulky-%2.txt").arg(vypis).arg(pocet));
            pg::savePdf(okno.dokument(), QStringLiteral("%1/plan-%2.pdf").arg(vypis).arg(pocet));
        }
    }
    store::PracovniDatabaze.close();
    return c;
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msgbox::setHandler([](const msgbox::Message &m) {
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
        return msgbox::Answer::Ok;
    });
    cutplan::Rezim rezim = cutplan::Rezim::Podelne;
    QString naStranu = QStringLiteral("1");
    double storno = -1;
    bool skrine = false;
    QString vypis;
    std::vector<int> pocty;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--rezim") && i + 1 < a.size()) {
            const QString r = a[++i];
            rezim = r == QLatin1String("pricne")        ? cutplan::Rezim::Pricne
                    : r == QLatin1String("kombinovane") ? cutplan::Rezim::Kombinovane
                                                        : cutplan::Rezim::Podelne;
        } else if (a[i] == QLatin1String("--na-stranu") && i + 1 < a.size()) {
            naStranu = a[++i];
        } else if (a[i] == QLatin1String("--storno") && i + 1 < a.size()) {
            storno = a[++i].toDouble();
        } else if (a[i] == QLatin1String("--skrine")) {
            skrine = true;
        } else if (a[i] == QLatin1String("--vypis") && i + 1 < a.size()) {
            vypis = a[++i];
        } else {
            pocty.push_back(a[i].toInt());
        }
    }
    if (pocty.empty()) pocty = {1000, 5000, 20000};

    ProgramovaSlozka slozka;
    nastaveni::ZapisNastaveni(QStringLiteral("Setting2"), QStringLiteral("VykresleniTabule"), naStranu);
    std::printf("%7s %6s %6s %7s %7s %7s %9s %7s %9s %8s %8s %9s %7s %8s %-11s %10s %s\n", "pieces", "sheets", "pages",
                "copy", "pool", "pieces", "optimiser", "write", "renumber", "compose", "outside", "ui_frozen", "storno",
                "longest", "in", "after_copy", "in");
    for (int pocet : pocty) {
        const Zakazka z = skrine ? zapisSkrine(pocet) : zapisZakazku(pocet);
        const Casy c = prikaz(z, rezim, storno, vypis, pocet);
        const double vne = c.kopie + c.tabule + c.desky + c.zapis + c.precislovani + c.slozeni;
        std::printf("%7d %6d %6d %7.3f %7.3f %7.3f %9.3f %7.3f %9.3f %8.3f %8.3f %9.3f %7.3f %8.3f %-11s %10.3f %s\n", c.kusu,
                    c.tabuli, c.stran, c.kopie, c.tabule, c.desky, c.optimalizace, c.zapis, c.precislovani, c.slozeni,
                    vne, c.zapis + c.precislovani + c.slozeni, c.storno, c.nejdelsi, c.kde.c_str(), c.poKopii,
                    c.kdePoKopii.c_str());
        std::fflush(stdout);
    }
    return 0;
}
