/*
 * Checks how Value converts between its types and how it copies. A table gives the expected bool,
 * int, double and string reading of each value, and one parameterised test applies all of them. A
 * separate test covers containers: copies must be independent, and asking for the wrong container
 * type must give an empty one.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using eng::Value;

// One value with the result expected from each accessor; the float reading is derived from
// asDouble.
struct Conversion {
    const char* what;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

void PrintTo(const Conversion& c, std::ostream* out) {
    *out << c.what;
}

class ValueConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversion, IsLenient) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Text that is not a number still counts as true but reads as 0. Fractions are cut toward zero, so
// "-2.75" gives -2, and 1e12 is held at INT_MAX because it does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueConversion,
    ::testing::Values(Conversion{"null", Value(), false, 0, 0.0, ""},
                      Conversion{"number text", Value("12"), true, 12, 12.0, "12"},
                      Conversion{"decimal text", Value("-2.75"), true, -2, -2.75, "-2.75"},
                      Conversion{"word", Value("abc"), true, 0, 0.0, "abc"},
                      Conversion{"zero text", Value("0"), false, 0, 0.0, "0"},
                      Conversion{"false text", Value("FALSE"), false, 0, 0.0, "FALSE"},
                      Conversion{"empty text", Value(""), false, 0, 0.0, ""},
                      Conversion{"true", Value(true), true, 1, 1.0, "true"},
                      Conversion{"int", Value(-5), true, -5, -5.0, "-5"},
                      Conversion{"double", Value(3.5), true, 3, 3.5, "3.5"},
                      Conversion{"huge double", Value(1e12), true, INT_MAX, 1e12, "1e+12"},
                      Conversion{"vector", Value(eng::ValueVector{Value(1)}), false, 0, 0.0, ""}),
    [](const ::testing::TestParamInfo<Conversion>& tc) {
        // Spaces are not allowed in test names, so "huge double" becomes "huge_double".
        std::string name = tc.param.what;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

TEST(Value, ContainersAreDeepCopiesAndWrongTypeGivesEmpty) {
    Value map(eng::ValueMap{{"list", Value(eng::ValueVector{Value(1), Value("two")})}});
    Value copy = map;
    // Changes a list two levels down in the copy; a shared inner list would show up as a third
    // element in the original.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(map.asValueMap().at("list").asValueVector().size(), 2U);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3U);
    EXPECT_NE(map, copy);

    const Value text("x");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());

    // Assigning a value its own child must not read freed memory.
    Value nested(eng::ValueVector{Value(eng::ValueVector{Value(9)})});
    nested = nested.asValueVector()[0];
    EXPECT_EQ(nested, Value(eng::ValueVector{Value(9)}));
}

}  // namespace
