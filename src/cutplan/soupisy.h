// The sheet pool and the piece list of a cut-plan run, and the numbering of the used
// sheets afterwards; all in the working copy.
#pragma once

#include <QtGlobal>

namespace cutplan {

// Millimetres (at most one decimal) to whole tenths of a millimetre, rounded: the pool's
// sizes, and how a stock row is matched to a pool row.
qint64 desetiny(double mm);

// SoupisTabuli: stock offcuts of the chosen material (when Setting2/POdrezky is not 0),
// narrowest first, then 1000 full sheets; CT = 1, 2, ... Sets FormatOV and
// PocetOdrezkuVSoupisu.
void VytvorSoupisTabuli();
// SoupisDesek: one row per physical piece of the chosen format; sets KrokPostupu.
void VytvorSoupisDesek();
// Removes the unused sheets and numbers the used ones 1..n in pool order, carrying the
// number into the pieces and the remainders.
void PrecislovaniTabuli();

}  // namespace cutplan
