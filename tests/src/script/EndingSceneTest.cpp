/*
 * Plays the ending sequence from the minister's entrance to the hand-over back to the street. The
 * ending is put on a running scene and driven one frame at a time, passing from IDLE through
 * SCRIPT_PLAYING to HELD while a mask on the scene blocks touches. The script itself runs in the
 * shared GSPlayer, and the ending reports its result through counted events. A snapshot of the
 * saved heroine is compared at the start and the end, because the sequence may change only its own
 * copy.
 */
#include "PlayFixture.h"
#include "app/App.h"
#include "common/MaskLayer.h"
#include "home/HomeEvents.h"
#include "home/SceneTag.h"
#include "script/EndingScene.h"
#include "script/GSPlayer.h"
#include "street/Mirel.h"
#include "street/ZPrimeMinister.h"

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::EndingScene;
using mirel::scene::home::sub::HomeSubScene;
using mirel::scene::home::sub::LevelupStep;
namespace event = mirel::event;

class EndingSceneTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MirelState* girl = svd().getGirlState();
        girl->look = 1;
        girl->level = 1;
        girl->clearCount = 1;  // the clear that led here is already counted
        // Taken after the edits above, so it is the exact state the save must still have later.
        m_saved = *girl;
        // As in the home scene: the ending is made while the scene it plays on runs.
        m_scene = eng::Scene::create();
        eng::Director::getInstance().replaceScene(m_scene.get());
        // Runs the loop once with no time passing, so the new scene is the running one before the
        // ending is created and puts its mask there.
        eng::Director::getInstance().mainLoop(0.f);
        m_ending = dynamic_cast<EndingScene*>(HomeSubScene::createScene(SceneTag::Ending));
        ASSERT_NE(m_ending, nullptr);
        m_scene->addChild(m_ending);
    }
    void TearDown() override {
        // The player is shared by the whole process, so a script left running would leak into the
        // next test.
        GSPlayer::getInstance()->stop();
        m_ending = nullptr;
        m_scene = nullptr;
        PlayFixture::TearDown();
    }

    // A frame as the home scene runs it.
    void step() {
        // The bare scene of this test does not forward updates as the home scene does, so the
        // ending is updated by hand after each frame.
        frame();
        m_ending->update(1.f / 60);
    }
    // Steps until the sequence reaches `wanted`.
    bool stepUntil(LevelupStep wanted, int limit) {
        // The step is tested before each frame, so nothing advances if it is already reached, and
        // the limit keeps a stuck sequence from hanging the test.
        for (int i = 0; i < limit && m_ending->getStep() != wanted; ++i) step();
        return m_ending->getStep() == wanted;
    }
    [[nodiscard]] MaskLayer* mask() const {
        for (eng::Node* child : m_scene->getChildren()) {
            if (auto* layer = dynamic_cast<MaskLayer*>(child)) return layer;
        }
        return nullptr;
    }

    MirelState m_saved{};
    eng::RefPtr<eng::Scene> m_scene;
    // Not an owning pointer: the scene keeps the ending alive, so this must be cleared whenever
    // the ending goes.
    EndingScene* m_ending = nullptr;
};

TEST_F(EndingSceneTest, TheHeroineShowsHerLastLookFromACopy) {
    ASSERT_NE(m_ending->getGirl(), nullptr);
    // Compares addresses, not contents: the figure must draw from the ending's own state and not
    // from the save.
    EXPECT_EQ(m_ending->getGirl()->getState(), &m_ending->getGirlState());
    EXPECT_EQ(m_ending->getGirlState().look, EndingScene::ENDING_LOOK);
    EXPECT_EQ(std::memcmp(svd().getGirlState(), &m_saved, sizeof m_saved), 0)
        << "the saved heroine is untouched";
    EXPECT_EQ(m_ending->getTamami(), nullptr);
    EXPECT_EQ(m_ending->getOldboy(0), nullptr);
    EXPECT_STREQ(m_ending->getGAScreenName(), "エンディング");
}

TEST_F(EndingSceneTest, ThePrimeMinisterWalksInUnderAMaskThenTheEndingPlays) {
    ZPrimeMinister* minister = m_ending->getPrimeMinister();
    ASSERT_NE(minister, nullptr);
    // Positions are relative to the parent node, so they are converted before being compared with
    // the screen. The origin is at the bottom left, which puts the top edge at y = height.
    const eng::Vec2 start = minister->getParent()->convertToWorldSpace(minister->getPosition());
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    EXPECT_NEAR(start.x, 0.f, 0.5f);
    EXPECT_NEAR(start.y, visible.height, 0.5f) << "from the top-left corner of the screen";
    ASSERT_NE(mask(), nullptr) << "nothing takes a touch while he walks";
    EXPECT_EQ(m_ending->getStep(), LevelupStep::IDLE);

    // At 1/60 s per step, 60 * 60 steps allow one minute for the walk.
    ASSERT_TRUE(stepUntil(LevelupStep::SCRIPT_PLAYING, 60 * 60));
    const eng::Vec2 end = minister->getParent()->convertToWorldSpace(minister->getPosition());
    EXPECT_NEAR(end.x, visible.width / 2, 0.5f);
    EXPECT_NEAR(end.y, visible.height / 2, 0.5f) << "to the centre";
    EXPECT_EQ(m_ending->getNewLevel(), EndingScene::ENDING_LEVEL);
    EXPECT_TRUE(GSPlayer::getInstance()->isPlaying());
    EXPECT_EQ(GSPlayer::getInstance()->getScriptName(), "ending");
    // Hiding the figures is checked one step after the script starts, not in the same one.
    step();
    EXPECT_FALSE(minister->isVisible()) << "the script has the stage";
    EXPECT_FALSE(m_ending->getGirl()->isVisible());
}

TEST_F(EndingSceneTest, AfterTheScriptTheNoticesRunAndTheStreetIsCalledBackOnce) {
    ASSERT_TRUE(stepUntil(LevelupStep::SCRIPT_PLAYING, 60 * 60));
    // Each round taps to move the text on, and 5000 rounds bound the reading if the script never
    // ends.
    for (int i = 0; i < 5000 && GSPlayer::getInstance()->isPlaying(); ++i) {
        // Pictures decode on the loader thread: let each finish before the next frame.
        eng::TextureCache::getInstance().waitForAsyncLoads();
        tap({621, 1104});
        step();
    }
    ASSERT_FALSE(GSPlayer::getInstance()->isPlaying()) << "the ending reads to its end";
    ASSERT_TRUE(stepUntil(LevelupStep::HELD, 600));
    EXPECT_EQ(sent(event::UPDATE_NAVIGATOR), 1);
    EXPECT_EQ(sent(event::CALL_REVIEW), 0) << "the street asks, after the clear message";
    EXPECT_EQ(sent(event::CALL_STREET), 1);
    EXPECT_EQ(sent(event::LEVELUP_FINISH), 0);
    EXPECT_EQ(mask(), nullptr);
    // Further updates in HELD must not send the event again.
    step();
    step();
    EXPECT_EQ(sent(event::CALL_STREET), 1) << "only once";
    EXPECT_EQ(std::memcmp(svd().getGirlState(), &m_saved, sizeof m_saved), 0);
}

TEST_F(EndingSceneTest, LeavingEarlyTakesTheMaskAlong) {
    ASSERT_NE(mask(), nullptr);
    // The mask is a child of the scene and not of the ending, so removing the ending alone would
    // leave it blocking touches; dispose has to remove it.
    m_ending->dispose();
    m_ending = nullptr;
    EXPECT_EQ(mask(), nullptr);
}

}  // namespace
