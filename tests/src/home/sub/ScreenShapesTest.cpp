// Every screen at the shapes players hold: short tablets, the phone the game was drawn for, and
// tall phones. Each enabled button must be on the screen and, unless it is one of the bars' own,
// clear of both bars (or in a list whose window is clear of them, to be scrolled to).
#include "PlayFixture.h"
#include "app/App.h"
#include "common/ScreenMeasures.h"
#include "data/DataManager.h"
#include "home/HomeScene.h"
#include "home/Navigator.h"
#include "home/sub/BookOldboyScene.h"
#include "home/sub/OldboyDetail.h"
#include "home/sub/TrapDetail.h"
#include "home/sub/ZombieDetail.h"
#include "script/GSParser.h"
#include "script/GSPlayer.h"
#include "script/TalkWindow.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using mirel::scene::home::HomeScene;
using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::BookOldboyScene;

// One screen size to run the whole set of tests at. The width and height go to the fixture before
// the scene is set up.
struct Shape {
    const char* name;
    float width, height;
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Shape.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// The two tall phones have the same proportions, 540/1170 = 1080/2340, at different pixel counts,
// so they differ in scale and not in shape.
const Shape kShapes[] = {
    {"phone_9x16", 621, 1104},
    {"tablet_3x4", 768, 1024},
    {"tall_540x1170", 540, 1170},
    {"tall_1080x2340", 1080, 2340},
};

// What a finger needs of a button to press it, in design units.
constexpr float kFingertip = 96;

// The name is only used in failure messages; the tag picks the screen and is compared with the tag
// of the scene that opened.
struct Screen {
    const char* name;
    SceneTag tag;
    bool panel;  // drawn whole between the bars (the others hang their pictures under them)
};

const Screen kScreens[] = {
    {"street", SceneTag::Street, false},
    {"items", SceneTag::Item, true},
    {"itemsForTrap", SceneTag::ItemForTrap, true},
    {"oldBook", SceneTag::BookOldboy, false},
    {"zombieBook", SceneTag::BookZombie, false},
    {"girlBook", SceneTag::BookGirl, true},
    {"stories", SceneTag::Story, true},
    {"share", SceneTag::Share, true},
    {"menu", SceneTag::Menu, true},
    {"config", SceneTag::Config, true},
    {"help", SceneTag::Help, true},
    {"policy", SceneTag::Policy, true},
    {"commercial", SceneTag::Commercial, true},
};

// A node is hidden when it or a parent at any height is hidden, so the walk goes up to the root.
bool shown(const eng::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Turns two opposite corners into a box in world units. Taking the minimum and the absolute
// difference keeps it valid for a mirrored node: corners at x 300 and 200 give a left edge of 200
// and a width of 100. It is exact for nodes that are not rotated.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace({0, 0});
    const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Gives the nearest parent of type T or of a type derived from it, or null. The node itself is not
// tried.
template <typename T>
const T* ancestor(const eng::Node* node) {
    for (const eng::Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        if (auto* found = dynamic_cast<const T*>(up)) return found;
    }
    return nullptr;
}

// Adds the pressable items below the node, depth first, without clearing the list. An item counts
// when it is enabled, shown, and not directly inside a disabled menu. The search goes on below an
// item that was left out, and the node passed in, which must not be null, is not tested itself.
void collect(eng::Node* node, std::vector<eng::MenuItem*>& out) {
    for (eng::Node* child : node->getChildren()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child)) {
            auto* menu = dynamic_cast<eng::Menu*>(item->getParent());
            if (item->isEnabled() && shown(item) && (menu == nullptr || menu->isEnabled()))
                out.push_back(item);
        }
        collect(child, out);
    }
}

