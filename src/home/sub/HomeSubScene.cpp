/*
 * Creates home screens by tag and holds the placing and teardown they share. createScene hands the
 * tag to build, whose initWithTag places the node, runs the screen's own init and then adds its
 * listeners. dispose goes the other way: listeners, children, then the node itself.
 */
#include "home/sub/HomeSubScene.h"

#include "home/Navigator.h"
#include "script/EndingScene.h"
#include "street/StreetScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace mirel::scene::home::sub {

HomeSubScene* HomeSubScene::createScene(SceneTag tag) {
    switch (tag) {
        case SceneTag::Street:
            return build<StreetScene>(tag);
        case SceneTag::Ending:
            return build<EndingScene>(tag);
        case SceneTag::Item:
        case SceneTag::ItemForTrap:
        case SceneTag::BookOldboy:
        case SceneTag::BookZombie:
        case SceneTag::BookGirl:
        case SceneTag::Story:
        case SceneTag::Share:
        case SceneTag::Menu:
        case SceneTag::Config:
        case SceneTag::Help:
        case SceneTag::Policy:
        case SceneTag::Commercial:
        case SceneTag::TutorStreet:
        case SceneTag::TutorItem:
            eng::logWarning("sub-scene 0x%08x has no screen yet", static_cast<unsigned>(tag));
            return nullptr;
    }
    // Reached by a value that matches no enumerator, such as one cast from an integer.
    return nullptr;
}

eng::Rect HomeSubScene::getContentArea() {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const float upper = Navigator::getHeightOfUpper();
    const float lower = Navigator::getHeightOfLower();
    // With a visible size of 1242 by 2208, a lower band of 200 and an upper one of 300, the area
    // starts at y 200 and is 1708 high.
    return {0.f, lower, visible.width, visible.height - lower - upper};
}

void HomeSubScene::dispose() {
    // Listeners go first, so no event reaches the screen once its children are gone.
    removeEvents();
    removeAllChildrenWithCleanup(true);
    // Stays last, because no member may be touched after the parent lets go.
    if (getParent()) removeFromParentAndCleanup(true);
}

bool HomeSubScene::onTouchBegan(eng::Touch*, eng::Event*) {
    return false;
}

void HomeSubScene::onTouchMoved(eng::Touch*, eng::Event*) {}

void HomeSubScene::onTouchEnded(eng::Touch*, eng::Event*) {}

void HomeSubScene::onTouchCancelled(eng::Touch*, eng::Event*) {}

bool HomeSubScene::initWithTag(int tag) {
    setTag(tag);
    const eng::Rect area = getContentArea();
    // Size comes before init, because screens lay out their children from it, as the item list and
    // the menu grid do.
    setContentSize(area.size);
    setAnchorPoint({0.5f, 0.f});
    setPosition(area.getMidX(), area.getMinY());
    if (!init()) return false;
    addEvents();
    return true;
}

eng::Vec2 HomeSubScene::adjustContentCenter(const eng::Size& size) const {
    const eng::Size& content = getContentSize();
    // A box of 1121 by 1121 in a screen of 1242 by 1708 gets (60.5, 293.5). A box larger than the
    // screen gets a negative offset and overhangs equally on both sides.
    return {(content.width - size.width) * 0.5f, (content.height - size.height) * 0.5f};
}

}  // namespace mirel::scene::home::sub
