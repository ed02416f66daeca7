/*
 * Lays out a picture on which bitten old men appear as tappable figures, along with decorations
 * tied to some of them. init loads the figures' sheet, lets createPage choose between the screen
 * and a scrolling list by measuring the frames, then places everything from the top left corner of
 * the window. Saved bite counts decide what is shown, and each figure carries its old man's id as
 * its tag for the tap handler. The sheet has to be loaded before createPage runs, because a frame
 * that is not found adds nothing to the measured height.
 */
#include "home/sub/BookOldboyScene.h"

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "common/ViewHelpers.h"
#include "data/DataManager.h"
#include "home/Background.h"
#include "home/Navigator.h"
#include "home/sub/OldboyDetail.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mirel::scene::home::sub {

namespace {

constexpr const char* kFiguresSheet = "img/dic/dic_oldboy.plist";
constexpr const char* kPictureSheet = "img/dic/dic_oldboy_bg.plist";
// Room under the lowest place, above the lower bar.
constexpr float kBottomMargin = 24;

// Indexed by old-man id; entry 0 is empty.
constexpr std::array<BookOldboyScene::Placement, 14> kFigures{{
    {nullptr, 0, 0},
    {"dic_oldboy_01.png", 669, -963},
    {"dic_oldboy_02.png", 157, -1135},
    {"dic_oldboy_03.png", 72, -119},
    {"dic_oldboy_04.png", 385, -141},
    {"dic_oldboy_05.png", 328, -827},
    {"dic_oldboy_06.png", 326, -492},
    {"dic_oldboy_07.png", 970, -219},
    {"dic_oldboy_08.png", -1, -798},
    {"dic_oldboy_09.png", 705, -528},
    {"dic_oldboy_10.png", 943, -681},
    {"dic_oldboy_11.png", 706, -264},
    {"dic_oldboy_12.png", -15, -247},
    {"dic_oldboy_13.png", 104, -440},
}};

// The last number is an old man's id, not a count: dic_mame2.png appears once old man 13 has been
// bitten.
constexpr std::array<BookOldboyScene::Decoration, 4> kDecorations{{
    {{"dic_suit.png", 427, 0}, 3},
    {{"dic_mame1.png", 1015, -1297}, 1},
    {{"dic_mame2.png", 127, -744}, 13},
    {{"dic_mame3.png", 931, -501}, 11},
}};

// No app or no record counts as never bitten, which keeps the figure and its decorations off the
// picture.
int bittenCount(int oldboyId) {
    const app::svd::OldboyRecord* record =
        app::App::m_Instance ? app::App::m_Instance->m_Svd.getOldboyRecord(oldboyId) : nullptr;
    return record ? record->bitten : 0;
}

}  // namespace

// Checks only the upper end of the ids; placementOf also turns away those below 1.
bool BookOldboyScene::isListed(int oldboyId, int bitten) {
    return bitten != 0 && oldboyId <= LAST_LISTED_ID;
}

// The range check guards the array index. kFigures holds LAST_LISTED_ID + 1 entries, so raising
// that constant calls for a new entry there too.
const BookOldboyScene::Placement* BookOldboyScene::placementOf(int oldboyId) {
    if (oldboyId < 1 || oldboyId > LAST_LISTED_ID) return nullptr;
    return &kFigures[static_cast<size_t>(oldboyId)];
}

std::vector<std::string> BookOldboyScene::sheets() {
    return {kFiguresSheet, kPictureSheet};
}

void BookOldboyScene::dispose() {
    // Its sprites keep their frames until they go; disposing may free this screen.
    eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kFiguresSheet);
    HomeSubScene::dispose();
}

