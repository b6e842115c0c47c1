// The sheet pool and the piece list of a cut-plan run, and the numbering of the used
// sheets afterwards; all in the working copy.
#pragma once

#include "store/meze.h"

#include <QString>
#include <optional>

namespace cutplan {

// Millimetres to whole tenths of a millimetre, rounded: the sizes of the pool and of the
// piece list, and how a stock row is matched to a pool row.
using meze::desetiny;

// The first row of the run's data that is out of the bounds the program takes in (a
// length that is 0 as the plan stores it, or above 100 000 mm, a count above 32 767), as a Czech message
// naming the format, the board or the stock offcut; nothing when all is within them. The
// lists would take such a row into overflowing sizes or endless piece lists: the run
// refuses it whatever put it into the data.
std::optional<QString> RadekMimoMeze(const QString &zakazka, qint64 idFormat);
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
