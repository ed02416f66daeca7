#include "writer/WriterRun.h"

#include "GameSession.h"
#include "GameTrace.h"
#include "HeadlessRunner.h"
#include "HostSetup.h"
#include "Screenshots.h"
#include "WindowRunner.h"
#include "writer/ScratchSave.h"
#include "writer/ScriptSession.h"
#include "writer/Storyboard.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace host::writer {

namespace {
constexpr uint64_t kStoryboardSeed = 1;
}  // namespace

bool isWriterRun(const HostOptions& options) {
    return !options.scriptTarget.empty() || !options.storyboardTarget.empty();
}

int runWriterTool(const HostOptions& given) {
    const ScratchSave scratch(given.dataDir);
    if (scratch.dir().empty()) return 1;
    HostOptions options = given;
    options.dataDir = scratch.dir();
    const bool storyboard = !options.storyboardTarget.empty();
    const std::string& target = storyboard ? options.storyboardTarget : options.scriptTarget;
    // The same script gives the same sheet: the street behind it draws its passers-by from the
    // seed, so a storyboard has a fixed one unless it is given.
    if (storyboard && !options.seed) options.seed = kStoryboardSeed;
    if (!options.inputPath.empty()) std::fputs("--input is not played with a script; ignoring it\n", stderr);

    if (!options.headless) {
        WindowRunner window(options);
        auto session = std::make_shared<ScriptSession>(options, target, scratch.dir());
        window.setFrameHook([session] { session->afterFrame(); });
        return window.run();
    }

    HeadlessRunner runner(options);
    attachGameSession(runner);
    attachGameTrace(runner);
    const auto session = attachScriptSession(runner, target, scratch.dir());
    const eng::Size screen = screenSize(
        options, eng::Size(HeadlessRunner::kDefaultFrameWidth, HeadlessRunner::kDefaultFrameHeight));
    std::unique_ptr<Screenshots> screenshots;
    std::unique_ptr<Storyboard> board;
    if (storyboard) {
        board = std::make_unique<Storyboard>(options.storyboardOut, screen);
        board->attach(runner, *session);
    } else {
        // Nobody taps a headless run: each line is tapped through once it is shown whole.
        session->tapThrough();
        screenshots = std::make_unique<Screenshots>(options, headlessFrameCount(options), screen);
        screenshots->attach(runner);
    }
    const int status = runner.run();
    if (status != 0) return status;
    if (board && board->written().empty()) return 1;
    // A run cut short on purpose (watched, or of a given length) still played as it should.
    const bool cutShort = options.watch || options.frames || options.seconds;
    const bool played = session->outcome() == ScriptSession::Outcome::FINISHED ||
                        (cutShort && session->outcome() == ScriptSession::Outcome::PLAYING);
    return played ? 0 : 1;
}

}  // namespace host::writer
