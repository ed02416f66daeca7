#include <chrono>
#include <cstdio>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "GameSession.h"
#include "GameTrace.h"
#include "HeadlessRunner.h"
#include "HostOptions.h"
#include "HostSetup.h"
#include "InputScript.h"
#include "SaveLevers.h"
#include "Screenshots.h"
#include "StreetSlots.h"
#include "WindowRunner.h"
#include "app/Settings.h"
#include "autoplay/AutoplaySession.h"
#include "autoplay/Autoplayer.h"
#include "writer/WriterRun.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures are large and come and go on several threads; a fixed threshold keeps
    // them in mappings of their own, handed back whole when freed, instead of letting glibc
    // raise it and leave their pages in each thread's heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    host::HostOptions options;
    const host::ParseResult parsed = host::parseHostOptions(argc, argv, options);
    if (parsed.status == host::ParseStatus::Help) {
        std::fputs(host::hostUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    if (parsed.status == host::ParseStatus::Error) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), host::hostUsage(argv[0]).c_str());
        return 2;
    }
    // A bad input file or a refused save change stops the program before anything runs.
    host::InputScriptResult input;
    if (!options.inputPath.empty()) {
        input = host::loadInputScript(options.inputPath);
        if (!input.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", options.inputPath.c_str(), input.error.c_str());
            return 2;
        }
    }
    if (!options.saveSet.empty() && !host::applySaveSet(options)) return 2;
    if (options.saveDump) return host::dumpStoredSave(options);
    if (!options.versionHost.empty()) app::Settings::setVersionHost(options.versionHost);
    if (host::writer::isWriterRun(options)) return host::writer::runWriterTool(options);
    if (options.headless) {
        host::HeadlessRunner runner(options);
        host::attachGameSession(runner);
        host::attachGameTrace(runner);
        host::attachInputScript(runner, std::move(input.events), host::streetSlotOnScreen);
        const eng::Size screen = host::screenSize(
            options,
            eng::Size(host::HeadlessRunner::kDefaultFrameWidth, host::HeadlessRunner::kDefaultFrameHeight));
        host::Screenshots screenshots(options, host::headlessFrameCount(options), screen);
        screenshots.attach(runner);
        const auto player = options.autoplay ? host::autoplay::attachAutoplay(runner) : nullptr;
        const int status = runner.run();
        return status == 0 && player && player->stuck() ? 1 : status;
    }
    if (!options.inputPath.empty())
        std::fputs("--input plays in --headless runs only; ignoring it\n", stderr);
    host::WindowRunner window(options);
    if (options.autoplay) {
        // In the window the player plays on real time, so a person can watch it.
        auto player = host::autoplay::makeWindowAutoplayer(options);
        const auto started = std::chrono::steady_clock::now();
        window.setFrameHook([player, started] {
            player->afterFrame(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        });
    }
    return window.run();
}
