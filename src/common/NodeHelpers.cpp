/*
 * Builds sprites, labels, layers, menus and menu items in single calls, so that callers need not
 * repeat the set-up steps. Sprites, layers and menus go through a private place function, which
 * passes a failed creation on as null, sets the common properties and ends in attach. Menu items
 * are different: they join either a given menu or the caller's list, and such a list must go to
 * CreateMenu before its items can show. FitLabelWidth and SetFittedText work on labels that
 * already exist.
 */
#include "common/NodeHelpers.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemFont.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

namespace {

// 126 of 255 is just under half brightness, and equal channels leave the hue alone.
constexpr eng::Color3B kDisabledGrey{126, 126, 126};

// Adds `node` to `parent` when both exist; answers the node either way.
template <typename T>
T* attach(eng::Node* parent, T* node) {
    // A node left without a parent has nothing in the scene holding it, so the caller must add it
    // or keep a reference, as PopupBase::init does with its menu.
    if (node != nullptr && parent != nullptr) parent->addChild(node);
    return node;
}

// Shared ending of the three sprite builders, which differ only in how they make the sprite. The
// null test here lets them pass the engine's result straight in.
eng::Sprite* placeSprite(eng::Node* parent, eng::Sprite* sprite, int tag, const eng::Vec2& position,
                         const eng::Vec2& anchor, float scale) {
    if (sprite == nullptr) return nullptr;
    sprite->setTag(tag);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return attach(parent, sprite);
}

// Unlike the other place functions, this one neither tests for null nor adds the item anywhere:
// callers check the item first and then put it into a menu or list themselves. userData is handed
// on as a bare pointer, so its target must live as long as a callback may read it.
void placeItem(eng::MenuItem* item, int tag, const eng::Vec2& position, const eng::Vec2& anchor,
               void* userData) {
    item->setTag(tag);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    item->setUserData(userData);
}

// The picture of a button state; none for an empty name.
eng::Sprite* frameSprite(const std::string& frameName) {
    // Null can mean that no name was given or that the engine made no sprite; the button builder
    // treats both alike.
    return frameName.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frameName);
}

// Layers place themselves by their origin; the anchor still matters for scaling and rotation.
template <typename T>
T* placeLayer(eng::Node* parent, T* layer, int tag, const eng::Vec2& position, const eng::Vec2& anchor,
              const eng::Size& size) {
    if (layer == nullptr) return nullptr;
    layer->setTag(tag);
    layer->setAnchorPoint(anchor);
    layer->setPosition(position);
    // ZERO stands for "no size given"; setting it would collapse the layer. A size with one zero
    // side, such as 100 by 0, differs from ZERO and is set as it is.
    if (size != eng::Size::ZERO) layer->setContentSize(size);
    return attach(parent, layer);
}

// All three CreateMenu overloads end here. The position shifts the whole menu, and the items' own
// positions count from it.
eng::Menu* placeMenu(eng::Node* parent, eng::Menu* menu, int tag, const eng::Vec2& position) {
    if (menu == nullptr) return nullptr;
    menu->setTag(tag);
    menu->setPosition(position);
    return attach(parent, menu);
}

}  // namespace

// The sprite starts without a picture; Nowloading, for one, uses it as the target of an animation.
eng::Sprite* CreateSprite(eng::Node* parent, int tag, const eng::Vec2& position, const eng::Vec2& anchor,
                          float scale) {
    return placeSprite(parent, eng::Sprite::create(), tag, position, anchor, scale);
}

eng::Sprite* CreateSpriteWithTexture(eng::Node* parent, int tag, const std::string& imageFile,
                                     const eng::Vec2& position, const eng::Vec2& anchor, float scale) {
    return placeSprite(parent, eng::Sprite::create(imageFile), tag, position, anchor, scale);
}

eng::Sprite* CreateSpriteFrame(eng::Node* parent, int tag, const std::string& frameName,
                               const eng::Vec2& position, const eng::Vec2& anchor, float scale) {
    return placeSprite(parent, eng::Sprite::createWithSpriteFrameName(frameName), tag, position, anchor,
                       scale);
}

