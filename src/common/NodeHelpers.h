#pragma once

#include "engine/base/Types.h"
#include "engine/menu/MenuItem.h"
#include "engine/text/TextTypes.h"

#include <string>
#include <vector>

namespace eng {
class Label;
class Layer;
class LayerColor;
class Menu;
class MenuItemLabel;
class MenuItemSprite;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace eng

// One-call builders for the nodes every screen uses. Each sets what it is given, adds the node
// to `parent` when there is one (none: the node is only returned) and answers it, or null when
// the engine could not make it (then nothing is added).

// The game's TrueType font.
inline constexpr const char* kDefaultTTFFile = "fonts/FOT-HummingStd-D.otf";

// Sprites. The scale is set on the node.
eng::Sprite* CreateSprite(eng::Node* parent, int tag, const eng::Vec2& position, const eng::Vec2& anchor,
                          float scale = 1.f);
eng::Sprite* CreateSpriteWithTexture(eng::Node* parent, int tag, const std::string& imageFile,
                                     const eng::Vec2& position, const eng::Vec2& anchor, float scale = 1.f);
// From the sprite-frame cache.
eng::Sprite* CreateSpriteFrame(eng::Node* parent, int tag, const std::string& frameName,
                               const eng::Vec2& position, const eng::Vec2& anchor, float scale = 1.f);
// The cached frame of that name, or a new one covering the whole image, cached under `frameName`.
// Null when there is no such frame and the image cannot be loaded.
eng::SpriteFrame* addSpriteFrameWithTexture(const std::string& imageFile, const std::string& frameName);

// Labels.
// A bitmap-font label without a width limit.
eng::Label* CreateLabelWithBMFont(eng::Node* parent, int tag, const std::string& fontFile,
                                  const eng::Vec2& position, const eng::Vec2& anchor,
                                  eng::TextHAlignment alignment, const eng::Color3B& color,
                                  const std::string& text);
// The game's font, left and top aligned, lines 1.5 × fontSize apart, wrapped at maxLineWidth (0: never).
eng::Label* CreateLabelWithDefaultTTF(eng::Node* parent, int tag, const eng::Vec2& position,
                                      const eng::Vec2& anchor, float fontSize, const eng::Color4B& color,
                                      const std::string& text, float maxLineWidth = 0.f);
// Shrinks the label evenly until its text is no wider than `width`; a text that fits keeps its
// natural size, times `scale`. Call it after every change of the text: counters shrink rather
// than spill.
void FitLabelWidth(eng::Label* label, float width, float scale = 1.f);
// Sets the text and fits it, for labels found by tag; none does nothing.
void SetFittedText(eng::Node* label, const std::string& text, float width);

// Plain containers. A zero `size` keeps the layer's default, the whole screen.
eng::Node* CreateNode(eng::Node* parent, int tag, const eng::Vec2& position);
eng::Layer* CreateLayer(eng::Node* parent, int tag, const eng::Vec2& position, const eng::Vec2& anchor,
                        const eng::Size& size);
eng::LayerColor* CreateLayerColor(eng::Node* parent, int tag, const eng::Color4B& color,
                                  const eng::Vec2& position, const eng::Vec2& anchor, const eng::Size& size);

// Menus: of a list of items, of one item, or empty.
eng::Menu* CreateMenu(eng::Node* parent, const std::vector<eng::MenuItem*>& items, int tag,
                      const eng::Vec2& position);
eng::Menu* CreateMenu(eng::Node* parent, eng::MenuItem* item, int tag, const eng::Vec2& position);
eng::Menu* CreateMenu(eng::Node* parent, int tag, const eng::Vec2& position);

// A label-style item showing the cached frame; `callback` gets the item. The name is set when
// not empty; the item is added to `menu` when there is one.
eng::MenuItemLabel* CreateMenuItemLabelWithSpriteFrame(eng::Menu* menu, int tag, const std::string& frameName,
                                                       const eng::MenuItem::Callback& callback,
                                                       const eng::Vec2& position, const eng::Vec2& anchor,
                                                       void* userData = nullptr,
                                                       const std::string& name = "");
// A text item in the engine's menu font, appended to `items` when there is a list.
eng::MenuItemLabel* CreateMenuItemLabel(std::vector<eng::MenuItem*>* items, int tag, const std::string& text,
                                        const eng::MenuItem::Callback& callback, const eng::Color3B& color,
                                        const eng::Vec2& position, const eng::Vec2& anchor,
                                        void* userData = nullptr);
// A picture button from cached frames; an empty frame name leaves that picture out. With
// `greyDisabled` the disabled picture is tinted grey. Appended to `items` when there is a list.
eng::MenuItemSprite* CreateMenuButtonWithSpriteFrame(std::vector<eng::MenuItem*>* items, int tag,
                                                     const std::string& name, const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const std::string& disabledFrame,
                                                     const eng::MenuItem::Callback& callback,
                                                     const eng::Vec2& position, const eng::Vec2& anchor,
                                                     void* userData = nullptr, bool greyDisabled = false);
