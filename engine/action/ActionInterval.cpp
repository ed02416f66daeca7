/*
 * Turns frame time into progress from 0 to 1 and uses it to move, scale, rotate, fade and tint
 * nodes, or to drive other actions. ActionInterval::step keeps the clock; the node-changing
 * classes sample the node in startWithTarget and write interpolated values in update. Containers
 * retain their children and release them in the destructor. Sequence, Spawn and Repeat start their
 * children, feed them through update and stop them, while RepeatForever steps its inner action on
 * that action's own clock. Running a child can end its container, so m_target is tested again
 * afterwards.
 */
#include "engine/action/ActionInterval.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace eng {

namespace {

// Rounds to the nearest byte after clamping: 127.5 becomes 128, and 255 becomes 255.5, which the
// cast truncates back to 255. Clamping comes first because converting a float outside the byte's
// range is undefined.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // The bytes are promoted to int before the subtraction, so fading down works: 200 to 100 at t
    // = 0.25 gives 200 - 25 = 175.
    return toByte(from + (to - from) * t);
}

}  // namespace

// ---- ActionInterval --------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration counts as 0, which makes the action finish on its first step.
    m_duration = std::max(0.f, duration);
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

bool ActionInterval::isDone() const {
    // step does not cap m_elapsed, so a frame can jump past the end; RepeatForever reads that
    // excess to begin its next round on time.
    return m_elapsed >= m_duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.f;
    // Makes the next step count as time 0, whatever its dt. RepeatForever has to allow for this
    // when it restarts its inner action.
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    // The first step marks the start: time spent before the action was first
    // stepped does not count.
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0.f;
    } else {
        m_elapsed += dt;
    }
    const float t = m_duration > FLT_EPSILON ? m_elapsed / m_duration : 1.f;
    // A zero-length action finishes on its first step.
    if (m_duration <= FLT_EPSILON) m_elapsed = m_duration;
    update(std::clamp(t, 0.f, 1.f));
}

// ---- DelayTime -------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return eng::createWith<DelayTime>([&](DelayTime& a) { return a.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(m_duration);
}

DelayTime* DelayTime::reverse() const {
    return DelayTime::create(m_duration);
}

// Nothing to apply: the wait comes from the clock in step, or from the span a Sequence reserves
// for it.
void DelayTime::update(float) {}

// ---- MoveBy / MoveTo -------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return eng::createWith<MoveBy>([&](MoveBy& a) { return a.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(m_duration, -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // target must not be null here. m_previous starts equal to m_start, so the first update sees
    // no outside movement unless the node was moved after the start.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // Whatever else moved the node since the last update is kept.
    const Vec2 current = m_target->getPosition();
    // Shifting the start by the outside movement lets several moves add up. Start 0, delta 100 and
    // t = 0.5 put the node at 50; if something pushes it to 60, the start becomes 10 and t = 0.6
    // gives 70.
    m_start += current - m_previous;
    const Vec2 next = m_start + m_delta * t;
    m_target->setPosition(next);
    m_previous = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return eng::createWith<MoveTo>([&](MoveTo& a) {
        // The delta is unknown until there is a node to measure from, so zero stands in until
        // startWithTarget.
        if (!a.MoveBy::initWithDuration(duration, Vec2::ZERO)) return false;
        a.m_end = position;
        return true;
    });
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(m_duration, m_end);
}

MoveTo* MoveTo::reverse() const {
    logWarning("MoveTo has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Replaces the delta after the base start has sampled m_start. update is inherited, so an
    // outside push during the move shifts the end point by the same amount.
    m_delta = m_end - target->getPosition();
}

// ---- ScaleTo / ScaleBy -----------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return eng::createWith<ScaleTo>([&](ScaleTo& a) { return a.initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(m_duration, m_endX, m_endY);
}

ScaleTo* ScaleTo::reverse() const {
    logWarning("ScaleTo has no reverse");
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // Deltas are fixed at the start and update writes absolute values, so scale changes made by
    // others meanwhile are overwritten, unlike position changes in MoveBy.
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (m_target) m_target->setScale(m_startX + m_deltaX * t, m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return eng::createWith<ScaleBy>([&](ScaleBy& a) { return a.initWithDuration(duration, scaleX, scaleY); });
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(m_duration, m_endX, m_endY);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 would make 1 / factor infinite, and a scale brought to 0 cannot be multiplied
    // back. Other factors invert, so 2 is undone by 0.5.
    if (m_endX == 0.f || m_endY == 0.f) {
        logWarning("ScaleBy by zero has no reverse");
        return nullptr;
    }
    return ScaleBy::create(m_duration, 1.f / m_endX, 1.f / m_endY);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base treats m_endX and m_endY as target scales, so its deltas are replaced below: scale
    // 3 with factor 2 gives a delta of 3 and ends at 6.
    ScaleTo::startWithTarget(target);
    // m_endX/Y hold the factors; the deltas reach start * factor.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// ---- RotateTo / RotateBy ---------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return eng::createWith<RotateTo>([&](RotateTo& a) {
        if (!a.initWithDuration(duration)) return false;
        a.m_end = degrees;
        return true;
    });
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(m_duration, m_end);
}

