#include "cutplan/soupisy.h"

#include "cutplan/cutplan_state.h"
#include "cutplan/optimalizace.h"
#include "store/database_store.h"
#include "store/meze.h"
#include "store/settings.h"
#include "store/units.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace cutplan {

qint64 KusuDesky(double pocet, double kusuSestavy) {
    const double n = pocet * kusuSestavy;
    constexpr qint64 kNejvic = qint64(1) << 62;
    if (!(n >= 1)) return 0;
    return n >= double(kNejvic) ? kNejvic : static_cast<qint64>(n);
}

std::optional<QString> RadekMimoMeze(const QString &zakazka, qint64 idFormat) {
    // Lengths as the lists will store them: one that rounds to 0 tenths is a piece of no size.
    using meze::delkaProPlan;
    db::Database &d = store::HlavniDatabaze;
    using jednotky::TextCislaVeZprave;
    const QString delky =
        QStringLiteral("délku nebo šířku mimo rozsah: obě musejí být nejméně %1\u00a0mm a nejvýše %2\u00a0mm.")
            .arg(TextCislaVeZprave(meze::kDesetinaMilimetru), TextCislaVeZprave(meze::kNejvetsiDelka));
    const QString kusy =
        QStringLiteral("počet kusů mimo rozsah: nejvýše %1.").arg(TextCislaVeZprave(meze::kNejvetsiPocet));
    auto pocetVMezich = [](double n) { return std::isfinite(n) && n <= meze::kNejvetsiPocet; };
    db::Recordset f = d.query(QStringLiteral("SELECT Material, RozmerX, RozmerY, OV FROM ZakazkyMaterialy WHERE "
                                             "Zakazka = ? COLLATE CZ AND ID = ? ORDER BY rowid LIMIT 1"),
                              {zakazka, idFormat});
    if (f.eof()) return std::nullopt;
    const QString material = f.text(QStringLiteral("Material"));
    if (!delkaProPlan(f.number(QStringLiteral("RozmerX"))) || !delkaProPlan(f.number(QStringLiteral("RozmerY"))))
        return QStringLiteral("Formát „%1“ má %2\nOpravte formát, nářezový plán nelze vytvořit.").arg(material, delky);
    db::Recordset desky = d.query(
        QStringLiteral("SELECT Sestava, Oznaceni, x, y, OV, Pocet, pocetelementuVsestave FROM Zakazky WHERE Zakazka "
                       "= ? COLLATE CZ AND IDFormat = ? ORDER BY Sestava COLLATE CZ, Oznaceni COLLATE CZ, rowid"),
        {zakazka, idFormat});
    const qint64 tabuleX = desetiny(f.number(QStringLiteral("RozmerX")));
    const qint64 tabuleY = desetiny(f.number(QStringLiteral("RozmerY")));
    const bool formatOV = f.flag(QStringLiteral("OV"));
    const Nastaveni rezy = nastaveniRezu();
    qint64 kusuPlanu = 0;  // each term is at most 32 767 x 32 767: 64 bits hold any order's sum
    // Tenths of a millimetre squared, of the pieces that fit a sheet (those that fit none
    // are left to the run's warning); summed only within the piece limit, which keeps it
    // below 2^56.
    qint64 plochaDesek = 0;
    for (; !desky.eof(); desky.moveNext()) {
        const bool rozmer =
            delkaProPlan(desky.number(QStringLiteral("x"))) && delkaProPlan(desky.number(QStringLiteral("y")));
        const double pocetDesky = desky.number(QStringLiteral("Pocet"));
        const double kusuSestavy = desky.number(QStringLiteral("pocetelementuVsestave"));
        const bool pocet = pocetVMezich(pocetDesky) && pocetVMezich(kusuSestavy);
        if (!rozmer || !pocet)
            return QStringLiteral("Deska „%1“ sestavy „%2“ má %3\nOpravte desku, nářezový plán nelze vytvořit.")
                .arg(desky.text(QStringLiteral("Oznaceni")), desky.text(QStringLiteral("Sestava")),
                     rozmer ? kusy : delky);
        // as the piece list counts them: rows without an assembly list nothing
        if (desky.text(QStringLiteral("Sestava")).isEmpty()) continue;
        const qint64 kusu = KusuDesky(pocetDesky, kusuSestavy);
        kusuPlanu += kusu;
        const qint64 x = desetiny(desky.number(QStringLiteral("x"))), y = desetiny(desky.number(QStringLiteral("y")));
        const bool ov = formatOV && desky.flag(QStringLiteral("OV"));
        if (kusuPlanu <= meze::kNejviceKusuPlanu && vejdeSeNaTabuli(x, y, ov, tabuleX, tabuleY, rezy))
            plochaDesek += kusu * x * y;
    }
    if (kusuPlanu > meze::kNejviceKusuPlanu)
        return QStringLiteral("Nářezový plán formátu „%1“ by měl %2 kusů desek (počet kusů desky × počet kusů "
                              "sestavy), jeden plán jich může mít nejvýše %3.\nSnižte počty kusů nebo rozdělte "
                              "zakázku, nářezový plán nelze vytvořit.")
            .arg(material, TextCislaVeZprave(double(kusuPlanu)), TextCislaVeZprave(double(meze::kNejviceKusuPlanu)));
    // The stock offcuts the pool offers, by area; counted no further than the pieces'.
    qint64 plochaOdrezku = 0;
    if (nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("POdrezky")) != 0) {
        db::Recordset s = d.query(
            QStringLiteral("SELECT x, y, Pocet FROM SkladOdrezku WHERE Material = ? COLLATE CZ ORDER BY rowid"),
            {material});
        for (; !s.eof(); s.moveNext()) {
            const bool rozmer =
                delkaProPlan(s.number(QStringLiteral("x"))) && delkaProPlan(s.number(QStringLiteral("y")));
            if (!rozmer || !pocetVMezich(s.number(QStringLiteral("Pocet"))))
                return QStringLiteral("Odřezek materiálu „%1“ na skladě (%2 × %3) má %4\n"
                                      "Opravte sklad, nářezový plán nelze vytvořit.")
                    .arg(material, jednotky::TextCisla(s.number(QStringLiteral("x"))),
                         jednotky::TextCisla(s.number(QStringLiteral("y"))), rozmer ? kusy : delky);
            // as the pool takes them: one row per piece, none for a count below 1
            const qint64 kusu = std::max<qint64>(s.integer(QStringLiteral("Pocet")), 0);
            plochaOdrezku = std::min(plochaDesek, plochaOdrezku + kusu * desetiny(s.number(QStringLiteral("x"))) *
                                                                      desetiny(s.number(QStringLiteral("y"))));
        }
    }
    // Plain areas, with no kerf, trim or waste: the least number of sheets any plan of
    // these pieces takes. A plan above the pool's would only stop when the pool runs out.
    const qint64 plochaTabule = tabuleX * tabuleY;
    const qint64 naTabule = plochaDesek - plochaOdrezku;
    if (naTabule > kCelychTabuli * plochaTabule)
        return QStringLiteral("Nářezový plán formátu „%1“ by potřeboval nejméně %2 tabulí %3 × %4\u00a0mm%5 (tolik "
                              "zaberou desky už svou plochou, bez prořezu), jeden plán jich může mít nejvýše %6.\n"
                              "Snižte počty kusů nebo rozdělte zakázku, nářezový plán nelze vytvořit.")
            .arg(material, TextCislaVeZprave(double((naTabule + plochaTabule - 1) / plochaTabule)),
                 jednotky::TextCisla(f.number(QStringLiteral("RozmerX"))),
                 jednotky::TextCisla(f.number(QStringLiteral("RozmerY"))),
                 plochaOdrezku > 0 ? QStringLiteral(" vedle odřezků ze skladu") : QString(),
                 TextCislaVeZprave(kCelychTabuli));
    return std::nullopt;
}

