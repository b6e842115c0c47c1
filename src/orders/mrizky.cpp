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
    const auto predtim = grid->bookmark();
    grid->setArray(array);
    if (hint == kNovyZaznam)
        grid->setBookmark(int(array.size()) - 1);
    else if (hint == editHint)
        grid->setBookmark(predtim);
    else
        grid->setBookmark(std::nullopt);
}

// The grid's edit and delete commands: by name, and the toolbar positions of those that
// have a toolbar button.
struct Prikazy {
    QStringList nazvy;
    QList<int> tlacitka;
};

void povolPrikazy(const Prikazy &commands, bool on) {
    auto *w = app::hlavniOkno();
    for (const QString &n : commands.nazvy) w->povol(n, on);
    for (int i : commands.tlacitka) w->povolTlacitko(i, on);
}

// One row per record, or a single empty row (with the commands off) when there is none.
ListGrid::Array radky(db::Recordset &rs, const Prikazy &commands,
                      const std::function<QVector<QVariant>(db::Recordset &)> &radek) {
    if (rs.eof()) {
        povolPrikazy(commands, false);
        return {{QString()}};
    }
    ListGrid::Array a;
    for (; !rs.eof(); rs.moveNext()) a.append(radek(rs));
    povolPrikazy(commands, true);
    return a;
}

}  // namespace

void NactiFormaty(const QString &hint) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT ID, Material, RozmerX, RozmerY, OV, CenaBezDPH FROM ZakazkyMaterialy "
                       "WHERE Zakazka = ? AND pouziti <> 'hrana' ORDER BY rowid"),
        {app::AktualniZakazka});
    const Prikazy commands{{"UF", "SF", "cmdUpravitFormat", "cmdSmazatFormat"}, {}};
    const ListGrid::Array a = radky(rs, commands, [](db::Recordset &rs) -> QVector<QVariant> {
        const QString cena = jednotky::TextCisla(rs.number(QStringLiteral("CenaBezDPH")));
        return {rs.text(QStringLiteral("ID")), rs.text(QStringLiteral("Material")),
                jednotky::FormatujDelku(rs.number(QStringLiteral("RozmerX"))),
                jednotky::FormatujDelku(rs.number(QStringLiteral("RozmerY"))),
                rs.flag(QStringLiteral("OV")), jednotky::FormatujCenuZaPlochu(cena),
                jednotky::FormatujCenuZaPlochuSDph(cena)};
    });
    predej(w->mrizka(app::Mrizka::Formaty), a, hint, kUpraveniZaznamu);
}

void NactiHrany(const QString &hint) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT ID, Material, CenaBezDPH, PresahHrany, BarvaVNP FROM ZakazkyMaterialy "
                       "WHERE Zakazka = ? AND pouziti = 'hrana' ORDER BY rowid"),
        {app::AktualniZakazka});
    const Prikazy commands{{"UH", "SH", "cmdUpravitHrana", "cmdSmazatHrana"}, {}};
    const ListGrid::Array a = radky(rs, commands, [](db::Recordset &rs) -> QVector<QVariant> {
        return {rs.integer(QStringLiteral("ID")), rs.text(QStringLiteral("Material")),
                jednotky::FormatujCenuZaDelku(jednotky::TextCisla(rs.number(QStringLiteral("CenaBezDPH")))),
                jednotky::FormatujDelku(rs.number(QStringLiteral("PresahHrany"))),
                rs.integer(QStringLiteral("BarvaVNP"))};
    });
    predej(w->mrizka(app::Mrizka::Hrany), a, hint, kUpraveniZaznamu);
}

void NactiDesky(const QString &hint) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    auto &db = store::HlavniDatabaze;
    db::Recordset rs = db.query(
        QStringLiteral("SELECT IDFormat, Oznaceni, x, y, OV, Pocet FROM Zakazky "
                       "WHERE Zakazka = ? AND Sestava = ? AND IDFormat > 1 ORDER BY cas"),
        {app::AktualniZakazka, app::AktualniSestava});
    const Prikazy commands{{"UpraveniPM", "SmazaniPM", "cmdUpravitPM", "cmdSmazatPM"}, {9, 10}};
    const ListGrid::Array a = radky(rs, commands, [&db](db::Recordset &rs) -> QVector<QVariant> {
        const qint64 idFormat = rs.integer(QStringLiteral("IDFormat"));
        db::Recordset f = db.query(
            QStringLiteral("SELECT Material, RozmerX, RozmerY FROM ZakazkyMaterialy "
                           "WHERE Zakazka = ? AND ID = ?"),
            {app::AktualniZakazka, idFormat});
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
    predej(w->mrizka(app::Mrizka::Desky), a, hint, kUpraveniZaznamuPolozky);
}

void NactiPrislusenstvi(const QString &hint) {
    auto *w = app::hlavniOkno();
    if (!w) return;
    const QString mena = nastaveni::CteniNastaveni(QStringLiteral("Setting2"), QStringLiteral("Mena"));
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT Oznaceni, Pocet, Cena, jednotka FROM Zakazky "
                       "WHERE Zakazka = ? AND Sestava = ? AND IDFormat = 1 ORDER BY cas"),
        {app::AktualniZakazka, app::AktualniSestava});
    const Prikazy commands{{"UpraveniP", "SmazaniP", "cmdUpravitPrislusenstvi", "cmdSmazatPrislusenstvi"}, {13, 14}};
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    const ListGrid::Array a = radky(rs, commands, [&loc, &mena](db::Recordset &rs) -> QVector<QVariant> {
        const QString jednotka = rs.text(QStringLiteral("jednotka"));
        return {rs.text(QStringLiteral("Oznaceni")),
                loc.toString(rs.number(QStringLiteral("Pocet")), 'f', 3) + QLatin1Char(' ') + jednotka,
                jednotky::TextCeny(rs.number(QStringLiteral("Cena")), loc) + QLatin1Char(' ') + mena +
                    QLatin1Char('/') + jednotka};
    });
    predej(w->mrizka(app::Mrizka::Prislusenstvi), a, hint, kUpraveniZaznamuPolozky);
}

}  // namespace orders
