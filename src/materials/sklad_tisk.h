// The printout of the offcut stock, "VÝPIS ZE SKLADU ODŘEZKŮ": material, size and count of
// the whole stock, or of the one material the stock window is narrowed to, in the shared
// print preview.
#pragma once

#include "materials/sklad_data.h"

#include <vector>

class frmSklad;

namespace pg {
class Document;
}

namespace sklad {

// Composes the list of the rows (in their order) as a new document: a table under a title
// on every page, with the footer of the printed lists.
void SlozVypisSkladu(pg::Document &doc, const std::vector<Odrezek> &radky);

// The stock window's print command: nothing while the window lists no offcut; else the
// rows of the material the list is narrowed to (by length, then width) or the whole stock
// (by material, length, width), shown in the preview; returns when the preview is closed.
void TiskSkladuOdrezku(frmSklad &okno);

}  // namespace sklad