void VytvorSoupisTabuli(const QString &zakazka, qint64 idFormat) {
    using store::HlavniDatabaze;
    using store::PracovniDatabaze;
    PocetOdrezkuVSoupisu = 0;
    db::Transaction t(PracovniDatabaze);
    PracovniDatabaze.exec(QStringLiteral("DELETE FROM SoupisTabuli"));
    db::Recordset f = HlavniDatabaze.query(QStringLiteral("SELECT Material, RozmerX, RozmerY, OV FROM ZakazkyMaterialy "
                                                          "WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                                           {zakazka, idFormat});
    if (f.eof()) {
        t.commit();
        return;
    }
    const QString material = f.text(QStringLiteral("Material"));
    FormatOV = f.flag(QStringLiteral("OV")) ? -1 : 0;

    struct Radek {
        QString material;
        qint64 x, y;
    };
    std::vector<Radek> odrezky;
    if (nastaveni::cislo(QStringLiteral("Setting2"), QStringLiteral("POdrezky")) != 0) {
        db::Recordset s = PracovniDatabaze.query(
            QStringLiteral("SELECT Material, x, y, Pocet FROM SkladOdrezku WHERE Material = ? COLLATE CZ "
                           "ORDER BY x, y"),
            {material});
        for (; !s.eof(); s.moveNext()) {
            const qint64 pocet = s.integer(QStringLiteral("Pocet"));
            for (qint64 i = 0; i < pocet; ++i)
                odrezky.push_back({s.text(QStringLiteral("Material")), desetiny(s.number(QStringLiteral("x"))),
                                   desetiny(s.number(QStringLiteral("y")))});
            if (vyzvaObcas()) return;
        }
        // narrowest first, then shortest; equal sizes keep the order read
        std::stable_sort(odrezky.begin(), odrezky.end(), [](const Radek &a, const Radek &b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
    }
    const QString insert = QStringLiteral(
        "INSERT INTO SoupisTabuli (CT, Material, x, y, OTOC, ID) VALUES (?, ?, ?, ?, 0, 0)");
    int ct = 1;
    for (const Radek &r : odrezky) {
        PracovniDatabaze.exec(insert, {ct++, r.material, r.x, r.y});
        if (vyzvaObcas()) return;
    }
    const qint64 x = desetiny(f.number(QStringLiteral("RozmerX")));
    const qint64 y = desetiny(f.number(QStringLiteral("RozmerY")));
    for (int i = 0; i < kCelychTabuli; ++i) {
        PracovniDatabaze.exec(insert, {ct++, material, x, y});
        if (vyzvaObcas()) return;
    }
    t.commit();
    PocetOdrezkuVSoupisu = static_cast<int>(odrezky.size());
}

void VytvorSoupisDesek(const QString &zakazka, qint64 idFormat) {
    using store::PracovniDatabaze;
    if (postup().text) postup().text(QStringLiteral("Vytváření soupisu desek..."));
    if (postup().prekresli) postup().prekresli();

    db::Transaction t(PracovniDatabaze);
    const QVariant ovFormatu = PracovniDatabaze.scalar(
        QStringLiteral("SELECT OV FROM ZakazkyMaterialy WHERE Zakazka = ? COLLATE CZ AND ID = ?"), {zakazka, idFormat});
    const bool formatZrnity = ovFormatu.isValid() && ovFormatu.toLongLong() != 0;
    // The order's boards of the format read at once, assembly by assembly: the names
    // compare by the program's collation, which no index of the table knows, so a look-up
    // per assembly would read the whole table every time.
    db::Recordset desky = PracovniDatabaze.query(
        QStringLiteral("SELECT Oznaceni, Sestava, x, y, OV, Pocet, pocetelementuVsestave, IDHX1, IDHX2, IDHY1, IDHY2 "
                       "FROM Zakazky WHERE Zakazka = ? COLLATE CZ AND IDFormat = ? "
                       "ORDER BY Sestava COLLATE CZ, Oznaceni COLLATE CZ, rowid"),
        {zakazka, idFormat});
    const QString insert = QStringLiteral(
        "INSERT INTO SoupisDesek (CDesky, Sestava, Oznaceni, x, y, OV, IDHX1, IDHX2, IDHY1, IDHY2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QString sestava;  // rows without an assembly (the order's own) list nothing
    int cDesky = 1;
    for (; !desky.eof(); desky.moveNext()) {
        const QString s = desky.text(QStringLiteral("Sestava"));
        if (s.isEmpty()) continue;
        if (sestava.isEmpty() || db::compareCzech(s, sestava) != 0) {
            sestava = s;
            cDesky = 1;  // board numbers restart in every assembly
        }
        const qint64 n =
            KusuDesky(desky.number(QStringLiteral("Pocet")), desky.number(QStringLiteral("pocetelementuVsestave")));
        const bool ov = formatZrnity && desky.flag(QStringLiteral("OV"));
        const db::Params p{cDesky,
                           s,
                           desky.text(QStringLiteral("Oznaceni")),
                           desetiny(desky.number(QStringLiteral("x"))),
                           desetiny(desky.number(QStringLiteral("y"))),
                           ov ? 1 : 0,
                           desky.integer(QStringLiteral("IDHX1")),
                           desky.integer(QStringLiteral("IDHX2")),
                           desky.integer(QStringLiteral("IDHY1")),
                           desky.integer(QStringLiteral("IDHY2"))};
        for (qint64 i = 0; i < n; ++i) {
            PracovniDatabaze.exec(insert, p);
            if (vyzvaObcas()) return;
        }
        ++cDesky;
    }
    t.commit();
    const qint64 pocet =
        PracovniDatabaze.scalar(QStringLiteral("SELECT COUNT(*) FROM SoupisDesek")).toLongLong();
    // The bar's step is the whole part of its share, but above 998 pieces that is 0 and the
    // bar would stand still for the whole of a large plan: it then moves by the share itself.
    if (pocet > 0) {
        const double podil = 1000.0 / static_cast<double>(pocet + 2);
        KrokPostupu = static_cast<float>(podil >= 1 ? std::floor(podil) : podil);
    }
}

void PrecislovaniTabuli() {
    using store::PracovniDatabaze;
    // OR FAIL: the transaction takes a failure back whole; ABORT would save every page an
    // update touches beforehand (see Optimalizace).
    db::Transaction t(PracovniDatabaze);
    PracovniDatabaze.exec(QStringLiteral("DELETE FROM SoupisTabuli WHERE ID = 0"));
    db::Recordset rs =
        PracovniDatabaze.query(QStringLiteral("SELECT rowid, CT FROM SoupisTabuli ORDER BY CT"));
    int n = 1;
    for (; !rs.eof(); rs.moveNext(), ++n) {
        const qint64 ct = rs.integer(QStringLiteral("CT"));
        PracovniDatabaze.exec(QStringLiteral("UPDATE OR FAIL SoupisTabuli SET NCT = ? WHERE rowid = ?"),
                              {n, rs.integer(QStringLiteral("rowid"))});
        PracovniDatabaze.exec(QStringLiteral("UPDATE OR FAIL SoupisDesek SET tabule = ? WHERE tabule = ?"),
                              {n, ct});
        PracovniDatabaze.exec(QStringLiteral("UPDATE OR FAIL SoupisZbytku SET CT = ? WHERE CT = ?"), {n, ct});
        if (vyzvaObcas()) return;
    }
    t.commit();
}

}  // namespace cutplan
