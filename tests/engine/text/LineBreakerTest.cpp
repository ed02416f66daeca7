/*
 * Checks where text is split into lines, using a made-up measure instead of a font, so a width of
 * 30 means three characters. A table pairs texts and widths with the exact lines expected,
 * covering words, Japanese punctuation, explicit breaks and damaged bytes. A second test takes a
 * longer text at several widths and checks only that lines fit and that no character is lost.
 */
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character is 10 units wide, so the expected breaks can be worked out by hand.
float tenPerCharacter(const std::string& s) {
    // Counts decoded characters, not bytes: "あいう" is 9 bytes in UTF-8 but measures 30.
    return 10.f * static_cast<float>(eng::LineBreaker::decode(s).size());
}

// Filling lines greedily would split "あいうえおかきくけこ" at 40 into 4, 4 and 2 characters. The short last
// line takes one from the line before, hence 4, 3 and 3.
TEST(LineBreakerTest, BreaksWhereTheRulesAllow) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"japanese breaks between any two characters",
         "あいうえおかきくけこ",
         40,
         {"あいうえ", "おかき", "くけこ"}},
        {"a short last line takes a character with its mark from the line before",
         "あいうえおかきます！",
         40,
         {"あいうえ", "おかき", "ます！"}},
        {"the line before keeps more than it gives", "あいう。えお", 30, {"あい", "う。え", "お"}},
        {"a word comes down with the space before the last", "hello big a", 90, {"hello", "big a"}},
        {"a single chunk on the line before gives nothing",
         "a verylongword b",
         50,
         {"a", "verylongword", "b"}},
        {"words stay whole, the space at the break goes", "hello big world", 100, {"hello big", "world"}},
        {"a word wider than the line gets its own",
         "a verylongword bc de",
         50,
         {"a", "verylongword", "bc de"}},
        {"a word after japanese moves down whole", "これはtestです", 60, {"これは", "testです"}},
        {"closing punctuation never starts a line", "あいう。えおか", 30, {"あい", "う。え", "おか"}},
        {"an opening bracket never ends a line", "あい「うえ」か", 30, {"あい", "「う", "え」か"}},
        {"ascii punctuation stays with the character before it", "かも･!", 30, {"か", "も･!"}},
        {"explicit breaks are kept, empty lines too", "ab\n\ncd", 0, {"ab", "", "cd"}},
        {"explicit breaks inside wrapped text", "あいうえ\nお", 30, {"あいう", "え", "お"}},
        {"no limit keeps long lines", "あいうえおかきくけこ", 0, {"あいうえおかきくけこ"}},
        {"leading spaces of a paragraph stay", "  ab", 100, {"  ab"}},
        {"a damaged byte is kept as it is",
         "a\xff"
         "b",
         100,
         {"a\xff"
          "b"}},
    };
    for (const Case& c : cases) {
        // A width of 0 means no limit, so only explicit breaks split the text.
        EXPECT_EQ(eng::LineBreaker::split(c.text, c.width, tenPerCharacter), c.lines) << c.name;
    }
}

TEST(LineBreakerTest, EveryLineFitsAndNothingIsLost) {
    const std::string text =
        "クリアおめでとうございます！2週目は1週目にはでてこなかったレアなおじさんゾンビを手に入れられるかも";
    // Room for 3, 7 and 13 characters a line.
    for (float width : {30.f, 70.f, 130.f}) {
        const auto lines = eng::LineBreaker::split(text, width, tenPerCharacter);
        std::string joined;
        for (const auto& line : lines) {
            joined += line;
            // Only a word (here "2" and "1" are single digits) could overflow; none does.
            EXPECT_LE(tenPerCharacter(line), width) << line;
        }
        // Holds because the text has no spaces or explicit breaks, which splitting would remove.
        EXPECT_EQ(joined, text) << width;
    }
}

}  // namespace
