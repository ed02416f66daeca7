#include "tools/scriptcheck/Staging.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "script/tag/TagAttributes.h"
#include "script/TalkWindow.h"

#include <tinyxml2.h>

namespace scriptcheck {

namespace {

// Short tablets to the tallest phones: 3:4, 9:16, 9:19.5 and 9:21 at the 1242-unit width.
constexpr float kWidth = 1242.f;

std::string units(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

}  // namespace

const std::vector<ScreenShape>& stagedShapes() {
    static const std::vector<ScreenShape> shapes = {
        {"3:4", kWidth * 4.f / 3.f},
        {"9:16", kWidth * 16.f / 9.f},
        {"9:19.5", kWidth * 19.5f / 9.f},
        {"9:21", kWidth * 21.f / 9.f},
    };
    return shapes;
}

Staging::Staging(float windowTop, std::optional<float> stageBottom)
    : m_WindowTop(windowTop), m_StageBottom(stageBottom) {}

void Staging::defineShape(const std::string& shape, const eng::Size& size) {
    m_Shapes[shape] = size;
}

float Staging::topAt(float height) const {
    return m_StageBottom ? *m_StageBottom - height : 0.f;
}

std::vector<std::string> Staging::step(const tinyxml2::XMLElement* e) {
    const std::string name = e->Name();
    const char* objectName = e->Attribute("objectName");
    if (name == "PlaceObject") {
        place(e);
    } else if (name == "TransformObject") {
        transform(e);
    } else if (objectName != nullptr && (name == "ShowObject" || name == "HideObject")) {
        auto it = m_Objects.find(objectName);
        if (it != m_Objects.end()) it->second.visible = name == "ShowObject";
    } else if (objectName != nullptr && name == "RemoveObject") {
        m_Objects.erase(objectName);
    } else if (name == "Talk") {
        return talk(e);
    }
    return {};
}

void Staging::place(const tinyxml2::XMLElement* e) {
    // A picture hung on a character without a name of its own still counts; it cannot be
    // named again, so its line stands for its name.
    const char* given = e->Attribute("objectName");
    const std::string objectName = given != nullptr ? given : "#" + std::to_string(e->GetLineNum());
    Object object;
    if (const char* parent = e->Attribute("parentObjectName")) object.parent = parent;
    object.x = gs::attr::real(e, "positionX").value_or(0.f);
    object.y = gs::attr::real(e, "positionY").value_or(0.f);
    object.scaleX = gs::attr::real(e, "scaleX").value_or(1.f);
    object.scaleY = gs::attr::real(e, "scaleY").value_or(1.f);
    object.visible = !gs::attr::boolean(e, "isHide").value_or(false);
    if (const char* shape = e->Attribute("shapeName")) {
        object.holder = false;
        auto it = m_Shapes.find(shape);
        if (it != m_Shapes.end()) object.picture = it->second;
    } else if (e->Attribute("color") != nullptr) {
        object.holder = false;
    }
    m_Objects[objectName] = object;
}

void Staging::transform(const tinyxml2::XMLElement* e) {
    const char* objectName = e->Attribute("objectName");
    auto it = objectName != nullptr ? m_Objects.find(objectName) : m_Objects.end();
    if (it == m_Objects.end()) return;
    Object& object = it->second;
    // Where it ends up: a spoken line waits for the reader, so the move has long finished.
    const bool relative = gs::attr::boolean(e, "isRelative").value_or(false);
    auto apply = [relative, e](const char* attribute, float& value) {
        if (auto given = gs::attr::real(e, attribute)) value = relative ? value + *given : *given;
    };
    apply("positionX", object.x);
    apply("positionY", object.y);
    apply("scaleX", object.scaleX);
    apply("scaleY", object.scaleY);
}

std::vector<std::string> Staging::talk(const tinyxml2::XMLElement* e) {
    std::vector<std::string> problems;
    if (gs::attr::integer(e, "type").value_or(0) == TalkWindow::TYPE_NARRATION) return problems;
    for (const auto& [name, character] : m_Objects) {
        if (!character.parent.empty() || !character.holder || !character.visible) continue;
        if (character.x < 0.f || character.x > kWidth) continue;  // waiting in the wings
        // The extent of its shown pictures, in script y (growing downwards).
        std::optional<float> top, bottom;
        for (const auto& [_, part] : m_Objects) {
            if (part.parent != name || !part.visible || !part.picture) continue;
            const float scale = std::fabs(character.scaleY * part.scaleY);
            const float partTop = character.y + part.y * std::fabs(character.scaleY);
            const float partBottom = partTop + part.picture->height * scale;
            top = std::min(top.value_or(partTop), partTop);
            bottom = std::max(bottom.value_or(partBottom), partBottom);
        }
        if (!top) continue;
        const auto& shapes = stagedShapes();
        // Fallen or thrown off the stage at every shape: it is out of the scene.
        if (*top > topAt(shapes.back().height) + shapes.back().height || *bottom < topAt(shapes.back().height))
            continue;
        for (const ScreenShape& shape : stagedShapes()) {
            const float screenTop = topAt(shape.height);
            const float windowTop = screenTop + shape.height - m_WindowTop;
            std::string what;
            if (*bottom > windowTop) {
                what = "the talk window hides \"" + name + "\" at " + shape.name + ": its feet stand " +
                       units(*bottom - windowTop) + " below the window's top";
            } else if (*top < screenTop) {
                what = "the top of the screen cuts \"" + name + "\" at " + shape.name + " by " +
                       units(screenTop - *top);
            } else {
                continue;
            }
            bool& reported = m_Reported[name + "@" + shape.name];
            if (reported) continue;
            reported = true;
            problems.push_back(what);
        }
    }
    return problems;
}

}  // namespace scriptcheck
