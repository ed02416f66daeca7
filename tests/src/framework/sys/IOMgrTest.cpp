/*
 * Checks the file helpers against a real temporary directory. The fixture points the engine's
 * process-wide writable path at a docs folder inside a private root, and the doc helpers resolve
 * their names below it, while write takes a path as it is. The parameterised tests feed names that
 * climb out of docs and expect each doc helper used to refuse them.
 */
#include "framework/sys/IOMgr.h"

#include "engine/fs/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ruk::sys::IOMgr;
namespace fs = std::filesystem;

class IOMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = fs::temp_directory_path() / ("iomgr_test_" + std::to_string(::getpid()));
        // One level below the root, so that "../x" lands in the root, which the test owns and
        // removes afterwards.
        m_Docs = m_Root / "docs";
        fs::create_directories(m_Docs);
        // The path belongs to a shared singleton, so the old value is kept and put back for
        // whatever tests run next in this process.
        m_PreviousWritable = eng::FileUtils::getInstance().getWritablePath();
        eng::FileUtils::getInstance().setWritablePath(m_Docs.string());
    }
    void TearDown() override {
        eng::FileUtils::getInstance().setWritablePath(m_PreviousWritable);
        // The root's name depends on the process id alone, so leftovers would be seen by the next
        // test of the same process.
        fs::remove_all(m_Root);
    }

    fs::path m_Root;
    fs::path m_Docs;
    std::string m_PreviousWritable;
};

TEST_F(IOMgrTest, DocumentRoundTripKeepsEveryByte) {
    // Zero bytes would cut the data short if it were handled as a C string, and 0x0a would change
    // under text-mode translation.
    const std::vector<uint8_t> bytes{0x00, 0xff, 0x0a, 0x00, 0x41};
    ASSERT_TRUE(IOMgr::write_doc("blob.bin", bytes.data(), bytes.size()));
    EXPECT_TRUE(fs::exists(m_Docs / "blob.bin"));
    EXPECT_TRUE(IOMgr::is_doc_file_exist("blob.bin"));
    EXPECT_FALSE(IOMgr::is_doc_dir_exist("blob.bin"));
    EXPECT_EQ(IOMgr::get_Data_from_doc_file("blob.bin"), bytes);

    // Rewriting replaces the whole file, also with nothing.
    ASSERT_TRUE(IOMgr::write_doc("blob.bin", "", 0));
    // An empty file gives an empty string, whereas a missing one gives nullopt, as the last check
    // shows.
    EXPECT_EQ(IOMgr::get_string_from_doc_file("blob.bin"), std::string());

    EXPECT_TRUE(IOMgr::remove_doc("blob.bin"));
    EXPECT_FALSE(IOMgr::is_doc_file_exist("blob.bin"));
    EXPECT_FALSE(IOMgr::remove_doc("blob.bin"));
    EXPECT_EQ(IOMgr::get_string_from_doc_file("blob.bin"), std::nullopt);
}

TEST_F(IOMgrTest, SubdirectoriesMustBeMadeFirst) {
    const std::string text = "{\"a\":1}";
    EXPECT_FALSE(IOMgr::write_doc("cache/v/version.json", text.data(), text.size()));
    EXPECT_FALSE(IOMgr::is_doc_dir_exist("cache/v"));
    // Makes both levels in one call; write_doc makes none of them.
    ASSERT_TRUE(IOMgr::make_doc_dir("cache/v"));
    EXPECT_TRUE(IOMgr::is_doc_dir_exist("cache/v"));
    ASSERT_TRUE(IOMgr::write_doc("cache/v/version.json", text.data(), text.size()));
    EXPECT_EQ(IOMgr::get_string_from_doc_file("cache/v/version.json"), text);
}

TEST_F(IOMgrTest, WriteTakesAFullPath) {
    const std::string text = "full";
    // Lies outside docs on purpose, since write is not confined to the writable directory.
    const fs::path target = m_Root / "outside.txt";
    EXPECT_TRUE(IOMgr::write(target.string(), text.data(), text.size()));
    EXPECT_EQ(fs::file_size(target), text.size());
    EXPECT_FALSE(IOMgr::write("", text.data(), text.size()));
    EXPECT_FALSE(IOMgr::write((m_Root / "missing" / "x").string(), text.data(), text.size()));
    EXPECT_FALSE(IOMgr::write(target.string(), nullptr, 3));
}

// Names that would leave the writable directory are refused by every helper.
class IOMgrRefusedNameTest : public IOMgrTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IOMgrRefusedNameTest, RefusedEverywhere) {
    const std::string name = GetParam();
    // Something that a refused name could reach if it were let through.
    const fs::path bait = m_Root / "x";
    {
        const std::string t = "bait";
        ASSERT_TRUE(IOMgr::write(bait.string(), t.data(), t.size()));
    }

    const std::string text = "evil";
    EXPECT_FALSE(IOMgr::write_doc(name, text.data(), text.size()));
    EXPECT_FALSE(IOMgr::is_doc_file_exist(name));
    EXPECT_FALSE(IOMgr::remove_doc(name));
    EXPECT_EQ(IOMgr::get_string_from_doc_file(name), std::nullopt);
    EXPECT_EQ(IOMgr::doc_path(name), "");
    // A removal that got through would have taken the bait away.
    EXPECT_TRUE(fs::exists(bait));
    EXPECT_EQ(fs::file_size(bait), 4u);
}

std::string refusedCaseName(const ::testing::TestParamInfo<const char*>& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so the values cannot
    // name themselves. The index ties this list to the order of the values below; extend both
    // together.
    static const char* const kNames[] = {"empty", "parent", "climbing", "absolute"};
    return kNames[info.index];
}

// The third name begins harmlessly, but from docs it goes into sub, back to docs and up to the
// root, ending at the same x as the second.
INSTANTIATE_TEST_SUITE_P(Cases, IOMgrRefusedNameTest, ::testing::Values("", "../x", "sub/../../x", "/tmp/x"),
                         refusedCaseName);

}  // namespace
