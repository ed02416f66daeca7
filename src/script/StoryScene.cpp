/*
 * Lists story episodes as swipeable pages and plays the one whose title is tapped. init() adds a
 * page for each grow row that the saved state unlocks, then the two arrows. Each title button
 * carries its row's level as its tag, which is how onTapTitle() finds the row again. m_IsPlaying
 * ties the rest together: while it is set, title and arrow taps are ignored, until update() sees
 * the player stop and restarts the theme music. Page events come back through
 * onPageViewCallback(), which sets the arrows.
 */
#include "script/StoryScene.h"

#include "app/App.h"
#include "common/NodeHelpers.h"
#include "common/TapSound.h"
#include "data/DataManager.h"
#include "framework/snd/SoundMgr.h"
#include "script/GSPlayer.h"
#include "street/Mirel.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

#include <vector>

namespace mirel::scene::home::sub {

bool StoryScene::init() {
    if (!HomeSubScene::init()) return false;
    const eng::Size size = getContentSize();

    eng::ui::PageView* pages = eng::ui::PageView::create();
    if (pages == nullptr) return false;
    pages->setTag(TAG_PAGEVIEW);
    pages->setContentSize(size);
    pages->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    pages->setPosition(eng::Vec2::ZERO);
    pages->setTouchEnabled(true);
    addChild(pages);

    // Without an app or a saved state the level counts as 0 and the game as not cleared, so the
    // list still opens.
    const MirelState* girl = app::App::m_Instance ? app::App::m_Instance->m_Svd.getGirlState() : nullptr;
    const bool cleared = girl != nullptr && girl->clearCount != 0;
    const int level = girl != nullptr ? girl->level : 0;
    for (const auto& row : DataManager::getInstance()->getGrowList()) {
        // At level 3, rows of level 1 and 3 get a page and a row of level 5 does not; once
        // cleared, all three do.
        if (cleared || level >= row->level) addPage(pages, row->level, row->title, row->look);
    }
    pages->addEventListener([this](eng::Ref* sender, eng::ui::PageView::EventType type) {
        onPageViewCallback(sender, static_cast<int>(type));
    });

    // An arrow that leads nowhere shows grey.
    std::vector<eng::MenuItem*> arrows;
    m_PrevButton = CreateMenuButtonWithSpriteFrame(
        &arrows, TAG_PREV, "", "cmd_arrow01.png", "", "cmd_arrow01.png",
        [this](eng::Ref* sender) { onTapPrevpage(sender); }, eng::Vec2(128.f, size.height / 2),
        eng::Vec2::ANCHOR_MIDDLE, nullptr, true);
    m_NextButton = CreateMenuButtonWithSpriteFrame(
        &arrows, TAG_NEXT, "", "cmd_arrow02.png", "", "cmd_arrow02.png",
        [this](eng::Ref* sender) { onTapNextpage(sender); }, eng::Vec2(size.width - 128.f, size.height / 2),
        eng::Vec2::ANCHOR_MIDDLE, nullptr, true);
    CreateMenu(this, arrows, TAG_MENU, eng::Vec2::ZERO);

    // Called by hand to give the arrows their first state, so it must come after both are made.
    // With a single page both go grey: 0 > 0 and 0 < 0 are false.
    onPageViewCallback(pages, static_cast<int>(eng::ui::PageView::EventType::TURNING));
    m_IsPlaying = false;
    return true;
}

void StoryScene::addPage(eng::ui::PageView* pages, int level, const std::string& title, int look) {
    eng::ui::Layout* page = eng::ui::Layout::create();
    if (page == nullptr) return;
    const eng::Size size = pages->getContentSize();
    page->setContentSize(size);
    eng::MenuItemSprite* button = CreateMenuButtonWithSpriteFrame(
        nullptr, level, "", "str_wind03.png", "", "", [this](eng::Ref* sender) { onTapTitle(sender); },
        eng::Vec2(size.width / 2, size.height / 2 + 32.f), eng::Vec2::ANCHOR_MIDDLE);
    if (button != nullptr) {
        // Label and girl are children of the button, so their positions count from the button's
        // own corner, not the page's.
        const eng::Size box = button->getContentSize();
        CreateLabelWithDefaultTTF(button, TAG_TITLE_LABEL,
                                  eng::Vec2(box.width / 2 - 16.f, box.height / 2 + 96.f),
                                  eng::Vec2::ANCHOR_MIDDLE, 64.f, eng::Color4B::BLACK, title);
        CreateSpriteFrame(button, TAG_TITLE_GIRL, Mirel::getGirlStopPath(look),
                          eng::Vec2(box.width / 2, -128.f), eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 2.f);
        CreateMenu(page, button, TAG_MENU, eng::Vec2::ZERO);
    }
    pages->addPage(page);
}

// Finds the page view by tag at each call; gives null when there is no such child, so callers
// check.
eng::ui::PageView* StoryScene::getPageView() const {
    return dynamic_cast<eng::ui::PageView*>(getChildByTag(TAG_PAGEVIEW));
}

void StoryScene::update(float) {
    if (!m_IsPlaying || GSPlayer::getInstance()->isPlaying()) return;
    // Cleared before the music starts, so the theme is started once per episode and not on every
    // tick.
    m_IsPlaying = false;
    ruk::snd::SoundMgr::PlayBGM(app::gmd::BGM_MAINTHEMA, 30);
}

void StoryScene::onTapTitle(eng::Ref* sender) {
    if (m_IsPlaying) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The tag holds the level given in addPage(). When no row is found, the flag stays clear and
    // the list stays usable.
    const DGrow* row = button != nullptr ? DataManager::getInstance()->fetchGrow(button->getTag()) : nullptr;
    if (row == nullptr) return;
    GSPlayer::getInstance()->play(row->path);
    m_IsPlaying = true;
}

// Does not check the index itself; the range rests on the arrows being disabled at the first and
// last page. The sound comes last, so an ignored tap is silent.
void StoryScene::turnTo(ssize_t index) {
    if (m_IsPlaying) return;
    eng::ui::PageView* pages = getPageView();
    if (pages == nullptr) return;
    pages->scrollToPage(index);
    playTapSound();
}

void StoryScene::onTapPrevpage(eng::Ref*) {
    if (eng::ui::PageView* pages = getPageView()) turnTo(pages->getCurrentPageIndex() - 1);
}

void StoryScene::onTapNextpage(eng::Ref*) {
    if (eng::ui::PageView* pages = getPageView()) turnTo(pages->getCurrentPageIndex() + 1);
}

// The event type is not used: the arrows follow from the current page alone. With three pages,
// index 0 enables only next, index 1 both, and index 2 only previous, as 2 < 2 is false.
void StoryScene::onPageViewCallback(eng::Ref* sender, int) {
    auto* pages = dynamic_cast<eng::ui::PageView*>(sender);
    if (pages == nullptr) return;
    prevpageEnabled(pages->getCurrentPageIndex() > 0);
    nextpageEnabled(pages->getCurrentPageIndex() < pages->getPageCount() - 1);
}

void StoryScene::prevpageEnabled(bool enabled) {
    if (m_PrevButton != nullptr) m_PrevButton->setEnabled(enabled);
}

void StoryScene::nextpageEnabled(bool enabled) {
    if (m_NextButton != nullptr) m_NextButton->setEnabled(enabled);
}

void StoryScene::registerTag() {
    registerScreen<StoryScene>(SceneTag::Story);
}

}  // namespace mirel::scene::home::sub
