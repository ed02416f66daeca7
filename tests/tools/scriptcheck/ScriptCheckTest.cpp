/*
 * Runs the script checker over small scripts written to a scratch directory and compares the
 * reported problems with the expected messages and lines. Most tests call write(), pass the path
 * to check() and inspect the returned list, which describe() prints when an expectation fails.
 * write() puts two lines before the body, so the expected line numbers depend on that header. The
 * last two tests take another path: one runs a checker over the shipped scripts and a damaged
 * copy, the other looks up step names in the factory and the parser.
 */
#include "script/GSParser.h"
#include "script/GSTInterface.h"
#include "tools/scriptcheck/ScriptCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A script in a scratch directory, checked against the repository's resources.
class ScriptCheckTest : public ::testing::Test {
protected:
    // The process id and the test's name together keep tests that run side by side out of each
    // other's files.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("scriptcheck-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    // GoogleTest calls this after a failed ASSERT too, so a failing test still clears its
    // directory.
    void TearDown() override { fs::remove_all(m_dir); }

    // The body goes on lines 3 onwards.
    std::string write(const std::string& name, const std::string& body,
                      const std::string& root = "<Script>") {
        const fs::path path = m_dir / name;
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the caller checks it. Opening truncates, which lets the loops below reuse one
        // file name for case after case.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            << root << "\n"
                            << body << "\n</Script>\n";
        return path.string();
    }
    [[nodiscard]] static std::vector<scriptcheck::Problem> check(const std::string& path) {
        // Each call builds its own checker, so the cases of a loop do not share one.
        return scriptcheck::ScriptCheck({MIREL_RESOURCES_DIR}).checkFile(path);
    }
    // Gives one problem per line, as in "6: message". GoogleTest evaluates the streamed text only
    // on failure, so passing tests never build it.
    static std::string describe(const std::vector<scriptcheck::Problem>& problems) {
        std::ostringstream out;
        for (const auto& p : problems) out << p.line << ": " << p.message << "\n";
        return out.str();
    }

    fs::path m_dir;
};

// Holds forms the checker must accept: negative and fractional numbers, -1 as a colour, an If
// without attributes, and a shape named either by DefineShape or directly by picture name. Object
// "b" is a child of "a" but is still shown after "a" is removed, so removing a parent must not
// make the child's name unknown.
constexpr const char* kClean = R"(<DefinePlist plistName="ui/hukidasi.plist"/>
<DefineShape shapeName="bg" imageUrl="ui/title.png" anchorX="0.5"/>
<DefineSound soundType="bgm" soundId="m" soundUrl="sound/cold.mp3"/>
<DefineSound soundType="se" soundId="k" soundUrl="sound/kick.mp3"/>
<PlaceObject objectName="a" shapeName="str_wind02.png" positionX="-1.5" color="-1" isHide="false"/>
<PlaceObject objectName="b" parentObjectName="a" shapeName="bg" priority="3"/>
<TransformObject objectName="b" positionY="10" duration="0.5" tween="BackOut" isWait="1"/>
<PlaySound soundType="bgm" soundId="m" fade="30"/><PlaySound soundType="se" soundId="k" loop="false"/>
<Shake targetName="a" amplitudeX="4"/><Flash color="16777215"/><Wait duration="1"/>
<Talk owner="ミレル" type="1" text="こんにちは"/><Label labelName="x"/><If/>
<RemoveObject objectName="a"/><ShowObject objectName="b"/><StopSound soundType="se"/>)";

TEST_F(ScriptCheckTest, ACleanScriptHasNoProblems) {
    const auto problems = check(write("clean.gsf", kClean));
    EXPECT_TRUE(problems.empty()) << describe(problems);
}

