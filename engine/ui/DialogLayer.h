#pragma once

#include "engine/base/RefPtr.h"
#include "engine/platform/Dialogs.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Touch;
}  // namespace eng

namespace eng::ui {

class RoundedBox;

// The engine's message box drawn over the game: a dimmed backdrop, a rounded panel with the
// title, the message (wrapped like every label) and one or more buttons side by side, in the
// order given. It sits on the director's notification node, so it survives scene switches,
// and while a dialog is open it takes every touch and key: a tap on a button answers through
// Dialogs::answer, the back key answers with the last button, Enter with the first. Dialogs
// opened while one shows stack up; the newest is on top.
class DialogLayer : public Node {
public:
    static DialogLayer* create(const std::string& fontFile);
    // For Dialogs::setPresenter: every dialog shown in one layer using that font.
    [[nodiscard]] static std::unique_ptr<DialogPresenter> createPresenter(const std::string& fontFile);

    ~DialogLayer() override;

    void present(const DialogRecord& dialog);
    void dismiss(uint64_t id);

    [[nodiscard]] bool isOpen() const { return !m_open.empty(); }
    // The dialog on top; 0 when none is open.
    [[nodiscard]] uint64_t getShownId() const { return m_open.empty() ? 0 : m_open.back().id; }
    [[nodiscard]] size_t getButtonCount() const { return m_buttons.size(); }
    // A button of the dialog on top, in world space; empty for a button that does not exist.
    [[nodiscard]] Rect getButtonBounds(size_t index) const;
    [[nodiscard]] Label* getTitleLabel() const { return m_title; }
    [[nodiscard]] Label* getMessageLabel() const { return m_message; }
    [[nodiscard]] Node* getPanel() const { return m_panel; }

protected:
    friend class eng::Factory;
    DialogLayer();
    bool initWithFont(const std::string& fontFile);

private:
    void rebuild();
    void attach();
    [[nodiscard]] int buttonAt(const Vec2& worldPoint) const;
    void highlight(int button);
    void answer(int button);
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    std::string m_fontFile;
    std::vector<DialogRecord> m_open;
    RefPtr<EventListenerTouchOneByOne> m_touchListener;
    RefPtr<EventListenerKeyboard> m_keyListener;
    Node* m_panel = nullptr;  // children, rebuilt for the dialog on top
    Label* m_title = nullptr;
    Label* m_message = nullptr;
    std::vector<RoundedBox*> m_buttons;
    int m_pressed = -1;
};

}  // namespace eng::ui
