#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

namespace fs = std::filesystem;

// A running scene on a 1242 x 2208 design over a screen of the same size, the game's resources
// and a temp directory on the search path, a log recorder, and touches given in design units.
class UiFixture : public ::testing::Test {
protected:
    static constexpr float kWidth = 1242;
    static constexpr float kHeight = 2208;

    void SetUp() override {
        eng::Log::setStderrLevel(eng::LogLevel::Error);
        std::string pattern = (fs::temp_directory_path() / "mirel-ui-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        m_savedPaths = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().setSearchPaths({m_dir, MIREL_RESOURCES_DIR});
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
        });
        eng::Director& d = eng::Director::getInstance();
        d.reset();
        d.setFrameSize(kWidth, kHeight);
        d.setDesignResolutionSize(kWidth, kHeight);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }

    void TearDown() override {
        eng::Director::getInstance().reset();
        eng::AutoreleasePool::getInstance().clear();
        eng::Log::removeSink(m_sink);
        eng::FileUtils::getInstance().setSearchPaths(m_savedPaths);
        fs::remove_all(m_dir);
    }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(m_dir + name).parent_path());
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
        return name;
    }

    std::string writePng(const std::string& name, const eng::Image& image) {
        fs::create_directories(fs::path(m_dir + name).parent_path());
        EXPECT_TRUE(image.savePng(m_dir + name));
        return name;
    }

    [[nodiscard]] bool logged(const std::string& text) const {
        for (const auto& line : m_logged) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // One frame of virtual time.
    static void frame(float dt = 1.f / 60.f) { eng::Director::getInstance().mainLoop(dt); }
    static void frames(int count, float dt = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) frame(dt);
    }

    // Touch phases for finger 0 at a design point, each delivered by one frame.
    static void touch(eng::EventTouch::EventCode code, eng::Vec2 at, int id = 0) {
        eng::Director::getInstance().queueTouches(code, {{id, eng::Vec2(at.x, kHeight - at.y)}});
        frame();
    }
    static void press(eng::Vec2 at) { touch(eng::EventTouch::EventCode::BEGAN, at); }
    static void move(eng::Vec2 at) { touch(eng::EventTouch::EventCode::MOVED, at); }
    static void release(eng::Vec2 at) { touch(eng::EventTouch::EventCode::ENDED, at); }
    static void tap(eng::Vec2 at) {
        press(at);
        release(at);
    }
    // A straight drag in `steps` moves, one frame each, then the release at the end point.
    static void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        press(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
        release(to);
    }

    // Draws `root` alone on an offscreen target, one design unit a pixel.
    static eng::Image render(eng::Node* root, int w, int h, eng::Color4B clear = {0, 0, 0, 255}) {
        auto renderer = eng::Renderer::createOffscreen(w, h);
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return eng::Image{};
        renderer->setDesignWidth(static_cast<float>(w));
        renderer->beginFrame(clear);
        root->visit(*renderer, eng::AffineTransform::Identity, true);
        renderer->endFrame();
        return renderer->readPixels();
    }

    // Bounds (y up) of the pixels for which `match` holds; empty when none does.
    struct Box {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        [[nodiscard]] bool empty() const { return maxX < 0; }
    };
    static Box boxOf(const eng::Image& image, const std::function<bool(eng::Color4B)>& match) {
        Box box;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                if (!match(image.pixelAt(x, y))) continue;
                const int up = image.getHeight() - 1 - y;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, up);
                box.maxY = std::max(box.maxY, up);
            }
        }
        return box;
    }

    eng::Scene* scene = nullptr;
    std::string m_dir;
    std::vector<std::string> m_logged;

private:
    std::vector<std::string> m_savedPaths;
    int m_sink = 0;
};

}  // namespace uitest
