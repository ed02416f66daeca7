/*
 * Checks that the scanner pulls string literals out of C++ source the way a compiler would read
 * them, skipping comments, character literals and include lines. One table of small sources
 * compares the texts found, and a separate test compares the line numbers reported with them.
 */
#include "tools/rescheck/LiteralScanner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using rescheck::LiteralScanner;

// Keeps the order of the scan and drops the line numbers, so a case can be compared as a plain
// list.
std::vector<std::string> texts(const std::string& source) {
    std::vector<std::string> out;
    for (const auto& lit : LiteralScanner::scan(source)) out.push_back(lit.text);
    return out;
}

struct ScanCase {
    const char* what;
    const char* source;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the case's description instead of its raw
// bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.what;
}

class LiteralScannerCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LiteralScannerCases, FindsExactlyTheStringLiterals) {
    EXPECT_EQ(texts(GetParam().source), GetParam().expected) << GetParam().what;
}

// Expected texts are the decoded values: \x41 and the octal \101 both become A, and adjacent
// pieces become one entry. In the raw string case the inner )" does not end the literal, because
// the closing mark must carry the delimiter d.
INSTANTIATE_TEST_SUITE_P(
    Sources, LiteralScannerCases,
    ::testing::Values(
        ScanCase{"plain", R"(f("img/a.plist", 3);)", {"img/a.plist"}},
        ScanCase{"escapes", R"(s = "a\"b\\c\n\x41\101";)", {"a\"b\\c\nAA"}},
        ScanCase{"adjacent pieces join across space and comments",
                 "x(\"img/\" /*c*/ \"a.png\"\n \"!\");",
                 {"img/a.png!"}},
        ScanCase{"pieces split by a comma stay apart", R"(g("a.png", "b.png");)", {"a.png", "b.png"}},
        ScanCase{"line comment hides a literal", "// \"old.png\"\nh(\"new.png\");", {"new.png"}},
        ScanCase{"block comment hides a literal", "/* \"old.png\" */ h(\"new.png\");", {"new.png"}},
        ScanCase{"quote in a character literal", R"(c = '"'; d("a.png"); e = '\'';)", {"a.png"}},
        ScanCase{"raw string with delimiter", R"x(r = R"d(a "quoted" )" b)d";)x", {R"e(a "quoted" )" b)e"}},
        ScanCase{"encoding prefixes", R"(u8"a.png" L"b" U"c")", {"a.pngbc"}},
        ScanCase{"identifier ending in R is no raw prefix", R"t(FOOR"(x)";)t", {"(x)"}},
        ScanCase{"digit separators are no character literals", R"(n = 1'000'000; m("a.png");)", {"a.png"}},
        ScanCase{"case labels before char literals", "switch (c) { case 'e': f(\"a.png\"); }", {"a.png"}},
        ScanCase{"include directives name headers, not resources",
                 "#include \"script/GSPlayer.h\"\n  #  include <x>\n#define P \"img/p.png\"\n",
                 {"img/p.png"}},
        ScanCase{
            "unterminated literal ends at the line", "a(\"broken\nb(\"ok.png\");", {"broken", "ok.png"}}),
    [](const ::testing::TestParamInfo<ScanCase>& tc) {
        // Test names may hold only letters, digits and underscores, so "raw string with delimiter"
        // becomes raw_string_with_delimiter.
        std::string name;
        for (const char* c = tc.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(LiteralScanner, ReportsTheLineWhereEachLiteralStarts) {
    auto found = LiteralScanner::scan(
        "int a;\n\n  f(\"one\",\n    \"two\"\n    \"three\");\n/*\n\"x\"\n*/ g(\"four\");");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "one");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[1].text, "twothree");
    EXPECT_EQ(found[1].line, 4);
    EXPECT_EQ(found[2].text, "four");
    EXPECT_EQ(found[2].line, 8);
}

}  // namespace
