/*
 * Shows the zombies as a grid of figures on pages that turn by swipe or by two arrows. init walks
 * the data list once, opening a new page whenever the slot counter returns to 0, and then shrinks
 * the grids with the picture on short screens. Zombies not yet unlocked stand as dark silhouettes
 * that cannot be tapped. Swipes and arrow taps both end in onPageViewCallback, which reads the
 * current page from the view and sets the arrows to match.
 */
#include "home/sub/BookZombieScene.h"

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "common/TapSound.h"
#include "common/ViewHelpers.h"
#include "data/DataManager.h"
#include "home/Background.h"
#include "home/Navigator.h"
#include "home/sub/ZombieDetail.h"
#include "street/ZOldboy.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace mirel::scene::home::sub {

namespace {

constexpr float kColumnStep = 310;
constexpr float kRowStep = 380;
constexpr float kTopMargin = 400;
// The picture's lowest cards end this far below the top of the screen; on a screen too short
// for them the picture and the figures shrink together about the top centre, leaving this
// much room above the lower bar.
constexpr float kLowestCard = 1436;
constexpr float kBottomMargin = 20;
constexpr float kArrowInset = 128;
constexpr float kFigureScale = 1.5f;
constexpr const char* kPictureSheet = "img/dic/dic_zombie_bg.plist";

// No app or no record counts as 0 picked.
int pickedCount(int zombieId) {
    const app::svd::ZombieRecord* record =
        app::App::m_Instance ? app::App::m_Instance->m_Svd.getZombieRecord(zombieId) : nullptr;
    return record ? record->picked : 0;
}

}  // namespace

// The background sheet plus one sheet per zombie, read from the data list at the time of the call.
std::vector<std::string> BookZombieScene::sheets() {
    std::vector<std::string> out{kPictureSheet};
    for (const auto& zombie : DataManager::getInstance()->getZombieList())
        out.push_back(ZOldboy::zombieSheet(zombie->id));
    return out;
}

