// The order tree of the main window: orders oldest first, their assemblies under them.
// Order node: key = name + "a", text = name, empty tag. Assembly node: key = order
// name + "a" + assembly name, text = name + " ( " + pieces + " ks )", tag = name.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace orders {

// Rebuilds the main window's tree from Zakazky; selects nothing, changes no selection.
// A failure to read throws db::Error and leaves the tree as it was.
void NactiStromZakazek();
void NactiStromZakazek(QTreeWidget *tree);
// The same after a command has stored its change: a failure is reported (reading) and the
// tree stays as it was; false then.
bool ObnovStromZakazek(QTreeWidget *tree);

QString klicUzlu(const QTreeWidgetItem *item);
QString tagUzlu(const QTreeWidgetItem *item);
// Levels joined by "\": an order's text, or order name + "\" + assembly node text.
QString plnaCesta(const QTreeWidgetItem *item);
// Order nodes are the top-level nodes (an order name may itself contain "\").
bool jeUzelZakazky(const QTreeWidgetItem *item);
// The order and the assembly ("" for an order node) a node stands for.
QString zakazkaUzlu(const QTreeWidgetItem *item);
QString sestavaUzlu(const QTreeWidgetItem *item);

// Finds nodes by names (exact letter case first, then ignoring it); nullptr if none.
QTreeWidgetItem *uzelZakazky(QTreeWidget *tree, const QString &zakazka);
QTreeWidgetItem *uzelSestavy(QTreeWidget *tree, const QString &zakazka, const QString &sestava);

// Makes the node visible (expanding its parent, scrolling to it) and selects it.
void vyberUzel(QTreeWidget *tree, QTreeWidgetItem *item);

}  // namespace orders
