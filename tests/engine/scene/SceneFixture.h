#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace eng::test {

// A running scene on a 1242-wide design over a 621 x 1104 screen; the director is
// reset around every test so nothing leaks from one to the next.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderrLevel(LogLevel::Error);
        Director& d = Director::getInstance();
        d.reset();
        d.setFrameSize(621, 1104);
        d.setDesignResolutionSize(1242, 2208);
        scene = Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance().reset();
        AutoreleasePool::getInstance().clear();
    }
    // Frames of the given lengths (seconds), one after another.
    static void frames(std::initializer_list<float> steps) {
        for (float dt : steps) Director::getInstance().mainLoop(dt);
    }
    static void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Director::getInstance().mainLoop(dt);
    }

    Scene* scene = nullptr;
};

}  // namespace eng::test
