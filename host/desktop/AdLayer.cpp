/*
 * Draws two kinds of advertising as engine nodes: inline boxes rebuilt from pixel rectangles, and
 * one full-screen panel with a button. Showing a full-screen ad stores its kind and callback first
 * and builds the nodes second; the frame update (for a video) or a press on the button then ends
 * in `finish`, which removes the nodes and runs the callback. The touch handler reads the same
 * state to decide whether a touch stays here or goes on to the game. The node tree owns the nodes,
 * so the plain pointers to them are cleared or replaced when their node is removed.
 */
#include "desktop/AdLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/RoundedBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr eng::Color4B kCream{255, 244, 214, 255};
constexpr eng::Color4B kOrange{236, 132, 64, 255};
constexpr eng::Color4B kBrown{60, 40, 30, 255};
constexpr eng::Color4B kBackdrop{0, 0, 0, 190};
constexpr eng::Size kPanel{960, 1180};
constexpr eng::Size kButton{440, 130};

// Turns a pixel rectangle (y down from the top) into a design-space one (y up, origin at the lower
// left corner). Both corners are converted and the size is taken from their difference, so the
// view's scale is included. In a view 1000 high at scale 1, {0, 900, 320, 100} has corners (0,
// 100) and (320, 0) and becomes {0, 0, 320, 100}. Without a view the pixels come back unchanged.
eng::Rect toDesign(const eng::Rect& pixels) {
    const eng::GLView* view = eng::Director::getInstance().getOpenGLView();
    if (!view) return pixels;
    const eng::Vec2 topLeft = view->convertToDesign({pixels.origin.x, pixels.origin.y});
    const eng::Vec2 bottomRight =
        view->convertToDesign({pixels.origin.x + pixels.size.width, pixels.origin.y + pixels.size.height});
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

// Tests the point in the node's own space, so the node's position in the tree needs no extra
// arithmetic. Null and hidden nodes give false, which lets the touch handler pass its pointers
// unchecked. The edges count as inside.
bool contains(const eng::Node* node, const eng::Vec2& world) {
    if (!node || !node->isVisible()) return false;
    const eng::Vec2 local = node->convertToNodeSpace(world);
    const eng::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace

AdLayer* AdLayer::create(const std::string& fontFile) {
    return eng::createWith<AdLayer>([&](AdLayer& layer) { return layer.initWithFont(fontFile); });
}

bool AdLayer::initWithFont(const std::string& fontFile) {
    if (!Node::init()) return false;
    setName("adLayer");
    m_fontFile = fontFile;
    // Its own dispatcher: scene switches clear the director's.
    auto* dispatcher = eng::createWith<eng::EventDispatcher>(eng::noInit);
    if (!dispatcher) return false;
    setEventDispatcher(dispatcher);
    m_touch = eng::EventListenerTouchOneByOne::create();
    if (!m_touch) return false;
    m_touch->setSwallowTouches(true);
    m_touch->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    // Moves and ends trigger nothing on an ad. They are stopped so that a touch which began on one
    // stays with it to its end.
    m_touch->onTouchEnded = [](eng::Touch*, eng::Event* e) { e->stopPropagation(); };
    m_touch->onTouchMoved = [](eng::Touch*, eng::Event* e) { e->stopPropagation(); };
    dispatcher->addEventListenerWithFixedPriority(m_touch.get(), 0);
    // Runs for the layer's whole life; `update` returns at once unless a video is showing.
    scheduleUpdate();
    return true;
}

// Sizes everything from the rectangle: a 320 by 50 box gets a corner radius of 6 (12% of the
// shorter side) and text of size 18 (36% of the height, never below 12). If the label cannot be
// made, the box stays without text; if the box cannot, the result is null and the caller keeps
// that.
eng::Node* AdLayer::makeInline(const eng::Rect& pixels, const char* text, const eng::Color4B& fill) {
    const eng::Rect area = toDesign(pixels);
    auto* box =
        eng::ui::RoundedBox::create(area.size, std::min(area.size.height, area.size.width) * 0.12f, fill);
    if (!box) return nullptr;
    box->setPosition(area.origin);
    if (auto* label = eng::Label::createWithTTF(text, m_fontFile, std::max(12.f, area.size.height * 0.36f))) {
        label->setTextColor(kBrown);
        label->setPosition(area.size.width / 2, area.size.height / 2);
        box->addChild(label);
    }
    addChild(box);
    return box;
}

void AdLayer::setBanner(const eng::Rect& pixels) {
    // The box is rebuilt, not resized, because its radius and text size come from the rectangle.
    // The pointer is cleared before the early return, so an empty rectangle leaves nothing for the
    // touch handler to hit.
    if (m_banner) m_banner->removeFromParentAndCleanup(true);
    m_banner = nullptr;
    if (pixels.size.width <= 0 || pixels.size.height <= 0) return;
    m_banner = makeInline(pixels, "QORスタジオの新作、配信中！", kCream);
    if (m_banner) m_banner->setName("adBanner");
}

void AdLayer::setIcons(const eng::Rect& pixels) {
    if (m_icons) m_icons->removeFromParentAndCleanup(true);
    m_icons = nullptr;
    if (pixels.size.width <= 0 || pixels.size.height <= 0) return;
    m_icons = makeInline(pixels, "新作", kOrange);
    if (m_icons) m_icons->setName("adIcons");
}

// Replaces any full-screen node with a new one and returns its panel, so that a video can add its
// bar and countdown. `m_fullScreen` must be set before the call, since it picks the button's name.
eng::Node* AdLayer::buildFullScreen(const char* title, const char* body, const char* button) {
    if (m_full) m_full->removeFromParentAndCleanup(true);
    const eng::Director& director = eng::Director::getInstance();
    const eng::Size screen = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    m_full = eng::LayerColor::create(kBackdrop, screen.width, screen.height);
    m_full->setPosition(origin);
    addChild(m_full, 1);
    auto* panel = eng::ui::RoundedBox::create(kPanel, 48, kCream);
    // The panel is a child of the backdrop, which already stands at the visible origin, so the
    // origin is not added again. On a screen 1200 wide the panel starts at (1200 - 960) / 2 = 120.
    panel->setPosition((screen.width - kPanel.width) / 2, (screen.height - kPanel.height) / 2);
    m_full->addChild(panel);
    if (auto* label = eng::Label::createWithTTF(title, m_fontFile, 64)) {
        label->setTextColor(kOrange);
        label->setPosition(kPanel.width / 2, kPanel.height - 140);
        panel->addChild(label);
    }
    if (auto* label = eng::Label::createWithTTF(body, m_fontFile, 46)) {
        label->setTextColor(kBrown);
        label->setDimensions(kPanel.width - 120, 0);
        label->setAlignment(eng::TextHAlignment::CENTER);
        label->setPosition(kPanel.width / 2, kPanel.height / 2 + 60);
        panel->addChild(label);
    }
    auto* buttonBox = eng::ui::RoundedBox::create(kButton, kButton.height / 2, kOrange);
    buttonBox->setName(m_fullScreen == FullScreen::Video ? "btnSkip" : "btnClose");
    buttonBox->setPosition((kPanel.width - kButton.width) / 2, 90);
    if (auto* label = eng::Label::createWithTTF(button, m_fontFile, 50)) {
        label->setTextColor(eng::Color4B::WHITE);
        label->setPosition(kButton.width / 2, kButton.height / 2);
        buttonBox->addChild(label);
    }
    panel->addChild(buttonBox);
    m_button = buttonBox;
    // These belonged to the tree removed above. `showVideo` sets them again after this returns;
    // for an interstitial they stay null.
    m_progress = nullptr;
    m_countdown = nullptr;
    return panel;
}

// Call it when no full-screen ad shows: a callback still waiting in `m_onClose` would be replaced
// without being run.
void AdLayer::showInterstitial(std::function<void(bool)> onClose) {
    m_fullScreen = FullScreen::Interstitial;
    m_onClose = std::move(onClose);
    buildFullScreen("QORスタジオのゲーム", "ミレルと遊んでくれて\nありがとう！\nほかのゲームもよろしくね",
                    "とじる");
    m_full->setName("adInterstitial");
}

// The same precondition holds as for an interstitial. A negative length becomes 0, and such a
// video ends inside this call, so `onClose` may run before it returns.
void AdLayer::showVideo(float seconds, std::function<void(bool)> onClose) {
    m_fullScreen = FullScreen::Video;
    m_onClose = std::move(onClose);
    m_videoLength = std::max(0.f, seconds);
    m_videoTime = 0.f;
    eng::Node* panel = buildFullScreen("動画広告", "さいごまで見ると\nごほうびがもらえるよ", "スキップ");
    m_full->setName("adVideo");
    auto* track = eng::ui::RoundedBox::create({kPanel.width - 200, 36}, 18, {220, 200, 170, 255});
    track->setPosition(100, 300);
    panel->addChild(track);
    m_progress = eng::ui::RoundedBox::create({36, 36}, 18, kOrange);
    track->addChild(m_progress);
    m_countdown = eng::Label::createWithTTF(" ", m_fontFile, 44);
    if (m_countdown) {
        m_countdown->setTextColor(kBrown);
        m_countdown->setPosition(kPanel.width / 2, 380);
        panel->addChild(m_countdown);
    }
    // Fills in the bar and the countdown before the first frame. With length 0 this call already
    // finishes the ad and clears the node pointers, so nothing after it may use them.
    update(0.f);
}

void AdLayer::update(float dt) {
    if (m_fullScreen != FullScreen::Video) return;
    m_videoTime += dt;
    // Length 0 counts as done, which also avoids the division. For a 5 second video at 2.5
    // seconds, `done` is 0.5, the bar is 380 of 760 wide and the countdown rounds 2.5 up to 3.
    const float done = m_videoLength > 0.f ? std::min(1.f, m_videoTime / m_videoLength) : 1.f;
    if (m_progress) {
        const float trackWidth = kPanel.width - 200;
        // The bar never gets narrower than 36, twice its corner radius of 18.
        m_progress->setContentSize({std::max(36.f, trackWidth * done), 36});
    }
    if (m_countdown) {
        const int left = static_cast<int>(std::ceil(std::max(0.f, m_videoLength - m_videoTime)));
        m_countdown->setString("あと" + std::to_string(left) + "秒");
    }
    // Must come last, because `finish` removes the nodes used above.
    if (done >= 1.f) finish(true);
}

void AdLayer::closeFullScreen() {
    if (m_fullScreen != FullScreen::None) finish(false);
}

// Common end for a full video, a skip and a close. State and nodes are cleared before the callback
// runs, and the callback is moved to a local first, so it may show the next ad at once without
// that ad's own callback being wiped.
void AdLayer::finish(bool watched) {
    m_fullScreen = FullScreen::None;
    if (m_full) m_full->removeFromParentAndCleanup(true);
    m_full = m_button = m_progress = nullptr;
    m_countdown = nullptr;
    auto onClose = std::move(m_onClose);
    m_onClose = nullptr;
    if (onClose) onClose(watched);
}

// The full-screen case comes first, so inline ads under it do not react. The button acts when the
// finger goes down, not when it lifts. Returning false leaves the touch to the game.
bool AdLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    const eng::Vec2 at = touch->getLocation();
    if (m_fullScreen != FullScreen::None) {
        event->stopPropagation();
        if (contains(m_button, at)) closeFullScreen();
        return true;  // modal: nothing beneath hears it
    }
    if (contains(m_banner, at) || contains(m_icons, at)) {
        event->stopPropagation();
        if (onInlineTap) onInlineTap();
        return true;
    }
    return false;
}
