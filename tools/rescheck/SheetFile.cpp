/*
 * Reads a sheet from property list text and finds the frames that do not fit its texture. Parsing
 * goes through the engine's own readers and stops at the first reason to refuse the sheet. The
 * bounds test is separate because it needs the texture's real size, which the caller has to
 * supply.
 */
#include "tools/rescheck/SheetFile.h"

#include "engine/base/Log.h"
#include "engine/plist/Plist.h"

namespace rescheck {
namespace {

// The engine's reader tells why a property list is refused in a log line; that line becomes
// the reason we report.
std::optional<eng::Value> readPlist(const std::string& xml, std::string& error) {
    std::string said;
    // The sink holds a reference to the local string, so it must be removed before this function
    // returns. Only the first line at warning level or above is kept.
    const int sink = eng::Log::addSink([&said](eng::LogLevel level, const std::string& line) {
        if (level >= eng::LogLevel::Warning && said.empty()) said = line;
    });
    auto value = eng::Plist::parseString(xml);
    eng::Log::removeSink(sink);
    if (!value) error = "not a well-formed property list (" + said + ")";
    return value;
}

}  // namespace

std::optional<SheetFile> SheetFile::parse(const std::string& xml, const std::string& plist,
                                          std::string& error) {
    const auto root = readPlist(xml, error);
    if (!root) return std::nullopt;
    const eng::ValueMap& sheet = root->asValueMap();  // empty unless the top level is a dict
    auto frames = eng::SpriteFrameCache::readSheet(sheet, error);
    if (!frames) return std::nullopt;
    if (frames->empty()) {
        error = "has no frames";
        return std::nullopt;
    }
    for (const Frame& f : *frames) {
        // A rectangle that is missing or not in braces reads as all zeros.
        if (f.rect == eng::Rect::ZERO) {
            error = "frame '" + f.name + "' has no rectangle";
            return std::nullopt;
        }
    }
    return SheetFile(eng::SpriteFrameCache::textureFileForSheet(plist, sheet), std::move(*frames));
}

std::vector<std::string> SheetFile::framesOutside(int textureWidth, int textureHeight) const {
    std::vector<std::string> out;
    for (const Frame& f : m_frames) {
        const eng::Vec2& o = f.rect.origin;
        // A rotated frame keeps its upright size in the list but lies on its side in the texture,
        // so the sides are swapped. A 30x50 frame at (480,0) would end at 510 upright and fit a
        // 512 wide texture; rotated it ends at 530 and is reported.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        // parse() refuses only a rectangle that is zero throughout, so one with a position but no
        // width or height is caught here.
        if (w <= 0 || h <= 0) {
            out.push_back("frame '" + f.name + "' is empty");
        } else if (o.x < 0 || o.y < 0 || o.x + w > textureWidth || o.y + h > textureHeight) {
            out.push_back("frame '" + f.name + "' (" + std::to_string(static_cast<int>(o.x)) + "," +
                          std::to_string(static_cast<int>(o.y)) + " " + std::to_string(static_cast<int>(w)) +
                          "x" + std::to_string(static_cast<int>(h)) + ") reaches outside the " +
                          std::to_string(textureWidth) + "x" + std::to_string(textureHeight) + " texture");
        }
    }
    return out;
}

}  // namespace rescheck
