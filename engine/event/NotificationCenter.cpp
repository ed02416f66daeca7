/*
 * Keeps observers in one list and calls those whose name matches the posted one. While a post is
 * running, removal only marks an entry, so the indexes of the loop stay valid; marked entries are
 * erased once the outermost post ends. Owners are compared as addresses and never dereferenced.
 */
#include "engine/event/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Observer observer) {
    if (!observer) return;
    // Duplicates are kept: the same owner and name added twice are called twice, and one
    // removeObserver drops both.
    m_entries.push_back({owner, name, std::move(observer), false});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (Entry& e : m_entries) {
        if (e.owner == owner && e.name == name) e.removed = true;
    }
    if (m_posting == 0) std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (Entry& e : m_entries) {
        if (e.owner == owner) e.removed = true;
    }
    if (m_posting == 0) std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

void NotificationCenter::postNotification(const std::string& name, const std::string* object) {
    ++m_posting;
    // Observers added during the post wait for the next one.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed || m_entries[i].name != name) continue;
        // The copy also keeps the running function alive if an observer added meanwhile makes the
        // vector reallocate.
        Observer observer = m_entries[i].observer;  // it may remove itself
        observer(name, object);
    }
    // With one post nested in another, the counter first falls from 2 to 1 and nothing is erased.
    if (--m_posting == 0) std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

void NotificationCenter::reset() {
    m_entries.clear();
}

}  // namespace eng
