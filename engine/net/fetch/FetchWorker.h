#pragma once

#include "engine/net/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

// The browser's own HTTP (emscripten_fetch): transfers run inside the page, and each one ends
// in a completion on the main thread, as the browser calls back there. A server that does not
// allow the page's origin (CORS) answers nothing readable: that is a failed request.
class FetchWorker {
public:
    using Completion = std::function<void(uint64_t id, HttpResponse response)>;

    explicit FetchWorker(Completion onDone);
    // Abandons the transfers in flight: no completion for them.
    ~FetchWorker();

    FetchWorker(const FetchWorker&) = delete;
    FetchWorker& operator=(const FetchWorker&) = delete;

    bool start() { return true; }
    void add(uint64_t id, HttpRequest request);
    // No completion follows for `id`; the browser's transfer is closed.
    void cancel(uint64_t id);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

}  // namespace eng
