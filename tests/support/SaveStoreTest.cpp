/*
 * Gives a test its own temporary writable directory and a manual clock, and afterwards restores
 * the system clock and deletes the directory.
 */
#include "SaveStoreTest.h"

#include "framework/sys/Time.h"

#include "engine/fs/FileUtils.h"
#include "engine/time/Clock.h"

#include <stdlib.h>

#include <filesystem>

namespace test {

void SaveStoreTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirel-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    // The store is one shared instance, so it is closed before the writable path moves to the new
    // directory.
    store().close();
    eng::FileUtils::getInstance().setWritablePath(m_dir);
    eng::Clock::useManual({startSeconds(), startMicroseconds()});
    ruk::sys::Time::Terminate();
    ASSERT_TRUE(ruk::sys::Time::Init());
}

void SaveStoreTest::TearDown() {
    store().close();
    ruk::sys::Time::Terminate();
    eng::Clock::useSystem();
    std::filesystem::remove_all(m_dir);
}

}  // namespace test
