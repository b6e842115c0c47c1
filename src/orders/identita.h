// The texts under which an order's sheet formats and edge materials are listed in the
// board panel, and how a list's choice is turned back into the material's ID.
#pragma once

#include <QString>
#include <QVector>

class QComboBox;

namespace identita {

struct Material {
    qint64 id = 0;
    QString text;  // the display identity
    unsigned int barva = 0;  // edges: colour in cut plans
};

// "Buk 18 (2800 mm x 2070 mm)": name, sizes in the display unit.
QString textFormatu(const QString &material, double xMm, double yMm);
// "ABS 2 ( 12,5 - 2 ) ": name, stored price and overhang in mm as plain numbers.
QString textHrany(const QString &material, double cena, double presahMm);

// The order's formats (every material that is not an edge) and edges, in table order.
QVector<Material> formaty(const QString &zakazka);
QVector<Material> hrany(const QString &zakazka);

// Fills a list with the materials, each item carrying its ID as data.
void naplnSeznam(QComboBox *seznam, const QVector<Material> &materialy);
// The ID a list's text stands for: the chosen item when its text is shown; else the last
// item with exactly that text; else 0 (typed text, or nothing).
qint64 idVyberu(const QComboBox *seznam);
// Selects the item with the ID; false when the list has none.
bool vyberId(QComboBox *seznam, qint64 id);

}  // namespace identita
