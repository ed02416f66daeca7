#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Sprite frames by name, filled from property-list sprite sheets (formats 0 to 3).
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // The texture is "metadata"/"textureFileName" relative to the sheet, else the sheet's name
    // with ".png" for its extension. False (with a log line) when the sheet or its picture is
    // missing or damaged; a sheet already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Several sheets at once: their pictures decode side by side, the sheets are added in the
    // order given. False when any of them could not be added (each is logged).
    bool addSpriteFramesWithFiles(const std::vector<std::string>& plists);
    // Starts decoding the sheets' pictures in the background (see TextureCache::prefetchImages),
    // so that adding them later only installs what is decoded. Unreadable sheets are left to
    // the add, which reports them.
    void prefetchSpriteFramesWithFiles(const std::vector<std::string>& plists) const;
    [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Forgets the sheet and the frames it added.
    void removeSpriteFramesFromFile(const std::string& plist);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent (no log: callers also ask to find out).
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

    // A frame of a sheet as read from its dictionary, before there is a texture: what its
    // SpriteFrame is made of, and the other names it is known by.
    struct SheetFrame {
        std::string name;
        std::vector<std::string> aliases;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size originalSize;
    };

    // The texture a sheet names, resolved as addSpriteFramesWithFile does.
    [[nodiscard]] static std::string textureFileForSheet(const std::string& plist, const ValueMap& sheet);
    // One frame of a sheet of the given format; null when the format is unknown.
    [[nodiscard]] static SpriteFrame* frameFromDictionary(const ValueMap& frame, int format,
                                                          Texture2D* texture);
    // The frames of a sheet, by name, as addSpriteFramesWithFile reads them. None, with the
    // reason in `error`, when it has no "frames" dictionary or an unknown format.
    [[nodiscard]] static std::optional<std::vector<SheetFrame>> readSheet(const ValueMap& sheet,
                                                                          std::string& error);

private:
    SpriteFrameCache() = default;
    bool addSheet(const std::string& plist, const ValueMap& sheet, Texture2D* texture);
    [[nodiscard]] static std::string sheetKey(const std::string& plist);

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // the sheet that added it; empty for frames added one by one
    };
    std::unordered_map<std::string, Entry> m_frames;
    // Sheet (full path) -> the frame names it added.
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;
};

}  // namespace eng
