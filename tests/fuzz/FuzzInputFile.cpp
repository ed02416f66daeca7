// The headless host's input file, as a tester writes it.
#include "FuzzSetup.h"
#include "InputScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    const host::InputScriptResult result =
        host::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    // Either events or a reason, and the events in time order.
    if (!result.error.empty() && !result.events.empty()) std::abort();
    for (size_t i = 1; i < result.events.size(); ++i) {
        if (result.events[i].time < result.events[i - 1].time) std::abort();
    }
    return 0;
}
