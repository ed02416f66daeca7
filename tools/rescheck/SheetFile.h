#pragma once

#include "engine/base/Value.h"
#include "engine/render/SpriteFrameCache.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rescheck {

// A sprite sheet as the game reads it, with the checks the game leaves to us: the sheet has
// frames, each with a rectangle that lies inside its texture.
class SheetFile {
public:
    using Frame = eng::SpriteFrameCache::SheetFrame;

    // Nothing (and `error` set) when the text is not a sheet the game can read. `plist` is
    // where the sheet lies; its texture is found from there.
    [[nodiscard]] static std::optional<SheetFile> parse(const std::string& xml, const std::string& plist,
                                                        std::string& error);

    // The texture the game loads for the sheet.
    [[nodiscard]] const std::string& texture() const { return m_texture; }
    // By name; rectangles as stored, before rotation.
    [[nodiscard]] const std::vector<Frame>& frames() const { return m_frames; }
    // One line per frame that is empty or reaches outside a texture of that size.
    [[nodiscard]] std::vector<std::string> framesOutside(int textureWidth, int textureHeight) const;

private:
    SheetFile(std::string texture, std::vector<Frame> frames)
        : m_texture(std::move(texture)), m_frames(std::move(frames)) {}

    std::string m_texture;
    std::vector<Frame> m_frames;
};

}  // namespace rescheck