class ScreenShapesTest : public test::PlayFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // The size must be in place before the base SetUp, since the visible size is read straight
        // after it.
        m_screenWidth = GetParam().width;
        m_screenHeight = GetParam().height;
        PlayFixture::SetUp();
        const eng::Size visible = eng::Director::getInstance().getVisibleSize();
        // The screen's measures are kept for the process: CTest gives each shape its own.
        if (std::fabs(getScreenCenter().y - (visible.height + getAdBannerSize().height) / 2.f) > 0.5f) {
            GTEST_SKIP() << "another shape ran first in this process; run one shape a process";
        }
        // Everything there is to show: a cleared game, every old man bitten, every zombie picked.
        MirelState* girl = svd().getGirlState();
        girl->level = 20;
        girl->clearCount = 1;
        for (int kind = 1; kind < app::svd::OLDBOY_KINDS; ++kind) {
            if (auto* record = svd().getOldboyRecord(kind)) record->bitten = 1;
        }
        for (int kind = 1; kind < app::svd::ZOMBIE_KINDS; ++kind) {
            if (auto* record = svd().getZombieRecord(kind)) record->picked = 1;
        }
        svd().getTrapRecord(ITEM_POINTS)->stock = 100000;
        home = runHome();
        ASSERT_NE(home, nullptr);
    }

    // What is wrong with the buttons now on the scene, one line each.
    static std::vector<std::string> misplaced(const std::string& screen, eng::Node* root) {
        // Sorts each button into one of three cases, tried in this order: inside a Navigator,
        // inside a scroll view, or free on the screen. The root must not be null.
        const eng::Size visible = eng::Director::getInstance().getVisibleSize();
        // The free room runs from lower to upper: with a visible height of 1100, a lower bar of
        // 100 and an upper one of 150, it is y 100 to 950.
        const float lower = Navigator::getHeightOfLower();
        const float upper = visible.height - Navigator::getHeightOfUpper();
        std::vector<eng::MenuItem*> items;
        collect(root, items);
        std::vector<std::string> out;
        // The box must lie wholly within the limits, give or take half a unit for rounding.
        auto inside = [](const eng::Rect& box, float bottom, float top, float width) {
            constexpr float slack = 0.5f;
            return box.getMinX() >= -slack && box.getMaxX() <= width + slack &&
                   box.getMinY() >= bottom - slack && box.getMaxY() <= top + slack;
        };
        for (eng::MenuItem* item : items) {
            const eng::Rect box = worldBox(item);
            const std::string what = screen + ": button \"" + item->getName() + "\" tag " +
                                     std::to_string(item->getTag()) + " at y " +
                                     std::to_string(box.getMinY()) + ".." + std::to_string(box.getMaxY());
            // The bars' own buttons lie outside the free room, so they are held only to the
            // screen's edges and must not reach the checks below.
            if (ancestor<Navigator>(item) != nullptr) {
                if (!inside(box, 0, visible.height, visible.width))
                    out.push_back(what + " is off the screen");
                continue;
            }
            if (const auto* list = ancestor<eng::ui::ScrollView>(item)) {
                // Reached by scrolling or turning pages: the list's window must be clear of the
                // bars, and the button within the window across the way the list moves.
                if (!inside(worldBox(list), lower, upper, visible.width))
                    out.push_back(what + " is in a list under a bar");
                const float wide = std::min(box.getMaxX(), visible.width) - std::max(box.getMinX(), 0.f);
                // In a vertical list the button's y is left alone, as scrolling changes it, and
                // its width on the screen is checked. In a list of another direction the button's
                // full height must lie between the bars.
                const bool across = list->getDirection() == eng::ui::ScrollView::Direction::VERTICAL
                                        ? wide >= std::min(kFingertip, box.size.width)
                                        : box.getMinY() >= lower - 0.5f && box.getMaxY() <= upper + 0.5f;
                if (!across) out.push_back(what + " is beside its list");
                continue;
            }
            // A fingertip of it on the screen and clear of both bars.
            const float wide = std::min(box.getMaxX(), visible.width) - std::max(box.getMinX(), 0.f);
            // A button at x 600 to 760 on a screen 640 wide shows 40 units, less than 96, and is
            // reported. One narrower than a fingertip must show its whole width. For a button
            // wholly outside the value is negative, which is reported too.
            if (wide < std::min(kFingertip, box.size.width)) out.push_back(what + " is off the screen");
            const float clear = std::min(box.getMaxY(), upper) - std::max(box.getMinY(), lower);
            // The same rule for height: with the lower bar ending at 100, a button at y 60 to 180
            // has 80 units clear and is reported.
            if (clear < std::min(kFingertip, box.size.height)) out.push_back(what + " is under a bar");
        }
        return out;
    }

    // What a panel screen draws outside the room between the bars; lists clip their rows.
    static std::vector<std::string> spilled(const std::string& screen, eng::Node* node) {
        // Walks the tree below the node and measures only sprites and labels; other nodes are just
        // passed through to their children. The node passed in is not measured.
        const eng::Size visible = eng::Director::getInstance().getVisibleSize();
        const float lower = Navigator::getHeightOfLower();
        const float upper = visible.height - Navigator::getHeightOfUpper();
        std::vector<std::string> out;
        for (eng::Node* child : node->getChildren()) {
            // Leaves out the whole branch: nothing under a hidden node is drawn, and a list's rows
            // may lie beyond its window without showing.
            if (!child->isVisible() || dynamic_cast<eng::ui::ScrollView*>(child) != nullptr) continue;
            if (dynamic_cast<eng::Sprite*>(child) != nullptr || dynamic_cast<eng::Label*>(child) != nullptr) {
                const eng::Rect box = worldBox(child);
                // A box without width, such as that of an empty label, draws nothing and is passed
                // over.
                if (box.size.width > 0.f && (box.getMinX() < -0.5f || box.getMaxX() > visible.width + 0.5f ||
                                             box.getMinY() < lower - 0.5f || box.getMaxY() > upper + 0.5f)) {
                    out.push_back(screen + ": a picture or text of tag " + std::to_string(child->getTag()) +
                                  " at y " + std::to_string(box.getMinY()) + ".." +
                                  std::to_string(box.getMaxY()) + " runs under a bar or off the screen");
                }
            }
            const auto below = spilled(screen, child);
            out.insert(out.end(), below.begin(), below.end());
        }
        return out;
    }

    // Set at the end of SetUp, so it stays null when the shape is skipped.
    HomeScene* home = nullptr;
};

