/*
 * Exercises the three picture-book screens of the home scene (looks, old men, zombies) and the
 * detail windows opened from them. Each screen test writes counts into the saved records first and
 * then opens the screen, since what is listed, lit or tappable follows from those records. Taps on
 * figures, arrows and buttons then drive the paging, the windows and the social posts. The detail
 * windows are single instances reached through static calls, not through the screen, so they have
 * to be closed between tests. The two listing rules are also checked alone, as parameterised tests
 * on plain values.
 */
#include "ScreenFixture.h"
#include "app/Settings.h"
#include "data/DMirel.h"
#include "home/HomeEvents.h"
#include "home/sub/BookGirlItem.h"
#include "home/sub/BookGirlScene.h"
#include "home/sub/BookOldboyScene.h"
#include "home/sub/BookZombieScene.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/ZombieDetail.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::BookGirlScene;
using mirel::scene::home::sub::BookOldboyScene;
using mirel::scene::home::sub::BookZombieScene;

// One row of the unlock table: current and clearCount describe the player's saved state, look is
// the book entry being asked about.
struct LookCase {
    int current;
    int clearCount;
    int look;
    bool listed;
};

class LookUnlockTest : public ::testing::TestWithParam<LookCase> {};

// The rule is a static function of two plain structs, so no game fixture is started here.
TEST_P(LookUnlockTest, ReachedLooksOrAClearedGame) {
    const LookCase& c = GetParam();
    DMirel look;
    look.look = c.look;
    MirelState girl{};
    girl.look = c.current;
    girl.clearCount = c.clearCount;
    EXPECT_EQ(BookGirlScene::isUnlocked(look, girl), c.listed);
}

// An entry opens when its look is not above the current one: with current 1, look 2 stays shut,
// while with current 3, look 1 is still listed. The last row shows one cleared game opening look 3
// although the current look is 1.
INSTANTIATE_TEST_SUITE_P(Looks, LookUnlockTest,
                         ::testing::Values(LookCase{1, 0, 1, true}, LookCase{1, 0, 2, false},
                                           LookCase{2, 0, 2, true}, LookCase{3, 0, 1, true},
                                           LookCase{1, 1, 3, true}));

struct OldboyCase {
    int id;
    int bitten;
    bool listed;
};

class OldboyListedTest : public ::testing::TestWithParam<OldboyCase> {};

TEST_P(OldboyListedTest, BittenAndOnThePicture) {
    const OldboyCase& c = GetParam();
    EXPECT_EQ(BookOldboyScene::isListed(c.id, c.bitten), c.listed);
}

// Both conditions must hold. Id 1 fails with no bites and passes with one; 13 is the highest id
// that passes, and 14 and 19 are refused however often they were bitten.
INSTANTIATE_TEST_SUITE_P(Oldboys, OldboyListedTest,
                         ::testing::Values(OldboyCase{1, 0, false}, OldboyCase{1, 1, true},
                                           OldboyCase{13, 5, true}, OldboyCase{14, 1, false},
                                           OldboyCase{19, 9, false}));

class BookScreensTest : public test::ScreenFixture {
protected:
    // closeComplete ends a window at once, without the fade that close starts. The frame
    // afterwards runs while the fixture is still up, before the base class takes it down.
    void TearDown() override {
        if (OldboyDetail::isRunningInstance()) OldboyDetail::getInstance()->closeComplete();
        if (ZombieDetail::isRunningInstance()) ZombieDetail::getInstance()->closeComplete();
        frame();
        ScreenFixture::TearDown();
    }
    static std::string text(const eng::Node* parent, int tag) {
        auto* label = dynamic_cast<const eng::Label*>(parent->getChildByTag(tag));
        return label ? label->getString() : "(none)";
    }
    // Frame names of the sprites directly on a node.
    static std::vector<std::string> spriteFrames(const eng::Node* node) {
        // Only the four decoration frames named below are reported; other sprites are passed over.
        // Names come out in child order, which an ElementsAre check depends on.
        std::vector<std::string> names;
        for (eng::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (!sprite || !sprite->getSpriteFrame()) continue;
            for (const char* name : {"dic_suit.png", "dic_mame1.png", "dic_mame2.png", "dic_mame3.png"}) {
                if (sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)))
                    names.emplace_back(name);
            }
        }
        return names;
    }
};

