#pragma once

#include <functional>

namespace gs {
class GSTalkWindow;
}  // namespace gs

namespace host::writer {

// Taps through the lines of talk as a reader would in a headless run: a tap to show the line
// whole, then, once it is shown, a tap to go on. Each tap is a real touch through the engine.
class TalkStepper {
public:
    // Heard on the frame a line is first shown whole, before it is tapped on.
    std::function<void(const gs::GSTalkWindow& window)> onShown;
    // Asked before a frame whose picture onShown may want (true) or not (false).
    std::function<void(bool draw)> drawNext;

    void afterFrame(const gs::GSTalkWindow* window);

private:
    enum class State { IDLE, REVEAL_DOWN, SHOWING, ADVANCE_DOWN };
    void tap(bool down);

    State m_state = State::IDLE;
};

}  // namespace host::writer
