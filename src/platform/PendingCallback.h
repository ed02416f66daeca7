#pragma once

#include <functional>
#include <utility>

namespace platform {

// The one callback a Java module keeps while it waits for an answer. A new request
// replaces the old one, which is dropped uncalled.
template <typename Arg>
class PendingCallback {
public:
    using Callback = std::function<void(Arg)>;

    void set(Callback callback) { m_callback = std::move(callback); }
    [[nodiscard]] bool pending() const { return static_cast<bool>(m_callback); }

    // The slot is emptied before the call, so the callback may start a new request.
    void answer(Arg value) {
        if (!m_callback) return;
        Callback copy = std::move(m_callback);
        m_callback = nullptr;
        copy(std::move(value));
    }

    // Calls first and empties afterwards (the picture pickers' order). The call runs on
    // a copy, so a callback that replaces the slot does not destroy itself mid-call.
    void answerThenClear(Arg value) {
        if (!m_callback) return;
        Callback copy = m_callback;
        copy(std::move(value));
        m_callback = nullptr;
    }

private:
    Callback m_callback;
};

}  // namespace platform
