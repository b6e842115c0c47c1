// The sheet pool and the piece list of a cut-plan run, and the numbering of the used
// sheets afterwards; all in the working copy.
#pragma once

#include <QString>

namespace cutplan {

// Millimetres (at most one decimal) to whole tenths of a millimetre, rounded: the pool's
// sizes, and how a stock row is matched to a pool row.
qint64 desetiny(double mm);

// SoupisTabuli for the order's sheet format (ZakazkyMaterialy.ID): stock offcuts of its
// material (when Setting2/POdrezky is not 0), narrowest first, then 1000 full sheets;
// CT = 1, 2, ... Sets FormatOV and PocetOdrezkuVSoupisu.
void VytvorSoupisTabuli(const QString &zakazka, qint64 idFormat);
// SoupisDesek: one row per physical piece of the format in the order; sets KrokPostupu.
void VytvorSoupisDesek(const QString &zakazka, qint64 idFormat);
// Removes the unused sheets and numbers the used ones 1..n in pool order, carrying the
// number into the pieces and the remainders.
void PrecislovaniTabuli();

}  // namespace cutplan
