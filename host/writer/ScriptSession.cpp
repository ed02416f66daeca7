/*
 * Runs a writer's script from the runner's frames. The first frame sets up the source and the
 * stage. A later one starts the player once the stage is the running scene, and from then on each
 * frame checks for the end, steps the talk and, when watching, looks for a changed file. A reading
 * that works replaces m_reading and plays; one that does not is only reported, so m_reading keeps
 * describing what plays. The report pairs its lines of talk with the texts collected in
 * m_shownLines.
 */
#include "writer/ScriptSession.h"

#include "HeadlessRunner.h"
#include "script/GSPlayer.h"
#include "script/GSTalkWindow.h"
#include "writer/ScriptStage.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <filesystem>

namespace host::writer {

namespace {

// Saves are looked for four times a second: a change shows well within a second.
constexpr int64_t kWatchFrames = 15;

}  // namespace

const char* outcomeName(ScriptSession::Outcome outcome) {
    switch (outcome) {
        case ScriptSession::Outcome::STARTING:
            return "starting";
        case ScriptSession::Outcome::MISSING:
            return "missing";
        case ScriptSession::Outcome::UNREADABLE:
            return "unreadable";
        case ScriptSession::Outcome::PLAYING:
            return "playing";
        case ScriptSession::Outcome::FINISHED:
            return "finished";
        case ScriptSession::Outcome::FAILED:
            return "failed";
    }
    // Reached only by a value outside the enum; each named outcome returns above.
    return "?";
}

ScriptSession::ScriptSession(const HostOptions& options, const std::string& target, std::string scratchDir)
    : m_target(target),
      m_scratchDir(std::move(scratchDir)),
      m_fromLine(options.scriptFrom),
      m_watch(options.watch) {}

ScriptSession::~ScriptSession() = default;

// The stepper's callback captures `this`, so the session has to stay at one address;
// attachScriptSession holds it by shared_ptr. Without this call m_shownLines stays empty and the
// report gives null for each line shown.
void ScriptSession::tapThrough(std::function<void(size_t)> lineShown, std::function<void(bool)> drawNext) {
    m_tapThrough = true;
    m_lineShown = std::move(lineShown);
    m_stepper.drawNext = std::move(drawNext);
    m_stepper.onShown = [this](const gs::GSTalkWindow& window) {
        m_shownLines.push_back(window.getText());
        // The text was just added, so size minus one is its place: the third line shown gives 2.
        // The count starts again with each play.
        if (m_lineShown) m_lineShown(m_shownLines.size() - 1);
    };
}

bool ScriptSession::over() const {
    // With watch on, a script that ended or did not read may be saved again, so the run goes on
    // whatever the outcome.
    if (m_watch) return false;
    return m_outcome != Outcome::STARTING && m_outcome != Outcome::PLAYING;
}

// Runs on the first frame rather than in the constructor, and leaves one of three states: MISSING,
// UNREADABLE, or STARTING with a play requested.
void ScriptSession::start() {
    m_source = std::make_unique<ScriptSource>(m_target, m_fromLine, m_scratchDir);
    // The game's own first scene gives way to the stage, whatever comes next.
    m_stage = ScriptStage::create();
    eng::Director::getInstance().replaceScene(m_stage.get());
    if (!m_source->found()) {
        eng::logError("script: %s", m_source->error().c_str());
        m_outcome = Outcome::MISSING;
        m_stage->showNotice(m_source->error(), true);
        return;
    }
    m_reading = m_source->read();
    if (m_reading.reads) {
        // The player is not started here, because the new scene may not be running yet;
        // afterFrame() waits for it.
        m_playRequested = true;
        return;
    }
    for (const auto& finding : m_reading.findings) eng::logError("%s", describe(finding).c_str());
    // Set before showFindings(), which picks its wording by this outcome: here there is no earlier
    // version to play on.
    m_outcome = Outcome::UNREADABLE;
    showFindings(m_reading.findings, true);
}

// Plays the copy that the last good read() wrote, found by name. Called for the first play and for
// each reload, so it resets what belongs to one playing.
void ScriptSession::play() {
    m_playRequested = false;
    // Positions in m_shownLines must match those in m_reading.talk, so texts from the playing
    // before have to go.
    m_shownLines.clear();
    m_outcome = Outcome::PLAYING;
    GSPlayer::getInstance()->play(m_source->playName());
    if (m_reading.findings.empty()) {
        // Closes what an earlier save or the end of the script left on the screen.
        m_stage->hideNotice();
    } else {
        for (const auto& finding : m_reading.findings) eng::logWarning("%s", describe(finding).c_str());
        showFindings(m_reading.findings, false);
    }
}

void ScriptSession::showFindings(const std::vector<scriptcheck::Problem>& findings, bool alarm) {
    const std::string file = std::filesystem::path(m_source->path()).filename().string();
    std::string text =
        alarm ? file + " does not read as saved" +
                    (m_outcome == Outcome::UNREADABLE ? std::string(":")
                                                      : std::string("; the last good version plays on:"))
              : "The script check found:";
    for (const auto& finding : findings) text += "\n" + describe(finding);
    text += "\n(tap here to close)";
    m_stage->showNotice(text, alarm);
}

void ScriptSession::watchFile() {
    // A target not found at the start is not looked up again. After a broken save changed() is
    // false until the bytes differ once more, so its findings are logged once and not at each
    // check.
    if (!m_source->found() || !m_source->changed()) return;
    // Kept apart from m_reading until it is known to read: the report and talk() must go on
    // describing the version that plays.
    Reading reading = m_source->read();
    if (!reading.reads) {
        m_brokenFindings.clear();
        for (const auto& finding : reading.findings) {
            eng::logError("%s", describe(finding).c_str());
            m_brokenFindings.push_back(describe(finding));
        }
        showFindings(reading.findings, true);
        return;
    }
    eng::logInfo("script: %s saved; playing it again", m_source->path().c_str());
    m_reading = std::move(reading);
    m_brokenFindings.clear();
    // Counts only saves that were played again, not the first play or saves that did not read.
    ++m_reloads;
    play();
}

void ScriptSession::ended() {
    // Leaving PLAYING keeps afterFrame() from coming here again on the next frame.
    m_outcome = Outcome::FINISHED;
    eng::logInfo("script: %s played to its end", m_source->playName().c_str());
    m_stage->showNotice("End of " + m_source->playName() +
                            (m_watch ? ": save the file to play it again." : ". Close the window to quit."),
                        false);
}

void ScriptSession::afterFrame() {
    ++m_frame;
    if (m_frame == 1) {
        start();
        return;
    }
    if (!m_stage) return;
    // The stage has to be the running scene before the player starts. A request stays pending over
    // as many frames as that takes, and play() clears it.
    if (m_playRequested && eng::Director::getInstance().getRunningScene() == m_stage.get()) play();
    if (m_outcome == Outcome::PLAYING) {
        GSPlayer* player = GSPlayer::getInstance();
        if (!player->isPlaying()) {
            ended();
        } else if (m_tapThrough) {
            // Stepped only while the script plays, at most once a frame, since the stepper needs a
            // frame between pressing and lifting.
            m_stepper.afterFrame(player->getTalkWindow());
        }
    }
    // Frames 15, 30, 45 and so on; each check reads the whole file, so it is not done on every
    // frame.
    if (m_watch && m_frame % kWatchFrames == 0) watchFile();
}

void ScriptSession::writeReport(JsonWriter& json) const {
    json.StartObject();
    json.Key("target");
    json.String(m_target.c_str());
    json.Key("file");
    // The source is made on the first frame, so a report written before that gives an empty path.
    json.String(m_source ? m_source->path().c_str() : "");
    json.Key("from");
    json.Int(m_fromLine);
    json.Key("outcome");
    json.String(outcomeName(m_outcome));
    json.Key("reloads");
    json.Int(m_reloads);
    json.Key("lines");
    json.StartArray();
    for (size_t i = 0; i < m_reading.talk.size(); ++i) {
        const TalkLine& line = m_reading.talk[i];
        json.StartObject();
        json.Key("line");
        json.Int(line.line);
        json.Key("owner");
        json.String(line.owner.c_str());
        json.Key("text");
        json.String(line.text.c_str());
        json.Key("shown");
        // Line i of the script goes with the i-th text shown. With five lines of talk and three
        // shown, the last two get null.
        if (i < m_shownLines.size()) {
            json.String(m_shownLines[i].c_str());
        } else {
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.Key("findings");
    json.StartArray();
    for (const auto& finding : m_reading.findings) json.String(describe(finding).c_str());
    json.EndArray();
    json.Key("unread_save");
    json.StartArray();
    // Problems of a later save that did not read, apart from "findings", which belong to
    // m_reading. A save that reads empties this list. A file that did not read at the very start
    // has its problems under "findings".
    for (const auto& finding : m_brokenFindings) json.String(finding.c_str());
    json.EndArray();
    json.Key("notice");
    json.String(m_stage ? m_stage->noticeText().c_str() : "");
    json.EndObject();
}

std::shared_ptr<ScriptSession> attachScriptSession(HeadlessRunner& runner, const std::string& target,
                                                   const std::string& scratchDir) {
    auto session = std::make_shared<ScriptSession>(runner.options(), target, scratchDir);
    // The hook and the report field each hold the shared_ptr, so the session lives as long as
    // either is kept. The runner is held by reference and must outlive its hook.
    runner.addFrameHook([session, &runner](int64_t) {
        session->afterFrame();
        // Asked after the frame's work, so a script that is missing or does not read stops an
        // unwatched run on its first frame.
        if (session->over()) runner.stop();
    });
    runner.report().addField("script", [session](JsonWriter& json) { session->writeReport(json); });
    return session;
}

}  // namespace host::writer
