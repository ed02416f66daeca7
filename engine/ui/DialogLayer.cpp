/*
 * Draws the newest open dialog as a panel with buttons and turns touches and keys into answers.
 * Open dialogs form a stack; present() and dismiss() change it, and rebuild() then recreates the
 * children for its last entry or hides the layer when it is empty. Input arrives through the
 * layer's own dispatcher, and a completed tap or key release ends in answer(), which passes the
 * choice to Dialogs. The child pointers and the pressed index are valid just until the next
 * rebuild.
 */
#include "engine/ui/DialogLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/RoundedBox.h"

#include <algorithm>

namespace eng::ui {

namespace {

// Layout in design units, for a screen about 1242 wide.
constexpr float kPanelMaxWidth = 1040;
constexpr float kPadding = 56;
constexpr float kGap = 40;
constexpr float kRadius = 36;
constexpr float kTitleSize = 52;
constexpr float kMessageSize = 44;
constexpr float kButtonSize = 44;
constexpr float kButtonHeight = 120;

constexpr Color4B kBackdrop{0, 0, 0, 140};
constexpr Color4B kPanel{255, 250, 240, 255};
constexpr Color4B kText{60, 40, 30, 255};
constexpr Color4B kButton{236, 132, 64, 255};
constexpr Color4B kButtonPressed{196, 96, 40, 255};

class LayerPresenter : public DialogPresenter {
public:
    explicit LayerPresenter(DialogLayer* layer) : m_layer(layer) {}
    void present(const DialogRecord& dialog) override { m_layer->present(dialog); }
    void dismiss(uint64_t id) override { m_layer->dismiss(id); }

private:
    // Holds a reference of its own, so the layer lives as long as the presenter even while it is
    // not the director's notification node.
    RefPtr<DialogLayer> m_layer;
};

}  // namespace

DialogLayer* DialogLayer::create(const std::string& fontFile) {
    return eng::createWith<DialogLayer>([&](DialogLayer& layer) { return layer.initWithFont(fontFile); });
}

std::unique_ptr<DialogPresenter> DialogLayer::createPresenter(const std::string& fontFile) {
    DialogLayer* layer = create(fontFile);
    if (!layer) return nullptr;
    return std::make_unique<LayerPresenter>(layer);
}

DialogLayer::DialogLayer() = default;
DialogLayer::~DialogLayer() = default;

bool DialogLayer::initWithFont(const std::string& fontFile) {
    if (!Node::init()) return false;
    m_fontFile = fontFile;
    setVisible(false);
    // Its own dispatcher: the scenes clear the director's, and this must hear input first.
    auto* dispatcher = eng::createWith<EventDispatcher>(eng::noInit);
    if (!dispatcher) return false;
    setEventDispatcher(dispatcher);

    m_touchListener = EventListenerTouchOneByOne::create();
    m_keyListener = EventListenerKeyboard::create();
    if (!m_touchListener || !m_keyListener) return false;
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A cancelled touch clears the pressed look and answers nothing.
    m_touchListener->onTouchCancelled = [this](Touch*, Event* e) {
        e->stopPropagation();
        highlight(-1);
    };
    // While a dialog is open both press and release are stopped here, so the game sees neither
    // half of a key stroke, but just the release answers. With two buttons, back answers 1 and
    // Enter answers 0. While closed, keys pass through untouched.
    auto onKey = [this](EventKeyboard::KeyCode key, Event* e, bool released) {
        if (!isOpen()) return;
        e->stopPropagation();
        if (!released || m_buttons.empty()) return;
        if (key == EventKeyboard::KeyCode::KEY_BACK) answer(static_cast<int>(m_buttons.size()) - 1);
        if (key == EventKeyboard::KeyCode::KEY_ENTER) answer(0);
    };
    m_keyListener->onKeyPressed = [onKey](EventKeyboard::KeyCode k, Event* e) { onKey(k, e, false); };
    m_keyListener->onKeyReleased = [onKey](EventKeyboard::KeyCode k, Event* e) { onKey(k, e, true); };
    dispatcher->addEventListenerWithFixedPriority(m_touchListener.get(), 0);
    dispatcher->addEventListenerWithFixedPriority(m_keyListener.get(), 0);
    return true;
}

// Called for each presented dialog, so the layer returns to its place if another notification node
// was set meanwhile.
void DialogLayer::attach() {
    Director& director = Director::getInstance();
    if (director.getNotificationNode() != this) director.setNotificationNode(this);
}

void DialogLayer::present(const DialogRecord& dialog) {
    // Dialogs dropped without an answer (a reset) must not linger and block the game.
    const auto pending = Dialogs::getInstance().pending();
    std::erase_if(m_open, [&pending](const DialogRecord& d) {
        return std::none_of(pending.begin(), pending.end(),
                            [&d](const DialogRecord& p) { return p.id == d.id; });
    });
    // Added after the clean-up, so the new dialog itself is not checked against the pending list.
    m_open.push_back(dialog);
    attach();
    rebuild();
}

// An id that is not open changes nothing, so the current panel and a press in progress are left
// alone. Otherwise the dialog beneath, if there is one, comes up.
void DialogLayer::dismiss(uint64_t id) {
    const auto before = m_open.size();
    std::erase_if(m_open, [id](const DialogRecord& d) { return d.id == id; });
    if (m_open.size() != before) rebuild();
}

// Starts from nothing each time. The raw pointers are cleared along with the children they point
// to, and dropping the pressed index keeps a touch begun on one dialog from answering the next
// when it is lifted.
void DialogLayer::rebuild() {
    removeAllChildren();
    m_panel = nullptr;
    m_title = nullptr;
    m_message = nullptr;
    m_buttons.clear();
    m_pressed = -1;
    setVisible(isOpen());
    if (!isOpen()) return;
    const DialogRequest& request = m_open.back().request;

    const Director& director = Director::getInstance();
    const Size screen = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    setContentSize(screen);
    setPosition(origin);
    addChild(LayerColor::create(kBackdrop, screen.width, screen.height));

    // A screen 1242 wide would give 1043, so the cap of 1040 applies and `inner` is 928; a screen
    // 1000 wide gives 840 and 728.
    const float panelWidth = std::min(kPanelMaxWidth, screen.width * 0.84f);
    const float inner = panelWidth - 2 * kPadding;
    // May return null when the label cannot be created; the layout below then counts its height as
    // 0 and leaves it out. The anchor at the top centre lets each text hang down from its
    // position.
    auto makeLabel = [&](const std::string& text, float size, const char* name) {
        Label* label = Label::createWithTTF(text, m_fontFile, size);
        if (!label) return label;
        label->setName(name);
        label->setMaxLineWidth(inner);
        label->setLineHeight(size * 1.4f);
        label->setAlignment(TextHAlignment::CENTER);
        label->setTextColor(kText);
        label->setAnchorPoint(Vec2(0.5f, 1.f));
        return label;
    };
    if (!request.title.empty()) m_title = makeLabel(request.title, kTitleSize, "title");
    m_message = makeLabel(request.message, kMessageSize, "message");

    const float titleHeight = m_title ? m_title->getContentSize().height + kGap : 0.f;
    const float messageHeight = m_message ? m_message->getContentSize().height : 0.f;
    // Must match the placement below: the fixed parts add up to 56 + 60 + 120 + 56 = 292, and the
    // message and the title with its gap come on top.
    const float panelHeight = kPadding + titleHeight + messageHeight + kGap * 1.5f + kButtonHeight + kPadding;

    auto* panel = RoundedBox::create(Size(panelWidth, panelHeight), kRadius, kPanel);
    panel->setName("panel");
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    addChild(panel);
    m_panel = panel;

    // Heights count upwards from the panel's bottom edge, so the texts are laid out downwards from
    // here while the buttons stand on the bottom padding.
    float top = panelHeight - kPadding;
    if (m_title) {
        m_title->setPosition(panelWidth * 0.5f, top);
        panel->addChild(m_title);
        top -= titleHeight;
    }
    if (m_message) {
        m_message->setPosition(panelWidth * 0.5f, top);
        panel->addChild(m_message);
    }

    const auto count = static_cast<float>(request.buttons.size());
    // With `inner` 928 and two buttons, each is (928 - 40) / 2 = 444 wide, and they start at x =
    // 56 and x = 540.
    const float buttonWidth = (inner - (count - 1) * kGap) / count;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        auto* button = RoundedBox::create(Size(buttonWidth, kButtonHeight), kButtonHeight * 0.3f, kButton);
        button->setName("button" + std::to_string(i));
        button->setPosition(kPadding + static_cast<float>(i) * (buttonWidth + kGap), kPadding);
        if (Label* caption = Label::createWithTTF(request.buttons[i], m_fontFile, kButtonSize)) {
            caption->setTextColor(Color4B::WHITE);
            caption->setPosition(buttonWidth * 0.5f, kButtonHeight * 0.5f);
            button->addChild(caption);
        }
        panel->addChild(button);
        m_buttons.push_back(button);
    }
}

