/*
 * Runs the whole resource check on a miniature repository and resource tree built in a temporary
 * directory. The fixture writes a complete game of code, list file, sheet, sound, document and
 * fonts; a test then changes one part of it, runs the check and reads the problems, the pending
 * names and the count in the report. The fault table does this once per kind of damage, and other
 * tests cover search order, ids from the database, frame aliases and names inside scripts. The
 * last test needs no tree and checks which literals count as resource names.
 */
#include "TempTree.h"
#include "tools/rescheck/ResourceCheck.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

using rescheck::Report;
using rescheck::ResourceCheck;

// Two 32x32 frames side by side, so the texture must be at least 64x32. The tests rely on the
// names fr_01.png and fr_02.png and on fr_02.png starting at x 32.
const std::string kSheet =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
    "<key>fr_01.png</key><dict><key>frame</key><string>{{0,0},{32,32}}</string></dict>"
    "<key>fr_02.png</key><dict><key>frame</key><string>{{32,0},{32,32}}</string></dict>"
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
    "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";

// One page declared as 32x16, which the page picture has to match, and a single glyph, code 48,
// the digit 0.
const std::string kFont =
    "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\npage id=0 file=\"num.png\"\nchars count=1\n"
    "char id=48 x=0 y=0 width=10 height=16 xadvance=11 page=0\n";

// A small game that is complete: code naming a sheet, a frame family, a document, a sound
// and a font; the list adds a later script and the ids of the family.
class ResourceCheckTree : public ::testing::Test {
protected:
    // Runs before each test's own changes, so a test only has to write or remove what it wants to
    // differ.
    void SetUp() override {
        tree.write("repo/src/game/Thing.cpp",
                   "#include \"game/Thing.h\"\n"
                   "void f() {\n"
                   "  load(\"img/sheet.plist\");\n"
                   "  frame(\"fr_%02d.png\", id);\n"
                   "  open(\"doc/help.txt\");\n"
                   "  play(\"sound/tap.mp3\");\n"
                   "  label(\"fonts/num.fnt\", \"ミレル\");\n"
                   "  save(\"screenshot.png\");\n"
                   "}\n");
        // `ids=1-2` turns the frame pattern into fr_01.png and fr_02.png. `later` lets the two
        // scripts be absent and reported as pending, `ignore` drops a name the code writes rather
        // than loads, and `covers` lists the texts whose characters the font must be able to draw.
        tree.write("repo/list.txt",
                   "fr_%02d.png ids=1-2        # thing frames\n"
                   "fonts/game.ttf covers=code,doc/help.txt # labels\n"
                   "script/%s.gsf ids=intro,outro later # scripts\n"
                   "screenshot.png ignore\n");
        tree.write("res/img/sheet.plist", kSheet);
        // Exactly as wide as the two frames of the sheet need, so any narrower picture cuts into
        // fr_02.png.
        tree.writePng("res/img/sheet.png", 64, 32);
        tree.write("res/doc/help.txt", "<p size=\"8\">あそびかた</p>\n<hr/>\n<p>ok</p>\n");
        tree.write("res/fonts/num.fnt", kFont);
        tree.writePng("res/fonts/num.png", 32, 16);
        // A real sound and a real font are copied because the check looks inside them: a file of
        // filler bytes is reported as not decoding, and the font is searched for characters.
        copyResource("sound/strike.mp3", "res/sound/tap.mp3");
        copyResource("fonts/FOT-HummingStd-D.otf", "res/fonts/game.ttf");
    }

