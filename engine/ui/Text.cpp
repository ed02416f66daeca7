/*
 * Draws text through one label that the widget owns but does not add as a child, so position,
 * colour and drawing are handed to it explicitly. Setters that can alter the layout change the
 * label first and then call refit, which sets the wrapping dimensions and the content size. These
 * setters need the label made by init.
 */
#include "engine/ui/Text.h"

#include "engine/text/Label.h"

namespace eng::ui {

Text::Text() = default;
Text::~Text() = default;

Text* Text::create() {
    return eng::create<Text>();
}

Text* Text::create(const std::string& content, const std::string& fontFile, float fontSize) {
    return eng::create<Text>(content, fontFile, fontSize);
}

bool Text::init() {
    return init("", Label::getDefaultFontFile(), 12);
}

bool Text::init(const std::string& content, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) return false;
    m_label = Label::createWithTTF(content, fontFile, fontSize);
    if (!m_label) return false;
    // setContentSize puts the label at half the content size, so a centred anchor is needed to
    // centre the text: in a 200 by 40 widget the label sits at (100, 20).
    m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
    refit();
    return true;
}

void Text::setString(const std::string& text) {
    m_label->setString(text);
    refit();
}

const std::string& Text::getString() const {
    return m_label->getString();
}

void Text::setFontSize(float size) {
    m_label->setFontSize(size);
    refit();
}

float Text::getFontSize() const {
    return m_label->getFontSize();
}

void Text::setFontName(const std::string& fontFile) {
    m_label->setTTFFont(fontFile, m_label->getFontSize());
    refit();
}

const std::string& Text::getFontName() const {
    return m_label->getFontFile();
}

void Text::setTextColor(const Color4B& color) {
    m_label->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return m_label->getTextColor();
}

void Text::setTextAreaSize(const Size& size) {
    m_textArea = size;
    refit();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_label->setHorizontalAlignment(alignment);
    refit();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    m_label->setVerticalAlignment(alignment);
    refit();
}

Size Text::getVirtualRendererSize() const {
    return m_label->getContentSize();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    refit();
}

void Text::setContentSize(const Size& size) {
    // While adapting, the requested size is ignored in favour of the label's own. The label may
    // not exist yet, since this override can be reached before init has made it.
    Node::setContentSize(isIgnoreContentAdaptWithSize() && m_label ? getVirtualRendererSize() : size);
    if (m_label) m_label->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

// The dimensions go first because the label's size, read afterwards, depends on them. When not
// adapting, the current content size is set again unchanged, which just recentres the label.
void Text::refit() {
    if (isIgnoreContentAdaptWithSize()) {
        m_label->setDimensions(0, 0);
    } else {
        m_label->setDimensions(m_textArea.width, m_textArea.height);
    }
    setContentSize(isIgnoreContentAdaptWithSize() ? getVirtualRendererSize() : getContentSize());
}

// As the label is not a child, the cascaded colour and opacity have to be copied to it here.
void Text::updateColor() {
    if (!m_label) return;
    m_label->setColor(getDisplayedColor());
    m_label->setOpacity(getDisplayedOpacity());
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    m_label->visit(renderer, nodeToWorld, true);
}

}  // namespace eng::ui
