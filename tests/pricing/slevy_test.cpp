// The discount percent and its factor.
#include "pricing/slevy.h"

#include <gtest/gtest.h>

namespace {

// Only the leading number is read, with either '.' or ',' as the decimal mark. Halves round to
// even, so "12.5" gives 12 and "13.5" gives 14. "1e9" gives 1. Empty or non-numeric text gives 0.
// Values beyond -32768..32767 give std::nullopt.
TEST(ProcentoSlevy, LeadingNumberRoundedHalvesToEven) {
    const struct {
        const char *text;
        std::optional<int> procento;
    } pripady[] = {
        {"", 0},         {"10", 10},       {" 7", 7},          {"12.5", 12},    {"13.5", 14},
        {"0.5", 0},      {"1.5", 2},       {"12,5", 12},       {"13,5", 14},    {"12,7 %", 13},
        {"10 %", 10},    {"abc", 0},
        {"-5", -5},      {"-2.5", -2},     {"100", 100},       {"150", 150},    {"32767", 32767},
        {"-32768", -32768}, {"32768", std::nullopt}, {"1e9", 1}, {"99999999999", std::nullopt},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(pricing::ProcentoSlevy(QString::fromUtf8(p.text)), p.procento);
    }
}

// The factor is 1 - percent/100 with no clamping. So 150 gives -0.5 and -20 gives 1.2.
TEST(FaktorSlevy, HasNoBounds) {
    const struct {
        int procento;
        double faktor;
    } pripady[] = {{0, 1.0}, {10, 0.9}, {100, 0.0}, {150, -0.5}, {-20, 1.2}};
    for (const auto &p : pripady) EXPECT_DOUBLE_EQ(pricing::FaktorSlevy(p.procento), p.faktor) << p.procento;
}

}  // namespace
