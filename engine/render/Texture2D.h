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

// A picture as a texture holds it: at full detail, one texel a pixel, or at half detail, one
// texel for each 2x2 block of pixels (a quarter of the memory, for a frame shown at half size
// or less). Coordinates stay in the picture's pixels; a device maps them onto texels.
struct Texels {
    Image image;
    int step = 1;   // picture pixels per texel, across and down: 1 or 2
    int width = 0;  // the picture's own size, in pixels
    int height = 0;

    // The picture at `step` 1, or reduced at 2. A texel's colour is the alpha-weighted mean of
    // its pixels and its alpha their highest: a frame's opaque edge beside transparent padding
    // stays opaque, so two frames laid edge to edge show no seam.
    [[nodiscard]] static Texels of(Image picture, int step = 1);
};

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
    static Texture2D* createWithTexels(Texels texels);

    // The picture's size, whatever the detail it is held at.
    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    // One design unit per pixel.
    [[nodiscard]] Size getContentSize() const;
    // The texels: the picture itself at full detail.
    [[nodiscard]] const Image& getImage() const { return m_image; }
    [[nodiscard]] int getTexelStep() const { return m_step; }
    // The texels covering a region of the picture's pixels, widened to whole texels.
    [[nodiscard]] Rect texelsOf(const Rect& sourcePixels) const;
    // Memory the texels take, as counted by the texture cache.
    [[nodiscard]] size_t getByteSize() const { return m_image.getPixels().size(); }

    // Replaces the pixels (render textures redraw, a detail changes); device copies refresh on
    // their next use.
    void setImage(Image image);
    void setTexels(Texels texels);
    // Bumped by every change of the texels, so a device can tell its copy is stale.
    [[nodiscard]] uint64_t getRevision() const { return m_revision; }

    // True when every texel of the region (in texels, clipped to the image) has full alpha:
    // drawn untinted, it needs no blending whatever the rest of the sheet holds. Answered once
    // per region and revision.
    [[nodiscard]] bool isOpaque(const Rect& texelRegion) const;

    [[nodiscard]] DeviceCopy* findDeviceCopy(uint64_t deviceId) const;
    // A cache of the device, not part of the picture: hence const.
    void setDeviceCopy(uint64_t deviceId, std::unique_ptr<DeviceCopy> copy) const;

private:
    friend class Factory;
    explicit Texture2D(Texels texels);

    Image m_image;
    int m_step = 1;
    int m_width = 0;
    int m_height = 0;
    uint64_t m_revision = 0;
    mutable std::unordered_map<uint64_t, bool> m_opaqueRegions;
    mutable std::vector<std::pair<uint64_t, std::unique_ptr<DeviceCopy>>> m_copies;
};

}  // namespace eng
