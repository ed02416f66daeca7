#include "home/sub/HomeSubScene.h"

#include "home/Navigator.h"
#include "home/sub/BookGirlScene.h"
#include "home/sub/BookOldboyScene.h"
#include "home/sub/BookZombieScene.h"
#include "home/sub/CommercialScene.h"
#include "home/sub/ConfigScene.h"
#include "home/sub/HelpScene.h"
#include "home/sub/ItemForTrapScene.h"
#include "home/sub/ItemScene.h"
#include "home/sub/MenuScene.h"
#include "home/sub/PolicyScene.h"
#include "home/sub/ShareScene.h"
#include "script/EndingScene.h"
#include "script/StoryScene.h"
#include "startup/TutorItemScene.h"
#include "startup/TutorStreetScene.h"
#include "street/StreetScene.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace mirel::scene::home::sub {

HomeSubScene* HomeSubScene::createScene(SceneTag tag) {
    switch (tag) {
        case SceneTag::Street:
            return build<StreetScene>(tag);
        case SceneTag::Ending:
            return build<EndingScene>(tag);
        case SceneTag::Story:
            return build<StoryScene>(tag);
        case SceneTag::Item:
            return build<ItemScene>(tag);
        case SceneTag::ItemForTrap:
            return build<ItemForTrapScene>(tag);
        case SceneTag::BookOldboy:
            return build<BookOldboyScene>(tag);
        case SceneTag::BookZombie:
            return build<BookZombieScene>(tag);
        case SceneTag::BookGirl:
            return build<BookGirlScene>(tag);
        case SceneTag::Share:
            return build<ShareScene>(tag);
        case SceneTag::Menu:
            return build<MenuScene>(tag);
        case SceneTag::Config:
            return build<ConfigScene>(tag);
        case SceneTag::Help:
            return build<HelpScene>(tag);
        case SceneTag::Policy:
            return build<PolicyScene>(tag);
        case SceneTag::Commercial:
            return build<CommercialScene>(tag);
        case SceneTag::TutorStreet:
            return build<TutorStreetScene>(tag);
        case SceneTag::TutorItem:
            return build<TutorItemScene>(tag);
    }
    return nullptr;
}

eng::Rect HomeSubScene::getContentArea() {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const float upper = Navigator::getHeightOfUpper();
    const float lower = Navigator::getHeightOfLower();
    return {0.f, lower, visible.width, visible.height - lower - upper};
}

void HomeSubScene::dispose() {
    removeEvents();
    removeAllChildrenWithCleanup(true);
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
    setContentSize(area.size);
    setAnchorPoint({0.5f, 0.f});
    setPosition(area.getMidX(), area.getMinY());
    if (!init()) return false;
    addEvents();
    return true;
}

eng::Vec2 HomeSubScene::adjustContentCenter(const eng::Size& size) const {
    const eng::Size& content = getContentSize();
    return {(content.width - size.width) * 0.5f, (content.height - size.height) * 0.5f};
}

void HomeSubScene::fitToScreen(eng::Node* panel, const eng::Rect& box) const {
    if (panel == nullptr || box.size.width <= 0.f || box.size.height <= 0.f) return;
    const eng::Size& content = getContentSize();
    const eng::Vec2 at = panel->getPosition() + box.origin * panel->getScale();
    const eng::Size shown(box.size.width * panel->getScale(), box.size.height * panel->getScale());
    if (at.x >= 0.f && at.y >= 0.f && at.x + shown.width <= content.width && at.y + shown.height <= content.height)
        return;
    const float scale = std::min({1.f, content.width / box.size.width, content.height / box.size.height});
    panel->setScale(scale);
    panel->setPosition(adjustContentCenter({box.size.width * scale, box.size.height * scale}) - box.origin * scale);
}

}  // namespace mirel::scene::home::sub
