/*
 * Keeps the latest entries in a ring whose slot is the running count modulo the capacity. Set
 * writes and counts, Get walks back from the count, and both do nothing useful until Init has made
 * the one instance.
 */
#include "framework/sys/Log.h"

#include "framework/sys/Time.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ruk::sys {

Log* Log::m_Instance = nullptr;

// The entries are sized from m_Capacity, which is declared, and so initialized, before them.
Log::Log(int32_t capacity) : m_Capacity(std::max(capacity, 0)), m_Entries(static_cast<size_t>(m_Capacity)) {}

bool Log::Init(int32_t capacity) {
    if (m_Instance != nullptr) return false;
    m_Instance = new (std::nothrow) Log(capacity);
    return m_Instance != nullptr;
}

void Log::Terminate() {
    delete m_Instance;
    m_Instance = nullptr;
}

void Log::Set(int32_t kind, int32_t code, const char* text) {
    Log* self = m_Instance;
    if (self == nullptr || self->m_Capacity == 0) return;
    // With capacity 4, the sixth entry (count 5) goes to slot 1.
    Entry& entry = self->m_Entries[static_cast<size_t>(self->m_Count % self->m_Capacity)];
    entry = Entry{};

    std::unique_ptr<char[]> copy;
    if (text != nullptr) {
        const size_t length = std::strlen(text);
        copy.reset(new (std::nothrow) char[length + 1]);
        // Out of memory: the slot stays empty and is written again next time.
        if (!copy) return;
        std::memcpy(copy.get(), text, length + 1);
    }
    entry.kind = kind;
    Time::GetTime(entry.time);
    entry.code = code;
    entry.text = std::move(copy);
    // Counted last, so a failed copy above leaves the count unchanged.
    ++self->m_Count;
}

const Log::Entry* Log::Get(int32_t age) {
    const Log* self = m_Instance;
    if (self == nullptr || age < 0 || age >= self->m_Capacity || age >= self->m_Count) return nullptr;
    return &self->m_Entries[static_cast<size_t>((self->m_Count - 1 - age) % self->m_Capacity)];
}

// Takes a slot, not an age, and leaves the count alone, so Get can return an emptied entry.
void Log::Delete(int32_t index) {
    Log* self = m_Instance;
    if (self == nullptr || index < 0 || index >= self->m_Capacity) return;
    self->m_Entries[static_cast<size_t>(index)] = Entry{};
}

int32_t Log::GetCount() {
    return m_Instance != nullptr ? m_Instance->m_Count : 0;
}
int32_t Log::GetCapacity() {
    return m_Instance != nullptr ? m_Instance->m_Capacity : 0;
}

}  // namespace ruk::sys
