#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#ifdef __EMSCRIPTEN__
#include "engine/net/fetch/FetchWorker.h"
#else
#include "engine/net/curl/CurlWorker.h"
#endif

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace eng {

// The transfer backend, chosen at build time: libcurl on the desktop, the browser's fetch on the web.
#ifdef __EMSCRIPTEN__
class HttpWorker : public FetchWorker {
    using FetchWorker::FetchWorker;
};
#else
class HttpWorker : public CurlWorker {
    using CurlWorker::CurlWorker;
};
#endif

// Callbacks stay on the main side; the worker only ever sees ids. Shared with the
// queued completions, which may run after the client has forgotten a request.
struct HttpClient::Pending {
    struct Entry {
        std::function<void(const HttpResponse&)> callback;
        std::string what;  // "GET <url>", for the log
    };

    std::mutex mutex;
    std::condition_variable idle;
    uint64_t lastId = 0;
    std::unordered_map<uint64_t, Entry> entries;
    std::unordered_set<uint64_t> inFlight;  // sent, response not yet queued

    void landed(uint64_t id) {
        std::lock_guard lock(mutex);
        inFlight.erase(id);
        if (inFlight.empty()) idle.notify_all();
    }

    std::optional<Entry> take(uint64_t id) {
        std::lock_guard lock(mutex);
        auto it = entries.find(id);
        if (it == entries.end()) return std::nullopt;
        Entry entry = std::move(it->second);
        entries.erase(it);
        return entry;
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() : m_pending(std::make_shared<Pending>()) {}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::postCompletion(const std::weak_ptr<Pending>& pending, uint64_t id, HttpResponse response) {
    // Queued before it counts as landed, so a waiter always finds the response in the queue.
    auto queued = pending.lock();
    MainThreadQueue::getInstance().post([pending, id, response = std::move(response)] {
        auto alive = pending.lock();
        if (!alive) return;
        auto entry = alive->take(id);
        if (!entry) return;  // cancelled or shut down meanwhile
        if (!response.succeeded) {
            logWarning("http: %s failed: %s", entry->what.c_str(), response.error.c_str());
        }
        if (entry->callback) entry->callback(response);
    });
    if (queued) queued->landed(id);
}

uint64_t HttpClient::send(HttpRequest request) {
    const char* method = request.method == HttpRequest::Method::Post ? "POST " : "GET ";
    uint64_t id = 0;
    {
        std::lock_guard lock(m_pending->mutex);
        id = ++m_pending->lastId;
        m_pending->entries[id] = {std::move(request.callback), method + request.url};
        m_pending->inFlight.insert(id);
    }
    request.callback = nullptr;

    std::string error;
    if (request.url.empty()) {
        error = "empty URL";
    } else if (!m_worker) {
        // The worker's completions cross to the main thread here and nowhere else.
        std::weak_ptr<Pending> pending = m_pending;
        auto worker = std::make_unique<HttpWorker>([pending](uint64_t doneId, HttpResponse response) {
            postCompletion(pending, doneId, std::move(response));
        });
        if (worker->start()) {
            m_worker = std::move(worker);
        } else {
            error = "HTTP worker could not start";
        }
    }
    if (!error.empty()) {
        // Fails through the queue as well, so the caller sees one path for every outcome.
        HttpResponse response;
        response.tag = request.tag;
        response.error = error;
        postCompletion(m_pending, id, std::move(response));
        return id;
    }
    m_worker->add(id, std::move(request));
    return id;
}

void HttpClient::cancel(uint64_t id) {
    m_pending->take(id);
    if (m_worker) m_worker->cancel(id);
    m_pending->landed(id);
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(m_pending->mutex);
        m_pending->entries.clear();
        m_pending->inFlight.clear();
        m_pending->idle.notify_all();
    }
    m_worker.reset();
}

size_t HttpClient::inFlight() const {
    std::lock_guard lock(m_pending->mutex);
    return m_pending->inFlight.size();
}

bool HttpClient::waitForIdle(double maxSeconds) {
    std::unique_lock lock(m_pending->mutex);
    return m_pending->idle.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                    [this] { return m_pending->inFlight.empty(); });
}

}  // namespace eng
