/*
 * Declares actions that change a node over a span of time, and containers that play other actions
 * in order, side by side or repeatedly. The caller gets an object from a static create; the action
 * manager then calls startWithTarget, steps the action each frame until isDone holds, and stops
 * it. Types whose effect depends on the target's starting state override startWithTarget to note
 * it and work from it in update, so start has to come before update. Containers override stop as
 * well, because they have actions of their own to end.
 */
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

#include <initializer_list>
#include <vector>

namespace eng {

// An action spread over its duration. Time starts at its first step; each step
// adds the frame's delta, so a sequence's parts keep their exact lengths.
class ActionInterval : public FiniteTimeAction {
public:
    [[nodiscard]] ActionInterval* clone() const override = 0;
    [[nodiscard]] ActionInterval* reverse() const override;
    [[nodiscard]] bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    [[nodiscard]] float getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    float m_elapsed = 0.f;
    // Needed beside m_elapsed because an elapsed time of zero can't tell a run that hasn't stepped
    // from one whose first delta was zero.
    bool m_firstTick = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    [[nodiscard]] DelayTime* clone() const override;
    [[nodiscard]] DelayTime* reverse() const override;
    void update(float t) override;

protected:
    friend class Factory;
    DelayTime() = default;
};

// Moves relative to where the target stands; several running together add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    [[nodiscard]] MoveBy* clone() const override;
    [[nodiscard]] MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec2& delta);

    // A total offset, not a position: with deltas (10, 0) and (0, 5) running together, a target at
    // (2, 2) ends at (12, 7).
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

// Declares no update, so MoveBy::update moves it. The offset depends on where the target stands,
// so it can be found only at the start: from (10, 0) to (50, 0) it is (40, 0).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    [[nodiscard]] MoveTo* clone() const override;
    [[nodiscard]] MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    friend class Factory;
    MoveTo() = default;

    // Kept apart from m_delta so that the goal survives a restart from another position.
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    [[nodiscard]] ScaleTo* clone() const override;
    [[nodiscard]] ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float m_startX = 1.f, m_startY = 1.f;
    float m_endX = 1.f, m_endY = 1.f;
    float m_deltaX = 0.f, m_deltaY = 0.f;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    [[nodiscard]] ScaleBy* clone() const override;
    [[nodiscard]] ScaleBy* reverse() const override;
    // Only the start differs from ScaleTo, whose update is inherited: a factor of 2 on a target at
    // scale 1.5 has to become an end scale of 3 before the first update.
    void startWithTarget(Node* target) override;

protected:
    friend class Factory;
    ScaleBy() = default;
};

// Turns the short way round to the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    [[nodiscard]] RotateTo* clone() const override;
    [[nodiscard]] RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    RotateTo() = default;

    // The goal, kept separately because the turn depends on the angle at the start: from 350 to 10
    // degrees the short way is +20, not -340.
    float m_end = 0.f;
    float m_start = 0.f;
    float m_delta = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    [[nodiscard]] RotateBy* clone() const override;
    [[nodiscard]] RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    RotateBy() = default;

    float m_delta = 0.f;
    float m_start = 0.f;
};

class FadeTo : public ActionInterval {
public:
    // Opacity is a byte: an int such as 256 wraps to 0 in the conversion, so callers must stay
    // within 0 to 255.
    static FadeTo* create(float duration, uint8_t opacity);
    [[nodiscard]] FadeTo* clone() const override;
    [[nodiscard]] FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);

    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    [[nodiscard]] FadeIn* clone() const override;
    // Typed FadeTo because an override can't narrow its return to a class that isn't complete yet,
    // and FadeOut is declared further down.
    [[nodiscard]] FadeTo* reverse() const override;

protected:
    friend class Factory;
    FadeIn() = default;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    [[nodiscard]] FadeOut* clone() const override;
    [[nodiscard]] FadeTo* reverse() const override;

protected:
    friend class Factory;
    FadeOut() = default;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    [[nodiscard]] TintTo* clone() const override;
    [[nodiscard]] TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    TintTo() = default;

    Color3B m_to;
    Color3B m_from;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    [[nodiscard]] TintBy* clone() const override;
    [[nodiscard]] TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    friend class Factory;
    TintBy() = default;

    // Signed and wider than a colour byte, so deltas can darken and sums can leave 0 to 255: 200
    // with a delta of -250 gives -50, which a uint8_t would wrap to 206.
    int16_t m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    int16_t m_fromR = 0, m_fromG = 0, m_fromB = 0;
};

// Runs its actions one after another.
class Sequence : public ActionInterval {
public:
    // Needs at least one action. A bare nullptr as a later argument doesn't compile, since Rest*
    // can't be deduced from it, so the list takes no end marker.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    [[nodiscard]] Sequence* clone() const override;
    [[nodiscard]] Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    // The manager calls stop only on the action it holds, so the part running inside has to be
    // reached from here.
    void stop() override;
    void update(float t) override;

protected:
    friend class Factory;
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    struct Part {
        FiniteTimeAction* action;
        // Durations 1, 2 and 0.5 give ends 1, 3 and 3.5. A part starts at the previous end, so
        // second 2 lies halfway through the second part; a zero-length part shares its
        // predecessor's end.
        float end;  // cumulative end time
    };
    std::vector<Part> m_parts;  // one array: a frame touches action and end together
    size_t m_current = 0;
    // Index 0 alone can't say whether the first part has been started, so this is tracked
    // separately.
    bool m_currentStarted = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    [[nodiscard]] Spawn* clone() const override;
    [[nodiscard]] Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    friend class Factory;
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;
    // Matches m_actions by index, so the two must keep the same size and order. Shorter actions
    // end first: with lengths 1 and 3, the first is over at second 1 while the Spawn goes on.
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    [[nodiscard]] Repeat* clone() const override;
    [[nodiscard]] Repeat* reverse() const override;
    [[nodiscard]] bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    friend class Factory;
    Repeat() = default;

    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    unsigned m_completed = 0;
};

// Restarts its action whenever it ends, carrying the overshoot into the next round.
class RepeatForever : public ActionInterval {
public:
    // Takes an ActionInterval because the overshoot comes from elapsed time: an inner length of 1
    // and an elapsed time of 1.05 carry 0.05 into the next round.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    [[nodiscard]] RepeatForever* clone() const override;
    [[nodiscard]] RepeatForever* reverse() const override;
    // ActionManager::update drops an action once isDone is true, so this one runs until it is
    // removed.
    [[nodiscard]] bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner; }

protected:
    friend class Factory;
    RepeatForever() = default;

    ActionInterval* m_inner = nullptr;
};

}  // namespace eng
