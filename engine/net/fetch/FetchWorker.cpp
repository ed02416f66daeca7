#include "engine/net/fetch/FetchWorker.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

struct FetchWorker::Shared {
    Completion onDone;
    std::unordered_map<uint64_t, emscripten_fetch_t*> transfers;
    bool closing = false;
};

namespace {

// What each transfer carries back to its callbacks. It holds the shared state, so a transfer
// that ends after the worker is gone finds its owner closed and stays silent.
struct Transfer {
    std::shared_ptr<FetchWorker::Shared> shared;
    uint64_t id = 0;
    std::string tag;
    std::string body;
    std::vector<std::string> headerStrings;
    std::vector<const char*> headers;  // name, value, ..., null
};

void finish(emscripten_fetch_t* fetch, bool transferred) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.tag = transfer->tag;
    response.statusCode = fetch->status;
    if (!transferred || fetch->status == 0) {
        // The browser tells nothing more (a refused origin, no network, a time-out).
        response.statusCode = 0;
        response.error = "no answer (network, time-out, or the server does not allow this page's origin)";
    } else if (fetch->numBytes > HttpClient::kMaxResponseBytes) {
        response.error = "response larger than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
    } else if (fetch->status < 200 || fetch->status > 299) {
        response.error = "HTTP status " + std::to_string(fetch->status);
        response.body.assign(fetch->data, fetch->data + fetch->numBytes);
    } else {
        response.succeeded = true;
        response.body.assign(fetch->data, fetch->data + fetch->numBytes);
    }
    const std::shared_ptr<FetchWorker::Shared> shared = transfer->shared;
    const uint64_t id = transfer->id;
    delete transfer;
    emscripten_fetch_close(fetch);
    if (shared->closing || shared->transfers.erase(id) == 0) return;  // cancelled meanwhile
    shared->onDone(id, std::move(response));
}

void onSuccess(emscripten_fetch_t* fetch) {
    finish(fetch, true);
}

void onError(emscripten_fetch_t* fetch) {
    finish(fetch, fetch->status != 0);
}

}  // namespace

FetchWorker::FetchWorker(Completion onDone) : m_shared(std::make_shared<Shared>()) {
    m_shared->onDone = std::move(onDone);
}

FetchWorker::~FetchWorker() {
    m_shared->closing = true;
    // Their callbacks still run (closing stops them from reporting) and free each transfer.
    m_shared->transfers.clear();
}

void FetchWorker::add(uint64_t id, HttpRequest request) {
    auto* transfer = new Transfer{m_shared, id, std::move(request.tag), std::move(request.body), {}, {}};
    for (const std::string& line : request.headers) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ') ++value;
        transfer->headerStrings.push_back(line.substr(0, colon));
        transfer->headerStrings.push_back(line.substr(value));
    }
    for (const std::string& s : transfer->headerStrings) transfer->headers.push_back(s.c_str());
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.userData = transfer;
    attr.requestHeaders = transfer->headers.data();
    if (request.method == HttpRequest::Method::Post) {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    // The browser has one deadline for the whole exchange.
    if (request.connectTimeoutSeconds > 0 || request.readTimeoutSeconds > 0) {
        attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, request.connectTimeoutSeconds) +
                                                       std::max(0L, request.readTimeoutSeconds)) *
                            1000ul;
    }
    // Entered first: a request the browser refuses at once calls back before emscripten_fetch returns.
    m_shared->transfers[id] = nullptr;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (auto it = m_shared->transfers.find(id); it != m_shared->transfers.end()) it->second = fetch;
}

void FetchWorker::cancel(uint64_t id) {
    // The callbacks of a closed fetch may still come; without the entry they report nothing.
    m_shared->transfers.erase(id);
}

}  // namespace eng
