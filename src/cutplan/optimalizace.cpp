#include "cutplan/optimalizace.h"

#include "cutplan/cutplan_command.h"
#include "cutplan/cutplan_state.h"
#include "cutplan/soupisy.h"
#include "platform/msgbox.h"
#include "store/database_store.h"
#include "store/settings.h"
#include "store/units.h"

#include <QElapsedTimer>
#include <QThreadPool>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace cutplan {

namespace {

QString textTabule(int cislo) {
    return QStringLiteral("Optimalizuji... - tabule č. ") + QString::number(cislo);
}

// The fills an optimiser keeps for tens of thousands of pieces take a good part of a
// second to free: that is done beside the user interface, which answers at once after a
// run or a cancel. The program waits for it when it ends.
struct UvolneniStranou {
    void operator()(Optimalizator *o) const {
        QThreadPool::globalInstance()->start([o] { delete o; });
    }
};

// Pieces larger than any sheet keep their warning; pieces that fit a sheet but found no
// room are counted against the pool's bound, so that a user knows the plan is cut short.
QString zpravaZbylychDesek(const Zbyle &z) {
    QStringList radky;
    if (z.vetsiNezTabule > 0)
        radky << QStringLiteral("V zakázce máte desky, které jsou větší než je rozměr tabule ")
              << QStringLiteral("a proto je nelze usadit do nářezového plánu!!!");
    if (z.bezMista > 0)
        radky << QStringLiteral("Nářezový plán může mít nejvýše %1 tabulí formátu a všechny jsou použité.")
                     .arg(jednotky::TextCislaVeZprave(kCelychTabuli))
              << QStringLiteral("Počet kusů desek, které se na tabule vejdou, ale do plánu se už nevešly: %1.")
                     .arg(jednotky::TextCislaVeZprave(double(z.bezMista)));
    radky << QStringLiteral("Tyto desky jsou vypsány ve - Výpisu plošného materiálu -");
    return radky.join(QLatin1Char('\n'));
}

// The rows of `sql` (rowid first; "rowid > ?" and "LIMIT ?" for its two parameters) in
// slices, with a yield between: a large plan takes a while to read. False when cancelled.
bool poCastech(const QString &sql, const std::function<void(const db::Recordset &)> &radek) {
    constexpr int kRadku = 2048;
    qint64 posledni = std::numeric_limits<qint64>::min();
    for (;;) {
        db::Recordset rs = store::PracovniDatabaze.query(sql, {posledni, kRadku});
        for (; !rs.eof(); rs.moveNext()) radek(rs);
        if (rs.count() < kRadku) return !vyzvaObcas();
        rs.moveLast();
        posledni = rs.integer(QStringLiteral("rowid"));
        if (vyzvaObcas()) return false;
    }
}

}  // namespace

Nastaveni nastaveniRezu() {
    Nastaveni n;
    n.sirkaRezu =
        static_cast<Len>(std::llround(nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("Srez")) * 10.0));
    n.zarovnaniFormatu = nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("ZarovnaniFormatu")) == 1;
    return n;
}

void OptimalizacePodelneRezy() { Optimalizace(Rezim::Podelne); }
void OptimalizacePricneRezy() { Optimalizace(Rezim::Pricne); }
void OptimalizaceKombinovane() { Optimalizace(Rezim::Kombinovane); }

