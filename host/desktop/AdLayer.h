#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {
class EventListenerTouchOneByOne;
class Label;
class Touch;
class Event;
}  // namespace eng

// House advertising drawn by the engine over the game, as the ad SDK would draw its own: a
// banner and an icon strip where the game placed them, and full-screen ads (an interstitial
// with a close button, a reward video with a skip button) that take every touch while they
// show. It sits on the director's overlays, so it outlives scene switches.
class AdLayer : public eng::Node {
public:
    enum class FullScreen { None, Interstitial, Video };

    static AdLayer* create(const std::string& fontFile);

    // Rectangles in screen pixels, top-left origin; an empty one hides the ad.
    void setBanner(const eng::Rect& pixels);
    void setIcons(const eng::Rect& pixels);
    // A tap on the banner or an icon.
    std::function<void()> onInlineTap;

    // The close (interstitial) or skip (video) button runs `onClose` with true for a video
    // watched to its end, false otherwise. A video ends by itself after `seconds`.
    void showInterstitial(std::function<void(bool watched)> onClose);
    void showVideo(float seconds, std::function<void(bool watched)> onClose);
    // Closes what shows, as its button would.
    void closeFullScreen();
    [[nodiscard]] FullScreen getFullScreen() const { return m_fullScreen; }

    void update(float dt) override;

protected:
    friend class eng::Factory;
    AdLayer() = default;
    bool initWithFont(const std::string& fontFile);

private:
    eng::Node* makeInline(const eng::Rect& pixels, const char* text, const eng::Color4B& fill);
    eng::Node* buildFullScreen(const char* title, const char* body, const char* button);
    void finish(bool watched);
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    std::string m_fontFile;
    eng::RefPtr<eng::EventListenerTouchOneByOne> m_touch;
    eng::Node* m_banner = nullptr;
    eng::Node* m_icons = nullptr;
    eng::Node* m_full = nullptr;
    eng::Node* m_button = nullptr;
    eng::Node* m_progress = nullptr;
    eng::Label* m_countdown = nullptr;
    FullScreen m_fullScreen = FullScreen::None;
    std::function<void(bool)> m_onClose;
    float m_videoLength = 0.f;
    float m_videoTime = 0.f;
};