bool BookZombieScene::init() {
    Background::createWithFilename(this, kPictureSheet, "dig_zombie_bg1.png", "dig_zombie_bg2.png", 2.0f,
                                   eng::Vec2::ANCHOR_MIDDLE_TOP);
    const eng::Size size = getContentSize();
    const float scale = pageScale();
    if (scale < 1.f) {
        // The full-size picture stays behind and fills the sides.
        Background::createWithFilename(this, kPictureSheet, "dig_zombie_bg1.png", "dig_zombie_bg2.png",
                                       2.0f * scale, eng::Vec2::ANCHOR_MIDDLE_TOP);
    }
    // The top centre of the screen, in the page's space.
    const eng::Vec2 pivot(size.width * 0.5f, size.height + Navigator::getHeightOfUpper());

    if (eng::ui::PageView* view =
            CreatePageView(this, TAG_PAGES, size, {0, 0}, eng::Vec2::ANCHOR_BOTTOM_LEFT)) {
        view->setTouchEnabled(true);
        view->setClippingEnabled(true);
        const float top = size.height - kTopMargin;
        eng::Menu* figures = nullptr;
        int slot = 0;
        for (const auto& zombie : DataManager::getInstance()->getZombieList()) {
            // A page is made only when there is a zombie to put on it, so a list that fills its
            // last page exactly leaves no empty one behind.
            if (slot == 0) {
                eng::ui::Layout* page = eng::ui::Layout::create();
                figures = page ? CreateMenu(page, TAG_MENU, {0, 0}) : nullptr;
                if (page) {
                    page->setContentSize(size);
                    view->addPage(page);
                }
            }
            // Three to a row, filled from the left: slot 4 is column 1 of row 1, so x is 620 and y
            // is 380 below the first row.
            const eng::Vec2 position(static_cast<float>(slot % 3) * kColumnStep + kColumnStep,
                                     top - static_cast<float>(slot / 3) * kRowStep);
            eng::MenuItemSprite* figure = CreateMenuButtonWithSpriteFrame(
                nullptr, zombie->id, "", ZOldboy::getZombieStopPath(zombie->id), "", "",
                [this](eng::Ref* sender) { onTapZombie(sender); }, position, eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
            // If the page or its menu could not be made, the figure is left out, but the slot
            // still advances and later zombies keep their places.
            if (figure && figures) {
                figure->setScale(kFigureScale);
                if (!isUnlocked(pickedCount(zombie->id))) {
                    // A disabled menu item takes no taps, so the detail of a locked zombie does
                    // not open from here.
                    figure->setEnabled(false);
                    if (eng::Node* image = figure->getNormalImage()) {
                        image->setColor(eng::Color3B::BLACK);
                        image->setOpacity(SILHOUETTE_OPACITY);
                    }
                }
                figures->addChild(figure, slot);
            }
            slot = (slot + 1) % PER_PAGE;
        }
        for (eng::ui::Widget* page : view->getPages()) {
            if (eng::Node* grid = page->getChildByTag(TAG_MENU)) {
                grid->setScale(scale);
                // Keeps the top centre fixed for a grid that scales from its own origin. At scale
                // 0.8 a pivot x of 600 gives an offset of 120, and 120 + 600 * 0.8 is 600 again;
                // at scale 1 the offset is zero.
                grid->setPosition(pivot * (1.f - scale));
            }
        }
        view->addEventListener([this](eng::Ref* sender, eng::ui::PageView::EventType event) {
            onPageViewCallback(sender, event);
        });
    }

    // Shares TAG_MENU with the grids without a clash, because those are looked up on their page
    // and this one is a child of the screen.
    eng::Menu* arrows = CreateMenu(this, TAG_MENU, {0, 0});
    prevArrow = CreateMenuItemLabelWithSpriteFrame(
        arrows, TAG_PREV, "cmd_arrow01.png", [this](eng::Ref* sender) { onTapPrevpage(sender); },
        {kArrowInset, size.height * 0.5f}, eng::Vec2::ANCHOR_MIDDLE);
    nextArrow = CreateMenuItemLabelWithSpriteFrame(
        arrows, TAG_NEXT, "cmd_arrow02.png", [this](eng::Ref* sender) { onTapNextpage(sender); },
        {size.width - kArrowInset, size.height * 0.5f}, eng::Vec2::ANCHOR_MIDDLE);
    // Called by hand once so the arrows are right before the first turn. It has to follow their
    // creation, as the setters skip a null arrow.
    onPageViewCallback(pages(), eng::ui::PageView::EventType::TURNING);
    return true;
}

// Never enlarges: room of 1436 or more gives 1, and 718 gives 0.5.
float BookZombieScene::pageScale() {
    const float room =
        eng::Director::getInstance().getVisibleSize().height - Navigator::getHeightOfLower() - kBottomMargin;
    return std::min(1.f, room / kLowestCard);
}

eng::ui::PageView* BookZombieScene::pages() const {
    return dynamic_cast<eng::ui::PageView*>(getChildByTag(TAG_PAGES));
}

void BookZombieScene::onTapZombie(eng::Ref* sender) {
    if (auto* figure = dynamic_cast<eng::Node*>(sender)) ZombieDetail::show(figure->getTag());
}

// Ignores its arguments and asks the view. Of three pages, index 0 leaves only the next arrow on
// and index 2 only the previous one. Without a view the count is 0 and both go off.
void BookZombieScene::onPageViewCallback(eng::Ref*, eng::ui::PageView::EventType) {
    eng::ui::PageView* view = pages();
    const ssize_t index = view ? view->getCurrentPageIndex() : 0;
    const ssize_t count = view ? view->getPageCount() : 0;
    prevpageEnabled(index >= 1);
    nextpageEnabled(index < count - 1);
}

// Takes the index as given; the limits are applied in onPageViewCallback, which turns off the
// arrow at either end.
void BookZombieScene::turnTo(ssize_t index) {
    if (eng::ui::PageView* view = pages()) view->scrollToPage(index);
    playTapSound();
}

void BookZombieScene::onTapPrevpage(eng::Ref*) {
    eng::ui::PageView* view = pages();
    turnTo(view ? view->getCurrentPageIndex() - 1 : 0);
}

void BookZombieScene::onTapNextpage(eng::Ref*) {
    eng::ui::PageView* view = pages();
    turnTo(view ? view->getCurrentPageIndex() + 1 : 0);
}

void BookZombieScene::prevpageEnabled(bool enabled) {
    if (prevArrow) prevArrow->setEnabled(enabled);
}

void BookZombieScene::nextpageEnabled(bool enabled) {
    if (nextArrow) nextArrow->setEnabled(enabled);
}

// Hands over the function rather than a finished list, so the sheet names need not be known at
// registration.
void BookZombieScene::registerTag() {
    registerScreen<BookZombieScene>(SceneTag::BookZombie, &BookZombieScene::sheets);
}

}  // namespace mirel::scene::home::sub
