/*
 * Finds the screen position of one street figure by walking the running scene: the first visible
 * street, the figure in the slot, the centre of its sprite, then the view's conversion. A missing
 * link on the way gives nullopt, so callers needn't check the scene first.
 */
#include "StreetSlots.h"

#include "home/HomeScene.h"
#include "home/SceneTag.h"
#include "street/StreetScene.h"
#include "street/ZOldboy.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace host {

namespace {

using mirel::scene::home::HomeScene;
using mirel::scene::home::SceneTag;
using mirel::scene::home::sub::StreetScene;

// The street of the home scene (or the tutorial's) on show, if any.
StreetScene* shownStreet() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
        eng::Node* layer = child->getChildByTag(HomeScene::TAG_SUBSCENE_LAYER);
        if (layer == nullptr) continue;
        // The ordinary street is tried before the tutorial's; a hidden one is passed over.
        for (SceneTag tag : {SceneTag::Street, SceneTag::TutorStreet}) {
            auto* street = dynamic_cast<StreetScene*>(layer->getChildByTag(static_cast<int>(tag)));
            if (street != nullptr && street->isVisible()) return street;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<eng::Vec2> streetSlotOnScreen(int slot) {
    StreetScene* street = shownStreet();
    ZOldboy* oldboy = street ? street->getOldboy(slot) : nullptr;
    if (oldboy == nullptr || oldboy->isFree() || !oldboy->isVisible()) return std::nullopt;
    eng::Sprite* sprite = oldboy->getSprite();
    if (sprite == nullptr) return std::nullopt;
    const eng::Size size = sprite->getContentSize();
    // Half the content size is the centre in the sprite's own space, not yet in the world's.
    const eng::Vec2 world = sprite->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    auto& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size visible = director.getVisibleSize();
    // Only the centre is tested, so a sprite partly in view can still count as off screen.
    if (world.x < origin.x || world.y < origin.y || world.x > origin.x + visible.width ||
        world.y > origin.y + visible.height)
        return std::nullopt;
    return director.getOpenGLView()->convertToScreen(world);
}

}  // namespace host
