/*
 * Taps through the talk one step per frame. A line still being revealed is first tapped whole, one
 * frame is then drawn with it complete, the listener is told, and a second tap moves on. Each
 * press and its release fall in different frames, which is why the state is kept between calls.
 */
#include "writer/TalkStepper.h"

#include "script/GSTalkWindow.h"

#include "engine/event/EventTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace host::writer {

void TalkStepper::tap(bool down) {
    eng::Director& director = eng::Director::getInstance();
    const eng::Size frame = director.getOpenGLView() ? director.getOpenGLView()->getFrameSize() : eng::Size();
    // The middle of the screen: clear of the writer's notice at the top.
    const eng::Vec2 middle(frame.width / 2, frame.height / 2);
    // Press and release share touch id 0 and the same point, so together they make one tap.
    director.queueTouches(down ? eng::EventTouch::EventCode::BEGAN : eng::EventTouch::EventCode::ENDED,
                          {{0, middle}});
}

void TalkStepper::afterFrame(const gs::GSTalkWindow* window) {
    // No window, a hidden one or a completed one leaves nothing to tap.
    const bool waiting = window && window->isVisible() && !window->isComplete();
    switch (m_state) {
        case State::IDLE:
            if (!waiting) return;
            if (window->isRevealing()) {
                tap(true);
                m_state = State::REVEAL_DOWN;
            } else {
                // Already whole, so no tap is needed: ask for the next frame to be drawn and look
                // again after it.
                if (drawNext) drawNext(true);
                m_state = State::SHOWING;
            }
            return;
        case State::REVEAL_DOWN:
            tap(false);
            if (drawNext) drawNext(true);
            m_state = State::SHOWING;
            return;
        case State::SHOWING:
            if (drawNext) drawNext(false);
            // The line went away or is being revealed again: start over without reporting it.
            if (!waiting || window->isRevealing()) {
                m_state = State::IDLE;
                return;
            }
            // Before the tap, while the window still holds this line's text.
            if (onShown) onShown(*window);
            tap(true);
            m_state = State::ADVANCE_DOWN;
            return;
        case State::ADVANCE_DOWN:
            // Lifts without looking at the window, so a press is not left hanging if the talk
            // closed meanwhile.
            tap(false);
            m_state = State::IDLE;
            return;
    }
}

}  // namespace host::writer
