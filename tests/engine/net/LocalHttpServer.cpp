/*
 * Serves HTTP on a free loopback port and, depending on its mode, answers, stays silent or
 * trickles out an endless-looking body. The constructor binds and listens before starting one
 * thread, whose poll loop owns all client sockets. Tests see only counters and request texts,
 * which a mutex guards and a condition variable announces. To stop, the destructor writes to a
 * pipe that wakes the loop, joins the thread and then closes the remaining descriptors.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Bounds the waits below, so that an event that does not come fails a test instead of blocking it.
constexpr auto kWaitLimit = std::chrono::seconds(20);

// Headers complete and, when announced, the whole body read.
bool requestComplete(const std::string& text) {
    const size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    size_t length = 0;
    const char* key = "Content-Length:";
    // The key must lie before the blank line, so the same words inside a body are not taken for a
    // header.
    if (size_t at = text.find(key); at != std::string::npos && at < end) {
        length = std::strtoul(text.c_str() + at + std::strlen(key), nullptr, 10);
    }
    // With the blank line at offset 100 and a length of 20, the request is complete at 124 bytes.
    return text.size() >= end + 4 + length;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Mode mode, int status, std::string body)
    : m_mode(mode), m_status(status), m_body(std::move(body)) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    // The pipe comes last in the chain, so if any step fails there is at most the socket to close.
    // The thread is then not started, and the destructor skips the stop signal.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 16) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe(m_stopPipe) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    m_listenFd = fd;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    if (m_thread.joinable()) {
        char stop = 1;
        (void)!::write(m_stopPipe[1], &stop, 1);
        // The loop still polls these descriptors, so they may be closed only after the thread has
        // ended.
        m_thread.join();
    }
    for (int fd : {m_listenFd, m_stopPipe[0], m_stopPipe[1]}) {
        if (fd >= 0) ::close(fd);
    }
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

bool LocalHttpServer::waitForConnections(int count) {
    std::unique_lock lock(m_mutex);
    // The count covers every connection since the start, and the condition is tested before
    // sleeping, so an earlier connection is not missed.
    return m_changed.wait_for(lock, kWaitLimit, [&] { return m_connections >= count; });
}

bool LocalHttpServer::waitForPeerClose() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kWaitLimit, [&] { return m_peerCloses > 0; });
}

std::vector<std::string> LocalHttpServer::requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LocalHttpServer::answer(int fd) {
    const std::string head =
        "HTTP/1.1 " + std::to_string(m_status) + " Test\r\nContent-Type: text/plain\r\n" +
        "Content-Length: " + std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string reply = head + m_body;
    size_t sent = 0;
    while (sent < reply.size()) {
        // A send may take only part of the data, so the loop goes on from what was accepted.
        // MSG_NOSIGNAL turns a vanished client into an error instead of a signal that would end
        // the test process.
        const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
}

void LocalHttpServer::run() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kTrickleGap = std::chrono::milliseconds(400);
    std::map<int, std::string> clients;          // fd -> request text read so far
    std::map<int, Clock::time_point> trickling;  // fd -> when its last byte went out
    for (;;) {
        // Rebuilt each round with the stop pipe at 0, the listener at 1 and the clients from 2 on;
        // a client accepted in this round is first polled in the next.
        std::vector<pollfd> fds{{m_stopPipe[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
        for (const auto& [fd, text] : clients) fds.push_back({fd, POLLIN, 0});
        // No descriptor reports that a trickle byte is due, so the loop wakes every 50 ms while
        // any are pending and otherwise sleeps until something happens.
        const int wait = trickling.empty() ? -1 : 50;
        if (::poll(fds.data(), fds.size(), wait) < 0) continue;
        if (fds[0].revents != 0) break;
        for (auto& [fd, last] : trickling) {
            if (Clock::now() - last < kTrickleGap) continue;
            ::send(fd, "x", 1, MSG_NOSIGNAL);
            last = Clock::now();
        }
        if (fds[1].revents & POLLIN) {
            const int client = ::accept(m_listenFd, nullptr, nullptr);
            if (client >= 0) {
                clients.emplace(client, std::string());
                std::lock_guard lock(m_mutex);
                ++m_connections;
                m_changed.notify_all();
            }
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            const int fd = fds[i].fd;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            std::string& text = clients[fd];
            bool drop = false;
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as the peer leaving. Closes made by the server itself are not counted.
            if (n <= 0) {
                std::lock_guard lock(m_mutex);
                ++m_peerCloses;
                m_changed.notify_all();
                drop = true;
            } else {
                text.append(buffer, static_cast<size_t>(n));
                if (requestComplete(text)) {
                    {
                        // Stored before the answer goes out, so a client that has its response can
                        // rely on the request being listed.
                        std::lock_guard lock(m_mutex);
                        m_requests.push_back(text);
                        m_changed.notify_all();
                    }
                    if (m_mode == Mode::Answering) {
                        answer(fd);
                        drop = true;
                    } else if (m_mode == Mode::Trickling) {
                        const std::string head =
                            "HTTP/1.1 200 Test\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n";
                        ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
                        // Starting the clock here puts the first body byte one full gap after the
                        // headers.
                        trickling[fd] = Clock::now();
                    } else {
                        // The connection stays open, and clearing the text lets another request on
                        // it be recognised afresh.
                        text.clear();
                    }
                }
            }
            // Dropping waits until here because text refers into the map. Both entries must go, as
            // the system may give the same number to a later client.
            if (drop) {
                ::close(fd);
                clients.erase(fd);
                trickling.erase(fd);
            }
        }
    }
    // Clients still connected at the stop, such as those of a silent server, are closed by the
    // thread that owns them.
    for (const auto& [fd, text] : clients) ::close(fd);
}
