// Rounding of amounts and the VAT of Setting2/DPH, as every price and quantity of the
// program is rounded before it is shown or printed.
#pragma once

namespace castky {

// Rounds to `desetin` decimals, halves away from zero, on the value's decimal form (15
// significant digits, as a formatted text shows it): 1.005 gives 1.01 and -1.005 gives
// -1.01, though neither is a half in binary.
double Zaokrouhli(double hodnota, int desetin);

// The VAT percent: the leading number of Setting2/DPH ("." as decimal point; 0 when missing
// or not a number).
double SazbaDph();
// An amount without VAT with VAT added, rounded to two decimals.
double SDph(double bezDph, double sazba);

}  // namespace castky
