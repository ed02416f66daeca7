// A sprite sheet's property list, read as the frame cache reads it.
#include "FuzzSetup.h"

#include "engine/plist/Plist.h"
#include "engine/render/SpriteFrameCache.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    const std::optional<eng::Value> root =
        eng::Plist::parseString(std::string(reinterpret_cast<const char*>(data), size));
    // The sheet functions below need a map, so text that does not parse, or has another type at
    // its root, ends here.
    if (!root || root->getType() != eng::Value::Type::Map) return 0;
    const eng::ValueMap& sheet = root->asValueMap();
    (void)eng::SpriteFrameCache::textureFileForSheet("fuzz/sheet.plist", sheet);
    // Filled when a sheet is refused, which is not a failure here.
    std::string error;
    (void)eng::SpriteFrameCache::readSheet(sheet, error);
    return 0;
}
