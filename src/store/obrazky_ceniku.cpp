#include "store/obrazky_ceniku.h"

#include "platform/picture_decoder.h"
#include "platform/twips.h"
#include "store/database_store.h"
#include "store/settings.h"

#include <cmath>

namespace obrazky {

QString nazevTabulky(Tabulka t) {
    return t == Tabulka::Schemata ? QStringLiteral("Schemata") : QStringLiteral("Obrazky");
}

QImage NactiObrazekZDatabaze(Tabulka t, qint64 id) {
    if (id == 0 || !store::DatabazeCeniku.isOpen()) return {};
    const QVariant bajty = store::DatabazeCeniku.scalar(
        QStringLiteral("SELECT OBR FROM %1 WHERE IDE = ? ORDER BY rowid LIMIT 1").arg(nazevTabulky(t)), {id});
    if (!bajty.isValid()) return {};
    return pictures::image(bajty.toByteArray());
}

QImage NactiObrazekZDatabaze(Tabulka t, const QString &id) {
    const double v = nastaveni::uvodniCislo(id);
    // Only whole ids exist; anything else, or a number beyond them, has no picture.
    if (!(std::fabs(v) < 9e15) || v != std::trunc(v)) return {};
    return NactiObrazekZDatabaze(t, qint64(v));
}

QSizeF velikostVTwipech(const QImage &obrazek) { return velikostVTwipech(obrazek.size()); }

QSizeF velikostVTwipech(QSize pixely) {
    return QSizeF(twips::fromPixels(pixely.width()), twips::fromPixels(pixely.height()));
}

QRectF umisteniVPlose(QSizeF velikost, QSizeF plocha, double delitel, bool zvetsit) {
    const double w = std::nearbyint(velikost.width());
    const double h = std::nearbyint(velikost.height());
    double f = (w > h ? w : h) / delitel;
    if (!zvetsit && f < 1) f = 1;
    if (!(f > 0)) return QRectF((plocha.width()) / 2, plocha.height() / 2, 0, 0);
    const double sw = std::nearbyint(w / f);
    const double sh = std::nearbyint(h / f);
    return QRectF((plocha.width() - sw) / 2, (plocha.height() - sh) / 2, sw, sh);
}

}  // namespace obrazky
