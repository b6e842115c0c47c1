// The price-list printout: the items of the stored group in the stored order, each price
// without and with VAT, in the shared print preview.
#pragma once

#include <QList>
#include <QString>

class frmCenik;

namespace pg {
class Document;
}

namespace cenik {

struct Polozka;

// The items the printout lists: the stored group (Setting2 Vyber) in the stored order
// (Setting2 Razeni), whatever the window's search or filter shows.
QList<Polozka> polozkyVypisu();
// Composes the printout anew: title, one table over as many pages as it needs (its heading
// row repeated at the top of every page), a footer on every page.
void SestavVypisCeniku(pg::Document &doc, const QList<Polozka> &polozky);
// The printout shown in the shared print preview, modal over the price list.
void TiskCeniku(frmCenik &okno);

}  // namespace cenik
