/*
 * Checks the parser of the list of required resources, where a line holds a name or pattern,
 * optional words such as ids=, covers=, later and ignore, and after a # the note on who uses it.
 * Good lines become entries, and a faulty line adds one message to the errors vector and no entry.
 */
#include "tools/rescheck/RequiredList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rescheck::RequiredList;

TEST(RequiredList, ReadsNamesFamiliesAndFlags) {
    std::vector<std::string> errors;
    auto entries = RequiredList::parse(
        "# heading\n"
        "\n"
        "ui/title.plist            # title scene\n"
        "zombie_%02d.png  ids=zombies   # zombie picture\n"
        "script/%s.gsf ids=a,b later  # tutorial\n"
        "fonts/x.otf covers=code,doc/help.txt # labels\n"
        "mirel.db ignore\n",
        errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "ui/title.plist");
    EXPECT_EQ(entries[0].who, "title scene");
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].ids, "zombies");
    EXPECT_FALSE(entries[1].later);
    EXPECT_TRUE(entries[2].later);
    EXPECT_EQ(entries[2].ids, "a,b");
    EXPECT_EQ(entries[3].covers, (std::vector<std::string>{"code", "doc/help.txt"}));
    EXPECT_TRUE(entries[4].ignore);
}

TEST(RequiredList, ReportsFaultyLinesAndLeavesThemOut) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    const Case cases[] = {
        {"a.png sometimes # x", "unknown word"},
        {"zombie_%02d.png # x", "needs ids="},
        {"a_%d_%d.png ids=1-2 # x", "exactly one"},
        {"a.png ids=1-2 # x", "no conversion"},
        {"a.png", "who uses it"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto entries = RequiredList::parse(std::string("ok.png # fine\n") + c.line + "\n", errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].name, "ok.png");
    }
}

}  // namespace