TEST_F(BookScreensTest, TheLooksBookListsReachedLooks) {
    // With look 2 reached, looks 1 and 2 qualify, so the list holds two rows and the newest is at
    // index 1.
    svd().getGirlState()->look = 2;
    auto* screen = open(SceneTag::BookGirl);
    ASSERT_NE(screen, nullptr);
    auto* list = dynamic_cast<eng::ui::ListView*>(screen->getChildByTag(BookGirlScene::TAG_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(text(list->getItems()[1], BookGirlItem::TAG_NAME), "おしゃれミレル");

    svd().getGirlState()->look = 1;
    svd().getGirlState()->clearCount = 1;
    // The screen is opened anew after the records change, and the list pointer is fetched again
    // because it belonged to the earlier screen.
    screen = open(SceneTag::BookGirl);
    list = dynamic_cast<eng::ui::ListView*>(screen->getChildByTag(BookGirlScene::TAG_LIST));
    EXPECT_EQ(list->getItems().size(), DataManager::getInstance()->getMirelList().size());
}

TEST_F(BookScreensTest, TheOldMenBookShowsOnlyBittenOldMenAndTheirDecorations) {
    auto* empty = open(SceneTag::BookOldboy);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildByTag(BookOldboyScene::TAG_MENU)->getChildrenCount(), 0u);
    EXPECT_TRUE(spriteFrames(empty).empty());

    // Three men are bitten, but 14 lies past the last listed id, so only 3 and 5 get a figure.
    // Menu items carry the man's id as their tag, which is how the checks below find them.
    svd().getOldboyRecord(3)->bitten = 1;
    svd().getOldboyRecord(5)->bitten = 2;
    svd().getOldboyRecord(14)->bitten = 1;
    auto* screen = open(SceneTag::BookOldboy);
    eng::Node* menu = screen->getChildByTag(BookOldboyScene::TAG_MENU);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_NE(menu->getChildByTag(3), nullptr);
    EXPECT_NE(menu->getChildByTag(5), nullptr);
    EXPECT_EQ(menu->getChildByTag(14), nullptr);
    EXPECT_THAT(spriteFrames(screen), ::testing::ElementsAre("dic_suit.png"));
    // Lower figures stand in front, and each stands at its place.
    EXPECT_EQ(menu->getChildByTag(5)->getLocalZOrder(), 827);
    // The menu's origin is at the top, so y counts downwards as a negative number. The z-order is
    // that depth with the sign turned: y = -827 gives 827, and a man further down gets a larger
    // value and is drawn later.
    EXPECT_EQ(menu->getChildByTag(5)->getPosition(), eng::Vec2(328, -827));
    // The menu hangs from the window's top-left corner.
    const eng::Vec2 corner = menu->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 0, 0.01);
    EXPECT_NEAR(corner.y, eng::Director::getInstance().getVisibleSize().height, 0.01);

    // Everyone met, for a person to look at: each figure stands over its place's sign.
    for (int id = 1; id <= BookOldboyScene::LAST_LISTED_ID; ++id) svd().getOldboyRecord(id)->bitten = 1;
    auto* full = open(SceneTag::BookOldboy);
    // The records set earlier in this test stay in place, but 14 still adds no figure, so the
    // count equals the last listed id.
    EXPECT_EQ(full->getChildByTag(BookOldboyScene::TAG_MENU)->getChildrenCount(),
              static_cast<size_t>(BookOldboyScene::LAST_LISTED_ID));
    screenshot("book", "oldmen");
}

TEST_F(BookScreensTest, TappingAnOldManOpensHisWindow) {
    svd().getOldboyRecord(1)->bitten = 4;
    auto* screen = open(SceneTag::BookOldboy);
    frame();
    tapItem(screen->getChildByTag(BookOldboyScene::TAG_MENU)->getChildByTag(1));
    ASSERT_TRUE(OldboyDetail::isRunningInstance());
    OldboyDetail* window = OldboyDetail::getInstance();
    EXPECT_EQ(window->getId(), 1);
    EXPECT_EQ(text(window, OldboyDetail::TAG_NAME), "ハトおじいさん");
    // The count shown is the bitten value from the saved record.
    EXPECT_EQ(text(window, OldboyDetail::TAG_COUNT), "4");
    EXPECT_EQ(text(window, OldboyDetail::TAG_CAUGHT), "捕獲した数");
    EXPECT_EQ(text(window, OldboyDetail::TAG_UNIT), "人");
}

