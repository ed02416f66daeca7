/*
 * Checks how one app scene hands over to the next and which touch mask it reports meanwhile. The
 * fixture runs a first MyAppScene inside the engine scene of the App; tests then call NextScene()
 * on it, run a frame, and compare the App, the director and the hosted layer. Warnings are
 * collected through a log sink, since a refused scene change shows itself in the log while the
 * scene stays as it was.
 */
#include "GameFixture.h"
#include "app/App.h"
#include "app/scene/MyAppScene.h"
#include "framework/gph/ObjectMgr.h"
#include "home/HomeEvents.h"
#include "startup/LogoScene.h"
#include "startup/TitleScene.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AppSceneTest : public test::GameFixture {
protected:
    // The sink is added last, so warnings logged during start-up do not count against a test.
    void SetUp() override {
        GameFixture::SetUp();
        startApp();
        m_app = app::App::m_Instance;
        m_first = mirel::scene::MyAppScene::create();
        ASSERT_NE(m_first, nullptr);
        m_app->Run(m_first);
        frame();
        m_warningSink = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
            if (level == eng::LogLevel::Warning) m_warnings.push_back(text);
        });
    }
    // The sink's lambda captures this test object, so it is removed before the rest is torn down
    // and could still log.
    void TearDown() override {
        eng::Log::removeSink(m_warningSink);
        GameFixture::TearDown();
    }

    // The scene layer the engine scene of the app hosts.
    [[nodiscard]] eng::Node* hostedLayer() const {
        if (!m_app->m_Scene || m_app->m_Scene->getChildren().empty()) return nullptr;
        return m_app->m_Scene->getChildren().front();
    }

    app::App* m_app = nullptr;
    // Not owned here: the running scene keeps it alive, so a test that replaces the scene must
    // hold its own reference to go on using it.
    mirel::scene::MyAppScene* m_first = nullptr;
    int m_warningSink = 0;
    std::vector<std::string> m_warnings;
};

TEST_F(AppSceneTest, NextSceneReplacesAtOnceWithFreshListenersAndViews) {
    struct Case {
        app::SCENE_ID id;
        const char* name;
    } cases[] = {{app::SCENE_LOGO, "LogoScene"}, {app::SCENE_TITLE, "TitleScene"}};
    // `from` moves along with the loop: the first pass goes from the start scene to LogoScene, the
    // second from LogoScene to TitleScene.
    auto* dispatcher = eng::Director::getInstance().getEventDispatcher();
    auto* from = static_cast<app::scene::AppScene*>(m_first);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int heard = 0;
        // Registered by the test, not by a scene. It captures a local of this pass, so it must be
        // gone before the pass ends, which the switch itself brings about.
        dispatcher->addCustomEventListener(mirel::event::UPDATE_NAVIGATOR,
                                           [&heard](eng::EventCustom*) { ++heard; });
        eng::Scene* before = m_app->m_Scene;

        eng::RefPtr<app::scene::AppScene> keep(from);  // the engine drops it on replacement
        from->NextScene(c.id);
        frame();
        ASSERT_NE(m_app->m_Scene, before);
        EXPECT_EQ(eng::Director::getInstance().getRunningScene(), m_app->m_Scene);
        auto* next = dynamic_cast<app::scene::AppScene*>(hostedLayer());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getName(), c.name);

        // Every listener of the old scene's time is gone, whoever owned it.
        dispatcher->dispatchCustomEvent(mirel::event::UPDATE_NAVIGATOR);
        EXPECT_EQ(heard, 0);
        // The object map now holds the new scene's views, the fade black on the new layer.
        auto* fade = ruk::gph::ObjectMgr::GetInstance()->Get(ruk::frm::SceneFrame::VIEW_FADE);
        ASSERT_NE(fade, nullptr);
        // Climbs from the fade's node towards the root and stops at the new layer, or at null if
        // the fade still hangs in another tree.
        eng::Node* up = fade->GetNode();
        while (up && up != next) up = up->getParent();
        EXPECT_EQ(up, next);
        EXPECT_EQ(next->GetFadePm(), 255);
        from = next;
    }
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(AppSceneTest, NextSceneWithoutASceneForTheIdKeepsTheRunningOneAndSaysSo) {
    // The start-up scene is only ever built by the launch; 9 names no scene at all.
    for (int id : {static_cast<int>(app::SCENE_INIT), 9}) {
        SCOPED_TRACE(id);
        m_warnings.clear();
        eng::Scene* before = m_app->m_Scene;
        m_first->NextScene(static_cast<app::SCENE_ID>(id));
        frame();
        EXPECT_EQ(m_app->m_Scene, before);
        EXPECT_EQ(eng::Director::getInstance().getRunningScene(), before);
        EXPECT_EQ(hostedLayer(), m_first);
        // Exactly one, so a warning repeated per frame would fail as well.
        ASSERT_EQ(m_warnings.size(), 1u);
        EXPECT_NE(m_warnings[0].find("no scene for id " + std::to_string(id)), std::string::npos)
            << m_warnings[0];
    }
}

// The mask is 1 normally, 2 during a middle sequence and -1, with every bit set, while a popup
// opens.
TEST_F(AppSceneTest, InteractionMaskWidensWhileAPopupOpensOrASequenceRuns) {
    EXPECT_EQ(m_first->GetInteractMask(), 1);

    m_first->StartMiddleSeq(0);
    EXPECT_TRUE(m_first->IsMiddleInteract());
    EXPECT_EQ(m_first->GetInteractMask(), 2);
    m_first->Update();  // no loading sequence is installed: it ends in its first frame
    EXPECT_FALSE(m_first->IsMiddleInteract());
    EXPECT_EQ(m_first->GetInteractMask(), 1);

    // This flag lives in the App and is shared between scenes, whereas the sequence belongs to its
    // scene: m_first is still in one below when the other scene reports 1.
    m_app->m_MiddlePopOpening = 1;
    EXPECT_EQ(m_first->GetInteractMask(), -1);
    m_first->StartMiddleSeq(0);
    EXPECT_EQ(m_first->GetInteractMask(), -1);  // the opening popup outranks the sequence

    // Building a scene clears the opening flag.
    eng::RefPtr<mirel::scene::MyAppScene> other(mirel::scene::MyAppScene::create());
    ASSERT_NE(other.get(), nullptr);
    EXPECT_EQ(m_app->m_MiddlePopOpening, 0);
    EXPECT_EQ(other->GetInteractMask(), 1);
}

}  // namespace
