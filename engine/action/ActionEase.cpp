/*
 * Bends the time of a wrapped interval action: the wrapper keeps the clock, and its update passes
 * the curve's value for t to the inner action's update, whose own step is not used. Start and stop
 * are handed down too, so the inner action samples the node and ends together with the wrapper.
 * The macros generate create, clone, reverse and the curve for the concrete classes; the three
 * families differ in the extra parameter they carry: a rate, a period or nothing.
 */
#include "engine/action/ActionEase.h"

#include "engine/action/Tween.h"
#include "engine/base/Log.h"

namespace eng {

// ---- ActionEase ------------------------------------------------------------

ActionEase::~ActionEase() {
    // m_inner stays null when init was refused, and then there is no reference to give back.
    if (m_inner) m_inner->release();
}

// Takes the inner action's length as the wrapper's own, so wrapping a 2 second move gives a 2
// second ease. The length is copied here, and a later setDuration on the inner action does not
// reach the wrapper.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("ease: null inner action");
        return false;
    }
    // Retained before it is stored, so a non-null m_inner means a reference is held; the
    // destructor counts on that pairing.
    action->retain();
    m_inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action must be started before the first update reaches it, because that is when
    // actions such as MoveBy read their starting values from the node.
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // ease may return values outside 0 to 1, and they are passed on unclamped so that a curve can
    // carry a motion past its end and back. With a curve value of 1.1, a MoveBy of 100 stands at
    // 110.
    m_inner->update(ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // A period of 0 or less falls back to 0.3, the default argument of create: -1 becomes 0.3,
    // while 0.5 stays as it is.
    m_period = period > 0.f ? period : 0.3f;
    return ActionEase::initWithAction(action);
}

// Each family: create, clone, reverse (the mirrored curve over the reversed inner
// action) and the curve itself.
#define ENG_DEFINE_EASE_RATE(Name, Reverse, curve)                                             \
    Name* Name::create(ActionInterval* action, float rate) {                                   \
        return eng::createWith<Name>([&](Name& e) { return e.initWithAction(action, rate); }); \
    }                                                                                          \
    Name* Name::clone() const {                                                                \
        return Name::create(m_inner->clone(), m_rate);                                         \
    }                                                                                          \
    EaseRateAction* Name::reverse() const {                                                    \
        ActionInterval* r = m_inner->reverse();                                                \
        return r ? static_cast<EaseRateAction*>(Reverse::create(r, m_rate)) : nullptr;         \
    }                                                                                          \
    float Name::ease(float t) const {                                                          \
        return tween::curve(t, m_rate);                                                        \
    }

// In is paired with Out and InOut with itself because playing a curve backwards mirrors it about
// its midpoint: if a curve gives 0.1 at t = 0.3, its mirror gives 0.9 at t = 0.7. The pairs must
// name each other, or reversing twice would not return to the first curve. reverse yields null
// when the inner action has no reverse. clone copies the inner action as well, so the copy has its
// own running state.
ENG_DEFINE_EASE_RATE(EaseIn, EaseOut, easeIn)
ENG_DEFINE_EASE_RATE(EaseOut, EaseIn, easeOut)
ENG_DEFINE_EASE_RATE(EaseInOut, EaseInOut, easeInOut)

#define ENG_DEFINE_EASE_ELASTIC(Name, Reverse, curve)                                            \
    Name* Name::create(ActionInterval* action, float period) {                                   \
        return eng::createWith<Name>([&](Name& e) { return e.initWithAction(action, period); }); \
    }                                                                                            \
    Name* Name::clone() const {                                                                  \
        return Name::create(m_inner->clone(), m_period);                                         \
    }                                                                                            \
    EaseElastic* Name::reverse() const {                                                         \
        ActionInterval* r = m_inner->reverse();                                                  \
        return r ? static_cast<EaseElastic*>(Reverse::create(r, m_period)) : nullptr;            \
    }                                                                                            \
    float Name::ease(float t) const {                                                            \
        return tween::curve(t, m_period);                                                        \
    }

ENG_DEFINE_EASE_ELASTIC(EaseElasticIn, EaseElasticOut, elasticEaseIn)
ENG_DEFINE_EASE_ELASTIC(EaseElasticOut, EaseElasticIn, elasticEaseOut)
ENG_DEFINE_EASE_ELASTIC(EaseElasticInOut, EaseElasticInOut, elasticEaseInOut)

#define ENG_DEFINE_EASE(Name, Reverse, curve)                                            \
    Name* Name::create(ActionInterval* action) {                                         \
        return eng::createWith<Name>([&](Name& e) { return e.initWithAction(action); }); \
    }                                                                                    \
    Name* Name::clone() const {                                                          \
        return Name::create(m_inner->clone());                                           \
    }                                                                                    \
    ActionEase* Name::reverse() const {                                                  \
        ActionInterval* r = m_inner->reverse();                                          \
        return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr;               \
    }                                                                                    \
    float Name::ease(float t) const {                                                    \
        return tween::curve(t);                                                          \
    }

ENG_DEFINE_EASE(EaseSineIn, EaseSineOut, sineEaseIn)
ENG_DEFINE_EASE(EaseSineOut, EaseSineIn, sineEaseOut)
ENG_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineEaseInOut)
ENG_DEFINE_EASE(EaseQuadIn, EaseQuadOut, quadEaseIn)
ENG_DEFINE_EASE(EaseQuadOut, EaseQuadIn, quadEaseOut)
ENG_DEFINE_EASE(EaseQuadInOut, EaseQuadInOut, quadEaseInOut)
ENG_DEFINE_EASE(EaseCubicIn, EaseCubicOut, cubicEaseIn)
ENG_DEFINE_EASE(EaseCubicOut, EaseCubicIn, cubicEaseOut)
ENG_DEFINE_EASE(EaseCubicInOut, EaseCubicInOut, cubicEaseInOut)
ENG_DEFINE_EASE(EaseQuartIn, EaseQuartOut, quartEaseIn)
ENG_DEFINE_EASE(EaseQuartOut, EaseQuartIn, quartEaseOut)
ENG_DEFINE_EASE(EaseQuartInOut, EaseQuartInOut, quartEaseInOut)
ENG_DEFINE_EASE(EaseQuintIn, EaseQuintOut, quintEaseIn)
ENG_DEFINE_EASE(EaseQuintOut, EaseQuintIn, quintEaseOut)
ENG_DEFINE_EASE(EaseQuintInOut, EaseQuintInOut, quintEaseInOut)
ENG_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, expoEaseIn)
ENG_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, expoEaseOut)
ENG_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, expoEaseInOut)
ENG_DEFINE_EASE(EaseCircleIn, EaseCircleOut, circEaseIn)
ENG_DEFINE_EASE(EaseCircleOut, EaseCircleIn, circEaseOut)
ENG_DEFINE_EASE(EaseCircleInOut, EaseCircleInOut, circEaseInOut)
ENG_DEFINE_EASE(EaseBounceIn, EaseBounceOut, bounceEaseIn)
ENG_DEFINE_EASE(EaseBounceOut, EaseBounceIn, bounceEaseOut)
ENG_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, bounceEaseInOut)
ENG_DEFINE_EASE(EaseBackIn, EaseBackOut, backEaseIn)
ENG_DEFINE_EASE(EaseBackOut, EaseBackIn, backEaseOut)
ENG_DEFINE_EASE(EaseBackInOut, EaseBackInOut, backEaseInOut)

#undef ENG_DEFINE_EASE
#undef ENG_DEFINE_EASE_ELASTIC
#undef ENG_DEFINE_EASE_RATE

}  // namespace eng
