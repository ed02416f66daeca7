#pragma once

#include "engine/base/RefPtr.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {
class Label;
}

namespace eng::ui {

// A widget showing TrueType text through a label. While adapting (the default) its content size
// is the text's; otherwise the text wraps at the text area's width (a zero height grows with
// the text) and sits centred in whatever content size is set.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    ~Text() override;
    bool init() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const;
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const;
    void setFontName(const std::string& fontFile);
    [[nodiscard]] const std::string& getFontName() const;
    void setTextColor(const Color4B& color);
    [[nodiscard]] const Color4B& getTextColor() const;
    void setTextAreaSize(const Size& size);
    [[nodiscard]] const Size& getTextAreaSize() const { return m_textArea; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    // The size of the laid-out text.
    [[nodiscard]] Size getVirtualRendererSize() const;
    [[nodiscard]] Label* getVirtualRenderer() const { return m_label.get(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class eng::Factory;
    Text();
    void updateColor() override;

private:
    // After any change of the text or its settings.
    void refit();

    RefPtr<Label> m_label;
    Size m_textArea;
};

}  // namespace eng::ui
