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

// The full sheets of the format that the pool offers after the stock offcuts: the most a
// plan can use.
inline constexpr int kCelychTabuli = 1000;

// What the run cannot take, as a Czech message; nothing when it can. Read from the main
// data before the run writes anything: the first row out of the bounds the program takes
// in (a length that is 0 as the plan stores it, or above 100 000 mm, a count above
// 32 767), naming the format, the board or the stock offcut, then a plan of more pieces
// than meze::kNejviceKusuPlanu. Such rows would take the lists into overflowing sizes or
// endless piece lists: the run refuses them whatever put them into the data. Last, a plan
// whose pieces cover more than the pool by their area alone, which no run can finish.
std::optional<QString> RadekMimoMeze(const QString &zakazka, qint64 idFormat);
// The pieces a board row gives: its count times its assembly's count, as whole pieces
// (0 below one piece, at most 2^62).
qint64 KusuDesky(double pocet, double kusuSestavy);

// The three steps below yield while they work (vyzvaObcas); a cancel seen there ends the
// step with none of its changes kept.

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
