// The bounds of the numbers the program takes in: a length, a count and a price out of
// them is refused where it enters (import, dialogs, settings) and by the cut-plan run.
#pragma once

namespace meze {

inline constexpr double kNejvetsiDelka = 100000;   // mm; a length is more than 0 and at most this
inline constexpr int kNejvetsiPocet = 32767;       // pieces; a count is 1 to this
inline constexpr double kNejvyssiCena = 1000000;   // a price is 0 to this

// False for NaN too.
inline bool delkaVMezich(double mm) { return mm > 0 && mm <= kNejvetsiDelka; }
inline bool pocetVMezich(double n) { return n >= 1 && n <= kNejvetsiPocet; }
inline bool cenaVMezich(double c) { return c >= 0 && c <= kNejvyssiCena; }

}  // namespace meze
