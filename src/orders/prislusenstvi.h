// Accessories of an assembly: the accessory panel's openers and save, the delete, and
// the price-list item chosen from the name list.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class frmNovy;
class fraPris;

namespace prislusenstvi {

void OtevriNovePrislusenstvi();
void OtevriUpravuPrislusenstvi();
void UlozPrislusenstvi(frmNovy &dlg);
void SmazPrislusenstvi();
// Fills price and unit from the price-list item of that name (nothing when none).
void PolozkaZCeniku(fraPris &p, const QString &nazev);
void PrepocitejCeny();

// Readies the price list for picking accessories (its group becomes "P", its order stays)
// and gives the names of the items of that group in that order (filled by the program;
// while it is empty nothing is readied and the name list stays empty).
inline std::function<QStringList()> PripravCenik;

}  // namespace prislusenstvi
