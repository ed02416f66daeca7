/*
 * Checks the property-list parser by comparing the Value tree it returns with expected values, and
 * by feeding it damaged input that must yield no value at all. The well-formed sample is used
 * twice: parsed from memory, then written to a temporary directory and found by bare file name
 * through the search paths. Search paths belong to a shared FileUtils, so the file test puts them
 * back before it asserts anything.
 */
#include "engine/fs/FileUtils.h"
#include "engine/plist/Plist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using eng::Value;

// One of each element, nested the way sprite sheets nest them.
const char* const kEveryType = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>ミレル &amp; Tamami</string>
    <key>empty</key><string/>
    <key>count</key><integer>-42</integer>
    <key>huge</key><integer>4294967296</integer>
    <key>ratio</key><real>0.25</real>
    <key>exp</key><real>1e3</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2015-08-27T01:00:00Z</date>
    <key>frames</key>
    <array>
        <dict><key>rect</key><string>{{0,0},{32,48}}</string></dict>
        <integer>7</integer>
        <array/>
    </array>
    <key>nothing</key><dict/>
</dict>
</plist>
)";

TEST(Plist, ReadsEveryType) {
    const std::optional<Value> parsed = eng::Plist::parseString(kEveryType);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->getType(), Value::Type::Map);
    const eng::ValueMap& root = parsed->asValueMap();
    // One entry for each key in the outer dict; the nested rect key belongs to a dict inside
    // frames and is not counted.
    EXPECT_EQ(root.size(), 11U);

    // The entity &amp; is decoded to a plain ampersand and the UTF-8 text comes through unchanged.
    EXPECT_EQ(root.at("name"), Value("ミレル & Tamami"));
    EXPECT_EQ(root.at("empty"), Value(""));
    EXPECT_EQ(root.at("count"), Value(-42));
    // Beyond int: kept as a number rather than wrapped.
    EXPECT_EQ(root.at("huge"), Value(4294967296.0));
    EXPECT_EQ(root.at("ratio"), Value(0.25));
    EXPECT_EQ(root.at("exp"), Value(1000.0));
    EXPECT_EQ(root.at("yes"), Value(true));
    EXPECT_EQ(root.at("no"), Value(false));
    // Dates have no type of their own here: the element's text is kept as a string.
    EXPECT_EQ(root.at("when"), Value("2015-08-27T01:00:00Z"));
    EXPECT_EQ(root.at("nothing"), Value(eng::ValueMap{}));

    const eng::ValueVector& frames = root.at("frames").asValueVector();
    // An array keeps document order and may mix types: a dict, an integer and an empty array.
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0].asValueMap().at("rect").asString(), "{{0,0},{32,48}}");
    EXPECT_EQ(frames[1], Value(7));
    EXPECT_EQ(frames[2], Value(eng::ValueVector{}));
}

TEST(Plist, TopLevelArrayWithoutPlistWrapper) {
    const std::optional<Value> parsed = eng::Plist::parseString("<array><real>1.5</real><true/></array>");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, Value(eng::ValueVector{Value(1.5), Value(true)}));
}

// Input that must be rejected, with a label that becomes part of the test's name.
struct Malformed {
    const char* what;
    const char* xml;
};

// Prints the label in failure messages; GoogleTest looks it up in the namespace of Malformed.
void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.what;
}

class PlistMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(PlistMalformed, AnswersNone) {
    // Damage at any depth rejects the whole document. In the last case a bad integer sits three
    // containers down, and the caller still gets no partial tree.
    EXPECT_FALSE(eng::Plist::parseString(GetParam().xml).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlistMalformed,
    ::testing::Values(Malformed{"empty", ""}, Malformed{"not xml", "frames: 12"},
                      Malformed{"unclosed", "<plist><dict><key>a</key><string>x</string></plist>"},
                      Malformed{"empty plist", "<plist version=\"1.0\"></plist>"},
                      Malformed{"unknown element",
                                "<plist><dict><key>a</key><data>AAAA</data></dict></plist>"},
                      Malformed{"key without value", "<plist><dict><key>a</key></dict></plist>"},
                      Malformed{"value without key", "<plist><dict><string>a</string></dict></plist>"},
                      Malformed{"integer text", "<plist><integer>12x</integer></plist>"},
                      Malformed{"empty integer", "<plist><integer/></plist>"},
                      Malformed{"real text", "<plist><array><real>abc</real></array></plist>"},
                      Malformed{"deep damage",
                                "<plist><dict><key>a</key><array><dict><key>b</key><integer>"
                                "one</integer></dict></array></dict></plist>"}),
    [](const ::testing::TestParamInfo<Malformed>& tc) {
        // Test names may not contain spaces, so "key without value" becomes "key_without_value".
        // Two labels that differ only in space and underscore would collide.
        std::string name = tc.param.what;
        for (char& c : name) {
            if (c == ' ') {
                c = '_';
            }
        }
        return name;
    });

TEST(Plist, ParseFileGoesThroughSearchPaths) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirel-plist-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer; afterwards
    // pattern holds the real directory's path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is parsed.
    std::ofstream(pattern + "/sheet.plist") << kEveryType;
    std::ofstream(pattern + "/broken.plist") << "<plist><dict><key>a</key>";

    eng::FileUtils& files = eng::FileUtils::getInstance();
    // Results are gathered into locals and the paths restored before the first check on them. A
    // failing ASSERT returns at once, and would otherwise leave later tests searching a temporary
    // directory.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({pattern});
    const std::optional<Value> sheet = eng::Plist::parseFile("sheet.plist");
    const bool brokenParsed = eng::Plist::parseFile("broken.plist").has_value();
    const bool missingParsed = eng::Plist::parseFile("missing.plist").has_value();
    files.setSearchPaths(saved);
    std::filesystem::remove_all(pattern);

    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->asValueMap().at("count").asInt(), -42);
    EXPECT_FALSE(brokenParsed);
    EXPECT_FALSE(missingParsed);
}

}  // namespace
