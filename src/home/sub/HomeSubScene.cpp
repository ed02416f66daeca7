/*
 * Keeps the table that maps a scene tag to the function building its screen, and gives screens
 * their shared geometry and lifetime. Registration must come before createScene, which looks up
 * the maker and calls it; the build template then runs initWithTag. Screens place their panels
 * with adjustContentCenter and fitToScreen, both measured against the size initWithTag set.
 */
#include "home/sub/HomeSubScene.h"

#include "home/Navigator.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <unordered_map>

namespace mirel::scene::home::sub {

namespace {

struct Registered {
    HomeSubScene::Maker make = nullptr;
    HomeSubScene::Sheets sheets = nullptr;
};

std::unordered_map<SceneTag, Registered>& makers() {
    // A static inside the function is made on first use, so a registration finds the table ready
    // however early it comes.
    static std::unordered_map<SceneTag, Registered> registry;
    return registry;
}

}  // namespace

HomeSubScene* HomeSubScene::createScene(SceneTag tag) {
    const auto found = makers().find(tag);
    if (found == makers().end()) {
        eng::logWarning("home: no screen registered for tag 0x%08x", static_cast<unsigned>(tag));
        return nullptr;
    }
    return found->second.make(tag);
}

void HomeSubScene::registerScreen(SceneTag tag, Maker make, Sheets sheets) {
    makers()[tag] = Registered{make, sheets};
}

std::vector<std::string> HomeSubScene::sheetsOf(SceneTag tag) {
    const auto found = makers().find(tag);
    if (found == makers().end() || found->second.sheets == nullptr) return {};
    return found->second.sheets();
}

eng::Rect HomeSubScene::getContentArea() {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const float upper = Navigator::getHeightOfUpper();
    const float lower = Navigator::getHeightOfLower();
    // With a visible height of 1136 and bands of 100 below and 120 above, the area starts at y 100
    // and is 916 high.
    return {0.f, lower, visible.width, visible.height - lower - upper};
}

void HomeSubScene::dispose() {
    // Listeners go first, so no event can reach the screen after its children are gone.
    removeEvents();
    removeAllChildrenWithCleanup(true);
    // This stays the last statement because no member may be used once the parent has let go.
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
    // Size comes before init(), since screens lay themselves out from getContentSize there.
    setContentSize(area.size);
    setAnchorPoint({0.5f, 0.f});
    setPosition(area.getMidX(), area.getMinY());
    if (!init()) return false;
    addEvents();
    return true;
}

eng::Vec2 HomeSubScene::adjustContentCenter(const eng::Size& size) const {
    const eng::Size& content = getContentSize();
    // A box larger than the screen gives negative offsets, so it overhangs equally on both sides.
    return {(content.width - size.width) * 0.5f, (content.height - size.height) * 0.5f};
}

void HomeSubScene::fitToScreen(eng::Node* panel, const eng::Rect& box) const {
    if (panel == nullptr || box.size.width <= 0.f || box.size.height <= 0.f) return;
    const eng::Size& content = getContentSize();
    // This is the box's lower left corner on the screen, its origin being counted from the panel's
    // position.
    const eng::Vec2 at = panel->getPosition() + box.origin * panel->getScale();
    const eng::Size shown(box.size.width * panel->getScale(), box.size.height * panel->getScale());
    if (at.x >= 0.f && at.y >= 0.f && at.x + shown.width <= content.width &&
        at.y + shown.height <= content.height)
        return;
    // The scale is worked out from the unscaled box and replaces the panel's own. For a screen of
    // 1000 by 900 and a box of 1000 by 1200 it is 0.75. A box that is small enough but out of
    // place keeps scale 1 and is only centred.
    const float scale = std::min({1.f, content.width / box.size.width, content.height / box.size.height});
    panel->setScale(scale);
    // Taking off the scaled origin centres the box, not the panel: an origin of -150 at 0.75
    // raises the panel by 112.5.
    panel->setPosition(adjustContentCenter({box.size.width * scale, box.size.height * scale}) -
                       box.origin * scale);
}

}  // namespace mirel::scene::home::sub
