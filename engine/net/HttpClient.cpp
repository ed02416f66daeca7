#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/curl/CurlWorker.h"

#include <mutex>
#include <optional>
#include <unordered_map>

namespace eng {

// Callbacks stay on the main side; the worker only ever sees ids. Shared with the
// queued completions, which may run after the client has forgotten a request.
struct HttpClient::Pending {
    struct Entry {
        std::function<void(const HttpResponse&)> callback;
        std::string what;  // "GET <url>", for the log
    };

    std::mutex mutex;
    uint64_t lastId = 0;
    std::unordered_map<uint64_t, Entry> entries;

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
}

uint64_t HttpClient::send(HttpRequest request) {
    const char* method = request.method == HttpRequest::Method::Post ? "POST " : "GET ";
    uint64_t id = 0;
    {
        std::lock_guard lock(m_pending->mutex);
        id = ++m_pending->lastId;
        m_pending->entries[id] = {std::move(request.callback), method + request.url};
    }
    request.callback = nullptr;

    std::string error;
    if (request.url.empty()) {
        error = "empty URL";
    } else if (!m_worker) {
        // The worker's completions cross to the main thread here and nowhere else.
        std::weak_ptr<Pending> pending = m_pending;
        auto worker = std::make_unique<CurlWorker>([pending](uint64_t doneId, HttpResponse response) {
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
}

void HttpClient::shutdown() {
    {
        std::lock_guard lock(m_pending->mutex);
        m_pending->entries.clear();
    }
    m_worker.reset();
}

}  // namespace eng
