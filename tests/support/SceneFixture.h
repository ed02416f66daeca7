#pragma once

#include "GameFixture.h"
#include "framework/snd/SoundMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A running engine scene on the game's screen with the game's sheets and sound table, fingers
// in design units, custom events counted by name, and pictures of the screen saved under the
// build tree for a person to look at.
class SceneFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startApp();
        using ruk::snd::SoundMgr;
        SoundMgr::SetSeData(app::gmd::se_data, app::gmd::TOTAL_SE_CNT);
        SoundMgr::SetBgmData(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT);
        // The shared sheets the street's tests draw from, decoded side by side as at launch.
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(
            {"ui/zombie01.plist", "ui/zombie02.plist", "ui/zombie05.plist", "ui/eftamami.plist",
             "ui/hukidasi.plist", "img/effect/eff_powder.plist"});
        m_scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(m_scene.get());
        eng::AudioEngine::getInstance().clearHistory();
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level >= eng::LogLevel::Warning) m_logged.push_back(text);
        });
    }

    void TearDown() override {
        eng::Log::removeSink(m_sink);
        m_scene = nullptr;
        GameFixture::TearDown();
    }

    [[nodiscard]] eng::Scene* scene() const { return m_scene.get(); }

    // A finger at design point `at`, dispatched with the next frame.
    void press(const eng::Vec2& at) { touch(eng::EventTouch::EventCode::BEGAN, at); }
    void move(const eng::Vec2& at) { touch(eng::EventTouch::EventCode::MOVED, at); }
    void release(const eng::Vec2& at) { touch(eng::EventTouch::EventCode::ENDED, at); }
    void tap(const eng::Vec2& at) {
        press(at);
        release(at);
    }

    // A touch as the engine hands it to listeners, at design point `at`.
    static eng::RefPtr<eng::Touch> touchAt(const eng::Vec2& at) {
        eng::RefPtr<eng::Touch> touch(new eng::Touch());
        touch->release();
        touch->setTouchInfo(0, at, at);
        return touch;
    }

    // The centre of a node in design units.
    static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Counts every dispatch of `name` from now on.
    int* countEvent(const std::string& name) {
        m_counts.push_back(std::make_unique<int>(0));
        int* count = m_counts.back().get();
        eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
            name, [count](eng::EventCustom*) { ++*count; });
        return count;
    }

    // How many effects of `file` were asked for since the scene started.
    [[nodiscard]] static int effectsPlayed(const std::string& file) {
        int count = 0;
        for (const auto& request : eng::AudioEngine::getInstance().history()) {
            if (request.kind == eng::AudioEngine::Request::Kind::PlayEffect && request.path == file) ++count;
        }
        return count;
    }

    // No picture, sheet or frame was missing since the scene started.
    [[nodiscard]] bool loggedNothingMissing() const {
        for (const std::string& line : m_logged) {
            if (line.find("missing") != std::string::npos) return false;
        }
        return true;
    }

    // Runs frames until `done` or `limit` frames; answers `done`.
    bool runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }

    // Draws the running scene and saves it as build/screenshots/<dir>/<name>.png.
    std::filesystem::path screenshot(const std::string& dir, const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(MIREL_BINARY_DIR) / "screenshots" / dir;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        auto& director = eng::Director::getInstance();
        const eng::Size pixels = director.getFrameSize();
        auto renderer =
            eng::Renderer::createOffscreen(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return file;
        director.setRenderer(renderer.get());
        frame();
        director.setRenderer(nullptr);
        EXPECT_TRUE(renderer->saveToPng(file.string()));
        return file;
    }

private:
    void touch(eng::EventTouch::EventCode code, const eng::Vec2& at) {
        auto& director = eng::Director::getInstance();
        director.queueTouches(code, {{0, director.getOpenGLView()->convertToScreen(at)}});
        frame();
    }

    eng::RefPtr<eng::Scene> m_scene;
    std::vector<std::unique_ptr<int>> m_counts;
    std::vector<std::string> m_logged;
    int m_sink = 0;
};

}  // namespace test
