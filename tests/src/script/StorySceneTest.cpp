/*
 * Drives the story list with real taps and frames, checking which episodes it offers, how its
 * arrows turn the pages and how a tapped title gives way to the script player and returns. Each
 * test calls open first, which puts the level and clear count in the save before the scene is
 * built. The lookup helpers then read the live scene through its tags, and step advances both the
 * app and the scene's own update.
 */
#include "PlayFixture.h"
#include "app/App.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "home/SceneTag.h"
#include "script/GSPlayer.h"
#include "script/StoryScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::HomeSubScene;
using mirel::scene::home::sub::StoryScene;

class StorySceneTest : public test::PlayFixture {
protected:
    // The player is a singleton, so an episode still running would carry over into the next test
    // if it were not stopped here.
    void TearDown() override {
        GSPlayer::getInstance()->stop();
        story = nullptr;
        PlayFixture::TearDown();
    }

    // The save is filled in before createScene, so the scene finds the values of this case when it
    // lists its pages. Returns null when the created scene is not a StoryScene; the callers assert
    // on that before using story.
    StoryScene* open(int level, int clearCount) {
        MirelState* girl = svd().getGirlState();
        girl->level = level;
        girl->clearCount = clearCount;
        story = dynamic_cast<StoryScene*>(HomeSubScene::createScene(SceneTag::Story));
        if (story) show(story);
        return story;
    }
    // One frame as the home scene runs it.
    void step() {
        // The scene's update is called by hand with a fixed 1/60 s, so sixty steps stand for one
        // second.
        frame();
        story->update(1.f / 60);
    }
    [[nodiscard]] eng::ui::PageView* pages() const { return story->getPageView(); }
    [[nodiscard]] eng::MenuItem* arrow(int tag) const {
        auto* menu = story->getChildByTag(StoryScene::TAG_MENU);
        return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }
    // Each page is searched for the same TAG_MENU that arrow looks up on the scene, so the two
    // menus are told apart by their parent. Gives null for a page without a menu or with an empty
    // one.
    [[nodiscard]] eng::MenuItem* titleOn(int page) const {
        eng::Node* menu = pages()->getPage(page)->getChildByTag(StoryScene::TAG_MENU);
        return menu && !menu->getChildren().empty() ? dynamic_cast<eng::MenuItem*>(menu->getChildren()[0])
                                                    : nullptr;
    }
    [[nodiscard]] static eng::Vec2 centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Counts over the engine's whole history, so a test that wants only its own sounds has to
    // clear the history first.
    static int playedEffects(const std::string& file) {
        int count = 0;
        for (const auto& r : eng::AudioEngine::getInstance().history()) {
            if (r.kind == eng::AudioEngine::Request::Kind::PlayEffect && r.path == file) ++count;
        }
        return count;
    }

    StoryScene* story = nullptr;
};

TEST_F(StorySceneTest, ListsTheEpisodesOfTheLevelsReachedOrEveryOneAfterAClear) {
    const auto& rows = DataManager::getInstance()->getGrowList();
    // At least 13 rows keep the level 12 case short of the full list, so it cannot pass by showing
    // everything.
    ASSERT_GE(rows.size(), 13u);
    struct Case {
        int level, clearCount;
        size_t pages;
    };
    // Without a clear the page count equals the level: 5 gives five pages, 0 gives none. One clear
    // at level 1 opens every row.
    for (const Case& c : {Case{5, 0, 5}, {1, 0, 1}, {12, 0, 12}, {1, 1, rows.size()}, {0, 0, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " clears " + std::to_string(c.clearCount));
        ASSERT_NE(open(c.level, c.clearCount), nullptr);
        ASSERT_EQ(static_cast<size_t>(pages()->getPageCount()), c.pages);
        for (size_t i = 0; i < c.pages; ++i) {
            eng::MenuItem* title = titleOn(static_cast<int>(i));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getTag(), rows[i]->level);
            auto* label = dynamic_cast<eng::Label*>(title->getChildByTag(StoryScene::TAG_TITLE_LABEL));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), rows[i]->title);
            eng::Node* picture = title->getChildByTag(StoryScene::TAG_TITLE_GIRL);
            ASSERT_NE(picture, nullptr);
            EXPECT_GT(picture->getContentSize().width, 0.f) << "the look's picture is there";
        }
        EXPECT_FALSE(arrow(StoryScene::TAG_PREV)->isEnabled());
        // With no page or a single one there is nowhere to turn, so both arrows are off.
        EXPECT_EQ(arrow(StoryScene::TAG_NEXT)->isEnabled(), c.pages > 1);
        story->dispose();
    }
}

TEST_F(StorySceneTest, TheArrowsTurnThePagesAndStopAtTheEnds) {
    // Level 3 gives pages 0 to 2, so two taps forward reach the end.
    ASSERT_NE(open(3, 0), nullptr);
    eng::AudioEngine::getInstance().clearHistory();
    tap(centreOf(arrow(StoryScene::TAG_NEXT)));
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(arrow(StoryScene::TAG_PREV)->isEnabled());
    EXPECT_EQ(playedEffects(app::gmd::se_data[app::gmd::SE_STRIKE].file), 1) << "the tap sound";
    tap(centreOf(arrow(StoryScene::TAG_NEXT)));
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(pages()->getCurrentPageIndex(), 2);
    EXPECT_FALSE(arrow(StoryScene::TAG_NEXT)->isEnabled()) << "the last page";
    tap(centreOf(arrow(StoryScene::TAG_PREV)));
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
}

TEST_F(StorySceneTest, ATapOnATitleReplaysItsEpisodeAndTheMusicComesBackAfter) {
    ASSERT_NE(open(2, 0), nullptr);
    tap(centreOf(titleOn(0)));
    ASSERT_TRUE(story->isPlaying());
    EXPECT_TRUE(GSPlayer::getInstance()->isPlaying());
    EXPECT_EQ(GSPlayer::getInstance()->getScriptName(), DataManager::getInstance()->fetchGrow(1)->path);

    // Taps now go to the player; the scene's own handlers ignore them too.
    story->onTapTitle(titleOn(1));
    story->onTapNextpage(nullptr);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(GSPlayer::getInstance()->getScriptName(), "story01");
    EXPECT_EQ(pages()->getCurrentPageIndex(), 0);

    // The cap of 5000 makes a script that never ends fail the assertion below instead of hanging
    // the run. Pending textures are awaited before each tap.
    for (int i = 0; i < 5000 && GSPlayer::getInstance()->isPlaying(); ++i) {
        eng::TextureCache::getInstance().waitForAsyncLoads();
        tap({621, 1104});
        step();
    }
    ASSERT_FALSE(GSPlayer::getInstance()->isPlaying());
    // The scene learns in its own update that the player has finished, so one more step runs
    // before isPlaying is read.
    step();
    EXPECT_FALSE(story->isPlaying());
    for (int i = 0; i < 120; ++i) ruk::snd::SoundMgr::Update();
    EXPECT_EQ(ruk::snd::SoundMgr::GetBGMNo(), 0);

    tap(centreOf(titleOn(0)));
    EXPECT_TRUE(story->isPlaying()) << "replayable";
}

}  // namespace
