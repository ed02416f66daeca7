// An AngelCode text .fnt file.
#include "FuzzSetup.h"

#include "engine/text/BMFontConfiguration.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    // A refused file is a normal outcome, so result and error text are both dropped; only a crash
    // fails an input.
    std::string error;
    (void)eng::BMFontConfiguration::parse(std::string(reinterpret_cast<const char*>(data), size), "fonts/",
                                          error);
    return 0;
}
