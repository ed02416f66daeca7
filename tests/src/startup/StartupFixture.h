#pragma once

#include "GameFixture.h"
#include "LocalHttpServer.h"
#include "game/AppDelegate.h"

#include "engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class Node;

// Readable failures for points and sizes.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
}  // namespace eng

namespace test {

// A loopback port that refuses connections: bound, never listening, held for the test.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    [[nodiscard]] std::string host() const;

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// "127.0.0.1:port" of a local server, as the version-host setting wants it.
std::string hostOf(const LocalHttpServer& server);

// The game launched as the engine launches it, driven frame by frame on the manual clock.
// The version host points at a refusing port unless a test names its own server.
class StartupTest : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void launch();
    // Ends the app as a process exit would and launches it again on the same data.
    void relaunch();

    // The scene layer that runs now, or null.
    [[nodiscard]] eng::Node* runningLayer() const;
    template <typename T>
    [[nodiscard]] T* running() const {
        return dynamic_cast<T*>(runningLayer());
    }
    // Frames until `done` answers true, at most `limit`; with `network`, each frame of the
    // init scene also gives the HTTP worker a moment, since its answer comes from another thread.
    bool runUntil(const std::function<bool()>& done, int limit = 600, bool network = false);
    // Until the init scene has handed over (the version answer may take real time).
    bool runPastInit();
    // Through the start-up scenes until the title waits for the player.
    bool runToTitle();

    // A tap (down and up on one frame each) at a point of design space.
    void tap(const eng::Vec2& design);
    void backKey();

    // The sendEvent calls made so far, as "category/action/label/value".
    [[nodiscard]] std::vector<std::string> events() const;

    // The stored bytes under a key; empty when absent.
    [[nodiscard]] static std::vector<uint8_t> stored(const char* key);
    static void store(const char* key, const std::vector<uint8_t>& bytes);
    // Commits a valid save with these values under both keys; answers its bytes.
    static std::vector<uint8_t> storeValidSave(int32_t bootCount, uint8_t bgmOn = 1, uint8_t seOn = 1);

    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<RefusingPort> m_refusing;
};

}  // namespace test
