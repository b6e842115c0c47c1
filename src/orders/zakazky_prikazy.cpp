#include "orders/zakazky_prikazy.h"

#include "app/frmVardek.h"
#include "app/vyber.h"
#include "orders/strom_zakazek.h"
#include "platform/msgbox.h"
#include "store/database_store.h"

#include <QLineEdit>

namespace orders {

void SmazZakazku() {
    auto *w = app::hlavniOkno();
    if (!w) return;
    const QString zakazka = app::AktualniZakazka;
    if (msgbox::show(QStringLiteral("Chcete zakázku:  ") + zakazka + QStringLiteral("      odstranit ?"),
                     msgbox::Icon::Question, msgbox::Buttons::YesNo,
                     QStringLiteral("Odstranění zakázky")) != msgbox::Answer::Yes)
        return;
    {
        // Both tables or neither: a half-deleted order would leave orphan materials.
        db::Transaction t(store::HlavniDatabaze);
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM Zakazky WHERE Zakazka = ?"), {zakazka});
        store::HlavniDatabaze.exec(QStringLiteral("DELETE FROM ZakazkyMaterialy WHERE Zakazka = ?"),
                                   {zakazka});
        t.commit();
    }
    QTreeWidget *tree = w->tvzakazky;
    if (QTreeWidgetItem *uzel = uzelZakazky(tree, zakazka)) {
        const int i = tree->indexOfTopLevelItem(uzel);
        delete tree->takeTopLevelItem(i);
        QTreeWidgetItem *soused = tree->topLevelItem(i) ? tree->topLevelItem(i)
                                  : i > 0              ? tree->topLevelItem(i - 1)
                                                       : nullptr;
        tree->setCurrentItem(soused);
    }
    w->txtSestava->setText(QString());
    QTreeWidgetItem *vybrany = tree->currentItem();
    w->txtzakazka->setText(vybrany ? vybrany->text(0) : QString());
}

}  // namespace orders
