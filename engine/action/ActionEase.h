/*
 * Declares the interval actions that wrap another one and reshape its time: a shared base holding
 * the inner action, two intermediate bases adding a rate or a period, and leaf classes made by
 * macros. A leaf supplies its curve through ease, and the base's update sends that value into the
 * inner action. Constructors are protected, so objects come from the static create functions, with
 * Factory as a friend of the leaf classes.
 */
#pragma once

#include "engine/action/ActionInterval.h"

namespace eng {

// Runs an inner action on a reshaped time curve (see tween::).
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    [[nodiscard]] ActionEase* clone() const override = 0;
    // Pure here, while ActionInterval has a default that returns null, so a new curve has to say
    // which curve mirrors it.
    [[nodiscard]] ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner; }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    // Maps linear progress to the progress given to the inner action; the result may leave 0 to 1
    // for a while. It is called on each update, so it sees the current rate or period.
    [[nodiscard]] virtual float ease(float t) const = 0;

    // Owned reference, taken in initWithAction and released in the destructor; start, stop and
    // update need it to be set.
    ActionInterval* m_inner = nullptr;
};

// t^rate and its mirror images.
class EaseRateAction : public ActionEase {
public:
    [[nodiscard]] float getRate() const { return m_rate; }
    // Takes effect on the next update, even mid-run, since the curve reads m_rate afresh; clones
    // and reverses made later carry the new value.
    void setRate(float rate) { m_rate = rate; }

protected:
    EaseRateAction() = default;
    // Hides the one-argument initWithAction of the base, so the leaf classes have to pass a rate.
    bool initWithAction(ActionInterval* action, float rate);

    float m_rate = 2.f;
};

// reverse is typed as the family base because EaseIn reverses into EaseOut, a sibling class, which
// an override returning EaseIn could not hand back.
#define ENG_DECLARE_EASE_RATE(Name)                              \
    class Name : public EaseRateAction {                         \
    public:                                                      \
        static Name* create(ActionInterval* action, float rate); \
        [[nodiscard]] Name* clone() const override;              \
        [[nodiscard]] EaseRateAction* reverse() const override;  \
                                                                 \
    protected:                                                   \
        friend class Factory;                                    \
        Name() = default;                                        \
        [[nodiscard]] float ease(float t) const override;        \
    };

ENG_DECLARE_EASE_RATE(EaseIn)
ENG_DECLARE_EASE_RATE(EaseOut)
ENG_DECLARE_EASE_RATE(EaseInOut)

class EaseElastic : public ActionEase {
public:
    [[nodiscard]] float getPeriod() const { return m_period; }
    void setPeriod(float period) { m_period = period; }

protected:
    EaseElastic() = default;
    bool initWithAction(ActionInterval* action, float period);

    // The same 0.3 is create's default argument and the fallback in initWithAction; keep the three
    // in step.
    float m_period = 0.3f;
};

#define ENG_DECLARE_EASE_ELASTIC(Name)                                    \
    class Name : public EaseElastic {                                     \
    public:                                                               \
        static Name* create(ActionInterval* action, float period = 0.3f); \
        [[nodiscard]] Name* clone() const override;                       \
        [[nodiscard]] EaseElastic* reverse() const override;              \
                                                                          \
    protected:                                                            \
        friend class Factory;                                             \
        Name() = default;                                                 \
        [[nodiscard]] float ease(float t) const override;                 \
    };

ENG_DECLARE_EASE_ELASTIC(EaseElasticIn)
ENG_DECLARE_EASE_ELASTIC(EaseElasticOut)
ENG_DECLARE_EASE_ELASTIC(EaseElasticInOut)

#define ENG_DECLARE_EASE(Name)                              \
    class Name : public ActionEase {                        \
    public:                                                 \
        static Name* create(ActionInterval* action);        \
        [[nodiscard]] Name* clone() const override;         \
        [[nodiscard]] ActionEase* reverse() const override; \
                                                            \
    protected:                                              \
        friend class Factory;                               \
        Name() = default;                                   \
        [[nodiscard]] float ease(float t) const override;   \
    };

ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseQuadIn)
ENG_DECLARE_EASE(EaseQuadOut)
ENG_DECLARE_EASE(EaseQuadInOut)
ENG_DECLARE_EASE(EaseCubicIn)
ENG_DECLARE_EASE(EaseCubicOut)
ENG_DECLARE_EASE(EaseCubicInOut)
ENG_DECLARE_EASE(EaseQuartIn)
ENG_DECLARE_EASE(EaseQuartOut)
ENG_DECLARE_EASE(EaseQuartInOut)
ENG_DECLARE_EASE(EaseQuintIn)
ENG_DECLARE_EASE(EaseQuintOut)
ENG_DECLARE_EASE(EaseQuintInOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)
ENG_DECLARE_EASE(EaseCircleIn)
ENG_DECLARE_EASE(EaseCircleOut)
ENG_DECLARE_EASE(EaseCircleInOut)
ENG_DECLARE_EASE(EaseBounceIn)
ENG_DECLARE_EASE(EaseBounceOut)
ENG_DECLARE_EASE(EaseBounceInOut)
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseBackInOut)

#undef ENG_DECLARE_EASE
#undef ENG_DECLARE_EASE_ELASTIC
#undef ENG_DECLARE_EASE_RATE

}  // namespace eng
