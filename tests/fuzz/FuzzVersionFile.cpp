// The version file as the server sends it.
#include "FuzzSetup.h"
#include "startup/QORVersionManager.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    QORVersionManager* manager = QORVersionManager::getInstance();
    // The manager comes from getInstance() and outlives one input, so both fields are set again
    // before each parse, whatever the last one left there.
    manager->m_CurrentVersion = "1.0.1";
    manager->m_Flags = 248755;
    manager->parseVersionFile(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
