/*
 * Reads stored pictures from the price-list database by id, decodes them and puts them into
 * labels. BajtyObrazku fetches the bytes, and NactiObrazekZDatabaze and CelyObrazek decode them at
 * full size or within a bound. For a window, PripravZobrazeni decodes through a callback: given
 * the picture's pixel size, the caller's placement turns its twip size into a rectangle, and the
 * decoder is asked for only the device pixels that rectangle covers. Zobraz then shows or hides
 * the label.
 */
#include "store/obrazky_ceniku.h"

#include "platform/picture_decoder.h"
#include "platform/twips.h"
#include "store/chyby_databaze.h"
#include "store/database_store.h"
#include "store/settings.h"

#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace obrazky {

QString nazevTabulky(Tabulka t) {
    return t == Tabulka::Schemata ? QStringLiteral("Schemata") : QStringLiteral("Obrazky");
}

QByteArray BajtyObrazku(Tabulka t, qint64 id) {
    // An id of 0 or a closed database gives empty bytes without any query.
    if (id == 0 || !store::DatabazeCeniku.isOpen()) return {};
    // When several rows share an id, the one stored first is taken.
    const QVariant bajty = store::DatabazeCeniku.scalar(
        QStringLiteral("SELECT OBR FROM %1 WHERE IDE = ? ORDER BY rowid LIMIT 1").arg(nazevTabulky(t)), {id});
    return bajty.isValid() ? bajty.toByteArray() : QByteArray();
}

QByteArray BajtyObrazku(Tabulka t, const QString &id) {
    // The leading number counts, so "12abc" reads as 12, while "12.5" is refused below because it
    // is not whole.
    const double v = nastaveni::uvodniCislo(id);
    // Only whole ids exist; anything else, or a number beyond them, has no picture.
    if (!(std::fabs(v) < 9e15) || v != std::trunc(v)) return {};
    return BajtyObrazku(t, qint64(v));
}

QImage NactiObrazekZDatabaze(Tabulka t, qint64 id, QSize hranice, pictures::Fit fit) {
    return pictures::image(BajtyObrazku(t, id), hranice, fit);
}

QImage NactiObrazekZDatabaze(Tabulka t, const QString &id, QSize hranice, pictures::Fit fit) {
    return pictures::image(BajtyObrazku(t, id), hranice, fit);
}

QPixmap CelyObrazek(Tabulka t, const QString &id) {
    try {
        return QPixmap::fromImage(NactiObrazekZDatabaze(t, id));
    } catch (const db::Error &e) {
        store::HlaseniChybyDatabaze(e, store::Operace::Cteni);
        return {};
    }
}

QSizeF velikostVTwipech(const QImage &obrazek) { return velikostVTwipech(obrazek.size()); }

QSizeF velikostVTwipech(QSize pixely) {
    return QSizeF(twips::fromPixels(pixely.width()), twips::fromPixels(pixely.height()));
}

// Example: 3000x1500 twips with delitel 1500 gives f = 2 and a 1500x750 shown size, which in a
// 2000x1000 area stands at (250, 125).
QRectF umisteniVPlose(QSizeF velikost, QSizeF plocha, double delitel, bool zvetsit) {
    const double w = std::nearbyint(velikost.width());
    const double h = std::nearbyint(velikost.height());
    double f = (w > h ? w : h) / delitel;
    // Without zvetsit, a 600x300 picture with delitel 1500 has f = 0.4, raised to 1, so it keeps
    // its 600x300.
    if (!zvetsit && f < 1) f = 1;
    // A zero-size picture, or a NaN scale, gives an empty rectangle at the centre of the area.
    if (!(f > 0)) return QRectF((plocha.width()) / 2, plocha.height() / 2, 0, 0);
    const double sw = std::nearbyint(w / f);
    const double sh = std::nearbyint(h / f);
    return QRectF((plocha.width() - sw) / 2, (plocha.height() - sh) / 2, sw, sh);
}

Zobrazeni PripravZobrazeni(const QByteArray &bajty, const Umisteni &umisteni, const QWidget *okno) {
    Zobrazeni z;
    const qreal dpr = okno ? okno->devicePixelRatioF() : 1.0;
    z.obrazek = pictures::decode(bajty, [&](QSize pixely) {
        const QRectF r = umisteni(velikostVTwipech(pixely));
        // An empty placement asks the decoder for just 1x1 and leaves kde empty, so Zobraz hides
        // the label.
        if (r.isEmpty()) return QSize(1, 1);
        z.kde = twips::toPixels(r);
        // The size is rounded up in device pixels: a width of 101 at ratio 1.5 asks for 152.
        return QSize(int(std::ceil(z.kde.width() * dpr)), int(std::ceil(z.kde.height() * dpr)));
    });
    return z;
}

bool Zobraz(QLabel *stitek, const Zobrazeni &z) {
    if (z.obrazek.image.isNull() || z.kde.isEmpty()) {
        stitek->clear();
        stitek->hide();
        return false;
    }
    // The pixmap holds device pixels, so it must be stretched to fill the label's geometry, which
    // is in logical pixels.
    stitek->setScaledContents(true);
    stitek->setPixmap(QPixmap::fromImage(z.obrazek.image));
    stitek->setGeometry(z.kde);
    stitek->show();
    return true;
}

bool ZobrazVeStitku(QLabel *stitek, const QByteArray &bajty, const Umisteni &umisteni) {
    return Zobraz(stitek, PripravZobrazeni(bajty, umisteni, stitek));
}

}  // namespace obrazky
