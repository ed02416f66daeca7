#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// A picture ready for drawing. It keeps its pixels, and each drawing device makes its own copy
// on first use, so a texture loaded before any renderer exists (or drawn by several: the window
// and a render texture) always works.
class Texture2D : public Ref {
public:
    // What a drawing device keeps of a texture; owned by the texture, keyed by the device.
    class DeviceCopy {
    public:
        virtual ~DeviceCopy() = default;
    };

    // Autoreleased; null for an empty image.
    static Texture2D* createWithImage(Image image);

    [[nodiscard]] int getPixelsWide() const { return m_image.getWidth(); }
    [[nodiscard]] int getPixelsHigh() const { return m_image.getHeight(); }
    // One design unit per pixel.
    [[nodiscard]] Size getContentSize() const;
    [[nodiscard]] const Image& getImage() const { return m_image; }
    // Memory the pixels take, as counted by the texture cache.
    [[nodiscard]] size_t getByteSize() const { return m_image.getPixels().size(); }

    // Replaces the pixels (render textures redraw); device copies refresh on their next use.
    void setImage(Image image);
    // Bumped by every setImage, so a device can tell its copy is stale.
    [[nodiscard]] uint64_t getRevision() const { return m_revision; }

    // True when every pixel of the region (in texture pixels, clipped to the picture) has full
    // alpha: drawn untinted, it needs no blending whatever the rest of the sheet holds.
    // Answered once per region and picture revision.
    [[nodiscard]] bool isOpaque(const Rect& sourcePixels) const;

    [[nodiscard]] DeviceCopy* findDeviceCopy(uint64_t deviceId) const;
    // A cache of the device, not part of the picture: hence const.
    void setDeviceCopy(uint64_t deviceId, std::unique_ptr<DeviceCopy> copy) const;

private:
    friend class Factory;
    explicit Texture2D(Image image);

    Image m_image;
    uint64_t m_revision = 0;
    mutable std::unordered_map<uint64_t, bool> m_opaqueRegions;
    mutable std::vector<std::pair<uint64_t, std::unique_ptr<DeviceCopy>>> m_copies;
};

}  // namespace eng
