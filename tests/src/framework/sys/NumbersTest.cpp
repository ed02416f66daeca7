/*
 * Tables of edge cases for two small numeric helpers: 32-bit arithmetic that stops at the ends of
 * the range instead of wrapping, and a reader that takes a decimal number from the front of a text
 * and gives 0 when there is none.
 */
#include "framework/sys/Decimal.h"
#include "framework/sys/Saturate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturateTest, SumsAndConversionsStopAtTheEnds) {
    struct Sum {
        int32_t a, b, expected;
    };
    // The third case reaches the maximum exactly, without clamping; the fifth adds the two
    // extremes, which cancel to -1.
    for (const Sum& c : {Sum{1, 2, 3}, Sum{kMax, 1, kMax}, Sum{kMax - 1, 1, kMax}, Sum{kMin, -1, kMin},
                         Sum{kMax, kMin, -1}, Sum{-5, 3, -2}}) {
        EXPECT_EQ(ruk::sys::saturatingAdd(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
    struct Cast {
        double value;
        int32_t expected;
    };
    // Fractions are cut toward zero, so -2.9 becomes -2, and NaN becomes 0 because it has no
    // nearest end.
    for (const Cast& c :
         {Cast{-1e30, kMin}, Cast{1e30, kMax}, Cast{std::numeric_limits<double>::quiet_NaN(), 0},
          Cast{-std::numeric_limits<double>::infinity(), kMin}, Cast{2.9, 2}, Cast{-2.9, -2},
          Cast{2147483647.0, kMax}}) {
        EXPECT_EQ(ruk::sys::saturatingCast<int32_t>(c.value), c.expected) << c.value;
    }
}

TEST(DecimalTest, OnlyDecimalNumbersAreRead) {
    struct Case {
        const char* text;
        float value;
    };
    // Leading blanks and trailing text are skipped, and an exponent without digits is dropped.
    // Hexadecimal stops at the x and leaves the 0, and 1e40, too large for a float, gives 0 rather
    // than infinity.
    for (const Case& c : {Case{"12", 12.f}, Case{"  -1.5e2px", -150.f}, Case{"0x10", 0.f}, Case{"0X1P4", 0.f},
                          Case{"infinity", 0.f}, Case{"NaN", 0.f}, Case{".", 0.f}, Case{"-", 0.f},
                          Case{"1e40", 0.f}, Case{"5.", 5.f}, Case{".25", 0.25f}, Case{"2e", 2.f}}) {
        EXPECT_FLOAT_EQ(ruk::sys::readDecimal(c.text), c.value) << c.text;
    }
}

}  // namespace