TEST_F(BookScreensTest, TheZombieBookPagesNineFigures) {
    const auto& zombies = DataManager::getInstance()->getZombieList();
    ASSERT_GT(zombies.size(), 9u);
    svd().getZombieRecord(zombies[0]->id)->picked = 2;
    auto* screen = open(SceneTag::BookZombie);
    ASSERT_NE(screen, nullptr);
    auto* pages = dynamic_cast<eng::ui::PageView*>(screen->getChildByTag(BookZombieScene::TAG_PAGES));
    ASSERT_NE(pages, nullptr);
    // Adding 8 before dividing by 9 rounds up, so a part-filled last page counts: 10 zombies need
    // 2 pages, 18 also 2, and 19 need 3.
    EXPECT_EQ(pages->getPageCount(), static_cast<ssize_t>((zombies.size() + 8) / 9));

    // The tenth zombie stands top-left on page two.
    eng::Node* second = pages->getPage(1)->getChildByTag(BookZombieScene::TAG_MENU);
    // Index 9 is the first entry that doesn't fit on page one, whose figures are indices 0 to 8.
    eng::Node* tenth = second->getChildByTag(zombies[9]->id);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->getPosition(), eng::Vec2(310, screen->getContentSize().height - 400));

    // Picked: bright and tappable. Never picked: a dark, half-clear silhouette that ignores taps.
    eng::Node* first = pages->getPage(0)->getChildByTag(BookZombieScene::TAG_MENU);
    auto* known = dynamic_cast<eng::MenuItemSprite*>(first->getChildByTag(zombies[0]->id));
    auto* unknown = dynamic_cast<eng::MenuItemSprite*>(first->getChildByTag(zombies[1]->id));
    ASSERT_TRUE(known && unknown);
    EXPECT_TRUE(known->isEnabled());
    EXPECT_EQ(known->getNormalImage()->getColor(), eng::Color3B::WHITE);
    EXPECT_FALSE(unknown->isEnabled());
    EXPECT_EQ(unknown->getNormalImage()->getColor(), eng::Color3B::BLACK);
    EXPECT_EQ(unknown->getNormalImage()->getOpacity(), BookZombieScene::SILHOUETTE_OPACITY);
    frame();
    // The silhouette is tapped first, while no window is open, so a window appearing here could
    // only come from that tap.
    tapItem(unknown);
    EXPECT_FALSE(ZombieDetail::isRunningInstance());
    tapItem(known);
    ASSERT_TRUE(ZombieDetail::isRunningInstance());
    // The zombie window derives from the old man's window and uses the same label tags, hence the
    // OldboyDetail constant.
    EXPECT_EQ(text(ZombieDetail::getInstance(), OldboyDetail::TAG_COUNT), "2");
}

TEST_F(BookScreensTest, TheArrowsFollowThePage) {
    auto* screen = dynamic_cast<BookZombieScene*>(open(SceneTag::BookZombie));
    ASSERT_NE(screen, nullptr);
    auto* pages = dynamic_cast<eng::ui::PageView*>(screen->getChildByTag(BookZombieScene::TAG_PAGES));
    // Looks only among the screen's direct children, so TAG_MENU here means the menu with the
    // arrows. Each page has a menu of its own under the same tag, holding the figures.
    auto arrow = [&](int tag) {
        return dynamic_cast<eng::MenuItem*>(
            screen->getChildByTag(BookZombieScene::TAG_MENU)->getChildByTag(tag));
    };
    ASSERT_TRUE(arrow(BookZombieScene::TAG_PREV) && arrow(BookZombieScene::TAG_NEXT));
    EXPECT_FALSE(arrow(BookZombieScene::TAG_PREV)->isEnabled());
    EXPECT_TRUE(arrow(BookZombieScene::TAG_NEXT)->isEnabled());
    frame();
    const ssize_t last = pages->getPageCount() - 1;
    // Starting on page 0, one tap per step reaches the last index after exactly that many taps.
    // The 30 frames let each page turn finish before the next tap.
    for (ssize_t i = 0; i < last; ++i) {
        tapItem(arrow(BookZombieScene::TAG_NEXT));
        frames(30);
    }
    EXPECT_EQ(pages->getCurrentPageIndex(), last);
    EXPECT_TRUE(arrow(BookZombieScene::TAG_PREV)->isEnabled());
    EXPECT_FALSE(arrow(BookZombieScene::TAG_NEXT)->isEnabled());
    // One sound is expected for each page turned, so the count equals the index of the last page.
    EXPECT_EQ(effectsPlayed("sound/strike.mp3"), static_cast<int>(last));
}

