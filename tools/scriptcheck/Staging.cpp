/*
 * Replays a script's steps on a small model of the stage and, at each Talk, measures how high and
 * low every standing character reaches. That extent is compared with the talk window's top and the
 * screen's top for each staged height. Place, transform, show, hide and remove steps only change
 * the model; talk() alone yields problems. Shape sizes have to be defined before the step that
 * places them, because place() copies the size into the object. Script y grows downwards
 * throughout, except in the corner arithmetic of talk().
 */
#include "tools/scriptcheck/Staging.h"

#include "script/TalkWindow.h"
#include "script/tag/GSTObjectVisibility.h"
#include "script/tag/GSTPlaceObject.h"
#include "script/tag/GSTRemoveObject.h"
#include "script/tag/GSTTalk.h"
#include "script/tag/GSTTransformObject.h"
#include "script/tag/TagAttributes.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace scriptcheck {

namespace {

// Short tablets to the tallest phones: 3:4, 9:16, 9:19.5 and 9:21 at the 1242-unit width.
constexpr float kWidth = 1242.f;

// Rounds to the nearest whole unit, halves away from zero: 12.5 reads as 13.
std::string units(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

}  // namespace

// The heights come to 1656, 2208, 2691 and 2898. Keep them in rising order, since talk() takes the
// last one as the tallest.
const std::vector<ScreenShape>& stagedShapes() {
    static const std::vector<ScreenShape> shapes = {
        {"3:4", kWidth * 4.f / 3.f},
        {"9:16", kWidth * 16.f / 9.f},
        {"9:19.5", kWidth * 19.5f / 9.f},
        {"9:21", kWidth * 21.f / 9.f},
    };
    return shapes;
}

Staging::Staging(WindowTops windowTops, std::optional<float> stageBottom)
    : m_WindowTops(windowTops), m_StageBottom(stageBottom) {}

// A later sheet with the same name replaces the size for later placements; objects already placed
// keep their copy.
void Staging::defineShape(const std::string& shape, const eng::Size& size) {
    m_Shapes[shape] = size;
}

// With a stage bottom of 2208 the top lies at 552 on the 1656 screen and at -690 on the 2898 one.
// Without one the top is 0 on every screen and the bottom moves instead.
float Staging::topAt(float height) const {
    return m_StageBottom ? *m_StageBottom - height : 0.f;
}

std::vector<std::string> Staging::step(const tinyxml2::XMLElement* e) {
    const std::string name = e->Name();
    if (name == "PlaceObject") {
        place(e);
    } else if (name == "TransformObject") {
        transform(e);
    } else if (name == "ShowObject" || name == "HideObject") {
        const char* objectName = gs::attr::read(e, gs::GSTObjectVisibility::ATTRIBUTES.text("objectName"));
        // The null test comes first because the map's key is a std::string, which must not be
        // built from a null pointer.
        auto it = objectName != nullptr ? m_Objects.find(objectName) : m_Objects.end();
        if (it != m_Objects.end()) it->second.visible = name == "ShowObject";
    } else if (name == "RemoveObject") {
        // Pictures hung on the object stay in the map under their parent's name, so they count
        // again if a character of that name is placed later.
        if (const char* objectName = gs::attr::read(e, gs::GSTRemoveObject::ATTRIBUTES.text("objectName")))
            m_Objects.erase(objectName);
    } else if (name == "Talk") {
        return talk(e);
    }
    return {};
}

void Staging::place(const tinyxml2::XMLElement* e) {
    using Place = gs::GSTPlaceObject;
    // A picture hung on a character without a name of its own still counts; it cannot be
    // named again, so its line stands for its name.
    const char* given = gs::attr::read(e, Place::ATTRIBUTES.text("objectName"));
    const std::string objectName = given != nullptr ? given : "#" + std::to_string(e->GetLineNum());
    Object object;
    if (const char* parent = gs::attr::read(e, Place::ATTRIBUTES.text("parentObjectName")))
        object.parent = parent;
    object.x = gs::attr::read(e, Place::ATTRIBUTES.real("positionX")).value_or(0.f);
    object.y = gs::attr::read(e, Place::ATTRIBUTES.real("positionY")).value_or(0.f);
    object.scaleX = gs::attr::read(e, Place::ATTRIBUTES.real("scaleX")).value_or(1.f);
    object.scaleY = gs::attr::read(e, Place::ATTRIBUTES.real("scaleY")).value_or(1.f);
    object.rotation = gs::attr::read(e, Place::ATTRIBUTES.real("rotation")).value_or(0.f);
    object.visible = !gs::attr::read(e, Place::ATTRIBUTES.boolean("isHide")).value_or(false);
    if (const char* shape = gs::attr::read(e, Place::ATTRIBUTES.text("shapeName"))) {
        // A shape without a known size still makes the object a picture, not a holder; with no
        // size, talk() leaves it out of the extent.
        object.holder = false;
        auto it = m_Shapes.find(shape);
        if (it != m_Shapes.end()) object.picture = it->second;
    } else if (gs::attr::read(e, Place::ATTRIBUTES.color("color"))) {
        object.holder = false;
    }
    // Placing a name again replaces the whole object, including its visibility and parent.
    m_Objects[objectName] = object;
}

void Staging::transform(const tinyxml2::XMLElement* e) {
    using Transform = gs::GSTTransformObject;
    const char* objectName = gs::attr::read(e, Transform::ATTRIBUTES.text("objectName"));
    auto it = objectName != nullptr ? m_Objects.find(objectName) : m_Objects.end();
    if (it == m_Objects.end()) return;
    Object& object = it->second;
    // Where it ends up: a spoken line waits for the reader, so the move has long finished.
    const bool relative = gs::attr::read(e, Transform::ATTRIBUTES.boolean("isRelative")).value_or(false);
    // An attribute that is not given leaves its value alone. With x at 100, a positionX of 50
    // gives 150 when relative and 50 otherwise; scales are added in the same way, so 1 and 0.5
    // make 1.5.
    auto apply = [relative, e](gs::attr::Ref<float> attribute, float& value) {
        if (auto given = gs::attr::read(e, attribute)) value = relative ? value + *given : *given;
    };
    apply(Transform::ATTRIBUTES.real("positionX"), object.x);
    apply(Transform::ATTRIBUTES.real("positionY"), object.y);
    apply(Transform::ATTRIBUTES.real("scaleX"), object.scaleX);
    apply(Transform::ATTRIBUTES.real("scaleY"), object.scaleY);
    apply(Transform::ATTRIBUTES.real("rotation"), object.rotation);
}

std::vector<std::string> Staging::talk(const tinyxml2::XMLElement* e) {
    std::vector<std::string> problems;
    // Narration is not checked at all; a Talk without a type counts as type 0.
    if (gs::attr::read(e, gs::GSTTalk::ATTRIBUTES.integer("type")).value_or(0) == TalkWindow::TYPE_NARRATION)
        return problems;
    const float over = TalkWindow::isHeroineOwner(gs::attr::read(e, gs::GSTTalk::ATTRIBUTES.text("owner")))
                           ? m_WindowTops.heroine
                           : m_WindowTops.arrowed;
    for (const auto& [name, character] : m_Objects) {
        if (!character.parent.empty() || !character.holder || !character.visible) continue;
        if (character.x < 0.f || character.x > kWidth) continue;  // waiting in the wings
        // The extent of its shown pictures, in script y (growing downwards).
        std::optional<float> top, bottom;
        // Only pictures hung directly on the character count, matched by its name.
        for (const auto& [_, part] : m_Objects) {
            if (part.parent != name || !part.visible || !part.picture) continue;
            // The picture's corners in the character's space (y up, as the stage draws it), then
            // scaled and turned clockwise with the character, as the engine does.
            const float left = part.x, right = part.x + part.picture->width * part.scaleX;
            // The signs flip because script y grows downwards: a part at y -300 with a height of
            // 200 spans 300 down to 100 above the character's origin.
            const float high = -part.y, low = -part.y - part.picture->height * part.scaleY;
            const float radians = character.rotation * 3.14159265f / 180.f;
            const float cs = std::cos(radians), sn = std::sin(radians);
            for (const auto& [cx, cy] : {std::pair{left, high}, {right, high}, {left, low}, {right, low}}) {
                // Only the vertical part of the clockwise turn is needed. Unturned, a corner 300
                // up on a character at y 1500 lands at 1200; turned by 90 degrees, a corner 100 to
                // the right ends up 100 below the origin.
                const float up = -sn * character.scaleX * cx + cs * character.scaleY * cy;
                const float y = character.y - up;  // back to script y, growing downwards
                // The first corner seeds both limits, so no artificial start value can widen the
                // extent.
                top = std::min(top.value_or(y), y);
                bottom = std::max(bottom.value_or(y), y);
            }
        }
        if (!top) continue;
        // Fallen or thrown off the stage (its middle off the tallest screen): out of the scene.
        const float tallest = stagedShapes().back().height;
        const float middle = (*top + *bottom) / 2.f;
        // With a stage bottom of 2208 the middle must lie between -690 and 2208, without one
        // between 0 and 2898.
        if (middle > topAt(tallest) + tallest || middle < topAt(tallest)) continue;
        for (const ScreenShape& shape : stagedShapes()) {
            const float screenTop = topAt(shape.height);
            // With no stage bottom and a window top 400 over the edge, the 3:4 screen has it at
            // 1256, so a character reaching down to 1300 is hidden by 44. With a stage bottom the
            // window's top is the same on every screen and only the screen's top differs.
            const float windowTop = screenTop + shape.height - over;
            std::string what;
            if (*bottom > windowTop) {
                what = "the talk window hides \"" + name + "\" at " + shape.name + ": it reaches " +
                       units(*bottom - windowTop) + " below the window's top";
            } else if (*top < screenTop) {
                what = "the top of the screen cuts \"" + name + "\" at " + shape.name + " by " +
                       units(screenTop - *top);
            } else {
                continue;
            }
            // Both kinds of problem share this key, so the first one found for a character on a
            // screen silences later ones for the rest of the script, even after the character is
            // placed anew.
            bool& reported = m_Reported[name + "@" + shape.name];
            if (reported) continue;
            reported = true;
            problems.push_back(what);
        }
    }
    return problems;
}

}  // namespace scriptcheck
