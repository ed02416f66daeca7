/*
 * Checks that a mapped file gives exactly the bytes on disk, whether they are mapped or read into
 * memory as a fallback, and that the mapping lives as long as its owner. Each test works in its
 * own temporary directory, and a sink collects log lines of Warning level and above, so tests can
 * tell a quiet fallback from a reported one. Ownership is checked from outside, by counting the
 * process's mappings in /proc/self/maps, so these tests need Linux.
 */
#include "engine/base/Log.h"
#include "engine/fs/MappedFile.h"
#include "engine/fs/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mirel-mapped-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
        });
    }
    void TearDown() override {
        eng::Log::removeSink(m_sink);
        fs::remove_all(m_dir);
    }

    std::string put(const std::string& name, const std::string& bytes) {
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
        return m_dir + name;
    }

    static std::string bytesOf(const eng::MappedFile& file) {
        // The length is passed on, so zero bytes in the file do not end the string early.
        return std::string(reinterpret_cast<const char*>(file.data()), file.size());
    }

    // How many of this process's mappings are of `path`.
    static int mappingsOf(const std::string& path) {
        std::ifstream maps("/proc/self/maps");
        int count = 0;
        for (std::string line; std::getline(maps, line);) {
            // A line of the maps file ends with the path of the mapped file. For a deleted file
            // the kernel adds a note after the path, so this count works only while the file is in
            // place.
            if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
                ++count;
        }
        return count;
    }

    std::string m_dir;
    std::vector<std::string> m_logged;
    int m_sink = 0;
};

// Every byte value, over a few pages and not ending on a page boundary.
std::string pagesOfBytes() {
    std::string bytes;
    // 7 and 256 share no factor, so the pattern runs through all 256 values before it repeats. The
    // length is 12305 bytes, which is 17 past the end of the third 4096-byte page.
    for (int i = 0; i < 3 * 4096 + 17; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    return bytes;
}

TEST_F(MappedFileTest, GivesTheFilesBytesMappedWhereItCan) {
    // A file of /proc says it is empty and still has something to read: it is read instead.
    const std::string proc = "/proc/self/cmdline";
    // The expected bytes are read at run time, since the command line depends on how the test was
    // started.
    const std::optional<std::string> procBytes = eng::readRegularFile(proc);
    ASSERT_TRUE(procBytes && !procBytes->empty());
    struct Case {
        std::string path;
        std::string bytes;
        bool mapped;
    } cases[] = {
        {put("pages", pagesOfBytes()), pagesOfBytes(), true},
        {put("one", "x"), "x", true},
        {put("empty", ""), "", false},
        {proc, *procBytes, false},
    };
    for (const Case& c : cases) {
        const std::optional<eng::MappedFile> file = eng::MappedFile::open(c.path);
        ASSERT_TRUE(file.has_value()) << c.path;
        // An empty file opens successfully but is not mapped, as mmap refuses a length of zero.
        EXPECT_EQ(file->isMapped(), c.mapped) << c.path;
        EXPECT_EQ(file->size(), c.bytes.size()) << c.path;
        EXPECT_EQ(bytesOf(*file), c.bytes) << c.path;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_logged.empty()) << m_logged.front();
}

// Files of /sys say they hold a page and cannot be mapped: the bytes are read, and the log says why.
TEST_F(MappedFileTest, AFileTheKernelWillNotMapIsReadInstead) {
    const std::string path = "/sys/devices/system/cpu/online";
    const std::optional<std::string> bytes = eng::readRegularFile(path);
    // The path may not exist on some systems or in containers, and that says nothing about the
    // mapping code.
    if (!bytes) GTEST_SKIP() << path << " is not here";
    const std::optional<eng::MappedFile> file = eng::MappedFile::open(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->isMapped());
    EXPECT_EQ(bytesOf(*file), *bytes);
    ASSERT_EQ(m_logged.size(), 1u);
    EXPECT_NE(m_logged[0].find("cannot map " + path), std::string::npos) << m_logged[0];
}

TEST_F(MappedFileTest, WhatCannotBeOpenedGivesNoneAndALogLineWithoutBlocking) {
    // A plain open for reading would wait here for a writer, so a blocking open would hang the
    // test.
    ASSERT_EQ(::mkfifo((m_dir + "fifo").c_str(), 0644), 0);
    fs::create_directory(m_dir + "dir");
    for (const std::string name : {"absent", "fifo", "dir"}) {
        m_logged.clear();
        EXPECT_FALSE(eng::MappedFile::open(m_dir + name).has_value()) << name;
        ASSERT_EQ(m_logged.size(), 1u) << name;
        EXPECT_NE(m_logged[0].find(m_dir + name), std::string::npos) << m_logged[0];
    }
}

// Fonts stay mapped while the game runs; an update of the installed files renames new ones over
// them or deletes them, and what is open keeps the bytes it had.
TEST_F(MappedFileTest, KeepsItsBytesWhenThePathIsReplacedOrDeleted) {
    const std::string path = put("font", pagesOfBytes());
    const std::optional<eng::MappedFile> file = eng::MappedFile::open(path);
    ASSERT_TRUE(file && file->isMapped());

    // A rename changes only which file the path names. The map still refers to the old file, which
    // the kernel keeps until the last use ends. The new file has another size and content, so a
    // mix-up would show.
    fs::rename(put("newer", std::string(5000, 'n')), path);
    EXPECT_EQ(bytesOf(*file), pagesOfBytes()) << "replaced";
    fs::remove(path);
    EXPECT_EQ(bytesOf(*file), pagesOfBytes()) << "deleted";
}

TEST_F(MappedFileTest, TheMapGoesWithItsLastOwner) {
    const std::string first = put("first", pagesOfBytes());
    const std::string second = put("second", "second");
    // Optionals let the test destroy each owner at a chosen moment.
    std::optional<eng::MappedFile> a = eng::MappedFile::open(first);
    std::optional<eng::MappedFile> b = eng::MappedFile::open(second);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(mappingsOf(first), 1);
    ASSERT_EQ(mappingsOf(second), 1);

    eng::MappedFile moved(std::move(*a));
    // Destroys the moved-from object. If it still held the address it would unmap the bytes that
    // moved now owns.
    a.reset();
    EXPECT_EQ(mappingsOf(first), 1) << "the moved-from object gave up nothing it still owned";
    EXPECT_EQ(bytesOf(moved), pagesOfBytes());

    *b = std::move(moved);
    EXPECT_EQ(mappingsOf(second), 0) << "assigning over a map lets it go";
    EXPECT_EQ(bytesOf(*b), pagesOfBytes());
    // After the two moves b is the only owner of the first map, so this must release it.
    b.reset();
    EXPECT_EQ(mappingsOf(first), 0);
}

}  // namespace
