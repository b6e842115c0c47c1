// The two picture tables of the price list as the galleries use them: pictures counted
// 1..n in the order they were added, stored from the bytes of an image file under an id
// that is never given twice, and deleted together with the references to them.
#pragma once

#include "store/obrazky_ceniku.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace galerie {

using obrazky::Tabulka;

struct Obrazek {
    qint64 ide = 0;
    QString nazev;
    QByteArray bajty;
};

int pocetObrazku(Tabulka t);
// The picture at position k (1..n, ascending id).
std::optional<Obrazek> obrazekNaPozici(Tabulka t, int k);
// The first position of the picture with that id; 0 when there is none.
int poziceObrazku(Tabulka t, qint64 ide);

// Stores the bytes unchanged under a new id and returns it. The id is one above the
// highest id ever given in that table: the highest is kept in the price-list database
// (a file made before gets it from its pictures once), so a deleted picture's id never
// comes back and nothing that still points at it shows another picture.
qint64 ulozObrazek(Tabulka t, const QString &nazev, const QByteArray &bajty);
// Deletes the picture; in Obrazky also every item's reference to it (obr1, obr2) becomes
// 0, all in one transaction.
void smazObrazek(Tabulka t, qint64 ide);

}  // namespace galerie
