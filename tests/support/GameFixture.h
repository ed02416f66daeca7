#pragma once

#include "RecordingJavaBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The engine as the game sees it on a device, without a window: a manual clock, a fresh
// writable directory, the repo's resources, the silent audio backend, a recording Java
// side, and a screen of the given pixel size under the game's 1242-wide design resolution.
// The framework and the app are not started; tests that need them call startApp().
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the framework services and app::App as the launch does.
    void startApp();
    // Advances the manual clock and runs one director frame.
    void frame(double seconds = 1.0 / 60);
    void frames(int count, double seconds = 1.0 / 60);
    // The Java-side calls of one method made so far, rendered with str().
    [[nodiscard]] std::vector<std::string> callsOf(const std::string& method) const;

    std::filesystem::path m_dataDir;
    RecordingJavaBackend* m_java = nullptr;
    float m_screenWidth = 1080;
    float m_screenHeight = 1920;
};

}  // namespace test
