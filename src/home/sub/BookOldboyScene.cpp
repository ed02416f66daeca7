/*
 * Draws the old-men book as one picture: background first, then decorations, then a menu of
 * tappable figures. The saved bite counts decide what appears, and the tables here decide where,
 * measured from the window's top-left corner. Each figure carries its old man's id as its tag,
 * which is how a tap finds the right detail window.
 */
#include "home/sub/BookOldboyScene.h"

#include <array>
#include <cmath>

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "data/DataManager.h"
#include "home/Background.h"
#include "home/sub/OldboyDetail.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace mirel::scene::home::sub {

namespace {

constexpr const char* kFiguresSheet = "img/dic/dic_oldboy.plist";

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

// Each decoration depends on one old man's bites: the suit appears with number 3, for instance.
constexpr std::array<BookOldboyScene::Decoration, 4> kDecorations{{
    {{"dic_suit.png", 427, 0}, 3},
    {{"dic_mame1.png", 1015, -1297}, 1},
    {{"dic_mame2.png", 127, -744}, 13},
    {{"dic_mame3.png", 931, -501}, 11},
}};

// No running app and no record both count as never bitten.
int bittenCount(int oldboyId) {
    const app::svd::OldboyRecord* record =
        app::App::m_Instance ? app::App::m_Instance->m_Svd.getOldboyRecord(oldboyId) : nullptr;
    return record ? record->bitten : 0;
}

}  // namespace

bool BookOldboyScene::isListed(int oldboyId, int bitten) {
    return bitten != 0 && oldboyId <= LAST_LISTED_ID;
}

// The range check keeps the lookup inside the table and off its empty entry 0. LAST_LISTED_ID and
// the table's 14 entries therefore have to grow together.
const BookOldboyScene::Placement* BookOldboyScene::placementOf(int oldboyId) {
    if (oldboyId < 1 || oldboyId > LAST_LISTED_ID) return nullptr;
    return &kFigures[static_cast<size_t>(oldboyId)];
}

bool BookOldboyScene::init() {
    Background::createWithFilename(this, "img/dic/dic_oldboy_bg.plist", "dig_oldboy_bg1.png",
                                   "dig_oldboy_bg2.png", 2.0f, eng::Vec2::ANCHOR_MIDDLE_TOP);
    auto& frames = eng::SpriteFrameCache::getInstance();
    // The sheet must be in the cache before the figures and decorations ask for their frames by
    // name; one that is already loaded is not read again.
    if (!frames.isSpriteFramesWithFileLoaded(kFiguresSheet)) frames.addSpriteFramesWithFile(kFiguresSheet);

    const eng::Size window = eng::Director::getInstance().getVisibleSize();
    // The window's top-left corner in this node's own coordinates. Decorations add it themselves,
    // while figures get it from the menu's position.
    const eng::Vec2 origin = convertToNodeSpace({0, window.height});

    // Walks the table from its end, so the first entry, the suit, is added after the other
    // decorations.
    for (auto it = kDecorations.rbegin(); it != kDecorations.rend(); ++it) {
        if (bittenCount(it->revealedBy) == 0) continue;
        CreateSpriteFrame(this, 0, it->place.frame, origin + eng::Vec2(it->place.x, it->place.y),
                          eng::Vec2::ANCHOR_TOP_LEFT);
    }

    eng::Menu* menu = CreateMenu(this, TAG_MENU, origin);
    if (!menu) return true;
    for (const auto& oldboy : DataManager::getInstance()->getOldboyList()) {
        const Placement* place = placementOf(oldboy->id);
        if (!place || !isListed(oldboy->id, bittenCount(oldboy->id))) continue;
        // No item list is passed, because the figure is added to the menu by hand with its own
        // depth: one at y -963 gets 963 and covers one at y -119, which gets 119.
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
    // The tag is the old man's id, set when the figure was made.
    if (auto* figure = dynamic_cast<eng::Node*>(sender)) OldboyDetail::show(figure->getTag());
}

}  // namespace mirel::scene::home::sub