    // `from` is relative to the project's resources and `to` to the temporary tree. Missing
    // folders are created first, since `copy_file` does not make them.
    void copyResource(const std::string& from, const std::string& to) {
        std::filesystem::create_directories(std::filesystem::path(tree.path(to)).parent_path());
        std::filesystem::copy_file(std::string(MIREL_RESOURCES_DIR) + "/" + from, tree.path(to),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Both search roots are passed every time, although `res2` is created only by the test that
    // needs it. With the default `db` the check runs without master data.
    Report run(const std::string& db = "") {
        return ResourceCheck(
                   {tree.path("repo"), {tree.path("res"), tree.path("res2")}, tree.path("repo/list.txt"), db})
            .run();
    }

    // Lists the whole report for failure messages, so that an unexpected problem can be read
    // straight from the test output.
    static std::string describe(const Report& r) {
        std::string s;
        for (const auto& p : r.problems) s += "PROBLEM " + p.name + ": " + p.detail + " <- " + p.who + "\n";
        for (const auto& p : r.pending) s += "pending " + p.name + "\n";
        return s;
    }

    TempTree tree;
};

TEST_F(ResourceCheckTree, ACompleteTreePassesAndLaterScriptsArePending) {
    // Nothing has been changed here, so this is the baseline that the fault cases depart from.
    Report r = run();
    EXPECT_TRUE(r.problems.empty()) << describe(r);
    // Stops the test on a wrong count, because the next lines index into the list.
    ASSERT_EQ(r.pending.size(), 2u) << describe(r);
    EXPECT_EQ(r.pending[0].name, "script/intro.gsf");
    EXPECT_EQ(r.pending[1].name, "script/outro.gsf");
    // sheet, document, sound, bitmap font, TrueType font, two scripts, two frames
    EXPECT_EQ(r.checked, 9);
}

// One way to damage the complete tree, together with the report it must lead to.
struct Fault {
    const char* id;  // test name
    const char* what;
    std::function<void(TempTree&)> cause;
    const char* name;      // the name reported
    const char* mentions;  // part of the problem's text
};

void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.what;
}

// The base fixture is already a Test, so the parameter comes in through `WithParamInterface`;
// `TestWithParam` would bring in a second Test base.
class ResourceCheckFaults : public ResourceCheckTree, public ::testing::WithParamInterface<Fault> {};

TEST_P(ResourceCheckFaults, AreReportedByName) {
    // The damage is done after `SetUp` has written the complete tree and before the check reads
    // it.
    GetParam().cause(tree);
    Report r = run();
    bool found = false;  // the expected problem, among any others the fault causes
    for (const auto& p : r.problems) {
        const std::string& n = p.name;
        // The wanted name is compared with the end of the reported one, so "list.txt" also matches
        // a name with folders in front of it.
        const std::string want = GetParam().name;
        const bool nameMatches =
            n.size() >= want.size() && n.compare(n.size() - want.size(), want.size(), want) == 0;
        // The text is looked for in the detail and the asking place together, because some faults
        // expect a message such as "does not decode" and others a place such as
        // src/game/Thing.cpp:6.
        found =
            found || (nameMatches && (p.detail + " " + p.who).find(GetParam().mentions) != std::string::npos);
    }
    EXPECT_TRUE(found) << GetParam().what << "; got:\n" << describe(r);
}

// Each case rewrites or removes as little as it can. For FrameOutsideTexture the picture shrinks
// to 48 wide while fr_02.png spans x 32 to 64, so it reaches 16 pixels too far. The font page
// grows from 16 to 32 high, which no longer agrees with the 32x16 in the font file.
INSTANTIATE_TEST_SUITE_P(
    Faults, ResourceCheckFaults,
    ::testing::Values(
        Fault{"MissingFrame", "a family id without its frame",
              [](TempTree& tree) {
                  // The range now asks for fr_03.png as well, while the sheet ends at fr_02.png.
                  // The ignore line is repeated because the write replaces the whole list.
                  tree.write("repo/list.txt", "fr_%02d.png ids=1-3 # thing frames\nscreenshot.png ignore\n");
              },
              "fr_03.png", "none of the sheets"},
        Fault{"FrameOutsideTexture", "a frame reaching past the texture",
              [](TempTree& tree) { tree.writePng("res/img/sheet.png", 48, 32); }, "img/sheet.plist",
              "'fr_02.png'"},
        Fault{"TextureGone", "a sheet whose texture is gone",
              [](TempTree& tree) { std::filesystem::remove(tree.path("res/img/sheet.png")); },
              "img/sheet.plist", "texture 'sheet.png' missing"},
        Fault{"PictureDoesNotDecode", "a picture that does not decode",
              [](TempTree& tree) { tree.write("res/img/sheet.png", "not a png"); }, "img/sheet.plist",
              "does not decode"},
        Fault{"LaterScriptNamedByCode", "a later script once the code names it",
              [](TempTree& tree) { tree.write("repo/src/game/Story.cpp", "auto p = \"script/%s.gsf\";\n"); },
              "script/intro.gsf", "missing"},
        Fault{"FamilyWithoutIds", "a family in the code the list gives no ids",
              [](TempTree& tree) { tree.write("repo/src/game/New.cpp", "f(\"img/new_%d.plist\");\n"); },
              "img/new_%d.plist", "src/game/New.cpp:1"},
        Fault{"MissingFileNamesItsLine", "a missing file names the line that asks for it",
              [](TempTree& tree) { std::filesystem::remove(tree.path("res/sound/tap.mp3")); },
              "sound/tap.mp3", "src/game/Thing.cpp:6"},
        Fault{"SoundDoesNotDecode", "a sound that does not decode",
              [](TempTree& tree) { tree.write("res/sound/tap.mp3", std::string(4096, 'x')); },
              "sound/tap.mp3", "decode"},
        Fault{"DocumentInOneRoot", "a document wrapped in one root element",
              [](TempTree& tree) { tree.write("res/doc/help.txt", "<doc><p>hidden</p></doc>"); },
              "doc/help.txt", "no top-level"},
        Fault{"DocumentNotWellFormed", "a document that is not well-formed",
              [](TempTree& tree) { tree.write("res/doc/help.txt", "<p>open"); }, "doc/help.txt",
              "well-formed"},
        Fault{"FontPageGone", "a bitmap font whose page is gone",
              [](TempTree& tree) { std::filesystem::remove(tree.path("res/fonts/num.png")); },
              "fonts/num.fnt", "page 0 'num.png' missing"},
        Fault{"FontPageOtherSize", "a bitmap font page of another size",
              [](TempTree& tree) { tree.writePng("res/fonts/num.png", 32, 32); }, "fonts/num.fnt",
              "the font says 32x16"},
        Fault{"FontLacksJapanese", "a font without the Japanese the code prints",
              [](TempTree& tree) {
                  // Takes the place of the Japanese font under the same name, so the label text
                  // ミレル in the code is what the new font cannot draw.
                  std::filesystem::copy_file(std::string(MIREL_RESOURCES_DIR) + "/fonts/arial.ttf",
                                             tree.path("res/fonts/game.ttf"),
                                             std::filesystem::copy_options::overwrite_existing);
              },
              "fonts/game.ttf", "lacks"},
        Fault{"FontLacksAScriptsKana", "a script with a kana the font does not draw",
              [](TempTree& tree) {
                  // The script is present and well-formed, so the fault comes from its text alone.
                  tree.write("res/script/intro.gsf", "<Script><Talk text=\"\u3094\u3041\"/></Script>\n");
                  // Adds script/ to the texts the font has to cover; the list from `SetUp` names
                  // only the code and the help document.
                  tree.write("repo/list.txt",
                             "fr_%02d.png ids=1-2 # thing frames\n"
                             "fonts/game.ttf covers=code,doc/help.txt,script/ # labels\n"
                             "screenshot.png ignore\n");
              },
              "fonts/game.ttf", "lacks"},
        Fault{"BrokenListLine", "a broken list line",
              [](TempTree& tree) { tree.write("repo/list.txt", "fr_%02d.png # no ids\n"); }, "list.txt",
              "needs ids="}),
    [](const ::testing::TestParamInfo<Fault>& tc) { return std::string(tc.param.id); });

TEST_F(ResourceCheckTree, SearchRootsAreTriedInOrder) {
    // The built resources (second root) may hold what the source tree does not.
    std::filesystem::create_directories(tree.path("res2/sound"));
    // Moved rather than copied, so the sound can be found only through the second root.
    std::filesystem::rename(tree.path("res/sound/tap.mp3"), tree.path("res2/sound/tap.mp3"));
    Report r = run();
    EXPECT_TRUE(r.problems.empty()) << describe(r);
}

// Here the script ids come from the `grow` table instead of being written in the list.
TEST_F(ResourceCheckTree, FamiliesFollowTheMasterDataWhenItIsBuilt) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(tree.path("mirel.db").c_str(), &db), SQLITE_OK);
    // The other four tables stay empty but must exist, since a database lacking one of them is
    // refused.
    ASSERT_EQ(sqlite3_exec(db,
                           "create table girl(look);create table oldboy(id);create table zombie(id);"
                           "create table trap(id);create table grow(level, path);"
                           "insert into grow values (1,'intro'),(2,'ep02');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // `ids=episodes` names a set, so the pattern expands to script/intro.gsf and script/ep02.gsf
    // from the two rows.
    tree.write("repo/list.txt",
               "script/%s.gsf ids=episodes later # episodes\nscreenshot.png ignore\n"
               "fr_%02d.png ids=1-2 # thing frames\n");
    tree.write("res/script/intro.gsf", "<Talk>hi</Talk>");
    // The unclosed tag makes this the one faulty script; the other is well-formed and must add
    // nothing to the report.
    tree.write("res/script/ep02.gsf", "<Talk>broken");
    Report r = run(tree.path("mirel.db"));
    ASSERT_EQ(r.problems.size(), 1u) << describe(r);
    EXPECT_EQ(r.problems[0].name, "script/ep02.gsf");  // present, so checked although "later"
    EXPECT_TRUE(r.pending.empty()) << describe(r);
}

TEST_F(ResourceCheckTree, AFrameMayBeAnAliasInItsSheet) {
    // The game registers a frame under its aliases as well.
    std::string sheet = kSheet;
    // The alias list is put in right after the opening of the fr_02.png entry, so fr_03.png
    // becomes a second name for that frame and the range 1-3 is complete without a third picture.
    const std::string second = "<key>fr_02.png</key><dict>";
    sheet.replace(sheet.find(second), second.size(),
                  second + "<key>aliases</key><array><string>fr_03.png</string></array>");
    tree.write("res/img/sheet.plist", sheet);
    tree.write("repo/list.txt", "fr_%02d.png ids=1-3 # thing frames\nscreenshot.png ignore\n");
    Report r = run();
    EXPECT_TRUE(r.problems.empty()) << describe(r);
}

TEST_F(ResourceCheckTree, NamesInAScriptAreCheckedToo) {
    tree.write("res/script/intro.gsf",
               "<DefinePlist plistName=\"img/sheet.plist\"/>\n"
               "<DefineSound soundType=\"se\" soundId=\"1\" soundUrl=\"sound/gone.mp3\"/>\n"
               "<PlaceObject shapeName=\"fr_09.png\" objectName=\"a\"/>\n");
    // With this file both scripts of the list are present, which is why nothing is left pending at
    // the end.
    tree.write("res/script/outro.gsf", "<Talk owner=\"ミレル\">ok</Talk>");
    Report r = run();
    ASSERT_EQ(r.problems.size(), 2u) << describe(r);
    EXPECT_EQ(r.problems[0].name, "sound/gone.mp3");
    EXPECT_EQ(r.problems[0].who, "script/intro.gsf:2");
    EXPECT_EQ(r.problems[1].name, "fr_09.png");
    EXPECT_EQ(r.problems[1].who, "script/intro.gsf:3");
    EXPECT_TRUE(r.pending.empty()) << describe(r);
}

TEST(ResourceCheck, TellsResourceNamesFromOtherLiterals) {
    struct Case {
        const char* literal;
        bool resource;
    };
    // A name can qualify without an extension, as ui/title does, and with its conversion still in
    // place. A bare extension, a folder alone, a header, a name with a space and a web address do
    // not qualify, and neither does a display text that merely contains a slash.
    const Case cases[] = {
        {"img/girl/girl_%02d.plist", true},
        {"girl_%d_walk1.png", true},
        {"sound/bite.mp3", true},
        {"db/mirel.db", true},
        {"doc/help.txt", true},
        {"fonts/arial.ttf", true},
        {"script/%s.gsf", true},
        {"ui/title", true},
        {".png", false},
        {"img/", false},
        {"script/GSPlayer.h", false},
        {"%dpt", false},
        {"MIREL_CALL_ITEM", false},
        {"a b.png", false},
        {"http://example.com/a.png", false},
        {"所持数/%d", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceCheck::looksLikeResource(c.literal), c.resource) << c.literal;
}

}  // namespace
