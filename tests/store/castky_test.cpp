// Rounding of amounts.
#include "store/castky.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Half-way values must round away from zero as their decimal form reads, even where the stored
// double lies just below the half, so 1.005 must give 1.01 and not 1.0.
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
        EXPECT_EQ(castky::Zaokrouhli(p.hodnota, p.desetin), p.vysledek);
        // EXPECT_EQ alone would pass a negative zero, since -0.0 == 0.0; this also demands a
        // positive zero wherever the expected result is 0, as for -0.0045 to 2 places.
        EXPECT_FALSE(std::signbit(castky::Zaokrouhli(p.hodnota, p.desetin)) && p.vysledek == 0) << "-0";
    }
}

}  // namespace