TEST_F(ScriptCheckTest, EachMistakeIsReportedAtItsLine) {
    struct Case {
        const char* mistake;  // one line, after the clean script's definitions
        const char* says;
        // Only the first problem's text is compared, so where a line gives two, "says" must match
        // the one reported first.
        size_t count = 1;  // problems the line gives
    };
    const Case cases[] = {
        {R"(<Nop/>)", "unknown element <Nop>"},
        {R"(<talk text="a"/>)", "unknown element <talk>"},
        {R"(<PlaceObject objectName="c" postionX="3"/>)", "does not read attribute \"postionX\""},
        {R"(<TransformObject positionX="3"/>)", "needs attribute \"objectName\""},
        {R"(<DefineSound soundType="se" soundId="z"/>)", "needs attribute \"soundUrl\""},
        {R"(<PlaceObject objectName="c" positionX="1O"/>)", "positionX=\"1O\" is not a number"},
        {R"(<PlaceObject objectName="c" priority="2.5"/>)", "priority=\"2.5\" is not an integer"},
        {R"(<PlaceObject objectName="c" color="0xFF000000"/>)", "color=\"0xFF000000\" is not an integer"},
        {R"(<PlaceObject objectName="c" color="4294967295"/>)", "is not an integer"},
        {R"(<PlaceObject objectName="c" isHide="yes"/>)", "isHide=\"yes\" is not \"true\""},
        {R"(<TransformObject objectName="b" tween="EaseIn"/>)", "is not an easing name"},
        {R"(<DefinePlist plistName="img/nosuch.plist"/>)", "no such sprite sheet"},
        {R"(<DefineShape shapeName="s" imageUrl="img/nosuch.png"/>)", "no such picture"},
        {R"(<DefineSound soundType="se" soundId="z" soundUrl="sound/nosuch.mp3"/>)", "no such sound file",
         2},  // and unlisted
        {R"(<DefineSound soundType="se" soundId="z" soundUrl="sound/cold.mp3"/>)",
         "not on the sound manager's effect list"},
        {R"(<DefineSound soundType="bgm" soundId="z" soundUrl="sound/kick.mp3"/>)",
         "not on the sound manager's music list"},
        {R"(<PlaySound soundType="se" soundId="never"/>)", "never defined"},
        {R"(<PlaceObject objectName="c" shapeName="nosuch.png"/>)", "no such shape"},
        {R"(<HideObject objectName="ghost"/>)", "no object of that name"},
        {R"(<PlaceObject parentObjectName="ghost"/>)", "no object of that name"},
        {R"(<Shake targetName="ghost"/>)", "no object of that name"},
        {R"(<RemoveObject objectName="a"/><ShowObject objectName="a"/>)", "no object of that name"},
        {"<Talk text=\"\u3042\u309B\u301C\"/>", "separate voicing mark"},
        {"<Talk owner=\"\u3046\u3099\" text=\"a\"/>", "separate voicing mark"},
    };
    const std::string head = R"(<DefinePlist plistName="ui/hukidasi.plist"/>
<PlaceObject objectName="a"/><PlaceObject objectName="b"/>
<DefineSound soundType="se" soundId="k" soundUrl="sound/kick.mp3"/>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mistake);
        const auto problems = check(write("bad.gsf", head + "\n" + c.mistake));
        // Must stay an ASSERT: with an empty list, problems[0] below would read past the end. A
        // failure ends the whole test, not just this case.
        ASSERT_EQ(problems.size(), c.count) << describe(problems);
        EXPECT_EQ(problems[0].line, 6) << "the mistake's own line";
        EXPECT_NE(problems[0].message.find(c.says), std::string::npos) << problems[0].message;
        EXPECT_NE(problems[0].file.find("bad.gsf"), std::string::npos);
    }
}

TEST_F(ScriptCheckTest, XmlErrorsAndMissingFilesAreReported) {
    // Talk is never closed, so the root's closing tag does not match it.
    const std::string broken = write("broken.gsf", "<Wait duration=\"1\"/>\n<Talk text=\"a\">\n<Wait/>");
    auto problems = check(broken);
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_NE(problems[0].message.find("XML_ERROR"), std::string::npos);
    // Requires only some real line, since which line an unclosed tag is blamed on is left to the
    // XML parser.
    EXPECT_GT(problems[0].line, 0);

    problems = check((m_dir / "nosuch.gsf").string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("not found"), std::string::npos);
}

