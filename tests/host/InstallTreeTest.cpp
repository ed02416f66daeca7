// The installed game: installed into a scratch DESTDIR, started from an unrelated directory
// with no source or build tree beside it, it finds its files beside itself, keeps the save in
// XDG_DATA_HOME and reaches the title.
#include "HostRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class InstallTreeTest : public test::HostRun {
protected:
    // Appends to out.txt, where runMirel overwrites it, so output() shows the install and the game
    // run together. Gives -1 when the shell did not exit normally.
    int sh(const std::string& cmd) const {
        const int status = std::system((cmd + " >>" + (dir / "out.txt").string() + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(InstallTreeTest, TheInstalledGameReachesTheTitleFromAnywhere) {
    const fs::path stage = dir / "stage";
    // DESTDIR is put in front of the prefix, so files meant for /usr land in stage/usr and the
    // real system is not touched.
    ASSERT_EQ(sh("DESTDIR=" + stage.string() + " " + MIREL_CMAKE + " --install " + MIREL_BINARY_DIR +
                 " --prefix /usr"),
              0)
        << output();
    const fs::path usr = stage / "usr";
    for (const char* file : {"games/mirel", "share/mirel/db/mirel.db", "share/mirel/ui/title.plist",
                             "share/applications/mirel.desktop", "share/icons/hicolor/48x48/apps/mirel.png",
                             "share/icons/hicolor/256x256/apps/mirel.png", "share/man/man6/mirel.6.gz",
                             "share/doc/mirel/copyright", "share/doc/mirel/fonts/arial.ttf.copyright"}) {
        EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    }
    // The launcher must name the final path: the scratch directory may not leak into the installed
    // file.
    EXPECT_NE(read(usr / "share/applications/mirel.desktop").find("Exec=/usr/games/mirel\n"),
              std::string::npos);

    const fs::path elsewhere = dir / "elsewhere";
    const fs::path xdg = dir / "xdg";
    fs::create_directories(elsewhere);
    // HOME is unset and no --data-dir is given, which leaves XDG_DATA_HOME to decide where the
    // save goes.
    ASSERT_EQ(sh("cd " + elsewhere.string() + " && env -u HOME XDG_DATA_HOME=" + xdg.string() + " " +
                 (usr / "games" / "mirel").string() + " --headless --seconds 12 --report " +
                 (dir / "report.json").string()),
              0)
        << output();
    // The new variable hides the method of the same name already in its own initializer, so the
    // call needs this->.
    const auto report = this->report(dir / "report.json");
    ASSERT_TRUE(report.HasMember("scene")) << output();
    EXPECT_STREQ(report["scene"].GetString(), "TitleScene");
    EXPECT_EQ(report["errors"].Size(), 0u) << output();
    EXPECT_TRUE(fs::is_regular_file(xdg / "mirel" / "store.db"));
    // The game was started in this directory, so a file written relative to the working directory
    // would show up here.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
