#pragma once

#include "autoplay/AutoplayGoal.h"
#include "autoplay/PlayLog.h"
#include "autoplay/ScreenView.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace host::autoplay {

// The built-in player: after every frame it looks at the screen (the scene graph, the open
// dialogs and ads) and, like a casual player with human reaction times and at most about three
// taps a second, presses what is there through the director's input queue, exactly as the
// window's mouse does. It plays the street, reads the talk, answers every window, buys and sets
// traps, and now and then visits every other screen. The same seed gives the same game.
class Autoplayer {
public:
    struct Settings {
        uint64_t seed = 1;
        std::optional<Goal> goal;
        // Virtual seconds without progress after which the run fails.
        double patience = 1800.0;
        double playedBefore = 0.0;
    };

    // `stop` ends the run (the goal was reached, or the player is stuck).
    Autoplayer(Settings settings, std::function<void()> stop);

    // Runs after each frame; `runSeconds` is the run's virtual (or, in the window, real) time.
    void afterFrame(double runSeconds);

    [[nodiscard]] bool reachedGoal() const { return m_reached; }
    [[nodiscard]] bool stuck() const { return m_stuck; }
    [[nodiscard]] PlayLog& log() { return m_log; }
    [[nodiscard]] const std::string& place() const { return m_place; }
    [[nodiscard]] int level() const { return m_level; }

private:
    enum class Trip { None, Shop, Visit };

    // One step of the finger: a touch phase at a point, queued after a frame.
    struct Step {
        int code;  // eng::EventTouch::EventCode
        eng::Vec2 at;
    };

    void decide(const ScreenView& view);
    bool answerDialog();
    void playAd(const ScreenView& view);
    void readTalk(const ScreenView& view);
    void answerWindow(const ScreenView& view);
    bool followArrow(const ScreenView& view);
    void playTitle(const ScreenView& view);
    void playHome(const ScreenView& view);
    bool playStreet(const ScreenView& view);
    bool shop(const ScreenView& view);
    void explore(const ScreenView& view);
    bool startTrip(const ScreenView& view);
    void goToStreet(const ScreenView& view);

    void tap(const eng::Vec2& at, const std::string& owner);
    void tap(const Button& button);
    void drag(const eng::Vec2& from, const eng::Vec2& to, double seconds, const std::string& owner);
    void wait(double lo, double hi);
    [[nodiscard]] double uniform(double lo, double hi);
    [[nodiscard]] bool chance(double p);
    void checkProgress(const ScreenView& view);
    // The game changed: the record, or a script's line.
    void progressed();
    void checkGoal(const ScreenView& view);

    Settings m_settings;
    std::function<void()> m_stop;
    std::mt19937_64 m_random;
    PlayLog m_log;
    std::deque<Step> m_finger;
    double m_now = 0.0;
    double m_nextLook = 0.0;
    bool m_reached = false;
    bool m_stuck = false;

    // Reading: the line on show and when it was all there.
    std::string m_line;
    double m_lineShown = -1.0;
    double m_scriptQuietSince = -1.0;
    std::string m_scriptName;
    bool m_scriptWasPlaying = false;
    int m_scriptsSeen = 0;  // scripts that ended so far
    double m_modalSince = -1.0;
    std::string m_modalName;

    // What the player is doing away from the street.
    Trip m_trip = Trip::None;
    std::string m_tripTarget;  // the screen class a visit aims for
    int m_tripBudget = 0;      // presses left before heading back
    int m_routePresses = 0;    // presses made on the way to the screen
    bool m_arrived = false;
    int m_tripScripts = 0;  // scripts ended when the trip began
    double m_nextTrip = 0.0;
    double m_nextShop = 0.0;
    std::map<std::string, int> m_visits;  // screen class → visits made
    std::set<std::string> m_pressed;      // buttons tried, as owner/name/tag

    // Progress: any change here resets the patience.
    std::string m_place;
    int m_level = 0;
    uint64_t m_progressKey = 0;
    double m_lastProgress = 0.0;
    std::set<std::string> m_placesSinceProgress;        // screens, without a message box
    std::map<std::string, int> m_dialogsSinceProgress;  // message → times answered
    int m_startClears = -1;
};

}  // namespace host::autoplay
