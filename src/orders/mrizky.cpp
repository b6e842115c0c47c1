/*
 * Fills the main window's four grids (formats, edges, boards, accessories) from the main database,
 * one reader per grid. Each reader turns its query rows into display values through radky, which
 * gives a single empty row when there are none. CteniMrizky picks the reader without touching the
 * window. UkazMrizku enables the grid's commands exactly when rows came back and hands the array
 * to the grid through predej, which places the current row by the hint. The Nacti functions chain
 * the two for the current order and assembly and do nothing without a main window.
 */
#include "orders/mrizky.h"

#include "platform/list_grid.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"
#include "store/settings.h"
#include "store/units.h"

#include <QLocale>

#include <functional>

namespace orders {

namespace {

using platform::ListGrid;

// Hands the array to the grid and sets the current row by the hint.
void predej(ListGrid *grid, const ListGrid::Array &array, const QString &hint, const QString &editHint) {
    // The bookmark is taken before setArray so that the edit hint can put the current row back.
    // For a new record an array of n rows gets bookmark n − 1; this is 0 for the single empty row.
    const auto predtim = grid->bookmark();
    grid->setArray(array);
    if (hint == kNovyZaznam)
        grid->setBookmark(int(array.size()) - 1);
    else if (hint == editHint)
        grid->setBookmark(predtim);
    else
        grid->setBookmark(std::nullopt);
}

// Each grid's edit and delete commands (by name, and the toolbar positions of those that
// have a toolbar button) and its own edit hint.
struct Popis {
    QStringList nazvy;
    QList<int> tlacitka;
    QString editHint;
};

// Formats and edges have no toolbar buttons, so their list is empty; any other value gives an
// empty Popis, which enables nothing.
Popis popis(app::Mrizka m) {
    switch (m) {
    case app::Mrizka::Formaty: return {{"UF", "SF", "cmdUpravitFormat", "cmdSmazatFormat"}, {}, kUpraveniZaznamu};
    case app::Mrizka::Hrany: return {{"UH", "SH", "cmdUpravitHrana", "cmdSmazatHrana"}, {}, kUpraveniZaznamu};
    case app::Mrizka::Desky:
        return {{"UpraveniPM", "SmazaniPM", "cmdUpravitPM", "cmdSmazatPM"}, {9, 10}, kUpraveniZaznamuPolozky};
    case app::Mrizka::Prislusenstvi:
        return {{"UpraveniP", "SmazaniP", "cmdUpravitPrislusenstvi", "cmdSmazatPrislusenstvi"},
                {13, 14},
                kUpraveniZaznamuPolozky};
    }
    return {};
}

// One row per record, or a single empty row when there is none.
ObsahMrizky radky(db::Recordset &rs, const std::function<QVector<QVariant>(db::Recordset &)> &radek) {
    // The empty row holds one empty string; maRadky stays false so the grid's commands are
    // disabled.
    if (rs.eof()) return {{{QString()}}, false};
    ObsahMrizky o;
    // radek is called once per record while rs is positioned on it.
    for (; !rs.eof(); rs.moveNext()) o.radky.append(radek(rs));
    o.maRadky = true;
    return o;
}

// Formats are all of the order's materials whose pouziti is not 'hrana'. One TextCisla string of
// the price feeds both the per-area price and the price with VAT.
ObsahMrizky cteniFormatu(const QString &zakazka) {
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT ID, Material, RozmerX, RozmerY, OV, CenaBezDPH FROM ZakazkyMaterialy "
                       "WHERE Zakazka = ? COLLATE CZ AND pouziti <> 'hrana' COLLATE CZ ORDER BY rowid"),
        {zakazka});
    return radky(rs, [](db::Recordset &rs) -> QVector<QVariant> {
        const QString cena = jednotky::TextCisla(rs.number(QStringLiteral("CenaBezDPH")));
        return {rs.text(QStringLiteral("ID")), rs.text(QStringLiteral("Material")),
                jednotky::FormatujDelku(rs.number(QStringLiteral("RozmerX"))),
                jednotky::FormatujDelku(rs.number(QStringLiteral("RozmerY"))),
                rs.flag(QStringLiteral("OV")), jednotky::FormatujCenuZaPlochu(cena),
                jednotky::FormatujCenuZaPlochuSDph(cena)};
    });
}

// Edges are exactly the rows whose pouziti is 'hrana', the complement of cteniFormatu's set.
ObsahMrizky cteniHran(const QString &zakazka) {
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT ID, Material, CenaBezDPH, PresahHrany, BarvaVNP FROM ZakazkyMaterialy "
                       "WHERE Zakazka = ? COLLATE CZ AND pouziti = 'hrana' COLLATE CZ ORDER BY rowid"),
        {zakazka});
    return radky(rs, [](db::Recordset &rs) -> QVector<QVariant> {
        return {rs.integer(QStringLiteral("ID")), rs.text(QStringLiteral("Material")),
                jednotky::FormatujCenuZaDelku(jednotky::TextCisla(rs.number(QStringLiteral("CenaBezDPH")))),
                jednotky::FormatujDelku(rs.number(QStringLiteral("PresahHrany"))),
                rs.integer(QStringLiteral("BarvaVNP"))};
    });
}