// A character 375 units tall (150 × 2.5) with its feet at script y 1400: on the 2208-unit screen
// it stands above the talk window; held by the top it sinks behind the window on a 3:4 tablet,
// held by the bottom it stands above the window at every shape.
TEST_F(ScriptCheckTest, ACharacterTheTalkWindowWouldHideIsReportedPerShape) {
    // The feet are the origin of "mirel", and the picture hangs 60 to the side and 150 above it,
    // before scaling by 2.5. Its top is therefore at 1400 - 375 = 1025.
    const std::string cast = R"(<DefinePlist plistName="img/girl/girl_01.plist"/>
<PlaceObject objectName="mirel" positionX="293" positionY="1400" scaleX="-2.5" scaleY="2.5"/>
<PlaceObject parentObjectName="mirel" objectName="pic" shapeName="girl_1_stop.png" positionX="-60" positionY="-150"/>)";
    // Ties script y 2208 to the bottom of the screen. A 3:4 screen shows 1656 units of height, so
    // it then covers y 552 to 2208 instead of 0 to 1656.
    const std::string bottom = R"(<Script stageBottom="2208">)";
    struct Case {
        const char* what;
        std::string root;
        std::string steps;  // after the cast, from line 6
        // One entry per expected problem, in the order reported; an empty list means the script
        // must pass.
        std::vector<std::string> says;
    };
    // The reach below is 772 minus the height of the lowest point over the screen's bottom. Held
    // by the top at 3:4, the feet are 1656 - 1400 = 256 up, so 772 - 256 = 516. Lying down, the
    // sideways 60 × 2.5 = 150 swings under the feet: 2208 - 1400 - 150 = 658, and 772 - 658 = 114.
    // Moved up by 700, the head is at 325, which is 227 above the first visible y of 552. Held by
    // the bottom, feet too low are too low at all four shapes.
    const Case cases[] = {
        {"held by the top",
         "<Script>",
         R"(<Talk type="0" text="a"/>)",
         {"the talk window hides \"mirel\" at 3:4: it reaches 516 below"}},
        {"held by the bottom", bottom, R"(<Talk type="0" text="a"/>)", {}},
        {"moved down into the window",
         bottom,
         R"(<TransformObject objectName="mirel" duration="1" positionY="1500"/><Talk text="a"/>)",
         {"at 3:4", "at 9:16", "at 9:19.5", "at 9:21"}},
        {"moved up out of the screen",
         bottom,
         R"(<TransformObject objectName="mirel" positionY="-700" isRelative="true"/><Talk text="a"/>)",
         {"the top of the screen cuts \"mirel\" at 3:4 by 227"}},
        {"lying down, turned about the feet",
         bottom,
         R"(<TransformObject objectName="mirel" rotation="-90"/><Talk text="a"/>)",
         {"it reaches 114 below", "at 9:16", "at 9:19.5", "at 9:21"}},
        // Feet 748 over the bottom: below the arrow's tip (772), above the heroine's own window (716).
        {"over the heroine's own window",
         bottom,
         R"(<TransformObject objectName="mirel" positionY="1460"/><Talk owner="ミレル" text="a"/>)",
         {}},
        {"under the arrow of anyone else's line",
         bottom,
         R"(<TransformObject objectName="mirel" positionY="1460"/><Talk owner="タマミ" text="a"/>)",
         {"it reaches 24 below", "at 9:16", "at 9:19.5", "at 9:21"}},
        {"only the narration is read", "<Script>", R"(<Talk type="3" text="a"/>)", {}},
        {"hidden", "<Script>", R"(<HideObject objectName="mirel"/><Talk text="a"/>)", {}},
        {"its picture hidden", "<Script>", R"(<HideObject objectName="pic"/><Talk text="a"/>)", {}},
        {"waiting in the wings",
         "<Script>",
         R"(<TransformObject objectName="mirel" positionX="1450"/><Talk text="a"/>)",
         {}},
        {"removed", "<Script>", R"(<RemoveObject objectName="mirel"/><Talk text="a"/>)", {}},
        {"once per character and shape", "<Script>", R"(<Talk text="a"/><Talk text="b"/>)", {"at 3:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto problems = check(write("stage.gsf", cast + "\n" + c.steps, c.root));
        // Equal sizes also keep says[i] within range in the loop below.
        ASSERT_EQ(problems.size(), c.says.size()) << describe(problems);
        for (size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].message.find(c.says[i]), std::string::npos) << problems[i].message;
            EXPECT_GE(problems[i].line, 6);
        }
    }
}

TEST_F(ScriptCheckTest, TheRootReadsOnlyANumericStageBottom) {
    auto problems = check(write("root.gsf", "<Wait/>", R"(<Script stageBotom="2208">)"));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_NE(problems[0].message.find("does not read attribute \"stageBotom\""), std::string::npos);
    EXPECT_EQ(problems[0].line, 2);
    problems = check(write("root.gsf", "<Wait/>", R"(<Script stageBottom="bottom">)"));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_NE(problems[0].message.find("is not a number"), std::string::npos);
}

