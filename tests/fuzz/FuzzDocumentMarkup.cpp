// The small markup of the help, terms and commercial-transactions documents.
#include "FuzzSetup.h"
#include "home/sub/DocumentMarkup.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    std::vector<DocumentMarkup::Block> blocks;
    std::string error;
    const bool ok =
        DocumentMarkup::parse(std::string(reinterpret_cast<const char*>(data), size), blocks, error);
    // A refusal always says why.
    if (!ok && error.empty()) std::abort();
    return 0;
}
