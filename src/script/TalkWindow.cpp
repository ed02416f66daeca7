#include "script/TalkWindow.h"

#include "common/NodeHelpers.h"
#include "common/ScreenMeasures.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

#include <cstring>

namespace {

constexpr float kTextFontSize = 58.f;
constexpr float kTextLineWidth = 995.f;
const eng::Vec2 kTextTopLeft(-512.f, 680.f);
// Narration is white over whatever the scene shows: a dark band across the screen keeps it
// readable on a light sky as on a black curtain.
const eng::Color4B kNarrationBand(0, 0, 0, 160);
constexpr float kNarrationBandMargin = 40.f;

float arrowX(int type) {
    switch (type) {
        case TalkWindow::TYPE_LEFT:
            return -328.f;
        case TalkWindow::TYPE_CENTER:
            return 0.f;
        // Stands for TYPE_RIGHT: setType() asks for a position only for the three types with an
        // arrow.
        default:
            return 324.f;
    }
}

// A window sprite, or none (logged) when its frame was not loaded: the window works without it.
eng::Sprite* windowSprite(eng::Node* parent, int tag, const char* frame, const eng::Vec2& position) {
    if (eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame) == nullptr) {
        eng::logWarning("talk window: no frame %s", frame);
        return nullptr;
    }
    return CreateSpriteFrame(parent, tag, frame, position, eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
}

}  // namespace

bool TalkWindow::init() {
    if (!GSTalkWindow::init()) return false;
    m_Window = windowSprite(this, TAG_WINDOW, WINDOW_FRAME, eng::Vec2(0.f, WINDOW_Y));
    const float windowHeight = m_Window != nullptr ? m_Window->getContentSize().height : 0.f;
    m_Arrow = windowSprite(this, TAG_ARROW, ARROW_FRAME, eng::Vec2(0.f, windowHeight + ARROW_OVER_WINDOW));
    m_HeroineWindow = windowSprite(this, TAG_HEROINE_WINDOW, HEROINE_WINDOW_FRAME, eng::Vec2(0.f, WINDOW_Y));
    // Added before the label, so drawn under it.
    m_NarrationBand = eng::LayerColor::create(kNarrationBand, 0.f, 0.f);
    m_NarrationBand->setTag(TAG_NARRATION_BAND);
    m_NarrationBand->setVisible(false);
    addChild(m_NarrationBand);
    m_TextLabel = CreateLabelWithDefaultTTF(this, TAG_TEXT, kTextTopLeft, eng::Vec2::ANCHOR_TOP_LEFT,
                                            kTextFontSize, eng::Color4B::BLACK, "", kTextLineWidth);
    m_Type = -1;
    m_IsHeroine = false;
    return true;
}

bool TalkWindow::isHeroineOwner(const char* owner) {
    return owner != nullptr && std::strstr(owner, "ミレル") != nullptr;
}

void TalkWindow::setOwner(const char* owner) {
    m_IsHeroine = isHeroineOwner(owner);
}

void TalkWindow::setType(int type) {
    GSTalkWindow::setType(type);
    const bool narration = type == TYPE_NARRATION;
    if (m_TextLabel != nullptr) {
        if (narration) {
            // Narration appears whole, centred on the screen in white.
            m_TextLabel->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
            m_TextLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
            // The window's origin is the bottom of the visible area, where the centre's y counts from.
            m_TextLabel->setPosition(eng::Vec2(0.f, getScreenCenter().y));
            m_TextLabel->setTextColor(eng::Color4B::WHITE);
        } else {
            m_TextLabel->setAlignment(eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
            m_TextLabel->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
            m_TextLabel->setPosition(kTextTopLeft);
            m_TextLabel->setTextColor(eng::Color4B::BLACK);
        }
    }
    if (narration) m_Elapsed = m_Duration;
    const bool arrowed = type == TYPE_LEFT || type == TYPE_CENTER || type == TYPE_RIGHT;
    if (m_Arrow != nullptr) {
        if (arrowed) m_Arrow->setPositionX(arrowX(type));
        m_Arrow->setVisible(!narration && arrowed && !m_IsHeroine);
    }
    if (m_Window != nullptr) m_Window->setVisible(!narration && !m_IsHeroine);
    if (m_HeroineWindow != nullptr) m_HeroineWindow->setVisible(!narration && m_IsHeroine);
    m_NarrationBand->setVisible(narration);
    fitNarrationBand();
}

void TalkWindow::update(float dt) {
    GSTalkWindow::update(dt);
    fitNarrationBand();
}

void TalkWindow::fitNarrationBand() {
    if (!m_NarrationBand->isVisible() || m_TextLabel == nullptr) return;
    // Across the whole visible width, as tall as the text shown plus a margin.
    const float width = eng::Director::getInstance().getVisibleSize().width;
    const float height = m_TextLabel->getContentSize().height + 2.f * kNarrationBandMargin;
    m_NarrationBand->changeWidthAndHeight(width, height);
    m_NarrationBand->setPosition(eng::Vec2(-width / 2.f, m_TextLabel->getPositionY() - height / 2.f));
}
