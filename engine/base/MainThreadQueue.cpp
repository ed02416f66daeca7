/*
 * Gathers tasks from any thread under a mutex and runs them in batches on the draining thread.
 */
#include "engine/base/MainThreadQueue.h"

namespace eng {

MainThreadQueue& MainThreadQueue::getInstance() {
    static auto* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    // Calling an empty std::function would throw in drain.
    if (!task) return;
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(m_mutex);
        if (m_tasks.empty()) return;
        tasks.swap(m_tasks);
    }
    // The lock is released by now, so a task may call post or pending without deadlock.
    for (auto& task : tasks) task();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

}  // namespace eng
