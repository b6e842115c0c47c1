// The three calculation documents of an order: the order calculation, the assembly
// calculation and the material purchase list. Each refills its calculation tables in the
// working copy for the ticked assemblies, composes its pages and shows them in the shared
// print preview.
//
// The Sestav… functions compose without any window (tests read the pages back). A data
// fault (ChybaKalkulace) or a database failure (db::Error) is thrown before anything is
// shown; the report selection that runs the documents reports it, so the user never sees
// a document with rows or totals missing.
#pragma once

#include "platform/db.h"
#include "pricing/vyber_vypisu.h"

namespace pg {
class Document;
}

namespace pricing {

// "K A L K U L A C E": boards by sheet material, edges by edge material, accessories, totals.
void SestavKalkulaciZakazky(pg::Document &doc, db::Database &d, const VyberVypisu &v);
// "KALKULACE SESTAV": one block per assembly with its schema, its materials for one piece
// and the prices of one and of all pieces, totals.
void SestavKalkulaciSestav(pg::Document &doc, db::Database &d, const VyberVypisu &v);
// "NÁKUP MATERIÁLU": one row per material of the order with the quantity to buy, totals.
void SestavNakupMaterialu(pg::Document &doc, db::Database &d, const VyberVypisu &v);

// A document as the report selection runs it: composed by `sestav` on the open working
// copy under the hourglass, then shown modal over the main window; the selection is closed
// before the preview opens. What `sestav` throws leaves before anything is shown.
using Sestaveni = void (*)(pg::Document &, db::Database &, const VyberVypisu &);
void UkazDokument(Sestaveni sestav, const VyberVypisu &v);

void TiskKalkulaceZakazky(const VyberVypisu &v);
void TiskKalkulaceSestav(const VyberVypisu &v);
void TiskNakupuMaterialu(const VyberVypisu &v);

}  // namespace pricing
