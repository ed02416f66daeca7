/*
 * Tests file lookup, reading and writing against a real temporary directory that is made for each
 * test. Relative names are resolved through an ordered list of search paths, and the answers are
 * remembered until that list changes. FileUtils is one shared instance, so SetUp saves its search
 * paths and TearDown restores them, while a log sink collects warnings for the test that checks
 * them. Tests create their files with put() and name paths under the temporary root with dir().
 */
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a string that it can
        // change. The same string then holds the directory's real path.
        std::string pattern = (fs::temp_directory_path() / "mirel-fs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_savedPaths = files().getSearchPaths();
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Warning) {
                m_warnings.push_back(text);
            }
        });
    }

    void TearDown() override {
        // The sink's lambda points into this fixture, so it must be gone before the fixture is
        // destroyed.
        eng::Log::removeSink(m_sink);
        files().setSearchPaths(m_savedPaths);
        fs::remove_all(m_root);
    }

    static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }

    // Creates the missing parent directories first, since opening a stream does not. The unnamed
    // stream closes at the end of its statement, so the content is in the file when the path is
    // returned.
    std::string put(const std::string& relative, const std::string& content) {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    [[nodiscard]] std::string dir(const std::string& name) const { return (m_root / name).string(); }

    fs::path m_root;
    std::vector<std::string> m_savedPaths;
    std::vector<std::string> m_warnings;
    int m_sink = 0;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    put("patch/img/a.png", "patched");
    put("base/img/a.png", "original");
    put("base/img/b.png", "only-base");

    files().setSearchPaths({dir("patch"), dir("base")});
    // A slash is added to a stored path that lacks one.
    EXPECT_EQ(files().getSearchPaths().front(), dir("patch") + "/");
    EXPECT_EQ(files().fullPathForFilename("img/a.png"), dir("patch") + "/img/a.png");
    EXPECT_EQ(files().getStringFromFile("img/a.png"), "patched");
    EXPECT_EQ(files().getStringFromFile("img/b.png"), "only-base");

    files().setSearchPaths({dir("base")});
    // Without the second argument the path goes to the end, so base still wins for a name that
    // both hold.
    files().addSearchPath(dir("patch"));
    EXPECT_EQ(files().getStringFromFile("img/a.png"), "original");
    // The directory is already last in the list, but with true it is tried first.
    files().addSearchPath(dir("patch") + "/", true);
    EXPECT_EQ(files().getStringFromFile("img/a.png"), "patched");
}

// A frame may ask for the same resource many times: the file system is asked once per name
// (found or not) until the search paths change.
TEST_F(FileUtilsTest, NamesResolveOnceUntilTheSearchPathsChange) {
    const std::string found = put("base/img/a.png", "x");
    files().setSearchPaths({dir("base")});
    // These two calls store one hit and one miss. The files are then swapped on disk, so the
    // unchanged answers below can only come from memory.
    ASSERT_EQ(files().fullPathForFilename("img/a.png"), found);
    ASSERT_EQ(files().fullPathForFilename("img/late.png"), "");
    fs::remove(found);
    put("base/img/late.png", "y");
    EXPECT_EQ(files().fullPathForFilename("img/a.png"), found);
    EXPECT_EQ(files().fullPathForFilename("img/late.png"), "");

    // Setting the very same list also counts as a change and drops the remembered answers.
    files().setSearchPaths({dir("base")});
    EXPECT_EQ(files().fullPathForFilename("img/a.png"), "");
    EXPECT_EQ(files().fullPathForFilename("img/late.png"), dir("base") + "/img/late.png");

    put("front/img/a.png", "z");
    // Adding a path must drop them too, because img/a.png has just been remembered as missing.
    files().addSearchPath(dir("front"), true);
    EXPECT_EQ(files().fullPathForFilename("img/a.png"), dir("front") + "/img/a.png");
}

