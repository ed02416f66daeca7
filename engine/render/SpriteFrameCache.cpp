/*
 * Turns property-list sheets into named sprite frames: a sheet is parsed, its texture is loaded
 * through TextureCache, readSheet turns its dictionaries into plain values and addSheet registers
 * the frames made from them. Two maps hold the result: m_frames finds a frame by name or alias,
 * and m_sheets lists, under the sheet's resolved path, the names it added, which is also what
 * marks it as loaded. When two sheets share a name the later one takes it. The static readers
 * touch neither map.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/plist/Plist.h"
#include "engine/render/GeometryString.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace eng {

namespace {

const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

// A missing key reads as an empty string here, and as zero or false in the two helpers below, so a
// frame with a field left out is still read.
std::string stringOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asString() : std::string();
}

float floatOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asFloat() : 0.f;
}

bool boolOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr && v->asBool();
}

// A sheet without metadata, or whose metadata gives no format, counts as format 0.
int formatOf(const ValueMap& sheet) {
    const Value* metadata = find(sheet, "metadata");
    if (metadata == nullptr) return 0;
    const Value* format = find(metadata->asValueMap(), "format");
    return format != nullptr ? format->asInt() : 0;
}

// Must be asked before sheetFrameOf, whose switch sends every number other than 0, 1 and 2 to the
// format 3 reader.
bool knownFormat(int format) {
    return format >= 0 && format <= 3;
}

// Where one frame of a sheet of a known format sits.
SpriteFrameCache::SheetFrame sheetFrameOf(const ValueMap& frame, int format) {
    SpriteFrameCache::SheetFrame out;
    switch (format) {
        case 0: {
            // Format 0 keeps each number under its own key and has no rotation flag, so `rotated`
            // stays false.
            out.rect = Rect(floatOf(frame, "x"), floatOf(frame, "y"), floatOf(frame, "width"),
                            floatOf(frame, "height"));
            out.offset = Vec2(floatOf(frame, "offsetX"), floatOf(frame, "offsetY"));
            // As floats: the sign of the smallest int cannot be turned round.
            out.originalSize =
                Size(std::abs(floatOf(frame, "originalWidth")), std::abs(floatOf(frame, "originalHeight")));
            // A zero in either dimension means the untrimmed size is not known, so the frame
            // counts as untrimmed: 0x40 with a 30x40 rectangle becomes 30x40.
            if (out.originalSize.width == 0 || out.originalSize.height == 0) out.originalSize = out.rect.size;
            return out;
        }
        case 1:
        case 2: {
            out.rect = rectFromString(stringOf(frame, "frame"));
            // Format 1 shares this branch, but a "rotated" key in it is ignored.
            out.rotated = format == 2 && boolOf(frame, "rotated");
            out.offset = pointFromString(stringOf(frame, "offset"));
            out.originalSize = sizeFromString(stringOf(frame, "sourceSize"));
            if (out.originalSize.width == 0 || out.originalSize.height == 0) out.originalSize = out.rect.size;
            return out;
        }
        default: {  // 3
            const Size size = sizeFromString(stringOf(frame, "spriteSize"));
            out.offset = pointFromString(stringOf(frame, "spriteOffset"));
            out.originalSize = sizeFromString(stringOf(frame, "spriteSourceSize"));
            // The size inside textureRect is dropped in favour of spriteSize: an origin of (10,
            // 20) and a spriteSize of 30x40 give the rectangle (10, 20, 30, 40).
            out.rect = Rect(rectFromString(stringOf(frame, "textureRect")).origin, size);
            out.rotated = boolOf(frame, "textureRotated");
            if (out.originalSize.width == 0 || out.originalSize.height == 0) out.originalSize = size;
            return out;
        }
    }
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

// Different spellings that resolve to one file share a key, so they count as one sheet. A path
// that resolves to nothing is its own key.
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
            // The slash is kept in the prefix: a sheet found at "res/ui/a.plist" that names
            // "b.png" gives "res/ui/b.png".
            const size_t slash = base.find_last_of('/');
            return slash == std::string::npos ? name : base.substr(0, slash + 1) + name;
        }
    }
    const size_t dot = plist.find_last_of('.');
    const size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a directory, not to an extension: "v1.2/hero" becomes
    // "v1.2/hero.png", while "ui/hero.plist" becomes "ui/hero.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

SpriteFrame* SpriteFrameCache::frameFromDictionary(const ValueMap& frame, int format, Texture2D* texture) {
    if (!knownFormat(format)) return nullptr;
    const SheetFrame read = sheetFrameOf(frame, format);
    return SpriteFrame::createWithTexture(texture, read.rect, read.rotated, read.offset, read.originalSize);
}

std::optional<std::vector<SpriteFrameCache::SheetFrame>> SpriteFrameCache::readSheet(const ValueMap& sheet,
                                                                                     std::string& error) {
    const Value* frames = find(sheet, "frames");
    if (frames == nullptr || frames->getType() != Value::Type::Map) {
        error = "has no frames";
        return std::nullopt;
    }
    const int format = formatOf(sheet);
    if (!knownFormat(format)) {
        error = "has unknown format " + std::to_string(format);
        return std::nullopt;
    }
    std::vector<SheetFrame> out;
    for (const auto& [name, entry] : frames->asValueMap()) {
        const ValueMap& dict = entry.asValueMap();
        SheetFrame frame = sheetFrameOf(dict, format);
        frame.name = name;
        if (const Value* aliases = find(dict, "aliases")) {
            for (const Value& alias : aliases->asValueVector()) frame.aliases.push_back(alias.asString());
        }
        out.push_back(std::move(frame));
    }
    // Sorting makes the outcome independent of the map's order. It matters when a name is both a
    // frame and another frame's alias: if "a" has the alias "b" and a frame "b" exists too,
    // addSheet registers "b" last and the real frame wins.
    std::sort(out.begin(), out.end(),
              [](const SheetFrame& a, const SheetFrame& b) { return a.name < b.name; });
    return out;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFiles({plist});
}

bool SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    struct Pending {
        const std::string* plist;
        std::optional<Value> root;
        std::string textureFile;
    };
    // Work is split into two passes so that the pictures can be decoded together between them. The
    // second pass follows the caller's order, which decides who owns a name that several sheets
    // define.
    std::vector<Pending> pending;
    std::vector<std::string> textureFiles;
    bool ok = true;
    for (const std::string& plist : plists) {
        if (isSpriteFramesWithFileLoaded(plist)) continue;
        auto root = Plist::parseFile(plist);
        if (!root || root->getType() != Value::Type::Map) {
            logError("sprite sheet %s cannot be read", plist.c_str());
            ok = false;
            continue;
        }
        std::string textureFile = textureFileForSheet(plist, root->asValueMap());
        textureFiles.push_back(textureFile);
        // The pointer refers into the caller's list, which outlives this call. The parsed root is
        // kept so that the second pass need not read the file again.
        pending.push_back({&plist, std::move(root), std::move(textureFile)});
    }
    TextureCache& textures = TextureCache::getInstance();
    textures.addImages(textureFiles);
    for (const Pending& p : pending) {
        Texture2D* texture = textures.getTextureForKey(p.textureFile);  // null: logged by the load
        // `ok` stands last so that an earlier failure cannot short-circuit addSheet: the remaining
        // sheets are still added, and the result stays false.
        ok = texture != nullptr && addSheet(*p.plist, p.root->asValueMap(), texture) && ok;
    }
    return ok;
}

void SpriteFrameCache::prefetchSpriteFramesWithFiles(const std::vector<std::string>& plists,
                                                     std::function<void()> ready) const {
    std::vector<std::string> textureFiles;
    for (const std::string& plist : plists) {
        // Skipped before parsing, so a sheet that cannot be found does not reach the parser from
        // here.
        if (isSpriteFramesWithFileLoaded(plist) ||
            FileUtils::getInstance().fullPathForFilename(plist).empty())
            continue;
        const auto root = Plist::parseFile(plist);
        if (root && root->getType() == Value::Type::Map)
            textureFiles.push_back(textureFileForSheet(plist, root->asValueMap()));
    }
    TextureCache::getInstance().prefetchImages(textureFiles, std::move(ready));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    // Asked before the texture is touched, so repeating the call for a loaded sheet does not load
    // textureFile.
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
    std::string error;
    // The whole sheet is read before either map changes, so a rejected sheet leaves the cache as
    // it was.
    const auto frames = readSheet(sheet, error);
    if (!frames) {
        logError("sprite sheet %s %s", plist.c_str(), error.c_str());
        return false;
    }
    const std::string key = sheetKey(plist);
    std::vector<std::string> names;
    for (const SheetFrame& read : *frames) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, read.rect, read.rotated, read.offset, read.originalSize);
        if (frame == nullptr) continue;
        // Overwrites an entry of the same name. The earlier sheet still lists that name, so the
        // key stored here is what shows who owns it now.
        m_frames[read.name] = Entry{frame, key};
        names.push_back(read.name);
        for (const std::string& alias : read.aliases) {
            // An alias leads to the same SpriteFrame object, not to a copy: a change made through
            // one name shows under the other.
            m_frames[alias] = Entry{frame, key};
            names.push_back(alias);
        }
    }
    // Recorded even when the sheet has an empty "frames" dictionary, so such a sheet counts as
    // loaded too.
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
        // The name may already be gone through removeSpriteFrameByName. If sheets A and B both
        // define "hero" and B came later, removing A finds B's key in the entry and skips it.
        auto frame = m_frames.find(name);
        if (frame != m_frames.end() && frame->second.sheet == it->first) m_frames.erase(frame);
    }
    m_sheets.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // With no sheet key in the entry, removing a sheet that once defined the same name leaves this
    // frame in place. A null frame is ignored and does not clear the name.
    if (frame != nullptr) m_frames[name] = Entry{frame, std::string()};
}

// The pointer is borrowed from the cache: a caller that needs the frame beyond its removal has to
// hold a reference of its own.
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
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
