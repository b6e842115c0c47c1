// Rounding of amounts and the reading of the discount and VAT settings, as every price of
// the calculations uses them.
#pragma once

#include <QString>
#include <optional>

namespace pricing {

// Rounds to `desetin` decimals, halves away from zero, on the value's decimal form (15
// significant digits, as a formatted text shows it): 1.005 gives 1.01 and -1.005 gives
// -1.01, though neither is a half in binary.
double Zaokrouhli(double hodnota, int desetin);

// A discount setting as a whole percent: the leading number of the text with "." as the
// only decimal point (empty or no number: 0; "12,5" reads 12), rounded halves to even
// (12.5 gives 12, 13.5 gives 14). None when the percent lies outside -32768..32767.
std::optional<int> ProcentoSlevy(const QString &text);
// The factor that a discount of `procento` percent applies to a base price.
double FaktorSlevy(int procento);

// The VAT percent: the leading number of Setting2/DPH ("." as decimal point; 0 when missing
// or not a number).
double SazbaDph();
// An amount without VAT with VAT added, rounded to two decimals.
double SDph(double bezDph, double sazba);

}  // namespace pricing
