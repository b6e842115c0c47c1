/*
 * Builds and queries the order tree of the main window. NactiStromZakazek reads every order and
 * its assemblies from Zakazky into a list first and only then clears and fills the tree, so a
 * thrown db::Error leaves the old tree in place. Each node stores a key and a tag in two user
 * roles of column 0; the lookups find orders by node text and assemblies by tag, and sestavaUzlu
 * recovers an assembly's name from its key.
 */
#include "orders/strom_zakazek.h"

#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/hlavni_okno.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>
#include <QVector>

namespace orders {

namespace {

// Both roles live on column 0, the only column the nodes fill.
constexpr int kKlic = Qt::UserRole;
constexpr int kTag = Qt::UserRole + 1;

QTreeWidgetItem *novyUzel(const QString &key, const QString &text, const QString &tag, bool order) {
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kKlic, key);
    item->setData(0, kTag, tag);
    // Orders get the folder icon and assemblies the file icon.
    item->setIcon(0, QApplication::style()->standardIcon(order ? QStyle::SP_DirIcon
                                                               : QStyle::SP_FileIcon));
    return item;
}

}  // namespace

void NactiStromZakazek() {
    if (auto *w = app::hlavniOkno()) NactiStromZakazek(w->strom());
}

void NactiStromZakazek(QTreeWidget *tree) {
    auto &db = store::HlavniDatabaze;
    // Everything is read before the tree changes: a failure half way keeps the old tree.
    struct Uzel {
        QString zakazka;
        QStringList sestavy;  // node texts
        QStringList tagy;     // assembly names
    };
    QVector<Uzel> uzly;
    // The name as second key keeps the rows of two orders created in the same second
    // together, so no order gets two nodes.
    db::Recordset rs = db.query(QStringLiteral("SELECT Zakazka FROM Zakazky ORDER BY datum, Zakazka COLLATE CZ"));
    QString predchozi;
    bool prvni = true;
    // Adjacent equal names are skipped, so each order gets one node though Zakazky has a row per
    // item; prvni keeps the first row from being compared with the initial predchozi.
    for (; !rs.eof(); rs.moveNext()) {
        const QString zakazka = rs.text(QStringLiteral("Zakazka"));
        if (!prvni && zakazka == predchozi) continue;
        prvni = false;
        predchozi = zakazka;
        Uzel u{zakazka, {}, {}};
        // One query per order, its rows sorted by assembly name under CZ.
        db::Recordset sestavy = db.query(QStringLiteral("SELECT Sestava, pocetelementuVsestave FROM Zakazky "
                                                        "WHERE Zakazka = ? COLLATE CZ ORDER BY Sestava COLLATE CZ"),
                                         {zakazka});
        // An order whose first sorted row has an empty Sestava gets no assembly children, even if
        // later rows carry names.
        if (!sestavy.eof() && !sestavy.text(QStringLiteral("Sestava")).isEmpty()) {
            QString posledni;
            for (; !sestavy.eof(); sestavy.moveNext()) {
                const QString sestava = sestavy.text(QStringLiteral("Sestava"));
                // The rows of one assembly are adjacent by the sort; only the first one's piece
                // count is shown, e.g. "Skrin ( 4 ks )".
                if (sestava == posledni) continue;
                posledni = sestava;
                u.sestavy << sestava + QStringLiteral(" ( ") +
                                 QString::number(sestavy.integer(QStringLiteral("pocetelementuVsestave"))) +
                                 QStringLiteral(" ks )");
                u.tagy << sestava;
            }
        }
        uzly.append(u);
    }
    // The tree is cleared only once every read has succeeded.
    tree->clear();
    for (const Uzel &u : uzly) {
        auto *uzel = novyUzel(u.zakazka + QLatin1Char('a'), u.zakazka, QString(), true);
        tree->addTopLevelItem(uzel);
        for (qsizetype i = 0; i < u.tagy.size(); ++i)
            uzel->addChild(novyUzel(u.zakazka + QLatin1Char('a') + u.tagy[i], u.sestavy[i], u.tagy[i], false));
    }
}

bool ObnovStromZakazek(QTreeWidget *tree) {
    // True when the rebuild succeeded; a read failure is caught by proved, which returns false.
    return store::proved([tree] { NactiStromZakazek(tree); }, store::Operace::Cteni);
}

QString klicUzlu(const QTreeWidgetItem *item) {
    return item ? item->data(0, kKlic).toString() : QString();
}

QString tagUzlu(const QTreeWidgetItem *item) {
    return item ? item->data(0, kTag).toString() : QString();
}

QString plnaCesta(const QTreeWidgetItem *item) {
    if (!item) return {};
    QString path = item->text(0);
    // Order "Z1" with the assembly node "Skrin ( 4 ks )" gives "Z1\Skrin ( 4 ks )".
    for (auto *p = item->parent(); p; p = p->parent()) path = p->text(0) + QLatin1Char('\\') + path;
    return path;
}

bool jeUzelZakazky(const QTreeWidgetItem *item) { return item && !item->parent(); }

QString zakazkaUzlu(const QTreeWidgetItem *item) {
    if (!item) return {};
    return item->parent() ? item->parent()->text(0) : item->text(0);
}

QString sestavaUzlu(const QTreeWidgetItem *item) {
    // Key "Z1aSkrin" under order "Z1" drops the 2 + 1 leading characters and gives "Skrin".
    if (!item || !item->parent()) return {};
    // The key holds the order name, "a" and the assembly name.
    return klicUzlu(item).mid(item->parent()->text(0).size() + 1);
}

QTreeWidgetItem *uzelZakazky(QTreeWidget *tree, const QString &zakazka) {
    QTreeWidgetItem *bezVelikosti = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        auto *item = tree->topLevelItem(i);
        // An exact match returns at once; otherwise the first case-insensitive match of the scan
        // is kept.
        if (item->text(0) == zakazka) return item;
        if (!bezVelikosti && item->text(0).compare(zakazka, Qt::CaseInsensitive) == 0)
            bezVelikosti = item;
    }
    return bezVelikosti;
}

QTreeWidgetItem *uzelSestavy(QTreeWidget *tree, const QString &zakazka, const QString &sestava) {
    auto *order = uzelZakazky(tree, zakazka);
    if (!order) return nullptr;
    QTreeWidgetItem *bezVelikosti = nullptr;
    for (int i = 0; i < order->childCount(); ++i) {
        auto *item = order->child(i);
        // The tag is compared, not the text, because the text also carries the piece count.
        if (tagUzlu(item) == sestava) return item;
        if (!bezVelikosti && tagUzlu(item).compare(sestava, Qt::CaseInsensitive) == 0)
            bezVelikosti = item;
    }
    return bezVelikosti;
}

void vyberUzel(QTreeWidget *tree, QTreeWidgetItem *item) {
    if (!item) return;
    if (item->parent()) item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    tree->setCurrentItem(item);
}

}  // namespace orders
