#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ruk::sys {

// A fixed ring of short diagnostic entries for a debugger; the newest overwrites the oldest.
class Log {
public:
    struct Entry {
        int32_t kind = 0;  // 0: empty slot
        eng::TimeValue time{};
        int32_t code = 0;
        std::unique_ptr<char[]> text;  // owned copy, or none
    };

    static bool Init(int32_t capacity);
    static void Terminate();
    static void Set(int32_t kind, int32_t code, const char* text);
    // The entry written `age` entries before the newest (0 is the newest); none past the
    // capacity or the number written.
    [[nodiscard]] static const Entry* Get(int32_t age);
    // Empties ring slot `index`.
    static void Delete(int32_t index);

    [[nodiscard]] static int32_t GetCount();
    [[nodiscard]] static int32_t GetCapacity();

private:
    explicit Log(int32_t capacity);

    static Log* m_Instance;

    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    std::vector<Entry> m_Entries;
};

}  // namespace ruk::sys
