#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Named notifications with an optional object, apart from the event dispatcher: the
// platform's answers that nothing in the scene graph has to hear. Observers are called in
// the order they were added; adding or removing during a post is safe. Main thread only.
class NotificationCenter {
public:
    using Observer = std::function<void(const std::string& name, const std::string* object)>;

    static NotificationCenter& getInstance();

    void addObserver(const void* owner, const std::string& name, Observer observer);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, const std::string* object = nullptr);

    // Drops every observer; for tests.
    void reset();

private:
    NotificationCenter() = default;

    struct Entry {
        const void* owner;
        std::string name;
        Observer observer;
        bool removed;
    };
    std::vector<Entry> m_entries;
    int m_posting = 0;
};

}  // namespace eng
