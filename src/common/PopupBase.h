#pragma once

#include "common/MaskLayer.h"

#include "engine/base/Types.h"

#include <functional>

namespace eng {
class Menu;
class Ref;
}  // namespace eng

// A modal window over a mask: a dimmed background, one menu for its buttons, a fade-in to open
// and a fade-out that removes the window. Subclasses lay out their contents in initLayout.
class PopupBase : public MaskLayer {
public:
    static constexpr int TAG_BACKGROUND = 0;
    static constexpr int TAG_MENU = 1;
    static constexpr float FADE_SECONDS = 0.3f;

    // Hears every modal window as it joins the running scene (true) and leaves it (false);
    // for the host's run report. One observer; null removes it.
    using PresenceObserver = std::function<void(PopupBase& popup, bool shown)>;
    static void setPresenceObserver(PresenceObserver observer);

    // Builds the background and the menu; a failed layout fails the window.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    [[nodiscard]] virtual eng::Color4B backgroundColor();
    virtual bool initLayout(eng::Menu* menu) = 0;
    virtual void playOpenSound();
    virtual void open(float delay);
    virtual void openBegin();
    virtual void openComplete();
    virtual void close();
    virtual void closeComplete();

    // A button action: closes the window.
    void onTapClose(eng::Ref* sender);

protected:
    PopupBase() = default;

    // The child with tag 1 when it is a menu; none otherwise.
    [[nodiscard]] eng::Menu* getMenu() const;
    void setMenuEnabled(bool enabled);

private:
    static PresenceObserver& presenceObserver();
};
