// The product's pictures (splash face, About box), painted rather than shipped as files.
#pragma once

#include <QPixmap>
#include <QSize>

namespace app {

// The splash face: the product name over a sketch of a cut sheet.
QPixmap obrazekUvodnihoOkna(QSize velikost);
// The product mark: a sheet with cut lines.
QPixmap znakProduktu(QSize velikost);
// The product name in its lettering.
QPixmap napisProduktu(QSize velikost);
// A small cut-plan sketch.
QPixmap nacrtNarezu(QSize velikost);

}  // namespace app
