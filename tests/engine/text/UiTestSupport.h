#pragma once

#include "../support/EngineTestFixture.h"

#include "engine/event/EventTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

namespace fs = std::filesystem;

// A running scene on a 1242 x 2208 design over a screen of the same size, the game's resources
// after the temp directory on the search path, and touches given in design units.
class UiFixture : public enginetest::TempResourceTest {
protected:
    static constexpr float kWidth = 1242;
    static constexpr float kHeight = 2208;

    void SetUp() override {
        eng::Log::setStderrLevel(eng::LogLevel::Error);
        TempResourceTest::SetUp();
        eng::Director& d = eng::Director::getInstance();
        d.reset();
        d.setFrameSize(kWidth, kHeight);
        d.setDesignResolutionSize(kWidth, kHeight);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }

    void TearDown() override {
        eng::Director::getInstance().reset();
        TempResourceTest::TearDown();
    }

    [[nodiscard]] std::vector<std::string> laterSearchPaths() const override { return {MIREL_RESOURCES_DIR}; }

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
};

}  // namespace uitest
