// The printed lists of an order composed per assembly: the workshop material list, the
// workshop material list with board sketches and the price offer. Each refills its table in
// the working copy for the ticked assemblies and composes one block per assembly in the
// frame of ramec_soupisu.h.
//
// The Sestav… functions compose without any window (tests read the pages back). A data
// fault (pricing::ChybaKalkulace) or a database failure (db::Error) is thrown before
// anything is shown; the report selection reports it, so the user never sees a list with
// boards, edges or amounts missing.
#pragma once

#include "platform/db.h"
#include "pricing/vyber_vypisu.h"

namespace pg {
class Document;
}

namespace reports {

// "SOUPIS MATERIÁLU PRO DÍLNU": per assembly its boards, accessories and edge pieces with
// their quantities.
void SestavSoupisProDilnu(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v);
// The same list with a sketch of every board in its row and the colour of every edge.
void SestavSoupisProDilnuSeSchematy(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v);
// "CENOVÁ NABÍDKA": per assembly the price of one and of all pieces with VAT, then the totals.
void SestavCenovouNabidku(pg::Document &doc, db::Database &d, const pricing::VyberVypisu &v);

// The documents as the report selection runs them: on the open working copy, shown modal
// over the main window once composed; the selection is closed before the preview opens.
void TiskSoupisuProDilnu(const pricing::VyberVypisu &v);
void TiskSoupisuProDilnuSeSchematy(const pricing::VyberVypisu &v);
void TiskCenoveNabidky(const pricing::VyberVypisu &v);

}  // namespace reports
