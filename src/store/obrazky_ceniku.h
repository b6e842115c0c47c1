// The stored pictures of the price-list database: item pictures (Obrazky) and assembly
// schemas (Schemata). Every window and document that shows one reads it here, decoded
// straight from the stored bytes.
#pragma once

#include "platform/picture_decoder.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QPixmap;
class QWidget;

namespace obrazky {

enum class Tabulka { Obrazky, Schemata };

QString nazevTabulky(Tabulka t);

// The stored bytes of the picture with that id, empty when there is none (id 0 included).
// Throws db::Error when the database cannot be read.
QByteArray BajtyObrazku(Tabulka t, qint64 id);
// The same for an id held as text: its leading number ("" and "abc" read as 0).
QByteArray BajtyObrazku(Tabulka t, const QString &id);

// The picture with that id, upright, or a null image when there is none (id 0 included) or
// its bytes hold no picture this program can decode (one beyond its size limit included).
// With a bound it comes no larger than that (pictures::decode). Throws db::Error when the
// database cannot be read.
QImage NactiObrazekZDatabaze(Tabulka t, qint64 id, QSize hranice = {}, pictures::Fit fit = pictures::Fit::KeepAspect);
QImage NactiObrazekZDatabaze(Tabulka t, const QString &id, QSize hranice = {},
                             pictures::Fit fit = pictures::Fit::KeepAspect);

// The whole picture, upright, for the clipboard or the printer (a window keeps only the size
// it shows); a null pixmap when there is none. A database failure is reported as a failed read.
QPixmap CelyObrazek(Tabulka t, const QString &id);

// Natural size of a picture in twips (as the screen shows it, 15 twips to the pixel).
QSizeF velikostVTwipech(const QImage &obrazek);
QSizeF velikostVTwipech(QSize pixely);

// Where a picture of natural size `velikost` (twips) stands in an area of size `plocha`:
// the longer side divided by `delitel` is the scale; without `zvetsit` a scale below 1 is
// taken as 1 (small pictures keep their size). The shown size is rounded to whole twips
// (halves to even) and centred in the area.
QRectF umisteniVPlose(QSizeF velikost, QSizeF plocha, double delitel, bool zvetsit);

// A picture as a window shows it: decoded at the size it stands on the screen of `okno`
// (device pixels), never a photo's whole pixels; `kde` is where it stands, in pixels. The
// placement turns the picture's natural size in twips into its rectangle in twips.
struct Zobrazeni {
    pictures::Decoded obrazek;
    QRect kde;
};
using Umisteni = std::function<QRectF(QSizeF velikost)>;
Zobrazeni PripravZobrazeni(const QByteArray &bajty, const Umisteni &umisteni, const QWidget *okno);
// Puts it into a label that stretches its pixmap: shown and true, or cleared, hidden and
// false when there is no picture or no room for it.
bool Zobraz(QLabel *stitek, const Zobrazeni &z);
// Both at once, for the label's own screen.
bool ZobrazVeStitku(QLabel *stitek, const QByteArray &bajty, const Umisteni &umisteni);

}  // namespace obrazky
