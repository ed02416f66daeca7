/*
 * Runs HTTP transfers on one background thread. add and cancel only append to queues in Shared and
 * wake the thread; Shared::run swaps those queues out, turns requests into Transfer objects,
 * drives them through one curl multi handle and passes results to onDone. One mutex guards the
 * queues and the stop flags, while the transfers themselves belong to the worker thread alone and
 * need no lock. start must succeed before anything is sent, and requests added earlier simply wait
 * in the queue.
 */
#include "engine/net/curl/CurlWorker.h"

#include "engine/base/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

namespace {

// How long the owner waits for the thread to wind down before leaving it behind.
// Only a name lookup in progress can take that long; the thread then finishes alone.
constexpr auto kStopGrace = std::chrono::seconds(3);

// The static runs the global set-up once, even with several threads calling, and remembers a
// failure, so later calls answer false without trying again.
bool initCurlOnce() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// curl holds raw pointers into this object (private data, write target, error buffer), so it must
// keep its address while the handle lives. Hence no copying, and a unique_ptr that can move into
// the map without moving the object.
struct Transfer {
    uint64_t id = 0;
    std::string tag;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<char> body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes first because curl does not copy the header list and may refer to it
        // until the handle is cleaned up.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly 33554432 bytes still passes; one byte more ends the transfer. The flag
    // lets finish tell this abort from other write errors.
    if (transfer->body.size() + bytes > HttpClient::kMaxResponseBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

// Null when the handle cannot be made; the request's fields are copied into curl.
std::unique_ptr<Transfer> makeTransfer(uint64_t id, const HttpRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->tag = request.tag;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return nullptr;
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Signals would reach the game's threads; the resolver runs on its own thread instead.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have a list of their own, so a Location header cannot lead to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.connectTimeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    }
    if (request.readTimeoutSeconds > 0) {
        // Less than a byte a second for that long: the server has gone quiet.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, request.readTimeoutSeconds);
    }
    // A server sending just fast enough would pass the check above for ever.
    const long total = std::max(request.connectTimeoutSeconds, 0L) + std::max(request.readTimeoutSeconds, 0L);
    // With the default 10 and 30 seconds the whole exchange gets 40. Negative values count as 0,
    // and when both are 0 no overall limit is set.
    if (total > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, total);
    for (const auto& header : request.headers) {
        // A failed append returns null and leaves the old list intact. Keeping the result apart
        // until it is checked lets the Transfer still free that list.
        curl_slist* grown = curl_slist_append(transfer->headers, header.c_str());
        if (!grown) return nullptr;
        transfer->headers = grown;
    }
    if (request.method == HttpRequest::Method::Post) {
        // No "Expect: 100-continue" round trip before larger bodies.
        curl_slist* grown = curl_slist_append(transfer->headers, "Expect:");
        if (!grown) return nullptr;
        transfer->headers = grown;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes. Without it
        // curl would measure the body with strlen and cut binary data at its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    return transfer;
}

// Picks one error text, and success means that none was set. A 404 therefore fails with "HTTP
// status 404" but still carries its status code and body.
HttpResponse finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.tag = std::move(transfer.tag);
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // Checked first: the aborted write also makes result an error, whose generic text would hide
    // the real reason.
    if (transfer.tooLarge) {
        response.error = "response larger than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        response.error = "HTTP status " + std::to_string(response.statusCode);
    }
    response.succeeded = response.error.empty();
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace

struct CurlWorker::Shared {
    std::mutex mutex;
    std::condition_variable exited;
    CURLM* multi = nullptr;  // valid until `finished`
    bool stopping = false;
    bool finished = false;
    std::deque<std::pair<uint64_t, HttpRequest>> incoming;
    std::vector<uint64_t> cancels;
    // Called on the worker thread with the mutex held, so it must not call add or cancel, which
    // lock the same mutex.
    Completion onDone;
    std::thread thread;

    // Call with the mutex held: run destroys the multi handle under that lock, so the pointer
    // cannot go stale between the test and the call. A wake-up sent while the thread is not
    // polling makes its next poll return at once.
    void wake() {
        if (multi && !finished) curl_multi_wakeup(multi);
    }

    void run();
};

// Each round takes the queued work, starts and drops transfers, lets curl make progress, reports
// what finished and then sleeps until there is more to do.
void CurlWorker::Shared::run() {
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
    std::deque<std::pair<uint64_t, HttpRequest>> added;
    std::vector<uint64_t> cancelled;
    // Under the lock, so nothing is handed on once the owner has asked the thread to stop.
    auto complete = [this](uint64_t id, HttpResponse response) {
        std::lock_guard lock(mutex);
        if (!stopping) onDone(id, std::move(response));
    };

    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            // The swap keeps the lock short, so callers do not wait for handles to be built. Both
            // local containers must be empty here, or old entries would go back into the queues
            // and be handled again.
            added.swap(incoming);
            cancelled.swap(cancels);
        }
        for (auto& [id, request] : added) {
            auto transfer = makeTransfer(id, request);
            if (!transfer || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                HttpResponse response;
                response.tag = request.tag;
                response.error = "request could not be set up";
                complete(id, std::move(response));
                continue;
            }
            // Ids must be unique among running transfers: a repeated one would destroy a Transfer
            // whose handle is still attached to the multi handle.
            transfers[id] = std::move(transfer);
        }
        added.clear();
        // After the additions, so a cancel right behind its send still finds the transfer.
        for (uint64_t id : cancelled) {
            auto it = transfers.find(id);
            // Not found means that the transfer has already finished or could not be set up.
            if (it == transfers.end()) continue;
            // The handle must leave the multi handle before erase runs the destructor that cleans
            // it up.
            curl_multi_remove_handle(multi, it->second->easy);
            transfers.erase(it);
        }
        cancelled.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* done = reinterpret_cast<Transfer*>(priv);
            // Copied now because removing the handle invalidates the message.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            if (!done) continue;
            // Saved before the erase, which frees the object that done points to.
            const uint64_t id = done->id;
            HttpResponse response = finish(*done, result);
            transfers.erase(id);
            complete(id, std::move(response));
        }
        // Sleeps for at most a second, less when a socket is ready, a curl timer is due or wake is
        // called.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    for (auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
    transfers.clear();
    std::lock_guard lock(mutex);
    // Done under the lock, together with clearing the pointer and setting finished, so wake sees
    // either a live handle or none.
    curl_multi_cleanup(multi);
    multi = nullptr;
    finished = true;
    exited.notify_all();
}

CurlWorker::CurlWorker(Completion onDone) : m_shared(std::make_shared<Shared>()) {
    m_shared->onDone = std::move(onDone);
}

CurlWorker::~CurlWorker() {
    // No thread was started, so nobody else uses the state and a multi handle left by a failed
    // start is freed here.
    if (!m_shared->thread.joinable()) {
        if (m_shared->multi) curl_multi_cleanup(m_shared->multi);
        return;
    }
    std::unique_lock lock(m_shared->mutex);
    // Set under the mutex that complete also takes, so no completion can begin after this point,
    // even if the thread is left behind.
    m_shared->stopping = true;
    m_shared->wake();
    // Waiting releases the mutex, which the thread needs to see the flag and to finish.
    const bool done = m_shared->exited.wait_for(lock, kStopGrace, [this] { return m_shared->finished; });
    lock.unlock();
    if (done) {
        m_shared->thread.join();
    } else {
        logWarning("http: worker still busy at shutdown, left to finish on its own");
        m_shared->thread.detach();
    }
}

// Call once: assigning over a running std::thread would terminate the program. After a failure the
// object can still be destroyed, which frees what was made.
bool CurlWorker::start() {
    if (!initCurlOnce()) {
        logError("http: libcurl could not be initialised");
        return false;
    }
    m_shared->multi = curl_multi_init();
    if (!m_shared->multi) {
        logError("http: libcurl multi handle could not be made");
        return false;
    }
    try {
        // The thread holds the shared state, so a thread left behind at shutdown never dangles.
        m_shared->thread = std::thread([shared = m_shared] { shared->run(); });
    } catch (const std::system_error& e) {
        logError("http: worker thread could not start: %s", e.what());
        return false;
    }
    return true;
}

void CurlWorker::add(uint64_t id, HttpRequest request) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->incoming.emplace_back(id, std::move(request));
    m_shared->wake();
}

void CurlWorker::cancel(uint64_t id) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->cancels.push_back(id);
    m_shared->wake();
}

}  // namespace eng