// Goes through the node's full transform, so the result can be compared directly with touch
// locations.
Rect DialogLayer::getButtonBounds(size_t index) const {
    if (index >= m_buttons.size()) return Rect::ZERO;
    const RoundedBox* button = m_buttons[index];
    const Size& size = button->getContentSize();
    return button->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

// Returns -1 for a point in a gap, on the panel or on the backdrop.
int DialogLayer::buttonAt(const Vec2& worldPoint) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (getButtonBounds(i).containsPoint(worldPoint)) return static_cast<int>(i);
    }
    return -1;
}

// Repaints the whole row, so at most one button looks pressed; -1 matches no index and clears
// them.
void DialogLayer::highlight(int button) {
    m_pressed = button;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setFillColor(static_cast<int>(i) == button ? kButtonPressed : kButton);
    }
}

void DialogLayer::answer(int button) {
    // Copied before answering, because the record it comes from may be gone from the stack
    // afterwards.
    const uint64_t id = getShownId();
    if (id == 0) return;
    highlight(-1);
    // Last: answering dismisses (and rebuilds) this layer and runs the game's callback. A
    // dialog Dialogs no longer knows is only taken off the screen.
    if (!Dialogs::getInstance().answer(id, button)) dismiss(id);
}

// Claims the touch even when it misses the buttons, so a tap on the backdrop does not reach the
// game below.
bool DialogLayer::onTouchBegan(Touch* touch, Event* event) {
    if (!isOpen()) return false;
    event->stopPropagation();
    highlight(buttonAt(touch->getLocation()));
    return true;
}

void DialogLayer::onTouchMoved(Touch* touch, Event* event) {
    event->stopPropagation();
    // Sliding off the button gives the press up for good: m_pressed becomes -1, and sliding back
    // does not arm it again.
    if (m_pressed >= 0 && buttonAt(touch->getLocation()) != m_pressed) highlight(-1);
}

void DialogLayer::onTouchEnded(Touch* touch, Event* event) {
    event->stopPropagation();
    // Saved first, since highlight(-1) resets m_pressed. The button answers if the finger both
    // went down and came up on it.
    const int pressed = m_pressed;
    highlight(-1);
    if (pressed >= 0 && buttonAt(touch->getLocation()) == pressed) answer(pressed);
}

}  // namespace eng::ui