eng::Node* BookOldboyScene::createPage() {
    auto& frames = eng::SpriteFrameCache::getInstance();
    // How far the lowest place reaches below the top of the screen.
    float lowest = 0.f;
    // y is negative downwards, so -y plus the frame height is the lower edge: a frame 200 high at
    // -1135 reaches down to 1335. The empty entry 0 is skipped by its null name.
    auto reach = [&](const Placement& place) {
        const eng::SpriteFrame* frame = place.frame ? frames.getSpriteFrameByName(place.frame) : nullptr;
        if (frame) lowest = std::max(lowest, -place.y + frame->getOriginalSize().height);
    };
    // Measures every place, bitten or not, so the choice of page does not change as the book fills
    // up.
    for (const Placement& place : kFigures) reach(place);
    for (const Decoration& decoration : kDecorations) reach(decoration.place);
    const eng::Size window = eng::Director::getInstance().getVisibleSize();
    const eng::Size& size = getContentSize();
    const float room = window.height - Navigator::getHeightOfLower();
    if (lowest + kBottomMargin <= room) return this;

    eng::ui::ScrollView* view =
        CreateScrollView(this, TAG_SCROLL, size, {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT,
                         eng::ui::ScrollView::Direction::VERTICAL);
    if (view == nullptr) return this;
    // The picture goes on under the upper bar, as on a screen tall enough for it.
    view->setClippingEnabled(false);
    // The inner height exceeds the view by just what does not fit. With lowest at 1500 and room
    // 1424, that is 1500 + 24 - 1424, so the list scrolls by 100.
    view->setInnerContainerSize({size.width, size.height + lowest + kBottomMargin - room});
    view->jumpToTop();
    return view->getInnerContainer();
}

bool BookOldboyScene::init() {
    auto& frames = eng::SpriteFrameCache::getInstance();
    // Loads the sheet only when it is not there yet, for example after dispose has removed it.
    if (!frames.isSpriteFramesWithFileLoaded(kFiguresSheet)) frames.addSpriteFramesWithFile(kFiguresSheet);
    // The picture hangs from the top of the screen; on a screen too short for its lowest places
    // it hangs in a list that scrolls down to them.
    eng::Node* page = createPage();
    Background::createWithFilename(page, kPictureSheet, "dig_oldboy_bg1.png", "dig_oldboy_bg2.png", 2.0f,
                                   eng::Vec2::ANCHOR_MIDDLE_TOP);

    const eng::Size window = eng::Director::getInstance().getVisibleSize();
    // The window's top left corner in the page's own space. Taken after createPage has jumped to
    // the top, since a scrolled list would shift it.
    const eng::Vec2 origin = page->convertToNodeSpace({0, window.height});

    // Walked backwards, so the first entry of the table is added last.
    for (auto it = kDecorations.rbegin(); it != kDecorations.rend(); ++it) {
        if (bittenCount(it->revealedBy) == 0) continue;
        CreateSpriteFrame(page, 0, it->place.frame, origin + eng::Vec2(it->place.x, it->place.y),
                          eng::Vec2::ANCHOR_TOP_LEFT);
    }

    // The menu itself sits at the corner, so figures use their table positions directly, where the
    // decorations had to add origin.
    eng::Menu* menu = CreateMenu(page, TAG_MENU, origin);
    if (!menu) return true;
    for (const auto& oldboy : DataManager::getInstance()->getOldboyList()) {
        const Placement* place = placementOf(oldboy->id);
        if (!place || !isListed(oldboy->id, bittenCount(oldboy->id))) continue;
        // The id given as the tag is what onTapOldboy later reads to pick the detail to show.
        eng::MenuItemSprite* figure = CreateMenuButtonWithSpriteFrame(
            nullptr, oldboy->id, "", place->frame, "", "", [this](eng::Ref* sender) { onTapOldboy(sender); },
            {place->x, place->y}, eng::Vec2::ANCHOR_TOP_LEFT);
        if (!figure) continue;
        // Only the drawn figure takes touches, not the transparent margin of its frame.
        if (eng::SpriteFrame* frame = frames.getSpriteFrameByName(place->frame);
            frame && figure->getNormalImage()) {
            figure->getNormalImage()->setContentSize(frame->getRect().size);
        }
        // Figures lower on the picture stand in front.
        menu->addChild(figure, static_cast<int>(std::fabs(place->y)));
    }
    return true;
}

void BookOldboyScene::onTapOldboy(eng::Ref* sender) {
    if (auto* figure = dynamic_cast<eng::Node*>(sender)) OldboyDetail::show(figure->getTag());
}

void BookOldboyScene::registerTag() {
    registerScreen<BookOldboyScene>(SceneTag::BookOldboy, &BookOldboyScene::sheets);
}

}  // namespace mirel::scene::home::sub