// Limits far above any real script keep a damaged one from holding a frame for seconds.
TEST_F(ScriptCheckTest, ScriptsAboveTheLimitsAreRefused) {
    // Exactly at the limit, which must still pass.
    const std::string longest(gs::GSParser::MAX_VALUE_CHARACTERS, 'a');
    EXPECT_TRUE(check(write("long.gsf", "<Wait duration=\"1\"/>\n<Talk text=\"" + longest + "\"/>")).empty());

    std::string japanese;
    // The <= makes one character more than the limit, 1001. Each takes three bytes in UTF-8, so
    // the expected message also proves that characters are counted, not bytes.
    for (size_t i = 0; i <= gs::GSParser::MAX_VALUE_CHARACTERS; ++i) japanese += "あ";
    auto problems = check(write("longer.gsf", "<Wait duration=\"1\"/>\n<Talk text=\"" + japanese + "\"/>"));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_EQ(problems[0].message, "<Talk> text is 1001 characters long; a value may hold at most 1000");

    // The padding alone is as long as the limit, so the markup around it takes the file over.
    const std::string padding(gs::GSParser::MAX_SCRIPT_BYTES, ' ');
    const std::string large = write("large.gsf", "<Wait duration=\"1\"/>" + padding);
    problems = check(large);
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].message, "file is " + std::to_string(fs::file_size(large)) +
                                       " bytes long; a script may hold at most 1048576");
}

// The shipped scripts: every one passes, and a damaged copy fails at the damaged line.
TEST_F(ScriptCheckTest, ShippedScriptsPassAndADamagedCopyFailsAtItsLine) {
    const scriptcheck::ScriptCheck checker({MIREL_RESOURCES_DIR});
    int scripts = 0;
    const auto problems = checker.checkDirectory(MIREL_RESOURCES_DIR "/script", &scripts);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    // Pins the number of scripts found, so a wrong or empty directory cannot pass for lack of
    // problems. Adding or removing a shipped script means changing it.
    EXPECT_EQ(scripts, 23);

    std::ifstream in(MIREL_RESOURCES_DIR "/script/story01.gsf");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    int damaged = 0;
    // Damages only the first PlaceObject; a nonzero "damaged" ends the loop and holds the line
    // number, counted from 1.
    for (size_t i = 0; i < lines.size() && damaged == 0; ++i) {
        const size_t at = lines[i].find("<PlaceObject ");
        if (at == std::string::npos) continue;
        // 13 is the length of "<PlaceObject " with its bracket and space.
        lines[i].replace(at, 13, "<PlaceObjct ");
        damaged = static_cast<int>(i) + 1;
    }
    // Without a damaged line the copy would be sound and the checks below would mean nothing.
    ASSERT_GT(damaged, 0);
    const fs::path copy = m_dir / "story01.gsf";
    std::ofstream out(copy);
    for (const auto& line : lines) out << line << "\n";
    // Closed by hand because the stream is still in scope when the checker reads the file, and
    // buffered lines would be missing.
    out.close();
    const auto found = checker.checkFile(copy.string());
    ASSERT_FALSE(found.empty());
    // Looks at the first problem only, since later steps that use the object no longer placed may
    // be reported as well.
    EXPECT_EQ(found[0].line, damaged);
    EXPECT_NE(found[0].message.find("<PlaceObjct>"), std::string::npos);
}

TEST(TagSchemaTest, EveryStepOfTheFactoryHasItsSchema) {
    // The names are listed by hand, so a new step is covered only once it is added here. Each must
    // be known on both sides: to getClass() and to schemaOf().
    for (const char* name :
         {"Talk",       "DefinePlist", "DefineShape", "PlaceObject", "RemoveObject", "TransformObject",
          "ShowObject", "HideObject",  "DefineSound", "PlaySound",   "StopSound",    "Shake",
          "Flash",      "If",          "Ask",         "Jump",        "Wait",         "WaitClick",
          "Variable",   "AssignValue"}) {
        EXPECT_NE(gs::GSTInterface::getClass(name), nullptr) << name;
        EXPECT_NE(gs::GSParser::schemaOf(name), nullptr) << name;
    }
}

}  // namespace