bool Optimalizace(Rezim rezim) {
    using store::PracovniDatabaze;
    Postup &p = postup();
    if (p.zobrazUkazatel) p.zobrazUkazatel();
    if (p.text) p.text(textTabule(1));
    if (p.nastav) p.nastav(2.0 * KrokPostupu);
    if (p.prekresli) p.prekresli();

    SirkaRezu = nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("Srez")) * 10.0;
    SirkaSamovani = nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("Samovani")) * 10.0;

    Nastaveni nas = nastaveniRezu();
    nas.formatOV = FormatOV == -1;
    nas.pouzitVolbuSkladby = PouzitVolbuSkladby == -1;
    nas.volbaSkladby = VolbaSkladby;
    nas.vzdyVyzvat = IntervalVyzvy.count() == 0;

    std::vector<Tabule> tabule;
    std::vector<qint64> rowidTabule;
    const bool tabuleNacteny = poCastech(
        QStringLiteral("SELECT rowid, CT, x, y, ID FROM SoupisTabuli WHERE rowid > ? ORDER BY rowid LIMIT ?"),
        [&](const db::Recordset &t) {
            tabule.push_back({static_cast<int>(t.integer(QStringLiteral("CT"))), t.integer(QStringLiteral("x")),
                              t.integer(QStringLiteral("y")), t.flag(QStringLiteral("ID"))});
            rowidTabule.push_back(t.integer(QStringLiteral("rowid")));
        });
    if (!tabuleNacteny) return true;
    std::vector<Deska> desky;
    std::vector<qint64> rowidDesek;
    const bool deskyNacteny = poCastech(
        QStringLiteral("SELECT rowid, x, y, OV, CDesky, ID, tabule, XD, YD, OTOC FROM SoupisDesek WHERE rowid > ? "
                       "ORDER BY rowid LIMIT ?"),
        [&](const db::Recordset &d) {
            Deska k;
            k.x = d.integer(QStringLiteral("x"));
            k.y = d.integer(QStringLiteral("y"));
            k.OV = d.flag(QStringLiteral("OV"));
            k.CDesky = static_cast<int>(d.integer(QStringLiteral("CDesky")));
            k.ID = d.flag(QStringLiteral("ID"));
            k.tabule = static_cast<int>(d.integer(QStringLiteral("tabule")));
            k.XD = d.integer(QStringLiteral("XD"));
            k.YD = d.integer(QStringLiteral("YD"));
            k.OTOC = d.flag(QStringLiteral("OTOC"));
            desky.push_back(k);
            rowidDesek.push_back(d.integer(QStringLiteral("rowid")));
        });
    if (!deskyNacteny) return true;

    Hooks h;
    h.yield = [] { return vyzvaAPreruseni(); };
    h.tabuleZacata = [&p](int cislo) {
        if (p.text) p.text(textTabule(cislo));
        if (p.prekresli) p.prekresli();
    };
    // Thousands of pieces are placed in a second: the panel is painted again when the
    // eye can tell, not for every piece (the run's yields paint what is pending).
    QElapsedTimer odKresleni;
    odKresleni.start();
    h.deskaUlozena = [&p, &odKresleni](int cislo, int deska) {
        if (p.pridej) p.pridej(KrokPostupu);
        if (p.text) p.text(textTabule(cislo) + QStringLiteral(" deska č. ") + QString::number(deska));
        if (p.prekresli && odKresleni.elapsed() >= 40) {
            p.prekresli();
            odKresleni.restart();
        }
    };
    const std::unique_ptr<Optimalizator, UvolneniStranou> beh(
        new Optimalizator(std::move(tabule), std::move(desky), nas, h));
    Optimalizator &o = *beh;
    if (!o.spust(rezim)) {
        // The run checks the sizes before and names the board; this is the last guard.
        PrerusitOptimalizaci = -1;
        ZavriDialogPostupu();
        return false;
    }
    if (o.volbaSkladbyPouzita()) PouzitVolbuSkladby = 0;
    PocetRezuTabule = o.pocetRezu();
    if (o.preruseno()) return true;  // the run is abandoned with its working copy

    // Rows are updated OR FAIL: a failure throws and the transaction takes everything back,
    // while ABORT would have the engine save every page a row touches (sheet index
    // included) before each update, which costs several times the update itself.
    // A cancel meanwhile leaves the plan unwritten, as a cancel in the optimiser does.
    db::Transaction tr(PracovniDatabaze);
    for (size_t i = 0; i < o.tabule().size(); ++i) {
        if (o.tabule()[i].ID)
            PracovniDatabaze.exec(QStringLiteral("UPDATE SoupisTabuli SET ID = 1 WHERE rowid = ?"),
                                  {rowidTabule[i]});
        if (vyzvaObcas()) return true;
    }
    for (size_t i = 0; i < o.desky().size(); ++i) {
        const Deska &k = o.desky()[i];
        PracovniDatabaze.exec(
            QStringLiteral("UPDATE OR FAIL SoupisDesek SET ID = ?, tabule = ?, XD = ?, YD = ?, OTOC = ?, "
                           "PlochaKZ = ?, PlochaKZBOV = ?, PlochaKZSLOUPEC = ?, PlochaKZBOVSLOUPEC = ?, "
                           "SumaKZ = ?, SumaKZBOV = ?, SumaKZSloupec = ?, SumaKZBOVSloupec = ?, "
                           "PVT = ?, PD = ? WHERE rowid = ?"),
            {k.ID ? 1 : 0, k.tabule, qint64(k.XD), qint64(k.YD), k.OTOC ? 1 : 0, k.plocha[0], k.plochaBOV[0],
             k.plocha[1], k.plochaBOV[1], k.suma[0], k.sumaBOV[0], k.suma[1], k.sumaBOV[1],
             k.PVT ? 1 : 0, k.PD ? 1 : 0, rowidDesek[i]});
        if (vyzvaObcas()) return true;
    }
    for (const Zbytek &z : o.zbytky()) {
        if (z.smazan) continue;
        PracovniDatabaze.exec(
            QStringLiteral("INSERT INTO SoupisZbytku (Oznaceni, CT, Rada, cislo, XZP, YZP, XDP, YDP, ID, "
                           "plocha, celkemY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromStdString(oznaceniZbytku(z.druh)), z.CT, z.Rada, z.cislo, qint64(z.sz[0]),
             qint64(z.sz[1]), qint64(z.at[0]), qint64(z.at[1]), z.ID ? 1 : 0, z.plocha,
             qint64(z.celkemY)});
        if (vyzvaObcas()) return true;
    }
    priZapisuVysledku();
    tr.commit();

    if (o.zbylyDesky()) {
        // A "Storno" pressed while the plan was committed is answered first: the warning's
        // box would take it.
        if (vyzvaAPreruseni()) return true;
        msgbox::show(zpravaZbylychDesek(o.zbyle()), msgbox::Icon::Critical, msgbox::Buttons::Ok,
                     QStringLiteral("Upozornění"));
    }
    return true;
}

}  // namespace cutplan
