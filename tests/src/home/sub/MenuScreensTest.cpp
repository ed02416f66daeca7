/*
 * Opens the menu and its windows on a running scene, taps their buttons and switches, and checks
 * what comes out: events, save data, sound, Java calls, text and pixels. State a screen should
 * start from, such as save data, the wall flag or the file search paths, is set before open(),
 * because the screen is built inside that call. Counters from countEvent() are made before the tap
 * they are to catch and read after it. Screens are reached through tags walked down from the node
 * that open() returns.
 */
#include "ScreenFixture.h"
#include "framework/snd/SoundMgr.h"
#include "home/HomeEvents.h"
#include "home/sub/CmnWndScene.h"
#include "home/sub/ConfigItem.h"
#include "home/sub/ConfigScene.h"
#include "home/sub/HelpScene.h"
#include "home/sub/MenuItemToggleOnOff.h"
#include "home/sub/MenuScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/menu/Menu.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::CmnWndScene;
using mirel::scene::home::sub::MenuScene;

// Finds the parts of an opened window by tag, so moving a child among its siblings breaks nothing,
// while moving it under another parent does. The helpers do not check the steps on the way: the
// screen must not be null, and for content() and toggle() it must be a CmnWndScene.
class MenuScreensTest : public test::ScreenFixture {
protected:
    static eng::ui::ListView* content(eng::Node* screen) {
        return dynamic_cast<CmnWndScene*>(screen)->getContentList();
    }
    static eng::Node* closeButton(eng::Node* screen) {
        return screen->getChildByTag(CmnWndScene::TAG_WINDOW)
            ->getChildByTag(CmnWndScene::TAG_MENU)
            ->getChildByTag(CmnWndScene::TAG_CLOSE);
    }
    // The switch of settings row `row`.
    static MenuItemToggleOnOff* toggle(eng::Node* screen, size_t row) {
        // Goes from the list row to the row's menu and then to its switch. Rows count from 0, and
        // the tests rely on the order music, effects, notifications. The result is null if the
        // node found there is not a MenuItemToggleOnOff.
        return dynamic_cast<MenuItemToggleOnOff*>(content(screen)
                                                      ->getItem(static_cast<ssize_t>(row))
                                                      ->getChildByTag(ConfigItem::TAG_MENU)
                                                      ->getChildByTag(ConfigItem::TAG_TOGGLE));
    }
};

// Pairs a button's tag with the event its tap must send. The text is kept as a bare pointer, so it
// has to outlive the test run.
struct MenuButtonCase {
    int tag;
    const char* event;
};

class MenuButtonTest : public MenuScreensTest, public ::testing::WithParamInterface<MenuButtonCase> {};

TEST_P(MenuButtonTest, EachButtonSendsItsEvent) {
    auto* screen = open(SceneTag::Menu);
    ASSERT_NE(screen, nullptr);
    int* sent = countEvent(GetParam().event);
    frame();
    tapItem(screen->getChildByTag(MenuScene::TAG_MENU)->getChildByTag(GetParam().tag));
    EXPECT_EQ(*sent, 1);
}

// The test name is the event's text without its first 11 characters. A new event must therefore be
// longer than that, and the rest must be unique and made only of characters GoogleTest accepts in
// a name; substr throws for a text shorter than 11.
INSTANTIATE_TEST_SUITE_P(
    Grid, MenuButtonTest,
    ::testing::Values(MenuButtonCase{MenuScene::TAG_CONFIG, mirel::event::CALL_CONFIG},
                      MenuButtonCase{MenuScene::TAG_RECOMMEND, mirel::event::CALL_RECOMMEND},
                      MenuButtonCase{MenuScene::TAG_HELP, mirel::event::CALL_HELP},
                      MenuButtonCase{MenuScene::TAG_APP1, mirel::event::CALL_APPSTORE1},
                      MenuButtonCase{MenuScene::TAG_POLICY, mirel::event::CALL_POLICY},
                      MenuButtonCase{MenuScene::TAG_COMMERCIAL, mirel::event::CALL_COMMERCIAL}),
    [](const auto& tc) { return std::string(tc.param.event).substr(11); });

TEST_F(MenuScreensTest, NoOfferWallButtonWhileTheVersionFlagForbidsIt) {
    // The flag sits on the shared App object, so it is set before the menu is built and put back
    // to 0 at the end. The checks between are EXPECTs, which carry on after a failure, so the
    // reset is still reached.
    app::App::m_Instance->m_NoWallAd = 1;
    auto* screen = open(SceneTag::Menu);
    eng::Node* menu = screen->getChildByTag(MenuScene::TAG_MENU);
    // Six buttons are tapped in the grid cases above; without the recommend button five remain.
    EXPECT_EQ(menu->getChildrenCount(), 5u);
    EXPECT_EQ(menu->getChildByTag(MenuScene::TAG_RECOMMEND), nullptr);
    app::App::m_Instance->m_NoWallAd = 0;
}

