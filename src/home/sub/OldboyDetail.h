#pragma once

#include "common/PopupBase.h"

// The old-man detail window: his picture and name over the window, and a close button. One
// shared window, alive from its first show until its closing completes, which announces
// itself with "MIREL_CLOSE_OLDBOY_DETAIL".
class OldboyDetail : public PopupBase {
public:
    static constexpr int TAG_WINDOW = 2;
    static constexpr int TAG_PICTURE = 4;
    static constexpr int TAG_NAME = 5;
    static constexpr int TAG_CLOSE = 13;

    // Created on first use.
    static OldboyDetail* getInstance();
    // The shared window exists and is on screen.
    [[nodiscard]] static bool isRunningInstance();

    // Fills the window with kind `id` and opens it on the running scene.
    void show(int id);
    // Unknown ids leave the previous contents.
    virtual void setId(int id);
    [[nodiscard]] int getId() const { return id; }

    bool initLayout(eng::Menu* menu) override;
    void closeComplete() override;

protected:
    OldboyDetail() = default;

    // Shows the picture frame and the name.
    void fill(const std::string& picture, const std::string& name);
    // Drops the shared reference when `shared`, removes the window and sends `eventName`.
    void finishClose(bool shared, const char* eventName);
    template <typename Window>
    static Window* instanceOf(Window*& instance);

    int id = 0;

private:
    static OldboyDetail* s_instance;
};

template <typename Window>
Window* OldboyDetail::instanceOf(Window*& instance) {
    if (instance) return instance;
    auto* window = new (std::nothrow) Window();
    if (!window) return nullptr;
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    instance = window;  // the shared reference, dropped when its closing completes
    return instance;
}
