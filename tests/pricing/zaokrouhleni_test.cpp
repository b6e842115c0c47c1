// Rounding of amounts and the discount percent.
#include "pricing/zaokrouhleni.h"

#include <gtest/gtest.h>

namespace {

// Rounding works on the decimal form, so 1.005, stored as 1.00499…, still rounds up. Halves go
// away from zero, and a result of zero is never negative.
TEST(Zaokrouhli, HalvesAwayFromZeroOnTheDecimalForm) {
    const struct {
        double hodnota;
        int desetin;
        double vysledek;
    } pripady[] = {
        {1.005, 2, 1.01},       // 1.00499999... in binary
        {2.675, 2, 2.68},       // 2.67499999... in binary
        {-1.005, 2, -1.01},
        {-2.675, 2, -2.68},
        {0.125, 2, 0.13},       // an exact half in binary too
        {1.0049, 2, 1.0},
        {14.985, 2, 14.99},
        {28.992, 2, 28.99},
        {0.110889, 2, 0.11},
        {0.0045, 2, 0.0},
        {-0.0045, 2, 0.0},
        {0.1 + 0.2, 2, 0.3},
        {0.6035, 3, 0.604},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {1234567.895, 2, 1234567.9},
        {99.995, 2, 100.0},
        {0.0, 2, 0.0},
        {42.0, 2, 42.0},
        {1e-20, 2, 0.0},
        {123456789012.5, 0, 123456789013.0},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(testing::Message() << p.hodnota << " to " << p.desetin);
        EXPECT_EQ(pricing::Zaokrouhli(p.hodnota, p.desetin), p.vysledek);
        // A negative input that rounds to zero, such as -0.0045, must not yield -0.
        EXPECT_FALSE(std::signbit(pricing::Zaokrouhli(p.hodnota, p.desetin)) && p.vysledek == 0) << "-0";
    }
}

// Only the leading number is read: "12,5" stops at the comma and "1e9" at the "e". Ties go to the
// even integer (12.5 → 12, -2.5 → -2). Empty or non-numeric text gives 0, and anything outside
// -32768..32767 gives nullopt.
TEST(ProcentoSlevy, LeadingNumberRoundedHalvesToEven) {
    const struct {
        const char *text;
        std::optional<int> procento;
    } pripady[] = {
        {"", 0},         {"10", 10},       {" 7", 7},          {"12.5", 12},    {"13.5", 14},
        {"0.5", 0},      {"1.5", 2},       {"12,5", 12},       {"10 %", 10},    {"abc", 0},
        {"-5", -5},      {"-2.5", -2},     {"100", 100},       {"150", 150},    {"32767", 32767},
        {"-32768", -32768}, {"32768", std::nullopt}, {"1e9", 1}, {"99999999999", std::nullopt},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(pricing::ProcentoSlevy(QString::fromUtf8(p.text)), p.procento);
    }
}

// The factor is 1 − percent/100 with no clamping, so 150 gives −0.5 and −20 gives 1.2.
TEST(FaktorSlevy, HasNoBounds) {
    const struct {
        int procento;
        double faktor;
    } pripady[] = {{0, 1.0}, {10, 0.9}, {100, 0.0}, {150, -0.5}, {-20, 1.2}};
    for (const auto &p : pripady) EXPECT_DOUBLE_EQ(pricing::FaktorSlevy(p.procento), p.faktor) << p.procento;
}

}  // namespace
