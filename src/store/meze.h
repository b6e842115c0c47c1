// The bounds of the numbers the program takes in: a length, a count and a price out of
// them is refused where it enters (import, dialogs, settings) and by the cut-plan run.
#pragma once

#include <cmath>

namespace meze {

inline constexpr double kNejvetsiDelka = 100000;   // mm; a length is more than 0 and at most this
inline constexpr int kNejvetsiPocet = 32767;       // pieces; a count is 1 to this
inline constexpr double kNejvyssiCena = 1000000;   // a price is 0 to this
// Pieces of one cut plan (each board's count times its assembly's count, over the sheet
// format's boards): the most the optimiser finishes in a few minutes on a workshop's
// desktop in every cutting mode (measured in bench/cutplan_bench.cpp, BM_NaMezi). Each
// count is within kNejvetsiPocet, their product is not: a larger plan is refused.
inline constexpr long long kNejviceKusuPlanu = 50000;

// False for NaN too.
inline bool delkaVMezich(double mm) { return mm > 0 && mm <= kNejvetsiDelka; }
inline bool pocetVMezich(double n) { return n >= 1 && n <= kNejvetsiPocet; }
inline bool cenaVMezich(double c) { return c >= 0 && c <= kNejvyssiCena; }

// The least length the cut plan tells apart, as its messages give it: a tenth of a millimetre.
inline constexpr double kDesetinaMilimetru = 0.1;

// Millimetres as the cut plan stores them: whole tenths of a millimetre, rounded (halves
// away from 0). Sheets, pieces and offcuts are measured so in the plan's tables.
inline long long desetiny(double mm) { return std::llround(mm * 10.0); }
// A length the cut plan can take: within the bounds, and not 0 as the plan stores it (a
// length below 0,05 mm would be a piece of no size, which the plan refuses).
inline bool delkaProPlan(double mm) { return delkaVMezich(mm) && desetiny(mm) > 0; }

}  // namespace meze