// The name is looked up before the image, so a second call with the same name and another image
// answers the first picture. After a success, CreateSpriteFrame and the button builders can use
// frameName too.
eng::SpriteFrame* addSpriteFrameWithTexture(const std::string& imageFile, const std::string& frameName) {
    auto& frames = eng::SpriteFrameCache::getInstance();
    if (eng::SpriteFrame* cached = frames.getSpriteFrameByName(frameName)) return cached;
    // The texture cache logs a missing or damaged image.
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(imageFile);
    // Nothing has been cached under the name yet, so a later call tries the image again.
    if (texture == nullptr) return nullptr;
    // A texture of 512 by 256 pixels gives the rectangle (0, 0, 512, 256).
    const eng::Rect whole(0.f, 0.f, static_cast<float>(texture->getPixelsWide()),
                          static_cast<float>(texture->getPixelsHigh()));
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, whole);
    if (frame == nullptr) return nullptr;
    frames.addSpriteFrame(frame, frameName);
    return frame;
}

eng::Label* CreateLabelWithBMFont(eng::Node* parent, int tag, const std::string& fontFile,
                                  const eng::Vec2& position, const eng::Vec2& anchor,
                                  eng::TextHAlignment alignment, const eng::Color3B& color,
                                  const std::string& text) {
    eng::Label* label = eng::Label::createWithBMFont(fontFile, text, alignment, 0.f);
    if (label == nullptr) return nullptr;
    label->setTag(tag);
    label->setAnchorPoint(anchor);
    label->setColor(color);
    label->setPosition(position);
    return attach(parent, label);
}

eng::Label* CreateLabelWithDefaultTTF(eng::Node* parent, int tag, const eng::Vec2& position,
                                      const eng::Vec2& anchor, float fontSize, const eng::Color4B& color,
                                      const std::string& text, float maxLineWidth) {
    // No fixed box is passed; wrapping comes from setMaxLineWidth below. A caller that wants
    // centred lines changes the alignment afterwards, as Popup::openBegin does.
    eng::Label* label = eng::Label::createWithTTF(text, kDefaultTTFFile, fontSize, eng::Size::ZERO,
                                                  eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
    if (label == nullptr) return nullptr;
    label->setTag(tag);
    label->setAnchorPoint(anchor);
    label->setTextColor(color);
    label->setPosition(position);
    label->setLineHeight(fontSize * 1.5f);
    label->setMaxLineWidth(maxLineWidth);
    return attach(parent, label);
}

// With width 300 and scale 1, a natural width of 400 gives the factor 0.75, and one of 200 gives
// 1. The scale is set afresh, not multiplied into the old one, so repeated calls do not add up and
// a shorter text grows back. A width of zero or less means no limit, which also keeps the division
// away from such values.
void FitLabelWidth(eng::Label* label, float width, float scale) {
    if (label == nullptr) return;
    const float natural = label->getContentSize().width;
    label->setScale(scale * (natural > width && width > 0.f ? width / natural : 1.f));
}

// The text must be set before the fit, which measures the label as it then stands. The fit uses
// its default scale of 1, so any other scale the label had is replaced. The cast also turns a null
// or a node of another type into "do nothing".
void SetFittedText(eng::Node* label, const std::string& text, float width) {
    auto* fitted = dynamic_cast<eng::Label*>(label);
    if (fitted == nullptr) return;
    fitted->setString(text);
    FitLabelWidth(fitted, width);
}

eng::Node* CreateNode(eng::Node* parent, int tag, const eng::Vec2& position) {
    eng::Node* node = eng::Node::create();
    if (node == nullptr) return nullptr;
    node->setTag(tag);
    node->setPosition(position);
    return attach(parent, node);
}

eng::Layer* CreateLayer(eng::Node* parent, int tag, const eng::Vec2& position, const eng::Vec2& anchor,
                        const eng::Size& size) {
    return placeLayer(parent, eng::Layer::create(), tag, position, anchor, size);
}

eng::LayerColor* CreateLayerColor(eng::Node* parent, int tag, const eng::Color4B& color,
                                  const eng::Vec2& position, const eng::Vec2& anchor, const eng::Size& size) {
    return placeLayer(parent, eng::LayerColor::create(color), tag, position, anchor, size);
}

// Takes the list that CreateMenuItemLabel and CreateMenuButtonWithSpriteFrame fill; push all the
// items before this call.
eng::Menu* CreateMenu(eng::Node* parent, const std::vector<eng::MenuItem*>& items, int tag,
                      const eng::Vec2& position) {
    return placeMenu(parent, eng::Menu::createWithArray(items), tag, position);
}

eng::Menu* CreateMenu(eng::Node* parent, eng::MenuItem* item, int tag, const eng::Vec2& position) {
    return placeMenu(parent, eng::Menu::createWithItem(item), tag, position);
}

// Starts empty, for items added afterwards, for instance by CreateMenuItemLabelWithSpriteFrame.
eng::Menu* CreateMenu(eng::Node* parent, int tag, const eng::Vec2& position) {
    return placeMenu(parent, eng::Menu::create(), tag, position);
}

eng::MenuItemLabel* CreateMenuItemLabelWithSpriteFrame(eng::Menu* menu, int tag, const std::string& frameName,
                                                       const eng::MenuItem::Callback& callback,
                                                       const eng::Vec2& position, const eng::Vec2& anchor,
                                                       void* userData, const std::string& name) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frameName);
    if (picture == nullptr) return nullptr;
    // With its corner at zero the picture starts at the item's own corner; a centred anchor would
    // push half of it outside. The caller's position and anchor go to the item instead.
    picture->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    picture->setPosition(eng::Vec2::ZERO);
    picture->setScale(1.f);
    eng::MenuItemLabel* item = eng::MenuItemLabel::create(picture, callback);
    if (item == nullptr) return nullptr;
    placeItem(item, tag, position, anchor, userData);
    if (!name.empty()) item->setName(name);
    return attach(menu, item);
}

