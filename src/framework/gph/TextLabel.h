#pragma once

#include "framework/gph/Object.h"

#include <memory>
#include <string>

namespace eng {
class Label;
}

namespace ruk::gph {

// A framework text object: a bitmap-font label with a black shadow, drawn at a size given
// against the font's base size (the object manager's defaults).
class TextLabel : public Object {
public:
    // Anchored at its top-left corner at `position` in `parent`; none when the font is missing.
    static std::unique_ptr<TextLabel> Create(eng::Node* parent, int z, const eng::Vec2& position, float size);

    void SetText(const std::string& text);
    [[nodiscard]] const std::string& GetText() const;

private:
    TextLabel(eng::Node* node, eng::Label* text, eng::Label* shadow)
        : Object(node), m_Text(text), m_Shadow(shadow) {}

    eng::Label* m_Text;  // children of the object's node, which keeps them
    eng::Label* m_Shadow;
};

}  // namespace ruk::gph
