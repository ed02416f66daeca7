// Where the game finds its files: the search order, and the binary that finds none.
#include "HostRun.h"
#include "ResourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The order itself is checked by calling the search functions on small made-up trees; the relative
// flag and the start that finds nothing also go through the real binary. Everything lies under
// HostRun's `dir`, which is emptied before each test.
class ResourceRootTest : public test::HostRun {
protected:
    // A directory holding the master data (or not).
    std::string place(const std::string& name, bool withDatabase) const {
        // Returns the new root, which has a db directory either way and, if asked, a one-byte
        // mirel.db. The cases expect such a place to win, so the search has to go by the file
        // being there, not by what it holds.
        const fs::path root = dir / name;
        fs::create_directories(root / "db");
        if (withDatabase) std::ofstream(root / "db" / "mirel.db") << "x";
        return root.string();
    }
};

// `flag` and `flagWithoutData` fill the same string, so a row sets at most one of them; with
// neither set the search gets an empty flag.
struct OrderCase {
    const char* name;
    bool flag;             // --resources given, holding the master data
    bool flagWithoutData;  // --resources given, holding none
    bool installed;        // share/mirel beside bin/
    bool executableInBuildTree;
    const char* expected;  // the winning place's description starts so; null: none found
};

TEST_F(ResourceRootTest, TheFirstPlaceHoldingTheMasterDataWins) {
    const std::vector<OrderCase> cases = {
        {"the flag over everything", true, false, true, true, "--resources"},
        {"a flag without data falls through", false, true, true, false, "beside the executable"},
        {"an installed tree", false, false, true, false, "beside the executable"},
        {"an installed tree over the build tree", false, false, true, true, "beside the executable"},
        {"the build tree for its own binary", false, false, false, true, "the build tree"},
        {"a copied binary never uses the trees", false, false, false, false, nullptr},
        {"nothing anywhere", false, true, false, false, nullptr},
    };
    const std::string source = dir / "source";
    place("source/resources", false);  // the source tree holds no built data
    fs::create_directories(dir / "source" / "resources" / "ui");
    const std::string build = dir / "build";
    place("build/resources", true);
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both spots an installed tree can take are cleared, or one left by an earlier round could
        // win here: prefix/games leads to prefix/share/mirel, build leads to share/mirel under
        // `dir`. The flag's directories may stay, as they count only when the flag names them.
        fs::remove_all(dir / "prefix");
        fs::remove_all(dir / "share");
        fs::create_directories(dir / "prefix" / "games");
        const std::string exe = c.executableInBuildTree ? build : (dir / "prefix" / "games").string();
        // Normalised because it is compared as text further down: build/../share/mirel becomes
        // share/mirel.
        const fs::path installed = (fs::path(exe) / ".." / "share" / "mirel").lexically_normal();
        if (c.installed) place(fs::relative(installed, dir).string(), true);
        std::string flag;
        if (c.flag) flag = place("mine", true);
        if (c.flagWithoutData) flag = place("empty", false);

        const std::vector<host::ResourcePlace> order = host::resourceSearchOrder(flag, exe, build, source);
        const auto root = host::findResourceRoot(order);
        if (c.expected == nullptr) {
            // root->where is read only when the check fails, which is when root holds a value.
            EXPECT_FALSE(root) << root->where;
            continue;
        }
        ASSERT_TRUE(root);
        EXPECT_EQ(root->where.rfind(c.expected, 0), 0u) << root->where;
        if (std::string(c.expected) == "the build tree") {
            // The built data over the committed resources.
            EXPECT_EQ(root->paths, (std::vector<std::string>{build + "/resources", source + "/resources"}));
        }
        if (std::string(c.expected) == "beside the executable") {
            EXPECT_EQ(root->paths, (std::vector<std::string>{installed.string()}));
        }
    }
}

TEST_F(ResourceRootTest, ARelativeFlagIsResolvedAgainstTheWorkingDirectory) {
    linkResources(dir / "here" / "res");
    // With the other three arguments empty, the flag's place is the only one in the order.
    const std::vector<host::ResourcePlace> order = host::resourceSearchOrder("res", "", "", "");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].paths, std::vector<std::string>{(fs::current_path() / "res").string()});

    // The game played from there finds every picture through the relative root.
    const std::string cmd =
        "cd " + (dir / "here").string() + " && " + MIREL_BINARY_DIR +
        "/mirel --headless --seconds 12 --resources res --data-dir data --report r.json >" +
        (dir / "out.txt").string() + " 2>&1";
    // The shell changes directory first, so res, data and r.json all lie in `here`; out.txt has a
    // full path, so output() still finds it.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << output();
    const rapidjson::Document r = report(dir / "here" / "r.json");
    // report() gives an empty object for a report that does not parse, and reading "warnings" from
    // that would hit a missing member.
    ASSERT_TRUE(r.HasMember("warnings") && r["warnings"].IsArray()) << output();
    for (const auto& warning : r["warnings"].GetArray()) {
        EXPECT_NE(std::string(warning.GetString()).rfind("missing resource", 0), 0u) << warning.GetString();
    }
    EXPECT_EQ(r["scene"].GetString(), std::string("TitleScene")) << output();
}

TEST_F(ResourceRootTest, ABinaryWithNoResourcesAnywhereSaysWhereItLookedAndExits1) {
    fs::create_directories(dir / "alone" / "games");
    const fs::path lone = dir / "alone" / "games" / "mirel";
    // Copying moves the place beside the executable: from alone/games it is alone/share/mirel,
    // which is not created. runMirel would start the binary in the build directory instead.
    fs::copy_file(fs::path(MIREL_BINARY_DIR) / "mirel", lone);
    const std::string cmd = lone.string() + " --headless --frames 1 --resources " +
                            (dir / "nothing").string() + " >" + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string out = output();
    EXPECT_NE(out.find("no resource root with db/mirel.db found"), std::string::npos) << out;
    EXPECT_NE(out.find("--resources " + (dir / "nothing").string()), std::string::npos) << out;
    EXPECT_NE(out.find("beside the executable: " + (dir / "alone" / "share" / "mirel").string()),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("build tree"), std::string::npos) << out;
}

}  // namespace