class WindowCloseTest : public MenuScreensTest, public ::testing::WithParamInterface<SceneTag> {};

TEST_P(WindowCloseTest, CloseGoesBackToTheMenu) {
    auto* screen = open(GetParam());
    ASSERT_NE(screen, nullptr);
    int* menu = countEvent(mirel::event::CALL_MENU);
    // The street event is counted too, so a close button that sent both events would fail.
    int* street = countEvent(mirel::event::CALL_STREET);
    frame();
    tapItem(closeButton(screen));
    EXPECT_EQ(*menu, 1);
    EXPECT_EQ(*street, 0);
}

// Names are looked up by position, so kNames must keep the order and length of the list of tags
// below: SceneTag::Policy is third, has index 2 and gives "Policy". A tag added there without a
// name here would read past the array.
std::string windowName(const ::testing::TestParamInfo<SceneTag>& info) {
    static const char* const kNames[] = {"Config", "Help", "Policy", "Commercial"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowCloseTest,
                         ::testing::Values(SceneTag::Config, SceneTag::Help, SceneTag::Policy,
                                           SceneTag::Commercial),
                         windowName);

TEST_F(MenuScreensTest, SwitchesStartFromTheSaveData) {
    // The values are mixed, so switches that all started the same way would fail.
    svd().m_Data.bgmOn = 0;
    svd().m_Data.seOn = 1;
    svd().m_Data.notifyOn = 0;
    auto* screen = open(SceneTag::Config);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(content(screen)->getItems().size(), 3u);
    EXPECT_EQ(toggle(screen, 0)->getSelectedIndex(), MenuItemToggleOnOff::OFF);
    EXPECT_EQ(toggle(screen, 1)->getSelectedIndex(), MenuItemToggleOnOff::ON);
    EXPECT_EQ(toggle(screen, 2)->getSelectedIndex(), MenuItemToggleOnOff::OFF);
}

// Tapped on screen, each switch is saved at once and takes effect at once.
TEST_F(MenuScreensTest, SwitchesActOnSoundAndNotifications) {
    // Saving is switched on because the end of this test loads the record into a second AppSvd.
    svd().m_CommitEnabled = true;
    ruk::snd::SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 0);
    ruk::snd::SoundMgr::Update();
    auto* screen = open(SceneTag::Config);
    frame();

    tapItem(toggle(screen, 0));
    EXPECT_EQ(svd().m_Data.bgmOn, 0);
    // The manager's own volume changes with the tap, but the engine's music volume follows only in
    // Update(). The effects volume further down is checked with no Update() between.
    EXPECT_FLOAT_EQ(ruk::snd::SoundMgr::GetBgmVolume(), 0.f);
    ruk::snd::SoundMgr::Update();
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getMusicVolume(), 0.f) << "applied at the next update";
    EXPECT_TRUE(ruk::snd::SoundMgr::IsBGMPlaying()) << "muted, not stopped";
    EXPECT_EQ(ruk::snd::SoundMgr::GetBGMNo(), 0);

    tapItem(toggle(screen, 1));
    EXPECT_EQ(svd().m_Data.seOn, 0);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 0.f);

    // Earlier calls are dropped so that ElementsAre, which allows no extra entries, sees just what
    // this tap caused.
    m_java->calls.clear();
    tapItem(toggle(screen, 2));
    EXPECT_EQ(svd().m_Data.notifyOn, 0);
    EXPECT_THAT(m_java->callStrings(), ::testing::ElementsAre("cancel(1)"));
    m_java->calls.clear();
    tapItem(toggle(screen, 2));
    EXPECT_EQ(svd().m_Data.notifyOn, 1);
    EXPECT_TRUE(m_java->calls.empty()) << "turning it on schedules nothing";

    // Music is tapped a second time and effects only once, so the stored record must hold 1, 0, 1
    // and not one value throughout.
    tapItem(toggle(screen, 0));
    ruk::snd::SoundMgr::Update();
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance().getMusicVolume(), 1.f);

    // Stored: a fresh load sees the switches.
    app::svd::AppSvd stored;
    ASSERT_EQ(stored.Load(), 2);
    EXPECT_EQ(stored.m_Data.bgmOn, 1);
    EXPECT_EQ(stored.m_Data.seOn, 0);
    EXPECT_EQ(stored.m_Data.notifyOn, 1);
}

