/*
 * Checks that a printf-style resource name with one conversion expands to the same name the game's
 * formatting call would give. A pattern is parsed first and then expanded with an id held as text;
 * parsing refuses patterns it cannot handle, and expanding refuses values that do not fit the
 * conversion.
 */
#include "tools/rescheck/NameFamily.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using rescheck::NameFamily;

// `expected` is empty where the pattern parses but the value must be refused.
struct ExpandCase {
    const char* pattern;
    const char* value;
    std::optional<std::string> expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) {
    *os << c.pattern << " with '" << c.value << "'";
}

class NameFamilyExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(NameFamilyExpand, GivesTheNameThePrintfCallWould) {
    const auto& c = GetParam();
    auto family = NameFamily::parse(c.pattern);
    ASSERT_TRUE(family) << c.pattern;
    EXPECT_EQ(family->expand(c.value), c.expected) << c.pattern << " with " << c.value;
}

// A width is a minimum: %02d turns 7 into 07 but leaves 123 whole, and %03x turns 255 into ff and
// pads it to 0ff. A number must use up the whole value, so "3a" is refused for %d.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NameFamilyExpand,
    ::testing::Values(
        ExpandCase{"img/zombie/zombie_%02d.plist", "7", "img/zombie/zombie_07.plist"},
        ExpandCase{"img/zombie/zombie_%02d.plist", "36", "img/zombie/zombie_36.plist"},
        ExpandCase{"oldboy_%02d_walk1.png", "123", "oldboy_123_walk1.png"},
        ExpandCase{"girl_%d_walk1.png", "3", "girl_3_walk1.png"}, ExpandCase{"eff%i.png", "-1", "eff-1.png"},
        ExpandCase{"tex_%03x.png", "255", "tex_0ff.png"},
        ExpandCase{"script/%s.gsf", "tutor10", "script/tutor10.gsf"},
        ExpandCase{"100%%_%d.png", "5", "100%_5.png"}, ExpandCase{"girl_%d_stop.png", "two", std::nullopt},
        ExpandCase{"girl_%d_stop.png", "3a", std::nullopt}, ExpandCase{"girl_%d_stop.png", "", std::nullopt}),
    [](const ::testing::TestParamInfo<ExpandCase>& tc) { return "case" + std::to_string(tc.index); });

TEST(NameFamily, RejectsPatternsItCannotExpand) {
    // These have no conversion, two of them, an unsupported type, or a conversion cut off before
    // its type letter.
    for (const char* pattern : {"plain.png", "100%%.png", "a_%d_%d.png", "a_%f.png", "a_%", "a_%5"}) {
        EXPECT_FALSE(NameFamily::parse(pattern)) << pattern;
    }
}

// This test is looser than `parse`: two conversions count here although `parse` refuses them,
// while a doubled percent sign is just a literal one.
TEST(NameFamily, TellsConversionsFromPercentSigns) {
    EXPECT_TRUE(NameFamily::hasConversion("a_%02d.png"));
    EXPECT_TRUE(NameFamily::hasConversion("a_%d_%d.png"));
    EXPECT_TRUE(NameFamily::hasConversion("a_%"));  // malformed still is no plain name
    EXPECT_FALSE(NameFamily::hasConversion("100%%.png"));
    EXPECT_FALSE(NameFamily::hasConversion("sound/bite.mp3"));
}

}  // namespace
