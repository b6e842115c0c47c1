// The discount settings as every price of the calculations applies them.
#pragma once

#include <QString>
#include <optional>

namespace pricing {

// A discount setting as a whole percent: the leading number of the text with "." or ","
// as its decimal symbol (empty or no number: 0), rounded halves to even (12.5 gives 12,
// 13,5 gives 14). None when the percent lies outside -32768..32767.
std::optional<int> ProcentoSlevy(const QString &text);
// The factor that a discount of `procento` percent applies to a base price.
double FaktorSlevy(int procento);

}  // namespace pricing