TEST_F(FileUtilsTest, MissingFilesAnswerEmptyAndWarn) {
    put("base/img/dir/keep.txt", "x");
    files().setSearchPaths({dir("base")});

    // A directory is not a file, and an empty name finds nothing.
    for (const char* name : {"img/none.png", "img/dir", "", "/definitely/not/here.txt"}) {
        SCOPED_TRACE(name);
        m_warnings.clear();
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_FALSE(files().isFileExist(name));
        EXPECT_FALSE(files().getDataFromFile(name).has_value());
        // Three calls asked for the name, but one warning is enough. Repeated requests for a
        // missing resource must not fill the log.
        ASSERT_EQ(m_warnings.size(), 1U);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(m_warnings[0].rfind("missing resource: ", 0), 0U) << m_warnings[0];
    }
}

TEST_F(FileUtilsTest, AbsolutePathsBypassSearchPaths) {
    const std::string path = put("elsewhere/data.bin", "abc");
    // With no search paths a relative name has nowhere to be found, while a full path still works.
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename(path), path);
    EXPECT_EQ(files().fullPathForFilename("data.bin"), "");
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsThroughAtomicWrite) {
    // Zero bytes at the start, middle and end would cut the data short if it were treated as a C
    // string, and the newline would show a text conversion.
    const std::vector<uint8_t> data = {0x00, 0xFF, 0x00, 'a', '\n', 0x00};
    const std::string target = dir("out.bin");
    ASSERT_TRUE(files().writeDataToFile(data, target));
    EXPECT_EQ(files().getDataFromFile(target), data);

    ASSERT_TRUE(files().writeStringToFile("replaced", target));
    EXPECT_EQ(files().getStringFromFile(target), "replaced");

    // Nothing but the target is left behind in the directory.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"out.bin"});

    EXPECT_TRUE(files().removeFile(target));
    EXPECT_FALSE(files().isFileExist(target));
    EXPECT_FALSE(files().removeFile(target));
}

TEST_F(FileUtilsTest, StaleTemporariesOfKilledWritesAreRemoved) {
    // A leftover name is a non-empty name, then .tmp-, a number, a dash and a number at the very
    // end.
    const std::vector<std::string> stale = {"notifications.json.tmp-123-0", "settings.json.tmp-99999-12"};
    // Near misses that must stay: a letter or nothing in place of a number, no name before the
    // suffix, text after it, or a file in a subdirectory, which is not searched.
    const std::vector<std::string> kept = {"store.db", "notifications.json", "a.tmp-x-1",    "a.tmp-1",
                                           ".tmp-1-2", "notes.tmp-1-2.txt",  "sub/b.tmp-1-2"};
    for (const auto& name : stale) put(name, "half");
    for (const auto& name : kept) put(name, "keep");
    // The name fits the pattern, but only files may be removed, so it is not in the count of 2.
    fs::create_directory(m_root / "d.tmp-1-2");
    EXPECT_EQ(files().removeStaleTemporaries(m_root.string() + "/"), 2);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(m_root / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(m_root / name)) << name;
    EXPECT_TRUE(fs::is_directory(m_root / "d.tmp-1-2"));
    EXPECT_EQ(files().removeStaleTemporaries(dir("missing")), 0);
}

TEST_F(FileUtilsTest, WriteIntoMissingDirectoryFailsWithoutLeftovers) {
    EXPECT_FALSE(files().writeStringToFile("x", dir("no/such/dir/f.txt")));
    // A write does not create parent directories, not even the first one.
    EXPECT_FALSE(fs::exists(dir("no")));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemandWithTrailingSlash) {
    const std::string wanted = dir("data/deeper");
    files().setWritablePath(wanted);
    // Setting the path only records it. This check must come before getWritablePath(), which
    // creates the directory.
    EXPECT_FALSE(fs::exists(wanted));
    EXPECT_EQ(files().getWritablePath(), wanted + "/");
    EXPECT_TRUE(files().isDirectoryExist(wanted));
    EXPECT_TRUE(files().createDirectory(dir("a/b/c")));
    EXPECT_TRUE(files().isDirectoryExist(dir("a/b/c")));
}

}  // namespace
