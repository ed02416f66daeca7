/*
 * Points the process-wide store at a fresh temporary directory before a test, then closes it and
 * deletes the directory afterwards.
 */
#pragma once

#include "engine/fs/FileUtils.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Each test gets its own writable directory, so store.db starts absent.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirel-store-XXXXXX").string();
        // mkdtemp fills in the X's in place, so `pattern` holds the real name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        store().close();
        eng::FileUtils::getInstance().setWritablePath(m_dir);
    }

    void TearDown() override {
        // Closing flushes pending writes, so it comes before the directory goes.
        store().close();
        std::filesystem::remove_all(m_dir);
    }

    static eng::KeyValueStore& store() { return eng::KeyValueStore::getInstance(); }
    [[nodiscard]] std::string dbPath() const { return m_dir + eng::KeyValueStore::FILE_NAME; }

    std::string m_dir;
};
