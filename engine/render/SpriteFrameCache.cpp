#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/plist/Plist.h"
#include "engine/render/GeometryString.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>

namespace eng {

namespace {

const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

std::string stringOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asString() : std::string();
}

float floatOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asFloat() : 0.f;
}

int intOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asInt() : 0;
}

bool boolOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr && v->asBool();
}

int formatOf(const ValueMap& sheet) {
    const Value* metadata = find(sheet, "metadata");
    if (metadata == nullptr) return 0;
    const Value* format = find(metadata->asValueMap(), "format");
    return format != nullptr ? format->asInt() : 0;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

std::string SpriteFrameCache::textureFileForSheet(const std::string& plist, const ValueMap& sheet) {
    if (const Value* metadata = find(sheet, "metadata")) {
        const std::string name = stringOf(metadata->asValueMap(), "textureFileName");
        if (!name.empty()) {
            // Relative to the sheet itself, wherever the search paths found it.
            const std::string base = sheetKey(plist);
            const size_t slash = base.find_last_of('/');
            return slash == std::string::npos ? name : base.substr(0, slash + 1) + name;
        }
    }
    const size_t dot = plist.find_last_of('.');
    const size_t slash = plist.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

SpriteFrame* SpriteFrameCache::frameFromDictionary(const ValueMap& frame, int format, Texture2D* texture) {
    switch (format) {
        case 0: {
            const Rect rect(floatOf(frame, "x"), floatOf(frame, "y"), floatOf(frame, "width"),
                            floatOf(frame, "height"));
            const Vec2 offset(floatOf(frame, "offsetX"), floatOf(frame, "offsetY"));
            Size original(static_cast<float>(std::abs(intOf(frame, "originalWidth"))),
                          static_cast<float>(std::abs(intOf(frame, "originalHeight"))));
            if (original.width == 0 || original.height == 0) original = rect.size;
            return SpriteFrame::createWithTexture(texture, rect, false, offset, original);
        }
        case 1:
        case 2: {
            const Rect rect = rectFromString(stringOf(frame, "frame"));
            const bool rotated = format == 2 && boolOf(frame, "rotated");
            const Vec2 offset = pointFromString(stringOf(frame, "offset"));
            Size original = sizeFromString(stringOf(frame, "sourceSize"));
            if (original.width == 0 || original.height == 0) original = rect.size;
            return SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        }
        case 3: {
            const Size size = sizeFromString(stringOf(frame, "spriteSize"));
            const Vec2 offset = pointFromString(stringOf(frame, "spriteOffset"));
            Size original = sizeFromString(stringOf(frame, "spriteSourceSize"));
            const Rect textureRect = rectFromString(stringOf(frame, "textureRect"));
            if (original.width == 0 || original.height == 0) original = size;
            return SpriteFrame::createWithTexture(texture, Rect(textureRect.origin, size),
                                                  boolOf(frame, "textureRotated"), offset, original);
        }
        default:
            return nullptr;
    }
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    auto root = Plist::parseFile(plist);
    if (!root || root->getType() != Value::Type::Map) {
        logError("sprite sheet %s cannot be read", plist.c_str());
        return false;
    }
    const ValueMap& sheet = root->asValueMap();
    Texture2D* texture = TextureCache::getInstance().addImage(textureFileForSheet(plist, sheet));
    if (texture == nullptr) return false;
    return addSheet(plist, sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    Texture2D* texture = TextureCache::getInstance().addImage(textureFile);
    return texture != nullptr && addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (texture == nullptr) return false;
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    auto root = Plist::parseFile(plist);
    if (!root || root->getType() != Value::Type::Map) {
        logError("sprite sheet %s cannot be read", plist.c_str());
        return false;
    }
    return addSheet(plist, root->asValueMap(), texture);
}

bool SpriteFrameCache::addSheet(const std::string& plist, const ValueMap& sheet, Texture2D* texture) {
    const Value* frames = find(sheet, "frames");
    if (frames == nullptr || frames->getType() != Value::Type::Map) {
        logError("sprite sheet %s has no frames", plist.c_str());
        return false;
    }
    const int format = formatOf(sheet);
    if (format < 0 || format > 3) {
        logError("sprite sheet %s has unknown format %d", plist.c_str(), format);
        return false;
    }
    const std::string key = sheetKey(plist);
    std::vector<std::string> names;
    for (const auto& [name, entry] : frames->asValueMap()) {
        const ValueMap& dict = entry.asValueMap();
        SpriteFrame* frame = frameFromDictionary(dict, format, texture);
        if (frame == nullptr) continue;
        m_frames[name] = Entry{frame, key};
        names.push_back(name);
        if (const Value* aliases = find(dict, "aliases")) {
            for (const Value& alias : aliases->asValueVector()) {
                m_frames[alias.asString()] = Entry{frame, key};
                names.push_back(alias.asString());
            }
        }
    }
    m_sheets[key] = std::move(names);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_sheets.count(sheetKey(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_sheets.find(sheetKey(plist));
    if (it == m_sheets.end()) return;
    // A later sheet may have taken over a name; its frame stays.
    for (const std::string& name : it->second) {
        auto frame = m_frames.find(name);
        if (frame != m_frames.end() && frame->second.sheet == it->first) m_frames.erase(frame);
    }
    m_sheets.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) m_frames[name] = Entry{frame, std::string()};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    return it != m_frames.end() ? it->second.frame.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second.frame->getReferenceCount() == 1) {
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
