/*
 * Parses timed input lines into events sorted by time, then plays them into a headless run.
 * Parsing stops at the first bad line and returns only its error. attachInputScript has an
 * InputPlayer break each event into small actions keyed by frame number, and a hook on the runner
 * fires those that are due after a frame. Touches and keys go into the director's queue, while
 * background and foreground call the runner directly, so the runner must outlive the player.
 */
#include "InputScript.h"

#include "HeadlessRunner.h"

#include "engine/base/Log.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace host {

namespace {

// Accepted slots are 0 to 14; parseLine's error text spells out the 14, so the two change
// together.
constexpr int kSlots = 15;

// The whole word must be a number: "1.5s" leaves characters over and fails. std::from_chars
// ignores the locale but accepts "inf" and "nan", hence the isfinite test.
bool parseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A value too large for an int comes back as an error instead of wrapping.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// `count` covers only the words after the time and the event name.
struct Command {
    const char* name;
    InputEvent::Kind kind;
    const char* arguments;  // for the error message
    size_t count;
};

constexpr Command kCommands[] = {
    {"tap", InputEvent::Kind::Tap, "X Y", 2},
    {"drag", InputEvent::Kind::Drag, "X1 Y1 X2 Y2 DURATION", 5},
    {"back", InputEvent::Kind::Back, "nothing", 0},
    {"background", InputEvent::Kind::Background, "nothing", 0},
    {"foreground", InputEvent::Kind::Foreground, "nothing", 0},
    {"tap-oldboy", InputEvent::Kind::TapOldboy, "N", 1},
};

// One line's event; an error text when it is malformed.
std::string parseLine(const std::vector<std::string>& words, InputEvent& event) {
    if (!parseDouble(words[0], event.time) || event.time < 0)
        return "the time \"" + words[0] + "\" is not a number of seconds >= 0";
    if (words.size() < 2) return "an event is missing after the time";
    const Command* command = nullptr;
    for (const Command& c : kCommands) {
        if (words[1] == c.name) command = &c;
    }
    if (command == nullptr) return "unknown event \"" + words[1] + "\"";
    // The indexing below relies on this count: numbers[0] to numbers[4] for a drag, words[2] for
    // tap-oldboy.
    if (words.size() - 2 != command->count)
        return std::string(command->name) + " takes " + command->arguments;
    event.kind = command->kind;

    std::vector<double> numbers;
    // The argument of tap-oldboy is skipped here because it must be a whole number; parseInt below
    // refuses "2.5".
    for (size_t i = 2; i < words.size() && event.kind != InputEvent::Kind::TapOldboy; ++i) {
        double value = 0;
        if (!parseDouble(words[i], value) || value < 0) return "\"" + words[i] + "\" is not a number >= 0";
        numbers.push_back(value);
    }
    switch (event.kind) {
        case InputEvent::Kind::Tap:
            event.from = event.to = eng::Vec2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
            break;
        case InputEvent::Kind::Drag:
            event.from = eng::Vec2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
            event.to = eng::Vec2(static_cast<float>(numbers[2]), static_cast<float>(numbers[3]));
            event.duration = numbers[4];
            break;
        case InputEvent::Kind::TapOldboy:
            if (!parseInt(words[2], event.slot) || event.slot < 0 || event.slot >= kSlots)
                return "the street slot \"" + words[2] + "\" is not 0 to 14";
            break;
        default:
            break;
    }
    return {};
}

// Rounds to the nearest frame, but never below 1: an event at 0 s lands on frame 1. If a frame
// lasted 1/60 s, 0.5 s would give frame 30.
int64_t frameAt(double seconds) {
    return std::max<int64_t>(1, std::llround(seconds / HeadlessRunner::kFrameSeconds));
}

// The touch id is always 0, so the script has a single finger and overlapping drags would share
// it.
void touch(eng::EventTouch::EventCode code, const eng::Vec2& point) {
    eng::Director::getInstance().queueTouches(code, {{0, point}});
}

// Actions by the frame after which they run; equal frames keep their order.
class InputPlayer {
public:
    InputPlayer(HeadlessRunner& runner, SlotLocator locate) : m_runner(runner), m_locate(std::move(locate)) {}

