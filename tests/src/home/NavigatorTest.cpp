#include "PlayFixture.h"
#include "app/App.h"
#include "data/DTrap.h"
#include "home/HomeEvents.h"
#include "home/Navigator.h"
#include "platform/ads/AdsManager.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

class NavigatorTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        setSaved(120, 3, 5, 10);
    }

    static void setSaved(int points, int level, int exp, int nextExp) {
        svd().getTrapRecord(ITEM_POINTS)->stock = points;
        MirelState* girl = svd().getGirlState();
        girl->level = level;
        girl->exp = exp;
        girl->nextExp = nextExp;
    }

    // The bar on a screen of its own, as the home scene holds it.
    static Navigator* build() {
        Navigator* navigator = Navigator::create();
        if (navigator != nullptr) show(navigator);
        return navigator;
    }

    static std::string label(Navigator* n, int tag) {
        auto* l = dynamic_cast<eng::Label*>(n->getChildByTag(tag));
        return l ? l->getString() : "<none>";
    }
    static float pointsScale(Navigator* n) {
        return n->getChildByTag(Navigator::TAG_POINTS_LABEL)->getScale();
    }
    static float gauge(Navigator* n) { return n->getChildByTag(Navigator::TAG_GAUGE_BAR)->getScaleX(); }

    // Taps the centre of a button as a finger would.
    void tapButton(eng::Node* button) {
        const eng::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    }

    // Every MIREL_ event dispatched while listening.
    void listen(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            eng::Director::getInstance().getEventDispatcher()->addCustomEventListener(
                name, [this](eng::EventCustom* e) { m_heard.push_back(e->getEventName()); });
        }
    }

    std::vector<std::string> m_heard;
};

TEST_F(NavigatorTest, HeightsLeaveTheBandsAndTheBanner) {
    EXPECT_EQ(Navigator::getHeightOfUpper(), 256.f);
    // 1242 design units wide: the banner is ⌈1242 × 50 / 320⌉ = 195 high.
    EXPECT_EQ(Navigator::getHeightOfLower(), 195.f + 256.f);
}

TEST_F(NavigatorTest, BuildingShowsTheSavedValuesAtOnce) {
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(label(n, Navigator::TAG_POINTS_LABEL), "120");
    EXPECT_EQ(label(n, Navigator::TAG_LEVEL_LABEL), "3");
    EXPECT_FLOAT_EQ(gauge(n), 0.5f);
    EXPECT_FLOAT_EQ(pointsScale(n), 1.f);
    EXPECT_FALSE(n->isScheduled());
    EXPECT_FALSE(n->getChildByTag(Navigator::TAG_BOOK_MENU)->isVisible());
    EXPECT_EQ(n->getChildByName(Navigator::ITEM_BUTTON_NAME), nullptr);  // it sits in the menu
    EXPECT_NE(n->getChildByTag(Navigator::TAG_MAIN_MENU)->getChildByName(Navigator::ITEM_BUTTON_NAME),
              nullptr);
}

// The panel's art prints "pt" in its last 52 units and the coin in its first 96; the counter
// stays between them up to the purse's ceiling, shrinking rather than spilling.
TEST_F(NavigatorTest, PointsCounterStaysBetweenTheCoinAndThePanelsUnit) {
    for (int points : {0, 99999, 1234567, 2147483647}) {
        SCOPED_TRACE(points);
        setSaved(points, 3, 5, 10);
        Navigator* n = build();
        ASSERT_NE(n, nullptr);
        const eng::Rect panel = n->getChildByTag(Navigator::TAG_POINTS_PANEL)->getBoundingBox();
        const eng::Rect counter = n->getChildByTag(Navigator::TAG_POINTS_LABEL)->getBoundingBox();
        EXPECT_GE(panel.getMaxX() - counter.getMaxX(), 52.f);
        EXPECT_GE(counter.getMinX() - panel.getMinX(), 96.f);
        if (points < 1000000) {
            EXPECT_FLOAT_EQ(pointsScale(n), 1.f) << "a counter that fits keeps its size";
        }
        n->removeFromParentAndCleanup(true);
    }
}

// The bar asks for the icon strip (inline spot 1, at 4, 4) and the banner (inline spot 0)
// once, as it is built.
TEST_F(NavigatorTest, BuildingAsksForTheIconsAndTheBanner) {
    m_java->provide("getDeviceDensity", eng::JavaResult{3.f});
    AdsManager::reset();
    AdsManager::registerSpot();
    m_java->calls.clear();
    ASSERT_NE(build(), nullptr);
    const std::vector<std::string> shows = callsOf("show");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].rfind("show(\"\", 1, 4, 4,", 0), 0u) << shows[0];
    EXPECT_EQ(shows[1].rfind("show(\"\", 0,", 0), 0u) << shows[1];
    AdsManager::reset();
}

