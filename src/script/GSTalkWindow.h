#pragma once

#include "engine/scene/Node.h"

#include <optional>
#include <string>

namespace eng {
class Event;
class Label;
class Touch;
}  // namespace eng

namespace gs {

// The talk window: shows one line at a time, a character every tenth of a second, and waits for
// taps. The interpreter drives it (its per-frame step and both touch handlers).
class GSTalkWindow : public eng::Node {
public:
    static constexpr float SINGLE_INTERVAL = 0.1f;
    static constexpr float FINISH_INTERVAL = 1.0f;
    static const std::string EMPTY_STRING;

    ENG_CREATE_FUNC(GSTalkWindow)

    // Reveals the line; does nothing while hidden or between lines.
    void update(float dt) override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    // A tap during the reveal shows the whole line; a tap after it completes the line.
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void setType(int type);
    virtual void setOwner(const char* owner);
    virtual void setText(const char* text);

    [[nodiscard]] const std::string& getOwner() const;
    // The part of the line revealed so far.
    [[nodiscard]] const std::string& getText() const;
    [[nodiscard]] bool isComplete() const { return m_IsComplete; }
    [[nodiscard]] int getType() const { return m_Type; }
    [[nodiscard]] bool isRevealing() const { return m_Text.has_value(); }

    // Characters counted by their lead byte, so a line never splits inside one.
    [[nodiscard]] static size_t countCharacters(const std::string& text);
    // Bytes taken by the first `count` characters.
    [[nodiscard]] static size_t prefixBytes(const std::string& text, size_t count);

protected:
    GSTalkWindow() = default;

    int m_Type = 0;
    eng::Label* m_OwnerLabel = nullptr;
    eng::Label* m_TextLabel = nullptr;
    std::optional<std::string> m_Text;
    std::string m_Shown;  // the revealed part of the line
    size_t m_ShownCharacters = 0;
    float m_Elapsed = 0.f;
    float m_Duration = 0.f;
    bool m_IsComplete = false;
};

}  // namespace gs
