#pragma once

#include "GameFixture.h"
#include "app/svd/AppSvd.h"

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace eng {
class Node;
}  // namespace eng
namespace mirel::scene::home {
class HomeScene;
}  // namespace mirel::scene::home

namespace test {

// The game as the logo scene leaves it (master data, shared sheets, sound tables) with a new
// saved game and the app started, for the scenes the player plays in. Records every custom
// event dispatched, and the ad requests.
class PlayFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static app::svd::AppSvd& svd();
    // The home scene made and run until it has faded in; null when it cannot be made. A trap's
    // window left open on it is closed when the test ends.
    mirel::scene::home::HomeScene* runHome();
    // Runs `layer` as the whole screen, in a scene of its own, for one frame.
    static void show(eng::Node* layer);

    // Touches in design space, one frame each.
    void touchDown(const eng::Vec2& at);
    void touchMove(const eng::Vec2& at);
    void touchUp(const eng::Vec2& at);
    void tap(const eng::Vec2& at);
    void backKey();
    static void dispatch(const char* name, void* payload = nullptr);

    // The sendEvent calls as "category/action/label/value", and the screens reported.
    [[nodiscard]] std::vector<std::string> analyticsEvents() const;
    [[nodiscard]] std::vector<std::string> screens() const;
    // How often each recorded event was sent, and the ads asked for, since the last clear.
    [[nodiscard]] int sent(const std::string& name) const;
    [[nodiscard]] int adRequests(const std::string& what) const;
    void clearRecords();

private:
    std::vector<std::string> m_events;
};

}  // namespace test
