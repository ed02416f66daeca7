#include <cstdio>

#include "GameSession.h"
#include "HeadlessRunner.h"
#include "HostOptions.h"
#include "HostSetup.h"
#include "Screenshots.h"
#include "WindowRunner.h"
#include "app/Settings.h"

int main(int argc, char** argv) {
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
    if (!options.versionHost.empty()) app::Settings::setVersionHost(options.versionHost);
    if (options.headless) {
        host::HeadlessRunner runner(options);
        host::attachGameSession(runner);
        const eng::Size screen = host::screenSize(
            options,
            eng::Size(host::HeadlessRunner::kDefaultFrameWidth, host::HeadlessRunner::kDefaultFrameHeight));
        host::Screenshots screenshots(options, host::headlessFrameCount(options), screen);
        screenshots.attach(runner);
        return runner.run();
    }
    host::WindowRunner window(options);
    return window.run();
}
