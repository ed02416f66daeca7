#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Worker threads post their completions here; the director drains the queue on
// the main thread at the start of every frame.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Any thread.
    void post(std::function<void()> task);
    // Main thread: runs the tasks queued before the call, in order. Tasks posted
    // while draining wait for the next drain.
    void drain();
    [[nodiscard]] size_t pending() const;

private:
    MainThreadQueue() = default;

    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace eng
