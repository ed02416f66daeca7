#pragma once

#include <cstdint>
#include <string>

// A duration in Japanese units. Short form: only the largest non-zero unit ("1時間");
// `full`: every non-zero unit from hours down ("1時間1分1秒"). Under a minute gives seconds.
[[nodiscard]] std::string sec2string(int64_t seconds, bool full);
