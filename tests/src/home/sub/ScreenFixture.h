#pragma once

#include "SceneFixture.h"
#include "app/App.h"
#include "data/DataManager.h"
#include "home/SceneTag.h"
#include "home/sub/HomeSubScene.h"

#include "engine/menu/MenuItem.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace test {

// The home screens on a running scene: the game's master data and sheets, the save record of
// a new game, and the Java calls and dialogs the screens make.
class ScreenFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        DataManager* data = DataManager::getInstance();
        if (data->getTrapList().empty()) {
            ASSERT_TRUE(data->load());
        }
        auto& frames = eng::SpriteFrameCache::getInstance();
        for (const char* sheet : {"ui/zombie03.plist", "ui/zombie04.plist"})
            frames.addSpriteFramesWithFile(sheet);
        svd().Init();
    }

    static app::svd::AppSvd& svd() { return app::App::m_Instance->m_Svd; }

    // The screen of `tag`, built as the home scene builds it and shown on the scene.
    mirel::scene::home::sub::HomeSubScene* open(mirel::scene::home::SceneTag tag) {
        auto* screen = mirel::scene::home::sub::HomeSubScene::createScene(tag);
        if (screen) scene()->addChild(screen);
        return screen;
    }

    // Taps the centre of a menu item on screen and runs the frame.
    void tapItem(const eng::Node* item) {
        ASSERT_NE(item, nullptr);
        tap(centreOf(item));
    }

    // The Java calls by method name, rendered "method(args)".
    [[nodiscard]] std::vector<std::string> javaCalls(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& call : m_java->calls) {
            if (call.method == method) out.push_back(call.str());
        }
        return out;
    }

    // Messages of the engine's message boxes opened so far.
    [[nodiscard]] static std::vector<std::string> messageBoxes() {
        std::vector<std::string> out;
        for (const auto& record : eng::Dialogs::getInstance().history())
            out.push_back(record.request.message);
        return out;
    }
};

}  // namespace test
