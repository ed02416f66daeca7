/*
 * Builds a text object from two bitmap-font labels under one node, the text and a black copy of it
 * offset by two units. The font and its base size come from the object manager, so ObjectMgr::Init
 * must run before Create. SetText writes both labels, which keeps the shadow in step with the
 * text.
 */
#include "framework/gph/TextLabel.h"

#include "framework/gph/ObjectMgr.h"

#include "engine/text/Label.h"

#include <new>

namespace ruk::gph {

namespace {
constexpr float kShadowOffset = 2;
}

std::unique_ptr<TextLabel> TextLabel::Create(eng::Node* parent, int z, const eng::Vec2& position,
                                             float size) {
    auto* objects = ObjectMgr::GetInstance();
    if (!objects) return nullptr;
    const FontDefaults& fonts = objects->GetFontDefaults();
    auto* node = eng::Node::create();
    auto* shadow = eng::Label::createWithBMFont(fonts.bitmapFont, "");
    auto* text = eng::Label::createWithBMFont(fonts.bitmapFont, "");
    if (!node || !shadow || !text || !shadow->isBitmapFont() || !text->isBitmapFont()) return nullptr;
    // Size 36 against a base of 24 gives 1.5; a base of 0 or less leaves the scale at 1 rather
    // than dividing by it.
    const float scale = fonts.bitmapBaseSize > 0 ? size / fonts.bitmapBaseSize : 1.0f;
    for (eng::Label* label : {shadow, text}) {
        label->setAnchorPoint(eng::Vec2(0, 1));
        label->setScale(scale * fonts.scaleX, scale * fonts.scaleY);
    }
    shadow->setColor(eng::Color3B::BLACK);
    shadow->setPosition(kShadowOffset, -kShadowOffset);
    node->addChild(shadow);
    node->addChild(text);
    node->setPosition(position);
    if (parent) parent->addChild(node, z);
    return std::unique_ptr<TextLabel>(new (std::nothrow) TextLabel(node, text, shadow));
}

void TextLabel::SetText(const std::string& text) {
    if (text == m_Text->getString()) return;
    m_Text->setString(text);
    m_Shadow->setString(text);
}

const std::string& TextLabel::GetText() const {
    return m_Text->getString();
}

}  // namespace ruk::gph
