/*
 * Holds one reference for each non-null handle, on any type with retain and release. Copying takes
 * another reference, moving hands the existing one over without touching the count, and
 * destruction or reassignment gives it back.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace eng {

// Owning handle for Ref objects: retains on acquire, releases on drop.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference instead of taking over the caller's: a new object goes from 1 to 2, so its
    // creator must still release or autorelease its own.
    RefPtr(T* object) : m_ptr(object) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ~RefPtr() {
        if (m_ptr) m_ptr->release();
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            // Both handles hold their final values before the release, because that may run a
            // destructor which reaches them again.
            T* old = std::exchange(m_ptr, std::exchange(other.m_ptr, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so self-assignment is safe.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(m_ptr, object);
        if (old) old->release();
    }

    [[nodiscard]] T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    // The handle must not be null here or in operator->; neither checks.
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& other) const { return m_ptr == other.m_ptr; }
    bool operator==(const T* other) const { return m_ptr == other; }

private:
    T* m_ptr = nullptr;
};

}  // namespace eng
