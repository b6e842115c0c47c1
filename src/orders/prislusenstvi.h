// Accessories of an assembly: the accessory panel's openers and save, the delete, and
// the price-list item chosen from the name list.
#pragma once

#include <QString>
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

// Readies the price list for picking accessories (group "P", sorted by name). Until the
// price-list window takes this over, the choice is stored as that window would store it.
inline std::function<void()> PripravCenik;

}  // namespace prislusenstvi
