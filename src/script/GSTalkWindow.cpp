/*
 * Reveals a line of talk over time and turns taps into progress. setText() starts a line, update()
 * moves the reveal on, and onTouchEnded() either hurries it or completes the line. m_Text holds a
 * value only while a reveal is running; m_Shown keeps the revealed part afterwards.
 */
#include "script/GSTalkWindow.h"

#include "engine/text/Label.h"

#include <cmath>

namespace gs {

const std::string GSTalkWindow::EMPTY_STRING;

namespace {

// Expects the first byte of a UTF-8 character: E3, for example, gives 3.
size_t characterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The byte just past `count` characters from `from`.
size_t endOfCharacters(const std::string& text, size_t from, size_t count) {
    size_t bytes = from;
    for (size_t n = 0; n < count && bytes < text.size(); ++n) {
        bytes += characterLength(static_cast<unsigned char>(text[bytes]));
    }
    // A character cut off at the end of the text would step past it, so the result is capped.
    return bytes < text.size() ? bytes : text.size();
}

}  // namespace

size_t GSTalkWindow::countCharacters(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += characterLength(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

size_t GSTalkWindow::prefixBytes(const std::string& text, size_t count) {
    return endOfCharacters(text, 0, count);
}

void GSTalkWindow::update(float dt) {
    if (!isVisible() || !m_Text || m_TextLabel == nullptr) return;
    m_Elapsed += dt;
    // Rounded up, so 0.25 s shows 3 characters. The count may pass the line's length; the append
    // then adds nothing.
    const auto shown = static_cast<size_t>(std::ceil(m_Elapsed / SINGLE_INTERVAL));
    // The label laid the whole line out once; each frame only moves the count on.
    if (shown > m_ShownCharacters) {
        const size_t from = m_Shown.size();
        m_Shown.append(*m_Text, from, endOfCharacters(*m_Text, from, shown - m_ShownCharacters) - from);
        m_ShownCharacters = shown;
        m_TextLabel->setRevealedCharacters(shown);
    }
    if (m_Elapsed >= m_Duration) m_Text.reset();
}

bool GSTalkWindow::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}

void GSTalkWindow::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!isVisible()) return;
    if (m_Text) {
        // The next update() reveals the rest and ends the reveal; a tap after that completes the
        // line.
        m_Elapsed = m_Duration;
    } else {
        m_IsComplete = true;
    }
}

void GSTalkWindow::setType(int type) {
    m_Type = type;
}

void GSTalkWindow::setOwner(const char* owner) {
    if (m_OwnerLabel != nullptr) m_OwnerLabel->setString(owner != nullptr ? owner : "");
}

void GSTalkWindow::setText(const char* text) {
    m_Text = text != nullptr ? text : "";
    m_IsComplete = false;
    m_Elapsed = 0.f;
    // Five characters take 0.5 s plus the closing second, 1.5 s in all; an empty line still takes
    // 1 s.
    m_Duration = static_cast<float>(countCharacters(*m_Text)) * SINGLE_INTERVAL + FINISH_INTERVAL;
    m_Shown.clear();
    m_ShownCharacters = 0;
    if (m_TextLabel != nullptr) {
        m_TextLabel->setString(*m_Text);
        m_TextLabel->setRevealedCharacters(0);
    }
}

const std::string& GSTalkWindow::getOwner() const {
    return m_OwnerLabel != nullptr ? m_OwnerLabel->getString() : EMPTY_STRING;
}

const std::string& GSTalkWindow::getText() const {
    return m_TextLabel != nullptr ? m_Shown : EMPTY_STRING;
}

}  // namespace gs
