#pragma once

#include "common/PopupBase.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// The one shared window of a modal class W (built on Base): made on first use, held by the
// class while it is up, and let go when its closing completes. W befriends eng::Factory.
template <typename W, typename Base = PopupBase>
class SharedPopup : public Base {
public:
    // Created on first use and kept until its closing completes; none when it cannot be built.
    static W* getInstance() {
        if (!instance) {
            instance = eng::create<W>();
            if (instance) instance->retain();
        }
        return instance;
    }
    // The shared window exists and has a parent.
    [[nodiscard]] static bool isRunningInstance() { return instance && instance->getParent(); }
    // For the windows of one record: filled by W::setId(id) and opened on the running scene; an
    // open one is re-filled.
    static void show(int id) {
        present([id](W& window) { window.setId(id); });
    }

protected:
    SharedPopup() = default;

    // The shared window out of any previous parent (which stops a closing under way), set up by
    // `fill(W&)`, on the running scene and opening; none without a window or a scene.
    template <typename Fill>
    static W* present(Fill&& fill) {
        W* window = getInstance();
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        if (!window || !scene) return nullptr;
        if (window->getParent()) window->removeFromParentAndCleanup(true);
        fill(*window);
        scene->addChild(window);
        window->open(0);
        return window;
    }

    // Forgets the shared window when it is `window`. The class's reference goes at the end of
    // the frame: closing runs inside the window's own action.
    static void letGo(W* window) {
        if (instance != window) return;
        instance = nullptr;
        window->autorelease();
    }

    // The shared window, if any.
    [[nodiscard]] static W* current() { return instance; }

private:
    static inline W* instance = nullptr;
};