// Boards are rows with IDFormat above 1, and accessories those with IDFormat = 1, both in cas
// order. Each board runs one more query to get its format's name and size.
ObsahMrizky cteniDesek(const QString &zakazka, const QString &sestava) {
    auto &db = store::HlavniDatabaze;
    db::Recordset rs = db.query(
        QStringLiteral("SELECT IDFormat, Oznaceni, x, y, OV, Pocet FROM Zakazky "
                       "WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND IDFormat > 1 ORDER BY cas"),
        {zakazka, sestava});
    return radky(rs, [&db, &zakazka](db::Recordset &rs) -> QVector<QVariant> {
        const qint64 idFormat = rs.integer(QStringLiteral("IDFormat"));
        db::Recordset f = db.query(QStringLiteral("SELECT Material, RozmerX, RozmerY FROM ZakazkyMaterialy "
                                                  "WHERE Zakazka = ? COLLATE CZ AND ID = ?"),
                                   {zakazka, idFormat});
        // A board whose format row is missing shows no format text.
        const QString format =
            f.eof() ? QString()
                    : jednotky::TextFormatu(f.text(QStringLiteral("Material")), f.number(QStringLiteral("RozmerX")),
                                            f.number(QStringLiteral("RozmerY")));
        return {QString::number(idFormat), rs.text(QStringLiteral("Oznaceni")),
                jednotky::FormatujDelku(rs.number(QStringLiteral("x"))),
                jednotky::FormatujDelku(rs.number(QStringLiteral("y"))),
                rs.flag(QStringLiteral("OV")), jednotky::TextPoctu(rs.number(QStringLiteral("Pocet"))),
                format};
    });
}

ObsahMrizky cteniPrislusenstvi(const QString &zakazka, const QString &sestava) {
    // The currency text is read once and appended to every accessory's price.
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT Oznaceni, Pocet, Cena, jednotka FROM Zakazky "
                       "WHERE Zakazka = ? COLLATE CZ AND Sestava = ? COLLATE CZ AND IDFormat = 1 ORDER BY cas"),
        {zakazka, sestava});
    // Group separators are left out of counts and prices; e.g. a count of 1234 with unit "m" shows
    // 1234 followed by three decimals and " m".
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return radky(rs, [&loc, &mena](db::Recordset &rs) -> QVector<QVariant> {
        const QString jednotka = rs.text(QStringLiteral("jednotka"));
        return {rs.text(QStringLiteral("Oznaceni")),
                loc.toString(rs.number(QStringLiteral("Pocet")), 'f', 3) + QLatin1Char(' ') + jednotka,
                jednotky::TextCeny(rs.number(QStringLiteral("Cena")), loc) + QLatin1Char(' ') + mena +
                    QLatin1Char('/') + jednotka};
    });
}

// Without a main window nothing is read, so no query runs.
void nacti(app::Mrizka m, const QString &hint) {
    if (!app::hlavniOkno()) return;
    UkazMrizku(m, CteniMrizky(m, app::AktualniZakazka, app::AktualniSestava), hint);
}

}  // namespace

ObsahMrizky CteniMrizky(app::Mrizka m, const QString &zakazka, const QString &sestava) {
    switch (m) {
    case app::Mrizka::Formaty: return cteniFormatu(zakazka);
    case app::Mrizka::Hrany: return cteniHran(zakazka);
    case app::Mrizka::Desky: return cteniDesek(zakazka, sestava);
    case app::Mrizka::Prislusenstvi: return cteniPrislusenstvi(zakazka, sestava);
    }
    return {};
}

// The commands are enabled or disabled before the array reaches the grid.
void UkazMrizku(app::Mrizka m, const ObsahMrizky &obsah, const QString &hint) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    const Popis p = popis(m);
    for (const QString &n : p.nazvy) w->povol(n, obsah.maRadky);
    for (int i : p.tlacitka) w->povolTlacitko(i, obsah.maRadky);
    predej(w->mrizka(m), obsah.radky, hint, p.editHint);
}

void NactiFormaty(const QString &hint) { nacti(app::Mrizka::Formaty, hint); }

void NactiHrany(const QString &hint) { nacti(app::Mrizka::Hrany, hint); }

void NactiDesky(const QString &hint) { nacti(app::Mrizka::Desky, hint); }

void NactiPrislusenstvi(const QString &hint) { nacti(app::Mrizka::Prislusenstvi, hint); }

}  // namespace orders
