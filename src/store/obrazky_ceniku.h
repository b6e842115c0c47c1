// The stored pictures of the price-list database: item pictures (Obrazky) and assembly
// schemas (Schemata). Every window and document that shows one reads it here, decoded
// straight from the stored bytes.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace obrazky {

enum class Tabulka { Obrazky, Schemata };

QString nazevTabulky(Tabulka t);

// The picture with that id, or a null image when there is none (id 0 included) or its
// bytes hold no picture this program can decode (one beyond its size limit included).
// Throws db::Error when the database cannot be read.
QImage NactiObrazekZDatabaze(Tabulka t, qint64 id);
// The same for an id held as text: its leading number ("" and "abc" read as 0).
QImage NactiObrazekZDatabaze(Tabulka t, const QString &id);

// Natural size of a picture in twips (as the screen shows it, 15 twips to the pixel).
QSizeF velikostVTwipech(const QImage &obrazek);
QSizeF velikostVTwipech(QSize pixely);

// Where a picture of natural size `velikost` (twips) stands in an area of size `plocha`:
// the longer side divided by `delitel` is the scale; without `zvetsit` a scale below 1 is
// taken as 1 (small pictures keep their size). The shown size is rounded to whole twips
// (halves to even) and centred in the area.
QRectF umisteniVPlose(QSizeF velikost, QSizeF plocha, double delitel, bool zvetsit);

}  // namespace obrazky