RotateTo* RotateTo::reverse() const {
    logWarning("RotateTo has no reverse");
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes +20, and
    // the node ends at 370, the same angle as 10.
    m_delta = std::remainder(m_end - m_start, 360.f);  // in [-180, 180]
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return eng::createWith<RotateBy>([&](RotateBy& a) {
        if (!a.initWithDuration(duration)) return false;
        a.m_delta = degrees;
        return true;
    });
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(m_duration, m_delta);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(m_duration, -m_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

// ---- fades -----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return eng::createWith<FadeTo>([&](FadeTo& a) { return a.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    m_to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(m_duration, m_to);
}

FadeTo* FadeTo::reverse() const {
    logWarning("FadeTo has no reverse");
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starts from the opacity the node has now, so a FadeIn on a half-visible node covers just the
    // remaining range.
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}

FadeIn* FadeIn::create(float duration) {
    return eng::createWith<FadeIn>([&](FadeIn& a) { return a.initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(m_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    return eng::createWith<FadeOut>([&](FadeOut& a) { return a.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(m_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

// ---- tints -----------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return eng::createWith<TintTo>([&](TintTo& a) {
        if (!a.initWithDuration(duration)) return false;
        a.m_to = color;
        return true;
    });
}

TintTo* TintTo::clone() const {
    return TintTo::create(m_duration, m_to);
}

TintTo* TintTo::reverse() const {
    logWarning("TintTo has no reverse");
    return nullptr;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(
        {lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t), lerpByte(m_from.b, m_to.b, t)});
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return eng::createWith<TintBy>([&](TintBy& a) {
        if (!a.initWithDuration(duration)) return false;
        a.m_deltaR = deltaRed;
        a.m_deltaG = deltaGreen;
        a.m_deltaB = deltaBlue;
        return true;
    });
}

TintBy* TintBy::clone() const {
    return TintBy::create(m_duration, m_deltaR, m_deltaG, m_deltaB);
}

TintBy* TintBy::reverse() const {
    return TintBy::create(m_duration, static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                          static_cast<int16_t>(-m_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    m_fromR = c.r;
    m_fromG = c.g;
    m_fromB = c.b;
}

void TintBy::update(float t) {
    if (!m_target) return;
    // Clamping happens on output, so 200 with a delta of 100 reaches 250 at t = 0.5 and stays at
    // 255 from t = 0.55 on.
    auto channel = [t](int16_t from, int16_t delta) { return toByte(from + delta * t); };
    m_target->setColor({channel(m_fromR, m_deltaR), channel(m_fromG, m_deltaG), channel(m_fromB, m_deltaB)});
}

// ---- Sequence --------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return eng::createWith<Sequence>([&](Sequence& a) { return a.initWithActions(actions); });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        logError("Sequence: no actions");
        return false;
    }
    // The whole list is checked before the first retain, so a refused list leaves m_parts empty
    // and no references held.
    for (const FiniteTimeAction* a : actions) {
        if (!a) {
            logError("Sequence: null action in the list");
            return false;
        }
    }
    float total = 0.f;
    m_parts.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        a->retain();
        total += a->getDuration();
        // Each part stores its end time on the sequence's clock: durations 1, 2 and 3 give ends 1,
        // 3 and 6, and the last end is the total duration.
        m_parts.push_back({a, total});
    }
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence::~Sequence() {
    for (const Part& p : m_parts) p.action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_parts.size());
    // The children are cloned as well, because an action holds the target and progress of one run
    // and cannot serve two sequences at once.
    for (const Part& p : m_parts) copies.push_back(p.action->clone());
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
        FiniteTimeAction* r = it->action->reverse();
        // One part without a reverse, such as a MoveTo, makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Parts before m_current were stopped when they finished and later ones have not been started,
    // so at most one needs stopping.
    if (m_currentStarted && m_current < m_parts.size()) m_parts[m_current].action->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // With parts ending at 1, 3 and 6, t = 0.75 gives now = 4.5: a jump there from the start
    // finishes the first two parts in turn, then updates the third at (4.5 - 3) / 3 = 0.5. The
    // loop thus passes over no part, even on a long frame.
    const float now = t * m_duration;
    while (m_current < m_parts.size()) {
        const auto [action, end] = m_parts[m_current];
        if (!m_currentStarted) {
            // Started when reached and not earlier, so a part samples the node as the parts before
            // it left it; two MoveBy in a row depend on that.
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const float begin = end - action->getDuration();
        // The last step of the whole sequence finishes everything left.
        if (t >= 1.f || now >= end) {
            // Lands on the exact end value before stopping. An instant action takes effect here,
            // since its begin equals its end.
            action->update(1.f);
            action->stop();
            ++m_current;
            m_currentStarted = false;
            // An action of the sequence may have stopped the sequence itself.
            if (!m_target) return;
            continue;
        }
        const float local = action->getDuration() > 0.f ? (now - begin) / action->getDuration() : 1.f;
        // An eased t can dip back below this part's begin after the part was entered; finished
        // parts are not rewound, so progress is held at 0.
        action->update(std::max(0.f, local));
        return;
    }
}

// ---- Spawn -----------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return eng::createWith<Spawn>([&](Spawn& a) { return a.initWithActions(actions); });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        logError("Spawn: no actions");
        return false;
    }
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            logError("Spawn: null action in the list");
            return false;
        }
        longest = std::max(longest, a->getDuration());
    }
    for (FiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
    }
    // Runs parallel to m_actions by index and must keep the same length.
    m_finished.assign(m_actions.size(), false);
    ActionInterval::initWithDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    for (const FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(m_finished.begin(), m_finished.end(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Finished children were already stopped in update; setting the flag below keeps a second
        // stop from reaching them again.
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // Children run on seconds, not on the spawn's t: with lengths 1 and 3, t = 0.5 is 1.5 seconds,
    // so the first is finished and the second is at 0.5.
    const float now = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* a = m_actions[i];
        const float d = a->getDuration();
        // Shorter actions finish early, each exactly once.
        if (t >= 1.f || now >= d) {
            a->update(1.f);
            a->stop();
            m_finished[i] = true;
        } else {
            a->update(now / d);
        }
        if (!m_target) return;
    }
}

// ---- Repeat ----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return eng::createWith<Repeat>([&](Repeat& a) {
        if (!action) logError("Repeat: null action");
        if (times == 0) logError("Repeat: zero times");
        if (!action || times == 0) return false;
        action->retain();
        a.m_inner = action;
        a.m_times = times;
        a.initWithDuration(action->getDuration() * static_cast<float>(times));
        return true;
    });
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

