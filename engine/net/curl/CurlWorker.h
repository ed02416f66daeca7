#pragma once

#include "engine/net/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

// One thread running every transfer through libcurl's multi interface. It knows
// nothing of the main thread: finished transfers go to `onDone`, on the worker thread.
class CurlWorker {
public:
    using Completion = std::function<void(uint64_t id, HttpResponse response)>;

    explicit CurlWorker(Completion onDone);
    // Abandons the transfers in flight (no completion for them) and stops the thread.
    ~CurlWorker();

    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // False when libcurl or the thread cannot be set up.
    bool start();
    void add(uint64_t id, HttpRequest request);
    // No completion follows for `id`; its connection is dropped.
    void cancel(uint64_t id);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace eng
