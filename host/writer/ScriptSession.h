#pragma once

#include "HostOptions.h"
#include "RunReport.h"
#include "writer/ScriptSource.h"
#include "writer/TalkStepper.h"

#include "engine/base/RefPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {
class HeadlessRunner;
}  // namespace host

namespace host::writer {

class ScriptStage;

// One writer's script on its own stage, in either host mode: the stage replaces the game's
// first scene, the game's script player plays the script by name, and with `watch` every save
// of the file plays it again from the same place. A file that does not read leaves the last
// good version playing and says why on the screen and in the log; the checker's findings for a
// file that reads are shown as a notice the writer can tap away.
class ScriptSession {
public:
    enum class Outcome { STARTING, MISSING, UNREADABLE, PLAYING, FINISHED, FAILED };

    ScriptSession(const HostOptions& options, const std::string& target, std::string scratchDir);
    ~ScriptSession();

    // Drives the session; called after every frame of the runner.
    void afterFrame();
    // The run has nothing more to do: the script ended or never started, and nobody watches.
    [[nodiscard]] bool over() const;
    [[nodiscard]] Outcome outcome() const { return m_outcome; }
    [[nodiscard]] const std::vector<TalkLine>& talk() const { return m_reading.talk; }

    // Headless: the lines of talk are tapped through. `lineShown` hears each line when it is shown
    // whole (its place in talk()); `drawNext` is asked whether the coming frame is to be drawn.
    void tapThrough(std::function<void(size_t line)> lineShown = nullptr,
                    std::function<void(bool draw)> drawNext = nullptr);

    // "script" in the report: the file, how it went, the lines of talk shown, reloads, findings.
    void writeReport(JsonWriter& json) const;

private:
    void start();
    void play();
    void watchFile();
    void showFindings(const std::vector<scriptcheck::Problem>& findings, bool alarm);
    void ended();

    std::string m_target;
    std::string m_scratchDir;
    int m_fromLine = 0;
    bool m_watch = false;
    bool m_tapThrough = false;
    std::unique_ptr<ScriptSource> m_source;
    Reading m_reading;
    eng::RefPtr<ScriptStage> m_stage;
    Outcome m_outcome = Outcome::STARTING;
    int64_t m_frame = 0;
    bool m_playRequested = false;
    int m_reloads = 0;
    std::vector<std::string> m_shownLines;      // the talk window's text as each line was shown whole
    std::vector<std::string> m_brokenFindings;  // of the last save that did not read
    TalkStepper m_stepper;
    std::function<void(size_t)> m_lineShown;
};

// Headless: the session on the runner's frames, its outcome in the report; without --watch the
// run ends with the script. 1 as the exit code when it did not play to its end.
std::shared_ptr<ScriptSession> attachScriptSession(HeadlessRunner& runner, const std::string& target,
                                                   const std::string& scratchDir);

[[nodiscard]] const char* outcomeName(ScriptSession::Outcome outcome);

}  // namespace host::writer
