#pragma once

namespace eng {

// A browser page that is not cross-origin isolated runs without threads: work that would go
// to a thread of its own is done on the main thread there.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace eng