Repeat* Repeat::clone() const {
    return Repeat::create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? Repeat::create(r, m_times) : nullptr;
}

bool Repeat::isDone() const {
    // Counts rounds rather than time, so a repeat of zero length is not done until a step has run
    // its rounds.
    return m_completed >= m_times;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // With 3 times, t = 0.5 gives 1.5 rounds: the first is finished, the inner action is
    // restarted, and it is then updated at 1.5 - 1 = 0.5.
    const float rounds = t * static_cast<float>(m_times);
    // Finish every round the time has passed, restarting the inner action for the next.
    while (m_completed < m_times && (t >= 1.f || rounds >= static_cast<float>(m_completed + 1))) {
        m_inner->update(1.f);
        m_inner->stop();
        ++m_completed;
        if (!m_target) return;
        // Restarting makes the inner action sample the node again, so a repeated MoveBy goes on
        // from where the last round ended.
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
    if (m_completed < m_times) m_inner->update(rounds - static_cast<float>(m_completed));
}

// ---- RepeatForever ---------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return eng::createWith<RepeatForever>([&](RepeatForever& a) {
        if (!action) {
            logError("RepeatForever: null action");
            return false;
        }
        action->retain();
        a.m_inner = action;
        return true;
    });
}

RepeatForever::~RepeatForever() {
    if (m_inner) m_inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone()) return;
    // Carry the overshoot into the next round; a zero-length inner action
    // restarts once per frame instead of spinning.
    float overshoot = m_inner->getElapsed() - m_inner->getDuration();
    // Drops whole rounds that a long frame skipped: a 1 second action at 2.3 has an overshoot of
    // 1.3, and 0.3 is carried on.
    if (m_inner->getDuration() > FLT_EPSILON) overshoot = std::fmod(overshoot, m_inner->getDuration());
    m_inner->startWithTarget(m_target);
    // Uses up the first tick, which ignores its dt; without it the overshoot step below would
    // count as time 0 and be lost.
    m_inner->step(0.f);
    if (overshoot > 0.f) m_inner->step(overshoot);
}

}  // namespace eng
