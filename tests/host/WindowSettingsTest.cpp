// What the window remembers between runs, and the player's screenshots.
#include "ScreenshotKey.h"
#include "WindowSettings.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using host::WindowSettings;
namespace fs = std::filesystem;

// Checks that window settings survive a save and a load, that a missing or damaged file gives the
// defaults, and that screenshots hold the rendered frame in files of their own. Each test works in
// a fresh temporary directory, while a log sink gathers every line into m_lines. That lets a test
// assert silence as well as a message.
class WindowSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() /
            ("mirel-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that died before TearDown left behind; a stale settings file would
        // break the test that expects none.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_sink =
            eng::Log::addSink([this](eng::LogLevel, const std::string& line) { m_lines.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture does, or a later log line
        // would be pushed into a destroyed vector.
        eng::Log::removeSink(m_sink);
        fs::remove_all(m_dir);
    }
    [[nodiscard]] std::string path() const { return (m_dir / WindowSettings::kFileName).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    void write(const std::string& text) const { std::ofstream(path()) << text; }

    fs::path m_dir;
    int m_sink = 0;
    std::vector<std::string> m_lines;
};

TEST_F(WindowSettingsTest, WhatIsSavedIsWhatTheNextRunLoads) {
    WindowSettings placed;
    // A negative x has to survive the round trip, while the next test expects a negative width to
    // be refused.
    placed.placement = WindowSettings::Placement{-40, 25, 900, 700};
    placed.fullscreen = true;
    WindowSettings maximizedOnly;
    maximizedOnly.maximized = true;
    // All three go to the same path, so a value left over from the previous save would show up as
    // a mismatch.
    for (const WindowSettings& settings : {placed, maximizedOnly, WindowSettings{}}) {
        ASSERT_TRUE(settings.save(path()));
        EXPECT_EQ(WindowSettings::load(path()), settings);
    }
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(WindowSettingsTest, AMissingFileIsTheFirstRunAndADamagedOneIsLoggedAndIgnored) {
    EXPECT_EQ(WindowSettings::load(path()), WindowSettings{});
    EXPECT_TRUE(m_lines.empty());
    for (const char* damaged : {
             "{\"window\": {\"x\": 1, \"y\": 2, \"width\": 3",                           // cut short
             "[1, 2, 3]",                                                                // not an object
             "{\"window\": {\"x\": 1, \"y\": 2, \"width\": -5, \"height\": 100}}",       // no size
             "{\"window\": {\"x\": \"1\", \"y\": 2, \"width\": 300, \"height\": 100}}",  // a string
             "{\"window\": {\"fullscreen\": 1}}",                                        // not a bool
         }) {
        // Starts the count afresh, so the single line expected below belongs to this input alone.
        m_lines.clear();
        write(damaged);
        EXPECT_EQ(WindowSettings::load(path()), WindowSettings{}) << damaged;
        ASSERT_EQ(m_lines.size(), 1u) << damaged;
        EXPECT_NE(m_lines[0].find("damaged"), std::string::npos) << m_lines[0];
    }
}

TEST_F(WindowSettingsTest, ScreenshotsAreThePlainFrameAndNeverOverwriteEachOther) {
    auto renderer = eng::Renderer::createOffscreen(24, 40);
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignWidth(24);
    renderer->beginFrame(eng::Color4B{200, 30, 60, 255});
    renderer->endFrame();
    const std::string dir = (m_dir / "screenshots").string();
    const std::string first = host::saveScreenshot(*renderer, dir);
    // Taken straight after the first with no new frame, so a name made only from the time in
    // seconds would usually collide.
    const std::string second = host::saveScreenshot(*renderer, dir);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(dir));
    const auto image = eng::Image::loadFile(second);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 24);
    EXPECT_EQ(image->getHeight(), 40);
    EXPECT_EQ(image->pixelAt(5, 5), (eng::Color4B{200, 30, 60, 255}));
    ASSERT_FALSE(m_lines.empty());
    EXPECT_NE(m_lines.back().find("screenshot saved: " + second), std::string::npos) << m_lines.back();
}

}  // namespace