// Visits the screens one after another in a single home scene, then the two detail windows.
// Problems are added as non-fatal failures, so one run lists them for all screens; only a screen
// that did not open stops the test.
TEST_P(ScreenShapesTest, EveryEnabledButtonOfEveryScreenCanBePressed) {
    for (const Screen& screen : kScreens) {
        home->swapSceneImmediately(screen.tag);
        frames(40);
        if (screen.tag != SceneTag::Street) {  // the street is kept apart and only shown
            ASSERT_NE(home->getCurrentScene(), nullptr) << screen.name;
            ASSERT_EQ(home->getCurrentScene()->getTag(), static_cast<int>(screen.tag)) << screen.name;
        }
        // Searches the whole running scene and not just the current screen, so the buttons of the
        // bars are checked again with each one.
        for (const std::string& problem :
             misplaced(screen.name, eng::Director::getInstance().getRunningScene()))
            ADD_FAILURE() << problem;
        if (screen.panel && home->getCurrentScene() != nullptr) {
            for (const std::string& problem : spilled(screen.name, home->getCurrentScene()))
                ADD_FAILURE() << problem;
        }
    }
    // The windows over the screens.
    home->swapSceneImmediately(SceneTag::Item);
    frames(10);
    TrapDetail::show(19);
    frames(40);
    // The search starts at the window, so buttons of the screen beneath it are not reported.
    for (const std::string& problem : misplaced("item window", TrapDetail::getInstance()))
        ADD_FAILURE() << problem;
    // The item window is closed before the home scene changes to the next screen.
    TrapDetail::getInstance()->closeComplete();
    frames(10);
    home->swapSceneImmediately(SceneTag::BookOldboy);
    frames(10);
    OldboyDetail::show(1);
    frames(40);
    for (const std::string& problem : misplaced("old man window", OldboyDetail::getInstance()))
        ADD_FAILURE() << problem;
}

// On a short screen the old-men book scrolls: its lowest figure comes clear of the lower bar.
TEST_P(ScreenShapesTest, TheLowestOldManCanBeScrolledTo) {
    home->swapSceneImmediately(SceneTag::BookOldboy);
    frames(40);
    eng::Node* book = home->getCurrentScene();
    ASSERT_NE(book, nullptr);
    // Stays null both when the book has no node with this tag and when that node is no scroll
    // view.
    auto* list = dynamic_cast<eng::ui::ScrollView*>(book->getChildByTag(BookOldboyScene::TAG_SCROLL));
    const float lower = Navigator::getHeightOfLower();
    // Measures afresh at each call, so the same function serves before and after scrolling.
    auto lowestFigure = [book]() {
        float lowest = 1e9f;
        std::vector<eng::MenuItem*> items;
        collect(book, items);
        for (eng::MenuItem* item : items) lowest = std::min(lowest, worldBox(item).getMinY());
        return lowest;
    };
    ASSERT_GT(lowestFigure(), -1e9f);
    // Either all figures already stand above the lower bar and there must be no list, or some lie
    // lower and the list must exist.
    if (lowestFigure() >= lower) {
        EXPECT_EQ(list, nullptr) << "a screen with room for every figure needs no list";
        return;
    }
    ASSERT_NE(list, nullptr) << "figures under the lower bar and no way to reach them";
    list->jumpToBottom();
    frame();
    EXPECT_GE(lowestFigure(), lower);
}