eng::MenuItemLabel* CreateMenuItemLabel(std::vector<eng::MenuItem*>* items, int tag, const std::string& text,
                                        const eng::MenuItem::Callback& callback, const eng::Color3B& color,
                                        const eng::Vec2& position, const eng::Vec2& anchor, void* userData) {
    eng::MenuItemFont* item = eng::MenuItemFont::create(text, callback);
    if (item == nullptr) return nullptr;
    placeItem(item, tag, position, anchor, userData);
    item->setColor(color);
    // The item has no parent yet. Without a list, the caller must put the returned item into a
    // menu.
    if (items != nullptr) items->push_back(item);
    return item;
}

eng::MenuItemSprite* CreateMenuButtonWithSpriteFrame(std::vector<eng::MenuItem*>* items, int tag,
                                                     const std::string& name, const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const std::string& disabledFrame,
                                                     const eng::MenuItem::Callback& callback,
                                                     const eng::Vec2& position, const eng::Vec2& anchor,
                                                     void* userData, bool greyDisabled) {
    // Each state gets a sprite of its own, so the same frame name can serve as normal and disabled
    // picture, and the grey tint below touches only the disabled one.
    eng::Sprite* disabled = frameSprite(disabledFrame);
    if (greyDisabled && disabled != nullptr) disabled->setColor(kDisabledGrey);
    eng::MenuItemSprite* item =
        eng::MenuItemSprite::create(frameSprite(normalFrame), frameSprite(selectedFrame), disabled, callback);
    if (item == nullptr) return nullptr;
    placeItem(item, tag, position, anchor, userData);
    if (!name.empty()) item->setName(name);
    // Reached only with a finished item, so the list never receives a null from here.
    if (items != nullptr) items->push_back(item);
    return item;
}
