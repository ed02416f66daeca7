/*
 * Changes an object's draw order at once, then sets or animates its position, scale, rotation,
 * colour and opacity. Execute first works out the end values from the object's current state and
 * the given attributes, then either assigns them or runs one eased group of actions. When the step
 * waits on such a group, a callback at its end clears m_IsRunning, which isComplete polls.
 */
#include "script/tag/GSTTransformObject.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <cstring>
#include <vector>

namespace gs {

namespace {

using Ease = eng::ActionInterval* (*)(eng::ActionInterval*);

// Gives each easing class's create the one signature the table's function pointers need, with the
// result returned as the base type.
template <typename E>
eng::ActionInterval* ease(eng::ActionInterval* action) {
    return E::create(action);
}

struct Tween {
    const char* name;
    Ease make;
};

// The first entry is also createTween's fallback, so it must stay linear: EaseIn with rate 1
// raises the time to the power 1 and leaves it unchanged.
constexpr Tween kTweens[] = {
    {"LinearIn", [](eng::ActionInterval* a) -> eng::ActionInterval* { return eng::EaseIn::create(a, 1.f); }},
    {"LinearOut",
     [](eng::ActionInterval* a) -> eng::ActionInterval* { return eng::EaseOut::create(a, 1.f); }},
    {"LinearInOut",
     [](eng::ActionInterval* a) -> eng::ActionInterval* { return eng::EaseInOut::create(a, 1.f); }},
    {"SineIn", ease<eng::EaseSineIn>},
    {"SineOut", ease<eng::EaseSineOut>},
    {"SineInOut", ease<eng::EaseSineInOut>},
    {"QuadIn", ease<eng::EaseQuadIn>},
    {"QuadOut", ease<eng::EaseQuadOut>},
    {"QuadInOut", ease<eng::EaseQuadInOut>},
    {"CubicIn", ease<eng::EaseCubicIn>},
    {"CubicOut", ease<eng::EaseCubicOut>},
    {"CubicInOut", ease<eng::EaseCubicInOut>},
    {"QuartIn", ease<eng::EaseQuartIn>},
    {"QuartOut", ease<eng::EaseQuartOut>},
    {"QuartInOut", ease<eng::EaseQuartInOut>},
    {"QuintIn", ease<eng::EaseQuintIn>},
    {"QuintOut", ease<eng::EaseQuintOut>},
    {"QuintInOut", ease<eng::EaseQuintInOut>},
    {"ExpoIn", ease<eng::EaseExponentialIn>},
    {"ExpoOut", ease<eng::EaseExponentialOut>},
    {"ExpoInOut", ease<eng::EaseExponentialInOut>},
    {"CircIn", ease<eng::EaseCircleIn>},
    {"CircOut", ease<eng::EaseCircleOut>},
    {"CircInOut", ease<eng::EaseCircleInOut>},
    {"ElasticIn",
     [](eng::ActionInterval* a) -> eng::ActionInterval* { return eng::EaseElasticIn::create(a); }},
    {"ElasticOut",
     [](eng::ActionInterval* a) -> eng::ActionInterval* { return eng::EaseElasticOut::create(a); }},
    {"ElasticInOut",
     [](eng::ActionInterval* a) -> eng::ActionInterval* { return eng::EaseElasticInOut::create(a); }},
    {"BounceIn", ease<eng::EaseBounceIn>},
    {"BounceOut", ease<eng::EaseBounceOut>},
    {"BounceInOut", ease<eng::EaseBounceInOut>},
    {"BackIn", ease<eng::EaseBackIn>},
    {"BackOut", ease<eng::EaseBackOut>},
    {"BackInOut", ease<eng::EaseBackInOut>},
};

// The match is exact and case-sensitive; a null name matches nothing.
const Tween* findTween(const char* name) {
    for (const Tween& tween : kTweens) {
        if (name != nullptr && std::strcmp(tween.name, name) == 0) return &tween;
    }
    return nullptr;
}

}  // namespace

eng::ActionInterval* GSTTransformObject::createTween(const char* name, eng::ActionInterval* action) {
    const Tween* tween = findTween(name);
    return (tween != nullptr ? tween : &kTweens[0])->make(action);
}

bool GSTTransformObject::isTweenName(const char* name) {
    return findTween(name) != nullptr;
}

bool GSTTransformObject::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    const char* objectName = attr::name(analyzer, element, ATTRIBUTES.text("objectName"));
    eng::Node* object =
        analyzer != nullptr && objectName != nullptr ? analyzer->getObject(objectName) : nullptr;
    if (object == nullptr) return true;

