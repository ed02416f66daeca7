#pragma once

#include "script/GSTalkWindow.h"

namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng

// The game's talk window: the heroine speaks from her own window without an arrow, everyone else
// from the plain window with the arrow pointing at the speaker. Speakers' names are never shown.
class TalkWindow : public gs::GSTalkWindow {
public:
    // Layout types of a line.
    static constexpr int TYPE_LEFT = 0;
    static constexpr int TYPE_CENTER = 1;
    static constexpr int TYPE_RIGHT = 2;
    static constexpr int TYPE_NARRATION = 3;

    static constexpr int TAG_WINDOW = 0;
    static constexpr int TAG_ARROW = 1;
    static constexpr int TAG_HEROINE_WINDOW = 2;
    static constexpr int TAG_TEXT = 3;
    static constexpr int TAG_NARRATION_BAND = 4;

    // Where the window's pictures stand, above the bottom of the screen: the window's bottom,
    // and the arrow's bottom over the window's height. The script checker measures with them.
    static constexpr float WINDOW_Y = 256.f;
    static constexpr float ARROW_OVER_WINDOW = 255.5f;
    static constexpr const char* SHEET = "ui/hukidasi.plist";
    static constexpr const char* WINDOW_FRAME = "str_wind02.png";
    static constexpr const char* ARROW_FRAME = "str_arrow02.png";
    static constexpr const char* HEROINE_WINDOW_FRAME = "str_wind02zombie.png";
    // The heroine's lines: her own window, without the arrow.
    [[nodiscard]] static bool isHeroineOwner(const char* owner);
    // The height of the window's top, with the arrow, over the bottom of the screen.
    [[nodiscard]] static float topOver(float windowHeight, float arrowHeight) {
        return ARROW_OVER_WINDOW + windowHeight + arrowHeight;
    }

    ENG_CREATE_FUNC(TalkWindow)

    bool init() override;
    void setType(int type) override;
    void setOwner(const char* owner) override;
    void update(float dt) override;

    [[nodiscard]] bool isHeroine() const { return m_IsHeroine; }
    // The dark band behind narration; hidden for every other line.
    [[nodiscard]] eng::LayerColor* getNarrationBand() const { return m_NarrationBand; }

protected:
    TalkWindow() = default;

private:
    void fitNarrationBand();

    bool m_IsHeroine = false;
    eng::Sprite* m_HeroineWindow = nullptr;
    eng::Sprite* m_Window = nullptr;
    eng::Sprite* m_Arrow = nullptr;
    eng::LayerColor* m_NarrationBand = nullptr;
};
