#pragma once

#include "common/PopupBase.h"

#include <functional>
#include <string>

// The picture-and-text window: a framed sprite frame above a text, a close button below, and
// a callback once the window has gone.
class Popup : public PopupBase {
public:
    using Callback = std::function<void()>;

    static constexpr int TAG_WINDOW = 2;
    static constexpr int TAG_IMAGE = 3;
    static constexpr int TAG_TEXT = 4;
    static constexpr int TAG_CLOSE = 5;

    static Popup* create();
    // Opens a window on the running scene; none (and nothing shown) when it cannot be made.
    static Popup* show(const std::string& image, const std::string& label, Callback callback, float delay);

    void setImage(const std::string& frameName) { image = frameName; }
    void setLabel(const std::string& text) { label = text; }
    void setCallback(Callback function) { callback = std::move(function); }

    bool initLayout(eng::Menu* menu) override;
    void openBegin() override;
    void closeComplete() override;

protected:
    Popup() = default;

private:
    Callback callback;
    std::string image;
    std::string label;
};
