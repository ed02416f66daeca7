/*
 * Keeps one shared arrow node and moves it between parents as it is shown and hidden. The class
 * holds its own reference from getInstance until dispose, so the arrow outlives each detachment.
 */
#include "startup/Arrow.h"

#include "common/NodeHelpers.h"

#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"

#include <string>

Arrow* Arrow::getInstance() {
    if (!instance) {
        instance = eng::create<Arrow>();
        // Kept by the class, not by any parent.
        if (instance) instance->retain();
    }
    return instance;
}

bool Arrow::hasInstance() {
    return instance != nullptr;
}

void Arrow::dispose() {
    if (!instance) return;
    Arrow* arrow = instance;
    // Cleared first, so hasInstance is already false during the teardown and a later getInstance
    // builds a new arrow.
    instance = nullptr;
    arrow->addParent(nullptr);
    arrow->removeAllChildrenWithCleanup(true);
    // Balances the retain in getInstance.
    arrow->release();
}

bool Arrow::init() {
    if (!Node::init()) return false;
    setVisible(false);
    return CreateSpriteFrame(this, TAG_SPRITE, FRAME, {0.f, 0.f}, eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f) !=
           nullptr;
}

void Arrow::show(eng::Node* target, const eng::Vec2& position, float angle) {
    if (eng::Node* sprite = getChildByTag(TAG_SPRITE)) {
        // Ends the bob of an earlier show and returns to the base, so repeated calls do not stack;
        // one cycle takes 1 second.
        sprite->stopAllActions();
        sprite->setPosition(0.f, 0.f);
        sprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::MoveTo::create(BOB_SECONDS, {0.f, BOB_HEIGHT}),
                                   eng::MoveTo::create(BOB_SECONDS, {0.f, 0.f})})));
    }
    setPosition(position);
    setRotation(angle);
    setVisible(true);
    addParent(target);
}

void Arrow::showByFindName(eng::Node* root, const char* name, const eng::Vec2& offset, float angle) {
    if (!root || !name) return;
    eng::Node* found = nullptr;
    root->enumerateChildren("//" + std::string(name), [&found](eng::Node* node) {
        if (!node->isVisible()) return false;
        found = node;
        // Returning true ends the search at the first visible match.
        return true;
    });
    if (!found) return;
    const eng::Size& size = found->getContentSize();
    const eng::Vec2& anchor = found->getAnchorPoint();
    // A 200 by 100 node with anchor (0.5, 0.5) and offset (0, 20) puts the arrow at (100, 70) in
    // that node's space.
    show(found, {size.width * anchor.x + offset.x, size.height * anchor.y + offset.y}, angle);
}

void Arrow::hide() {
    if (eng::Node* sprite = getChildByTag(TAG_SPRITE)) sprite->stopAllActions();
    setVisible(false);
    addParent(nullptr);
}

void Arrow::addParent(eng::Node* parent) {
    // Cleanup would stop the arrow's actions, including the bob that show starts just before
    // moving it.
    if (getParent()) removeFromParentAndCleanup(false);
    if (parent) parent->addChild(this);
}