TEST_F(BookScreensTest, DetailWindowsTellWhenTheyHaveClosed) {
    // countEvent hands back a pointer to a running counter, so the values read further down
    // include events sent after this line.
    int* oldboyClosed = countEvent(mirel::event::CLOSE_OLDBOY_DETAIL);
    int* zombieClosed = countEvent(mirel::event::CLOSE_ZOMBIE_DETAIL);
    OldboyDetail::show(2);
    ZombieDetail::show(3);
    // Each class keeps its own instance although one derives from the other, so both windows can
    // be open together. The cast only brings the two pointers to one type for the comparison.
    EXPECT_NE(static_cast<OldboyDetail*>(ZombieDetail::getInstance()), OldboyDetail::getInstance());
    frames(30);
    OldboyDetail::getInstance()->close();
    // close only starts the fade; the instance goes away, and the event is sent, once the fade is
    // over. Code waiting for the window to be gone should rely on the event, not on the return
    // from close.
    EXPECT_TRUE(OldboyDetail::isRunningInstance()) << "still fading";
    frames(30);
    EXPECT_FALSE(OldboyDetail::isRunningInstance());
    EXPECT_EQ(*oldboyClosed, 1);
    EXPECT_EQ(*zombieClosed, 0);
    EXPECT_TRUE(ZombieDetail::isRunningInstance());
    ZombieDetail::getInstance()->close();
    frames(30);
    EXPECT_EQ(*zombieClosed, 1);
    EXPECT_FALSE(ZombieDetail::isRunningInstance());
}

TEST_F(BookScreensTest, AnUnknownIdKeepsTheWindowAsItWas) {
    OldboyDetail::show(2);
    OldboyDetail* window = OldboyDetail::getInstance();
    const std::string name = text(window, OldboyDetail::TAG_NAME);
    window->setId(999);
    EXPECT_EQ(text(window, OldboyDetail::TAG_NAME), name);
    // The labels keep the last known man, but the post text doesn't: with no entry for 999 its
    // first line is empty and only the line break and the hashtag are left.
    EXPECT_EQ(window->getPostMessage(), std::string("\n") + app::Settings::kHashtag);
}

// The window's buttons post through the social modules: LINE text and link, Twitter and
// Facebook with the picture.
TEST_F(BookScreensTest, DetailButtonsPostTheCaughtKind) {
    ZombieDetail::show(1);
    ZombieDetail* window = ZombieDetail::getInstance();
    const std::string message = "ミレル「ハトゾンビをつーかまえたー！うー、まだまだいくぞー！」\n" +
                                std::string(app::Settings::kHashtag);
    EXPECT_EQ(window->getPostMessage(), message);
    frames(30);
    eng::Node* menu = window->getChildByTag(OldboyDetail::TAG_MENU);
    tapItem(menu->getChildByTag(OldboyDetail::TAG_LINE));
    // The LINE post is checked straight after the tap, with no frames in between, and carries the
    // text and the web link but no picture.
    EXPECT_THAT(javaCalls("postMessage"), ::testing::ElementsAre("postMessage(\"" + message + "\", \"" +
                                                                 app::Settings::kWebUrl + "\")"));
    for (int tag : {OldboyDetail::TAG_TWITTER, OldboyDetail::TAG_FACEBOOK}) {
        // Cleared before each tap, so that the wait below can't be satisfied by the post of the
        // button before.
        m_java->calls.clear();
        tapItem(menu->getChildByTag(tag));
        // These posts carry a screenshot and may come some frames after the tap, so the test runs
        // on until the call shows up or the limit is reached.
        ASSERT_TRUE(runUntil([&] { return !javaCalls("postMessage").empty(); }, 10)) << tag;
        // The post is taken to be the latest recorded call. Its class path tells which network was
        // used, and its third argument must hold the picture's path.
        const auto& call = m_java->calls.back();
        EXPECT_NE(call.classPath.find(tag == OldboyDetail::TAG_TWITTER ? "twitter" : "facebook"),
                  std::string::npos);
        EXPECT_TRUE(std::get<std::optional<std::string>>(call.args[2])->ends_with("screenshot.png"));
    }
}

}  // namespace
