#pragma once

#include "engine/base/Types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace scriptcheck {

// The screen heights a script is staged for, in design units (the width is always 1242).
struct ScreenShape {
    const char* name;
    float height;
};
[[nodiscard]] const std::vector<ScreenShape>& stagedShapes();

// Follows where the script's characters stand, step by step, and at every spoken line tells
// which of them the talk window would cover (or the top of the screen cut) on each screen
// shape. A character is an object placed on the stage itself, with neither picture nor colour
// of its own, that holds pictures; its pictures hang from it, anchored at their top-left, and
// turn and scale with it about its origin (its feet).
class Staging {
public:
    // The talk window's top over the screen's bottom, with its arrow for everyone else and
    // without it for the heroine's own window.
    struct WindowTops {
        float arrowed = 0.f;
        float heroine = 0.f;
    };
    // `stageBottom`: the script's own, when it holds its stage by the bottom.
    Staging(WindowTops windowTops, std::optional<float> stageBottom);

    // The size of a picture a shape shows, as its sheet gives it.
    void defineShape(const std::string& shape, const eng::Size& size);
    // One step; the answer lists what it would hide, once per character and screen shape.
    [[nodiscard]] std::vector<std::string> step(const tinyxml2::XMLElement* e);

private:
    struct Object {
        std::string parent;
        float x = 0.f, y = 0.f, scaleX = 1.f, scaleY = 1.f, rotation = 0.f;
        bool visible = true;
        bool holder = true;  // neither picture nor colour of its own
        std::optional<eng::Size> picture;
    };

    void place(const tinyxml2::XMLElement* e);
    void transform(const tinyxml2::XMLElement* e);
    [[nodiscard]] std::vector<std::string> talk(const tinyxml2::XMLElement* e);
    // The script y of the screen's top edge, and of its bottom, at a screen height.
    [[nodiscard]] float topAt(float height) const;

    WindowTops m_WindowTops;
    std::optional<float> m_StageBottom;
    std::map<std::string, eng::Size> m_Shapes;
    std::map<std::string, Object> m_Objects;
    std::map<std::string, bool> m_Reported;  // by "character@shape"
};

}  // namespace scriptcheck
