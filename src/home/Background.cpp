/*
 * Builds a picture from one or two sprite frames and places it by a fraction of the visible area.
 * Creation loads the sheet if the cache lacks it, adds the sprites as children and sizes the node
 * around them; destruction drops the sheet's frames again.
 */
#include "home/Background.h"

#include "common/NodeHelpers.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

#include <algorithm>

Background* Background::createWithFilename(eng::Node* parent, const std::string& plist,
                                           const std::string& first, const std::string& second, float scale,
                                           const eng::Vec2& anchor) {
    auto* background = eng::createWith<Background>(
        [&](Background& made) { return made.initWithFilename(plist, first, second, scale); });
    if (!background) return nullptr;
    if (parent) {
        auto& director = eng::Director::getInstance();
        const eng::Vec2 origin = director.getVisibleOrigin();
        const eng::Size visible = director.getVisibleSize();
        // Anchor (0.5, 1) in a visible area of 640 x 1136 at origin (0, 0) gives (320, 1136), the
        // middle of the top edge, which is then converted to the parent's own coordinates.
        const eng::Vec2 world{origin.x + visible.width * anchor.x, origin.y + visible.height * anchor.y};
        background->setAnchorPoint(anchor);
        background->setPosition(parent->convertToNodeSpace(world));
        parent->addChild(background);
    }
    return background;
}

bool Background::initWithFilename(const std::string& plist, const std::string& first,
                                  const std::string& second, float scale) {
    if (!Node::init()) return false;
    if (first.empty()) {
        eng::logWarning("background of \"%s\" without a first frame", plist.c_str());
        return false;
    }
    // Kept only after the checks above, so the destructor of a node that failed them removes no
    // frames.
    filename = plist;
    auto& frames = eng::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(plist)) frames.addSpriteFramesWithFile(plist);

    auto* bottom = CreateSpriteFrame(this, TAG_FIRST, first, {0, 0}, {0, 0}, scale);
    const eng::Size a = bottom ? bottom->getContentSize() : eng::Size{};
    if (second.empty()) {
        setContentSize({a.width * scale, a.height * scale});
        return true;
    }
    auto* top = CreateSpriteFrame(this, TAG_SECOND, second, {0, a.height * scale}, {0, 0}, scale);
    const eng::Size b = top ? top->getContentSize() : eng::Size{};
    // The sprites carry the scale, not the node, so the size is multiplied here: frames of 320 x
    // 400 and 320 x 168 at scale 2 give 640 x 1136.
    setContentSize({std::max(a.width, b.width) * scale, (a.height + b.height) * scale});
    return true;
}

Background::~Background() {
    if (!filename.empty()) eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(filename);
}