    void add(const InputEvent& e) {
        const int64_t f = frameAt(e.time);
        using Code = eng::EventTouch::EventCode;
        switch (e.kind) {
            case InputEvent::Kind::Tap:
                tap(f, e.from);
                break;
            case InputEvent::Kind::TapOldboy:
                // The slot is looked up when the action runs, not when the script is attached,
                // because the position is only known then. An empty locator counts as nobody
                // there.
                at(f, [this, e, f] {
                    const std::optional<eng::Vec2> point = m_locate ? m_locate(e.slot) : std::nullopt;
                    if (!point) {
                        eng::logWarning("input line %d: street slot %d is free or off screen; tap skipped",
                                        e.line, e.slot);
                        return;
                    }
                    touch(Code::BEGAN, *point);
                    // Adds to the action map while afterFrame is looping over it; the release has
                    // a later key and waits for its frame.
                    at(f + 1, [p = *point] { touch(Code::ENDED, p); });
                });
                break;
            case InputEvent::Kind::Drag: {
                // At least one step, so a drag of duration 0 still moves: BEGAN on frame f, then
                // MOVED and ENDED on f + 1.
                const int64_t steps =
                    std::max<int64_t>(1, std::llround(e.duration / HeadlessRunner::kFrameSeconds));
                // Points are captured by value, since `e` refers to the caller's event, which may
                // be gone when the action runs.
                at(f, [p = e.from] { touch(Code::BEGAN, p); });
                for (int64_t k = 1; k <= steps; ++k) {
                    // t goes from 1/steps to 1, so the last move lands on the end point. With 4
                    // steps the moves are at 0.25, 0.5, 0.75 and 1.
                    const float t = static_cast<float>(k) / static_cast<float>(steps);
                    const eng::Vec2 p(e.from.x + (e.to.x - e.from.x) * t, e.from.y + (e.to.y - e.from.y) * t);
                    at(f + k, [p] { touch(Code::MOVED, p); });
                }
                // Shares its frame with the last MOVED and must be added after it, so that the
                // finger arrives before it lifts.
                at(f + steps, [p = e.to] { touch(Code::ENDED, p); });
                break;
            }
            case InputEvent::Kind::Back:
                at(f, [] {
                    auto& director = eng::Director::getInstance();
                    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
                    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
                });
                break;
            case InputEvent::Kind::Background:
                at(f, [this] { m_runner.enterBackground(); });
                break;
            case InputEvent::Kind::Foreground:
                at(f, [this] { m_runner.enterForeground(); });
                break;
        }
    }

    void afterFrame(int64_t frame) {
        // "<=" also picks up actions whose frame has already passed.
        while (!m_actions.empty() && m_actions.begin()->first <= frame) {
            // Taken out of the map before it runs, because the action may itself add to the map.
            auto action = std::move(m_actions.begin()->second);
            m_actions.erase(m_actions.begin());
            action();
        }
    }

private:
    // A multimap puts a new entry after those with an equal key, so actions on one frame run in
    // the order they were added.
    void at(int64_t frame, std::function<void()> action) { m_actions.emplace(frame, std::move(action)); }

    // Down on one frame, up on the next, as a quick finger.
    void tap(int64_t frame, const eng::Vec2& point) {
        at(frame, [point] { touch(eng::EventTouch::EventCode::BEGAN, point); });
        at(frame + 1, [point] { touch(eng::EventTouch::EventCode::ENDED, point); });
    }

    HeadlessRunner& m_runner;
    SlotLocator m_locate;
    std::multimap<int64_t, std::function<void()>> m_actions;
};

}  // namespace

InputScriptResult parseInputScript(const std::string& text) {
    InputScriptResult result;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        // Blank and comment lines are skipped after being counted, so reported line numbers match
        // the text.
        if (words.empty()) continue;
        InputEvent event;
        event.line = number;
        if (std::string error = parseLine(words, event); !error.empty()) {
            return {{}, "line " + std::to_string(number) + ": " + error};
        }
        result.events.push_back(event);
    }
    // The text may list events in any order. Stability matters for playback too, as events are
    // added to the player in this order and may round to the same frame.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return result;
}

// An empty file is no error: nothing is copied and the result has no events.
InputScriptResult loadInputScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {{}, "cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str());
}

void attachInputScript(HeadlessRunner& runner, std::vector<InputEvent> events, SlotLocator locate) {
    if (events.empty()) return;
    // The queued actions hold the player's `this`, so it must stay at one address; the hook shares
    // ownership and keeps it alive.
    auto player = std::make_shared<InputPlayer>(runner, std::move(locate));
    for (const InputEvent& e : events) player->add(e);
    runner.addFrameHook([player](int64_t frame) { player->afterFrame(frame); });
}

}  // namespace host