TEST_F(MenuScreensTest, ADocumentWindowShowsItsParagraphsAndGaps) {
    auto* screen = open(SceneTag::Help);
    ASSERT_NE(screen, nullptr);
    const auto items = content(screen)->getItems();
    ASSERT_GT(items.size(), 3u);
    // help.txt opens with a title of size 12 in 0xd2452b, then a paragraph, then a gap.
    auto* title = dynamic_cast<eng::ui::Text*>(items[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getFontSize(), 44);
    EXPECT_EQ(title->getTextColor(), eng::Color4B(0xd2, 0x45, 0x2b, 255));
    EXPECT_EQ(title->getString(), "へるぷ ～あそびかた～");
    auto* body = dynamic_cast<eng::ui::Text*>(items[1]);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getFontSize(), 32);
    EXPECT_FLOAT_EQ(body->getTextAreaSize().width, content(screen)->getContentSize().width - 16);
    // More than 64 units high means the text of size 32 takes more than two lines' worth of its
    // font size.
    EXPECT_GT(body->getContentSize().height, 32 * 2) << "wrapped over several lines";
    // A gap is a list item that is no Text, with no width and a height of 32.
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(items[2]), nullptr);
    EXPECT_EQ(items[2]->getContentSize(), eng::Size(0, 32));
}

// A document that cannot be read gives no window, and says which file.
TEST_F(MenuScreensTest, ABrokenDocumentOpensNoWindow) {
    const std::filesystem::path dir = m_dataDir / "override";
    std::filesystem::create_directories(dir / "doc");
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the window reads it.
    std::ofstream(dir / "doc" / "help.txt") << "<p>never closed";
    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    // The override folder goes first so that its help.txt is found before the shipped one, while
    // other documents still come from the later paths.
    paths.insert(paths.begin(), dir.string() + "/");
    files.setSearchPaths(paths);
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so it must be removed before the function
    // returns. Only EXPECTs stand between, so a failed check does not skip the removal.
    const int sink = eng::Log::addSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Warning) warnings.push_back(line);
    });
    EXPECT_EQ(open(SceneTag::Help), nullptr);
    EXPECT_NE(open(SceneTag::Policy), nullptr) << "the others still open";

    std::filesystem::remove(dir / "doc" / "help.txt");
    // Only the override folder is left to search, and its one document has just been deleted, so
    // no document can be found.
    paths.erase(paths.begin() + 1, paths.end());
    files.setSearchPaths(paths);
    EXPECT_EQ(open(SceneTag::Commercial), nullptr) << "missing altogether";
    eng::Log::removeSink(sink);
    auto names = [&](const char* file) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& line) { return line.find(file) != std::string::npos; });
    };
    EXPECT_TRUE(names("doc/help.txt"));
    EXPECT_TRUE(names("doc/commercial.txt"));
}

}  // namespace

namespace {

// The help window as a reader sees it, at the top and scrolled to the end: its lines stand
// apart, and the first view ends on a whole line, not on one cut in two by the window's edge.
TEST_F(MenuScreensTest, TheHelpReadsWithALineGapAndEndsOnAWholeLine) {
    auto* screen = open(SceneTag::Help);
    ASSERT_NE(screen, nullptr);
    eng::ui::ListView* list = content(screen);
    for (eng::ui::Widget* item : list->getItems()) {
        const auto* paragraph = dynamic_cast<eng::ui::Text*>(item);
        if (paragraph == nullptr) continue;
        // Text of size 32 needs a line height of at least 44.8.
        EXPECT_GE(paragraph->getVirtualRenderer()->getLineHeight(), 1.4f * paragraph->getFontSize())
            << paragraph->getString();
    }
    frame();
    auto image = eng::Image::loadFile(screenshot("help", "top").string());
    ASSERT_TRUE(image.has_value());
    // The bottom rows inside the list: no dark glyph pixel of a line cut by the edge.
    auto& director = eng::Director::getInstance();
    // Converts design units to picture pixels. World y grows upwards and picture rows grow
    // downwards, so y is taken from the window height: with a height of 1000, a scale of 1 and the
    // list's bottom at 200, the strip of 3 units covers rows 797 to 799.
    const float scale = director.getFrameSize().width / director.getWinSize().width;
    const eng::Vec2 low = list->convertToWorldSpace({0.f, 0.f});
    const eng::Vec2 high = list->convertToWorldSpace({list->getContentSize().width, 3.f});
    int dark = 0;
    for (int y = static_cast<int>((director.getWinSize().height - high.y) * scale);
         y < static_cast<int>((director.getWinSize().height - low.y) * scale); ++y) {
        for (int x = static_cast<int>(low.x * scale); x < static_cast<int>(high.x * scale); ++x) {
            const eng::Color4B c = image->pixelAt(x, y);
            // Weighs the colour by how bright it looks. Black scores 0 and counts as dark; the
            // title's red, 0xd2452b, scores about 97 and does not.
            if (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 96.f) ++dark;
        }
    }
    EXPECT_EQ(dark, 0) << "a line cut in two at the window's bottom edge";
    list->jumpToBottom();
    frame();
    screenshot("help", "bottom");
}

}  // namespace
