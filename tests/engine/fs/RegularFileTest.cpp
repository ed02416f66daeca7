/*
 * Checks that the read, append and path test helpers accept regular files, also through a symlink,
 * and refuse FIFOs and directories. One table of paths is run through all three functions in a
 * temporary directory, and the order of its rows matters because appends change what later rows
 * read.
 */
#include "engine/fs/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mirel-regular-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string m_dir;
};

// Nothing here may block: a FIFO without a writer or reader answers at once, as a file that
// cannot be opened, and is left in place.
TEST_F(RegularFileTest, OnlyRegularFilesAreReadOrAppendedTo) {
    std::ofstream(m_dir + "plain") << "one\n";
    ASSERT_EQ(::mkfifo((m_dir + "fifo").c_str(), 0644), 0);
    fs::create_directory(m_dir + "dir");
    fs::create_symlink(m_dir + "plain", m_dir + "link");
    struct Case {
        const char* name;
        bool usable;
        // The link row expects the text that the plain row has just appended, as both names lead
        // to one file. For absent it is null although the path is usable: there is nothing to
        // read, but an append may create the file.
        const char* before;  // what a read finds, when usable
    } cases[] = {
        {"plain", true, "one\n"}, {"link", true, "one\nmore\n"}, {"absent", true, nullptr},
        {"fifo", false, nullptr}, {"dir", false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = m_dir + c.name;
        EXPECT_EQ(eng::isAbsentOrRegularFile(path), c.usable) << c.name;
        const auto read = eng::readRegularFile(path);
        EXPECT_EQ(read.has_value(), c.before != nullptr) << c.name;
        if (read && c.before) {
            EXPECT_EQ(*read, c.before) << c.name;
        }
        EXPECT_EQ(eng::appendToRegularFile(path, "more\n"), c.usable) << c.name;
    }
    EXPECT_EQ(eng::readRegularFile(m_dir + "absent"), "more\n") << "created by the append";
    // One append through plain and one through link.
    EXPECT_EQ(eng::readRegularFile(m_dir + "plain"), "one\nmore\nmore\n");
    EXPECT_TRUE(fs::is_fifo(m_dir + "fifo"));
}

}  // namespace