// Every shipped script played at this shape: at each spoken line, every character on the stage
// stands wholly on the screen above the talk window and its arrow.
TEST_P(ScreenShapesTest, NoSpeakerOfAShippedScriptStandsBehindTheTalkWindow) {
    home->swapSceneImmediately(SceneTag::Story);
    frames(10);
    GSPlayer* player = GSPlayer::getInstance();
    ASSERT_NE(player, nullptr);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    int lines = 0;
    // The file name without folder and extension is the name given to play(), so each file in this
    // folder is run as a script.
    for (const auto& entry : std::filesystem::directory_iterator(MIREL_RESOURCES_DIR "/script")) {
        const std::string name = entry.path().stem().string();
        player->play(name);
        // Made new for each script, so a character is reported once per script and not at each
        // step.
        std::set<std::string> reported;
        // The step limit ends the loop for a script that does not finish; the check after the loop
        // then reports it.
        for (int step = 0; step < 5000 && player->isPlaying(); ++step) {
            frame(0.25);
            gs::GSTalkWindow* window = player->getTalkWindow();
            // With no window on show there is nothing to measure or to tap away, so the script
            // just runs on.
            if (window == nullptr || !window->isVisible()) continue;
            // Narration is not measured, but the tap below still moves it on.
            if (window->getType() != TalkWindow::TYPE_NARRATION) {
                ++lines;
                // Takes the highest edge among the window's visible sprites.
                float windowTop = 0.f;
                for (eng::Node* part : window->getChildren()) {
                    if (part->isVisible() && dynamic_cast<eng::Sprite*>(part) != nullptr)
                        windowTop = std::max(windowTop, worldBox(part).getMaxY());
                }
                for (eng::Node* character : player->getContents()->getChildren()) {
                    // Sprites placed directly on the stage are not characters here; a character is
                    // a node of another type that holds its pictures as children.
                    if (!character->isVisible() || dynamic_cast<eng::Sprite*>(character) != nullptr) continue;
                    std::optional<eng::Rect> box;
                    for (eng::Node* picture : character->getChildren()) {
                        if (!picture->isVisible() || dynamic_cast<eng::Sprite*>(picture) == nullptr) continue;
                        // Joins the visible pictures into one box: a body at y 200 to 600 and a
                        // head at 580 to 700 give 200 to 700. The box stays empty when no picture
                        // is visible, and the character is then passed over.
                        box = box ? box->unionWithRect(worldBox(picture)) : worldBox(picture);
                    }
                    // Waiting in the wings, or thrown off the stage.
                    if (!box || !eng::Rect(0, 0, visible.width, visible.height)
                                     .containsPoint({box->getMidX(), box->getMidY()}))
                        continue;
                    // The name is put in the set only once the position is found wrong, since &&
                    // stops before the insert otherwise. A character that stands well now can
                    // still be reported at a later line.
                    if ((box->getMinY() < windowTop - 0.5f || box->getMaxY() > visible.height + 0.5f) &&
                        reported.insert(character->getName()).second) {
                        ADD_FAILURE()
                            << name << ": \"" << character->getName() << "\" stands at y " << box->getMinY()
                            << ".." << box->getMaxY() << ", the window's top at " << windowTop;
                    }
                }
            }
            tap({visible.width / 2, visible.height / 2});
        }
        EXPECT_FALSE(player->isPlaying()) << name << " did not end";
        // Also ends a script that ran into the step limit, so the next one does not start on top
        // of it.
        player->stop();
    }
    // Without this the test would pass when no script was found or no one ever spoke.
    EXPECT_GT(lines, 100) << "the scripts' spoken lines were reached";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& tc) {
                             // The shape's name becomes part of the test name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(tc.param.name);
                         });

}  // namespace