// Points roll after the half-second pause, swelling halfway; they reach the target after
// the roll and the animation ends. Downwards (a purchase) behaves the same.
TEST_F(NavigatorTest, PointsRollAndSwellBothWays) {
    struct Case {
        int from;
        int to;
    };
    for (const Case c : {Case{120, 620}, Case{620, 20}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        setSaved(c.from, 3, 5, 10);
        Navigator* n = build();
        ASSERT_NE(n, nullptr);
        setSaved(c.to, 3, 5, 10);
        n->updateLabel(true);
        EXPECT_TRUE(n->isScheduled());

        frames(24, kFrame);  // 0.4 s: still paused
        EXPECT_EQ(label(n, Navigator::TAG_POINTS_LABEL), std::to_string(c.from));

        frames(12, kFrame);  // 0.6 s: 0.1 s into the roll, k = 0.271
        const int early = std::stoi(label(n, Navigator::TAG_POINTS_LABEL));
        EXPECT_NE(early, c.from);
        EXPECT_NE(early, c.to);
        EXPECT_GT(pointsScale(n), 1.2f);

        frames(30, kFrame);  // 1.1 s: k = 0.936, shrinking back
        EXPECT_LT(pointsScale(n), 1.1f);

        frames(30, kFrame);  // past 1.5 s
        EXPECT_EQ(label(n, Navigator::TAG_POINTS_LABEL), std::to_string(c.to));
        EXPECT_FLOAT_EQ(pointsScale(n), 1.f);
        EXPECT_FALSE(n->isScheduled());
    }
}

// A level-up: the level changes when the roll starts, without rolling, and the gauge, whose
// fill dropped, snaps to the new fill instead of easing down. A rising fill eases.
TEST_F(NavigatorTest, LevelJumpsAndTheGaugeSnapsBackAtALevelUp) {
    setSaved(100, 3, 8, 10);
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(gauge(n), 0.8f);

    setSaved(150, 4, 2, 20);
    n->updateLabel(true);
    frames(31, kFrame);  // just past the pause
    EXPECT_EQ(label(n, Navigator::TAG_LEVEL_LABEL), "4");
    EXPECT_FLOAT_EQ(gauge(n), 0.1f);
    EXPECT_NE(label(n, Navigator::TAG_POINTS_LABEL), "150");  // the points still roll
    frames(60, kFrame);
    EXPECT_EQ(label(n, Navigator::TAG_POINTS_LABEL), "150");

    setSaved(150, 4, 12, 20);
    n->updateLabel(true);
    frames(36, kFrame);  // 0.1 s into the roll
    EXPECT_GT(gauge(n), 0.1f);
    EXPECT_LT(gauge(n), 0.6f);
    frames(60, kFrame);
    EXPECT_FLOAT_EQ(gauge(n), 0.6f);
}

TEST_F(NavigatorTest, GaugeIsFullWithoutARequirementOrWhenOverflowing) {
    struct Case {
        int exp;
        int nextExp;
    };
    for (const Case c : {Case{0, 0}, Case{7, 0}, Case{30, 20}}) {
        setSaved(0, 1, c.exp, c.nextExp);
        Navigator* n = build();
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(gauge(n), 1.f) << c.exp << "/" << c.nextExp;
    }
}

// A new update during a roll starts again from the last target, not from what is shown.
TEST_F(NavigatorTest, AnUpdateDuringARollRestartsFromTheLastTarget) {
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    setSaved(1120, 3, 5, 10);
    n->updateLabel(true);
    frames(45, kFrame);
    setSaved(2120, 3, 5, 10);
    n->updateLabel(true);
    frames(31, kFrame);
    const int shown = std::stoi(label(n, Navigator::TAG_POINTS_LABEL));
    EXPECT_GE(shown, 1120);
    EXPECT_LT(shown, 1200);
}

// Near the purse's ceiling float rounding must not push the counter past its target.
TEST_F(NavigatorTest, RollNeverPassesItsTarget) {
    setSaved(1000, 3, 5, 10);
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    setSaved(2147483647, 3, 5, 10);
    n->updateLabel(true);
    for (int i = 0; i < 100; ++i) {
        frame(kFrame);
        const long long shown = std::stoll(label(n, Navigator::TAG_POINTS_LABEL));
        ASSERT_GE(shown, 1000);
        ASSERT_LE(shown, 2147483647LL);
    }
    EXPECT_EQ(label(n, Navigator::TAG_POINTS_LABEL), "2147483647");
}

// Each bar and book button, tapped: its event, and the book menu closed afterwards.
TEST_F(NavigatorTest, ButtonsSendTheirEvents) {
    struct Case {
        int menuTag;
        int buttonTag;
        const char* event;
    };
    const Case cases[] = {
        {Navigator::TAG_MAIN_MENU, Navigator::TAG_STREET, mirel::event::CALL_STREET},
        {Navigator::TAG_MAIN_MENU, Navigator::TAG_ITEM, mirel::event::CALL_ITEM},
        {Navigator::TAG_MAIN_MENU, Navigator::TAG_SHARE, mirel::event::CALL_SHARE},
        {Navigator::TAG_MAIN_MENU, Navigator::TAG_RECOMMEND, mirel::event::CALL_RECOMMEND},
        {Navigator::TAG_MAIN_MENU, Navigator::TAG_STORY, mirel::event::CALL_STORY},
        {Navigator::TAG_MAIN_MENU, Navigator::TAG_MENU, mirel::event::CALL_MENU},
        {Navigator::TAG_BOOK_MENU, Navigator::TAG_BOOK_OLDBOY, mirel::event::CALL_BOOK_OLDBOY},
        {Navigator::TAG_BOOK_MENU, Navigator::TAG_BOOK_ZOMBIE, mirel::event::CALL_BOOK_ZOMBIE},
        {Navigator::TAG_BOOK_MENU, Navigator::TAG_BOOK_GIRL, mirel::event::CALL_BOOK_GIRL},
    };
    std::vector<std::string> all;
    for (const Case& c : cases) all.emplace_back(c.event);
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    listen(all);
    eng::Node* books = n->getChildByTag(Navigator::TAG_BOOK_MENU);
    eng::Node* bookButton = n->getChildByTag(Navigator::TAG_MAIN_MENU)->getChildByTag(Navigator::TAG_BOOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        m_heard.clear();
        tapButton(bookButton);
        ASSERT_TRUE(books->isVisible());
        tapButton(n->getChildByTag(c.menuTag)->getChildByTag(c.buttonTag));
        EXPECT_EQ(m_heard, std::vector<std::string>{c.event});
        EXPECT_FALSE(books->isVisible());
    }
}

TEST_F(NavigatorTest, TheRecommendButtonIsGreyWhileTheOfferWallIsOff) {
    listen({"MIREL_CALL_RECOMMEND"});
    for (const bool wallOff : {true, false}) {
        SCOPED_TRACE(wallOff ? "wall off" : "wall on");
        app::App::m_Instance->m_NoWallAd = wallOff ? 1 : 0;
        Navigator* n = build();
        ASSERT_NE(n, nullptr);
        m_heard.clear();
        auto* button = dynamic_cast<eng::MenuItem*>(
            n->getChildByTag(Navigator::TAG_MAIN_MENU)->getChildByTag(Navigator::TAG_RECOMMEND));
        ASSERT_NE(button, nullptr);
        n->setRecomButtonEnabled(true);  // as a finished tutorial asks
        EXPECT_EQ(button->isEnabled(), !wallOff);
        tapButton(button);
        EXPECT_EQ(m_heard.size(), wallOff ? 0u : 1u);
    }
}

TEST_F(NavigatorTest, BookButtonTogglesTheBookMenuWithoutAnEvent) {
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    listen({mirel::event::CALL_BOOK_OLDBOY, mirel::event::CALL_BOOK_ZOMBIE, mirel::event::CALL_BOOK_GIRL});
    eng::Node* books = n->getChildByTag(Navigator::TAG_BOOK_MENU);
    eng::Node* bookButton = n->getChildByTag(Navigator::TAG_MAIN_MENU)->getChildByTag(Navigator::TAG_BOOK);
    tapButton(bookButton);
    EXPECT_TRUE(books->isVisible());
    tapButton(bookButton);
    EXPECT_FALSE(books->isVisible());
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(NavigatorTest, DisabledButtonIgnoresTaps) {
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    listen({mirel::event::CALL_ITEM});
    n->setItemButtonEnabled(false);
    eng::Node* item = n->getChildByTag(Navigator::TAG_MAIN_MENU)->getChildByTag(Navigator::TAG_ITEM);
    EXPECT_FALSE(dynamic_cast<eng::MenuItem*>(item)->isEnabled());
    tapButton(item);
    EXPECT_TRUE(m_heard.empty());
    n->setItemButtonEnabled(true);
    tapButton(item);
    EXPECT_EQ(m_heard, std::vector<std::string>{mirel::event::CALL_ITEM});
}

// The street's shop signs pass under the top band: nothing of them may read into the numbers.
TEST_F(NavigatorTest, ThePanelsUnderTheNumbersAreOpaque) {
    Navigator* n = build();
    ASSERT_NE(n, nullptr);
    for (const int tag : {Navigator::TAG_POINTS_PANEL, Navigator::TAG_GAUGE_BACK}) {
        SCOPED_TRACE(tag);
        auto* panel = dynamic_cast<eng::Sprite*>(n->getChildByTag(tag));
        ASSERT_NE(panel, nullptr);
        const eng::SpriteFrame* frame = panel->getSpriteFrame();
        ASSERT_TRUE(frame && frame->getTexture());
        ASSERT_FALSE(frame->isRotated());
        const eng::Image& image = frame->getTexture()->getImage();
        const eng::Rect& rect = frame->getRect();
        // Inside the outline and clear of the rounded ends.
        const int inset = static_cast<int>(rect.size.height / 2);
        int seeThrough = 0;
        for (int y = static_cast<int>(rect.getMinY()) + 10; y < static_cast<int>(rect.getMaxY()) - 10; ++y) {
            for (int x = static_cast<int>(rect.getMinX()) + inset;
                 x < static_cast<int>(rect.getMaxX()) - inset; ++x)
                seeThrough +=
                    image.getPixels()[(static_cast<size_t>(y) * image.getWidth() + x) * 4 + 3] != 255;
        }
        EXPECT_EQ(seeThrough, 0);
    }
}

}  // namespace
