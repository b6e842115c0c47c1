/*
 * Books a cut plan into the stock in three stages. NactiPlan reads from the working copy the
 * sheets with their placed pieces, the remainder list and the stock offcuts the plan used.
 * ZbytkyKZauctovani filters the remainders down to sound offcuts. ZauctujPlan writes the changes
 * to the main database inside one transaction. UlozeniOdrezkuDoSkladu joins these steps with the
 * question to the user and the error messages.
 */
#include "materials/sklad_zauctovani.h"

#include "cutplan/cutplan_state.h"
#include "cutplan/soupisy.h"
#include "materials/sklad_data.h"
#include "platform/msgbox.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/settings.h"

#include <map>

namespace sklad {

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: for x ranges
// 0..100 and 100..200 the test is 100 < 100, which is false.
bool prekryva(const Misto &a, const Misto &b) {
    return a.x < b.x + b.dx && b.x < a.x + a.dx && a.y < b.y + b.dy && b.y < a.y + a.dy;
}

// True when the rectangle lies wholly on the sheet, between 0 and the sheet's length and width.
bool uvnitr(const Misto &m, const TabulePlanu &t) {
    return m.x >= 0 && m.y >= 0 && m.x + m.dx <= t.x && m.y + m.dy <= t.y;
}

}  // namespace

std::vector<ZbytekPlanu> ZbytkyKZauctovani(const std::vector<TabulePlanu> &tabule,
                                           const std::vector<ZbytekPlanu> &zbytky, qint64 minX, qint64 minY) {
    // Sheets are looked up by number; when a number repeats, emplace keeps the first sheet.
    std::map<int, const TabulePlanu *> podleCisla;
    for (const TabulePlanu &t : tabule) podleCisla.emplace(t.cislo, &t);
    std::vector<ZbytekPlanu> vzate;
    for (const ZbytekPlanu &z : zbytky) {
        const Misto &m = z.misto;
        // A stock row needs a length and a width, whatever the minimum says.
        if (m.dx < minX || m.dy < minY || m.dx <= 0 || m.dy <= 0) continue;
        const auto t = podleCisla.find(z.tabule);
        // A remainder is dropped when its sheet number is not in the plan or when it reaches past
        // its sheet.
        if (t == podleCisla.end() || !uvnitr(m, *t->second)) continue;
        bool volne = true;
        // The choice is greedy in list order: a remainder that overlaps one already taken on the
        // same sheet is dropped, so of two overlapping areas only the earlier one passes.
        for (const Misto &d : t->second->desky) volne = volne && !prekryva(m, d);
        for (const ZbytekPlanu &v : vzate) volne = volne && !(v.tabule == z.tabule && prekryva(m, v.misto));
        if (volne) vzate.push_back(z);
    }
    return vzate;
}

PlanKZauctovani NactiPlan(db::Database &pracovni, const QString &zakazka, qint64 idFormat, int odrezkuVSoupisu) {
    PlanKZauctovani plan;
    // The first matching row in rowid order gives the material of the order's sheet format.
    plan.material =
        pracovni
            .scalar(QStringLiteral("SELECT Material FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ? "
                                   "ORDER BY rowid"),
                    {zakazka, idFormat})
            .toString();

    std::map<int, std::size_t> index;
    db::Recordset t =
        pracovni.query(QStringLiteral("SELECT NCT, CT, Material, x, y FROM SoupisTabuli WHERE ID <> 0 ORDER BY CT"));
    for (; !t.eof(); t.moveNext()) {
        const int cislo = int(t.integer(QStringLiteral("NCT")));
        const qint64 x = t.integer(QStringLiteral("x")), y = t.integer(QStringLiteral("y"));
        // Maps the sheet number to the sheet's position in plan.tabule, so the pieces below can be
        // attached to it.
        index[cislo] = plan.tabule.size();
        plan.tabule.push_back({cislo, x, y, {}});
        // Pool rows with CT up to odrezkuVSoupisu came from the stock; with a value of 3, the
        // sheets of rows 1 to 3 are written off.
        if (t.integer(QStringLiteral("CT")) <= odrezkuVSoupisu)
            plan.pouziteOdrezky.push_back({t.text(QStringLiteral("Material")), x, y});
    }

    db::Recordset d = pracovni.query(
        QStringLiteral("SELECT tabule, XD, YD, x, y, OTOC FROM SoupisDesek WHERE ID <> 0 ORDER BY rowid"));
    for (; !d.eof(); d.moveNext()) {
        const auto i = index.find(int(d.integer(QStringLiteral("tabule"))));
        // A piece whose sheet was not read above is skipped.
        if (i == index.end()) continue;
        // A turned piece lies with its sizes swapped, so on the sheet its extents are y by x.
        const bool otoc = d.flag(QStringLiteral("OTOC"));
        const qint64 x = d.integer(QStringLiteral("x")), y = d.integer(QStringLiteral("y"));
        plan.tabule[i->second].desky.push_back(
            {d.integer(QStringLiteral("XD")), d.integer(QStringLiteral("YD")), otoc ? y : x, otoc ? x : y});
    }

    db::Recordset z =
        pracovni.query(QStringLiteral("SELECT CT, XDP, YDP, XZP, YZP FROM SoupisZbytku ORDER BY rowid"));
    // Every remainder row is read; its sheet is checked only later, in ZbytkyKZauctovani.
    for (; !z.eof(); z.moveNext())
        plan.zbytky.push_back({int(z.integer(QStringLiteral("CT"))),
                               {z.integer(QStringLiteral("XDP")), z.integer(QStringLiteral("YDP")),
                                z.integer(QStringLiteral("XZP")), z.integer(QStringLiteral("YZP"))}});
    return plan;
}

