/*
 * Reads a sprite sheet's dictionary, loads its picture, then registers a sprite for each usable
 * frame under the frame's name. execute() starts the load and addImageAsync() finishes the work
 * when the picture arrives, using the analyzer, name and dictionary kept in members. m_IsLoading
 * links the two: isComplete() stays false until the callback clears it.
 */
#include "script/tag/GSTDefinePlist.h"

#include "script/GSAnalyzer.h"
#include "script/tag/TagAttributes.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/plist/Plist.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace gs {

namespace {

// Gives null both for a missing key and for a value that is not a map, so callers need one check.
const eng::ValueMap* mapAt(const eng::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == eng::Value::Type::Map ? &it->second.asValueMap()
                                                                            : nullptr;
}

}  // namespace

bool GSTDefinePlist::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    const char* plistName = attr::name(analyzer, element, ATTRIBUTES.text("plistName"));
    if (analyzer == nullptr || plistName == nullptr) return true;
    m_Analyzer = analyzer;
    m_PlistName = plistName;
    auto sheet = eng::FileUtils::getInstance().fullPathForFilename(m_PlistName).empty()
                     ? std::nullopt
                     : eng::Plist::parseFile(m_PlistName);
    if (!sheet || sheet->getType() != eng::Value::Type::Map) {
        eng::logWarning("script sheet %s cannot be read", m_PlistName.c_str());
        // Returning true lets the script go on without these shapes.
        return true;
    }
    m_Dictionary = sheet->asValueMap();
    const std::string texture = eng::SpriteFrameCache::textureFileForSheet(m_PlistName, m_Dictionary);
    // Must be set before the load starts: if the callback ran inside start(), setting the flag
    // afterwards would hold the script for good.
    m_IsLoading = true;
    m_Load.start(texture, [this](eng::Texture2D* loaded) { addImageAsync(loaded); });
    return isComplete();
}

void GSTDefinePlist::addImageAsync(eng::Texture2D* texture) {
    const eng::ValueMap* frames = mapAt(m_Dictionary, "frames");
    if (texture == nullptr || frames == nullptr) {
        eng::logWarning("script sheet %s: %s", m_PlistName.c_str(),
                        texture == nullptr ? "its picture cannot be loaded" : "it has no frames");
    } else {
        const eng::ValueMap* metadata = mapAt(m_Dictionary, "metadata");
        // Stays 0 when the sheet has no metadata or no format entry.
        int format = 0;
        if (metadata != nullptr) {
            auto it = metadata->find("format");
            if (it != metadata->end()) format = it->second.asInt();
        }
        for (const auto& [name, entry] : *frames) {
            eng::SpriteFrame* frame =
                eng::SpriteFrameCache::frameFromDictionary(entry.asValueMap(), format, texture);
            eng::Sprite* sprite = frame != nullptr ? eng::Sprite::create() : nullptr;
            // A frame that cannot be built is skipped; the others are still registered.
            if (sprite == nullptr) continue;
            sprite->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
            sprite->setSpriteFrame(frame);
            m_Analyzer->setShape(name.c_str(), sprite);
        }
    }
    // Reached on failure too, so a bad sheet does not stall the script.
    m_IsLoading = false;
}

bool GSTDefinePlist::isComplete() {
    return !m_IsLoading;
}

}  // namespace gs