    // This has to come before the animation starts, because the cleanup on removal would stop the
    // new actions too.
    if (const auto priority = attr::read(element, ATTRIBUTES.integer("priority"))) {
        object->setLocalZOrder(*priority);
        if (eng::Node* parent = object->getParent()) {
            // Re-adding is what makes the new order count; it also stops running animations.
            eng::RefPtr<eng::Node> keep(object);
            object->removeFromParentAndCleanup(true);
            parent->addChild(object, *priority);
        }
    }
    const float duration = attr::read(element, ATTRIBUTES.real("duration")).value_or(0.f);
    const bool relative = attr::read(element, ATTRIBUTES.boolean("isRelative")).value_or(false);
    const bool wait = attr::read(element, ATTRIBUTES.boolean("isWait")).value_or(false);

    const auto px = attr::read(element, ATTRIBUTES.real("positionX"));
    const auto py = attr::read(element, ATTRIBUTES.real("positionY"));
    const auto sx = attr::read(element, ATTRIBUTES.real("scaleX"));
    const auto sy = attr::read(element, ATTRIBUTES.real("scaleY"));
    const auto rotation = attr::read(element, ATTRIBUTES.real("rotation"));
    const auto color = attr::read(element, ATTRIBUTES.color("color"));

    // Start from the current state, so that a value the script leaves out keeps what the object
    // has.
    eng::Vec2 position = object->getPosition();
    float scaleX = object->getScaleX();
    float scaleY = object->getScaleY();
    float angle = object->getRotation();
    // Script y runs opposite to node y, hence the sign flips. With the object at y -100, a
    // positionY of 30 gives -130 when relative and -30 when absolute. Relative scale is added, not
    // multiplied: 1 with 0.5 gives 1.5.
    if (relative) {
        if (px) position.x += *px;
        if (py) position.y -= *py;
        if (sx) scaleX += *sx;
        if (sy) scaleY += *sy;
        if (rotation) angle += *rotation;
    } else {
        if (px) position.x = *px;
        if (py) position.y = -*py;
        if (sx) scaleX = *sx;
        if (sy) scaleY = *sy;
        if (rotation) angle = *rotation;
    }
    // One colour attribute carries both the tint and, in its alpha, the opacity.
    const eng::Color3B tint = color ? eng::Color3B(*color) : object->getColor();
    const uint8_t opacity = color ? color->a : object->getOpacity();

    // Only given attributes get an action, so the others stay free for animations already running
    // on the object. A colour equal to the current one adds none, and with nothing else to animate
    // the step does not last for its duration.
    std::vector<eng::FiniteTimeAction*> actions;
    if (duration > 0.f) {
        if (px || py) actions.push_back(eng::MoveTo::create(duration, position));
        if (sx || sy) actions.push_back(eng::ScaleTo::create(duration, scaleX, scaleY));
        if (rotation) actions.push_back(eng::RotateTo::create(duration, angle));
        if (color && tint != object->getColor()) actions.push_back(eng::TintTo::create(duration, tint));
        if (color && opacity != object->getOpacity())
            actions.push_back(eng::FadeTo::create(duration, opacity));
    }
    // Reached with no positive duration or with nothing to animate. Assigning all the values is
    // harmless, as those not given still hold the current state. With "isWait" this returns false,
    // but m_IsRunning is not set here, so the wait does not depend on a callback.
    if (actions.empty()) {
        object->setPosition(position);
        object->setScale(scaleX, scaleY);
        object->setRotation(angle);
        object->setColor(tint);
        object->setOpacity(opacity);
        return !wait;
    }
    m_IsRunning = true;
    // The easing wraps the whole group, so all the changes run side by side on the same curve.
    eng::ActionInterval* tween =
        createTween(attr::read(element, ATTRIBUTES.text("tween")), eng::Spawn::create(actions));
    // The callback sits after the eased group in the sequence, so it fires once the last change
    // has reached its end value.
    if (wait) {
        object->runAction(eng::Sequence::create(tween, eng::CallFunc::create([this] { onClose(); })));
    } else {
        object->runAction(tween);
    }
    return !wait;
}

bool GSTTransformObject::isComplete() {
    return !m_IsRunning;
}

void GSTTransformObject::onClose() {
    m_IsRunning = false;
}

}  // namespace gs
