#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A one-thread HTTP server on 127.0.0.1 and an ephemeral port, for the client tests.
// Answering: every request gets the fixed status and body, then the connection closes.
// Silent: connections are accepted and read but never answered, until the peer leaves.
// Trickling: the answer's head, then one byte of its body every 0.4 s, never ending.
class LocalHttpServer {
public:
    enum class Mode { Answering, Silent, Trickling };

    explicit LocalHttpServer(Mode mode, int status = 200, std::string body = {});
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    [[nodiscard]] bool ok() const { return m_listenFd >= 0; }
    [[nodiscard]] std::string url(const std::string& path) const;

    // Bounded waits on what the server has seen; false when it did not happen in time.
    bool waitForConnections(int count);
    bool waitForPeerClose();
    // Raw text of every request read so far, in arrival order.
    [[nodiscard]] std::vector<std::string> requests();

private:
    void run();
    void answer(int fd);

    Mode m_mode;
    int m_status;
    std::string m_body;
    int m_listenFd = -1;
    int m_stopPipe[2] = {-1, -1};
    uint16_t m_port = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_connections = 0;
    int m_peerCloses = 0;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
