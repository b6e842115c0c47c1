/*
 * Turns an order's ZakazkyMaterialy rows into list entries and maps a list's choice back to a
 * material ID. nacti reads either the edges or every other material in rowid order and builds each
 * display text. naplnSeznam stores each ID as item data, and idVyberu and vyberId go from shown
 * text to ID and from ID to item.
 */
#include "orders/identita.h"

#include "store/database_store.h"
#include "store/units.h"

#include <QComboBox>

namespace identita {

QString textFormatu(const QString &material, double xMm, double yMm) {
    return jednotky::TextFormatu(material, xMm, yMm);
}

QString textHrany(const QString &material, double cena, double presahMm) {
    // The trailing space is part of the text, so typed text matches an item only if it ends the
    // same way.
    return material + QStringLiteral(" ( ") + jednotky::TextCisla(cena) + QStringLiteral(" - ") +
           jednotky::TextCisla(presahMm) + QStringLiteral(" ) ");
}

namespace {

QVector<Material> nacti(const QString &zakazka, bool hranyOnly) {
    QVector<Material> out;
    db::Recordset rs = store::HlavniDatabaze.query(
        QStringLiteral("SELECT ID, Material, RozmerX, RozmerY, CenaBezDPH, PresahHrany, BarvaVNP FROM ZakazkyMaterialy "
                       "WHERE Zakazka = ? COLLATE CZ AND (pouziti = 'hrana' COLLATE CZ) = ? ORDER BY rowid"),
        {zakazka, hranyOnly ? 1 : 0});
    for (; !rs.eof(); rs.moveNext()) {
        Material m;
        m.id = rs.integer(QStringLiteral("ID"));
        m.barva = unsigned(rs.integer(QStringLiteral("BarvaVNP")));
        m.text = hranyOnly ? textHrany(rs.text(QStringLiteral("Material")), rs.number(QStringLiteral("CenaBezDPH")),
                                       rs.number(QStringLiteral("PresahHrany")))
                           : textFormatu(rs.text(QStringLiteral("Material")), rs.number(QStringLiteral("RozmerX")),
                                         rs.number(QStringLiteral("RozmerY")));
        out << m;
    }
    return out;
}

}  // namespace

QVector<Material> formaty(const QString &zakazka) { return nacti(zakazka, false); }
QVector<Material> hrany(const QString &zakazka) { return nacti(zakazka, true); }

void naplnSeznam(QComboBox *seznam, const QVector<Material> &materialy) {
    // Appends items without clearing the list.
    for (const Material &m : materialy) seznam->addItem(m.text, m.id);
}

qint64 idVyberu(const QComboBox *seznam) {
    const QString text = seznam->currentText();
    if (text.isEmpty()) return 0;
    const int i = seznam->currentIndex();
    // Example with items A (5), B (7), A (9): A chosen at index 0 gives 5; A typed with no
    // matching current item gives 9 from the backward scan; C gives 0.
    if (i >= 0 && seznam->itemText(i) == text) return seznam->itemData(i).toLongLong();
    for (int j = seznam->count() - 1; j >= 0; --j)
        if (seznam->itemText(j) == text) return seznam->itemData(j).toLongLong();
    return 0;
}

// The first item with that ID is selected; when no item has the ID, the list stays unchanged.
bool vyberId(QComboBox *seznam, qint64 id) {
    for (int j = 0; j < seznam->count(); ++j) {
        if (seznam->itemData(j).toLongLong() == id) {
            seznam->setCurrentIndex(j);
            return true;
        }
    }
    return false;
}

}  // namespace identita