void ZauctujPlan(db::Database &hlavni, const PlanKZauctovani &plan, bool odepsat, qint64 minX, qint64 minY) {
    // Both stages share this transaction; a throw before commit leaves it uncommitted, and the
    // stock stays as it was.
    db::Transaction t(hlavni);
    if (odepsat)
        for (const PlanKZauctovani::KusZeSkladu &k : plan.pouziteOdrezky) OdepisKus(hlavni, k.material, k.x, k.y);
    for (const ZbytekPlanu &z : ZbytkyKZauctovani(plan.tabule, plan.zbytky, minX, minY))
        PripisKus(hlavni, plan.material, z.misto.dx, z.misto.dy);
    t.commit();
}

bool UlozeniOdrezkuDoSkladu(const QString &zakazka, qint64 idFormat, double xz, double yz, bool znovu) {
    // The write-off setting is read once, so the wording of the question matches what gets booked.
    const bool odepsat = nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("POdrezky")) == 1;
    PlanKZauctovani plan;
    try {
        // The plan is read before the question, so a read error is reported without asking
        // anything.
        plan = NactiPlan(store::PracovniDatabaze, zakazka, idFormat, cutplan::PocetOdrezkuVSoupisu);
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return false;
    }
    QString otazka;
    // Stays empty for a first booking, so the message box keeps its own default button.
    std::optional<msgbox::Answer> vychozi;
    if (znovu) {
        // The stock already holds this plan: a second booking is the exception, so No is the
        // answer Enter gives.
        otazka = QStringLiteral("Tento nářezový plán už byl do skladu odřezků zaúčtován.\nChcete ho zaúčtovat znovu? ") +
                 (odepsat ? QStringLiteral("Použité odřezky se ze skladu odepíší a nově vzniklé připíší ještě jednou.")
                          : QStringLiteral("Nově vzniklé odřezky se do skladu připíší ještě jednou."));
        vychozi = msgbox::Answer::No;
    } else {
        otazka = odepsat ? QStringLiteral("Chcete odepsat použité odřezky ze skladu odřezků a připsat nově vzniklé?")
                         : QStringLiteral("Chcete připsat nově vzniklé odřezky do skladu odřezků?");
    }
    // Any answer other than Yes books nothing.
    if (msgbox::show(otazka, msgbox::Icon::Question, msgbox::Buttons::YesNo, {}, vychozi) != msgbox::Answer::Yes)
        return false;
    try {
        // The minimum sizes go from millimetres to tenths, the unit of the plan's rectangles.
        ZauctujPlan(store::HlavniDatabaze, plan, odepsat, cutplan::desetiny(xz), cutplan::desetiny(yz));
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e);
        return false;
    } catch (const PrilisMnohoKusu &p) {
        msgbox::show(PopisOdrezku(p.radek) +
                         QStringLiteral(" by s odřezky tohoto plánu měl ve skladu víc kusů, než sklad u jednoho "
                                        "odřezku pojme (nejvýše %1 ks).\n"
                                        "Plán nebyl do skladu zaúčtován, sklad zůstal beze změny.")
                             .arg(meze::kNejvetsiPocet),
                     msgbox::Icon::Critical);
        return false;
    }
    return true;
}

bool UlozeniOdrezkuDoSkladu(const QString &zakazka, qint64 idFormat, bool znovu) {
    return UlozeniOdrezkuDoSkladu(zakazka, idFormat, nastaveni::minimalniDelkaOdrezku(), nastaveni::minimalniSirkaOdrezku(),
                                  znovu);
}

}  // namespace sklad
