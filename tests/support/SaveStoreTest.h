#pragma once

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace test {

// A fresh writable directory with its own store, the device clock on manual at `startTime()`
// and the framework clock started from it: what the save data needs and nothing more.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] virtual int64_t startSeconds() const { return 1'600'000'000; }
    [[nodiscard]] virtual int64_t startMicroseconds() const { return 0; }

    static eng::KeyValueStore& store() { return eng::KeyValueStore::getInstance(); }

    std::string m_dir;
};

}  // namespace test
