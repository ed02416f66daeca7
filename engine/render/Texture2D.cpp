/*
 * Holds a picture's texels in memory at full or half detail and answers questions about them.
 * Texels::of does the costly reduction without a texture, so it can run ahead of the creation or
 * replacement that takes its result. The pixels of an existing texture change in setTexels alone,
 * which also drops the remembered opacity answers and raises the revision by which devices notice
 * a stale copy.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

Texels Texels::of(Image picture, int step) {
    const int w = picture.getWidth();
    const int h = picture.getHeight();
    // The size was read above because the picture is moved away here. Steps other than 2, and
    // empty pictures, are recorded as step 1, so `step` matches what is stored.
    if (step != 2 || picture.isEmpty()) return Texels{std::move(picture), 1, w, h};
    // Rounded up so that an odd last column or row gets a texel: 5x3 pixels become 3x2 texels.
    const int tw = (w + 1) / 2;
    const int th = (h + 1) / 2;
    const std::vector<uint8_t>& in = picture.getPixels();
    std::vector<uint8_t> out(static_cast<size_t>(tw) * th * 4);
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            uint32_t sum[3] = {0, 0, 0};
            uint32_t weight = 0;
            uint8_t alpha = 0;
            // The upper bounds are cut at the picture's edge, so a block there may average two
            // pixels or one.
            for (int y = ty * 2; y < std::min(ty * 2 + 2, h); ++y) {
                for (int x = tx * 2; x < std::min(tx * 2 + 2, w); ++x) {
                    const uint8_t* p = in.data() + (static_cast<size_t>(y) * w + x) * 4;
                    // Weighting keeps hidden colours out. One pixel with red 200 and alpha 255
                    // beside three with alpha 0 gives sum 51000 and weight 255, and (51000 + 127)
                    // / 255 is 200, not a quarter of it.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    weight += p[3];
                    alpha = std::max(alpha, p[3]);
                }
            }
            uint8_t* q = out.data() + (static_cast<size_t>(ty) * tw + tx) * 4;
            // A fully transparent block would divide by zero; its colour stays at the zeros the
            // vector began with.
            if (weight > 0) {
                for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((sum[c] + weight / 2) / weight);
            }
            q[3] = alpha;
        }
    }
    return Texels{Image(tw, th, std::move(out)), 2, w, h};
}

Texture2D::Texture2D(Texels texels)
    : m_image(std::move(texels.image)), m_step(texels.step), m_width(texels.width), m_height(texels.height) {}

Texture2D* Texture2D::createWithImage(Image image) {
    return createWithTexels(Texels::of(std::move(image)));
}

Texture2D* Texture2D::createWithTexels(Texels texels) {
    if (texels.image.isEmpty()) return nullptr;
    return eng::createWith<Texture2D>(eng::noInit, std::move(texels));
}

Size Texture2D::getContentSize() const {
    return Size{static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())};
}

void Texture2D::setImage(Image image) {
    setTexels(Texels::of(std::move(image)));
}

void Texture2D::setTexels(Texels texels) {
    // An empty replacement is ignored: the old pixels and the revision stay.
    if (texels.image.isEmpty()) return;
    m_image = std::move(texels.image);
    m_step = texels.step;
    m_width = texels.width;
    m_height = texels.height;
    m_opaqueRegions.clear();
    ++m_revision;
}

Rect Texture2D::texelsOf(const Rect& sourcePixels) const {
    if (m_step == 1) return sourcePixels;
    const float step = static_cast<float>(m_step);
    // With step 2, pixels 3 to 7 cover texels 1 to 4: 1.5 is rounded down and 3.5 up.
    const float x0 = std::floor(sourcePixels.getMinX() / step);
    const float y0 = std::floor(sourcePixels.getMinY() / step);
    const float x1 = std::ceil(sourcePixels.getMaxX() / step);
    const float y1 = std::ceil(sourcePixels.getMaxY() / step);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Texture2D::isOpaque(const Rect& texelRegion) const {
    const int w = m_image.getWidth();
    const int h = m_image.getHeight();
    const int x0 = std::clamp(static_cast<int>(texelRegion.origin.x), 0, w);
    const int y0 = std::clamp(static_cast<int>(texelRegion.origin.y), 0, h);
    // Clamped from x0 upwards, so a region outside the image, or with a negative width, becomes
    // empty and is reported as not opaque.
    const int x1 = std::clamp(static_cast<int>(texelRegion.origin.x + texelRegion.size.width), x0, w);
    const int y1 = std::clamp(static_cast<int>(texelRegion.origin.y + texelRegion.size.height), y0, h);
    const uint64_t key = static_cast<uint64_t>(x0) << 48 | static_cast<uint64_t>(y0) << 32 |
                         static_cast<uint64_t>(x1) << 16 | static_cast<uint64_t>(y1);
    if (const auto known = m_opaqueRegions.find(key); known != m_opaqueRegions.end()) return known->second;
    const std::vector<uint8_t>& pixels = m_image.getPixels();
    bool opaque = x1 > x0 && y1 > y0;
    for (int y = y0; y < y1 && opaque; ++y) {
        // The extra 3 puts the pointer on the first pixel's alpha byte, and steps of 4 keep it on
        // alpha.
        const uint8_t* row = pixels.data() + (static_cast<size_t>(y) * w + x0) * 4 + 3;
        for (int x = x0; x < x1; ++x, row += 4) {
            if (*row != 255) {
                opaque = false;
                break;
            }
        }
    }
    m_opaqueRegions.emplace(key, opaque);
    return opaque;
}

Texture2D::DeviceCopy* Texture2D::findDeviceCopy(uint64_t deviceId) const {
    for (const auto& [id, copy] : m_copies) {
        if (id == deviceId) return copy.get();
    }
    return nullptr;
}

void Texture2D::setDeviceCopy(uint64_t deviceId, std::unique_ptr<DeviceCopy> copy) const {
    auto it =
        std::find_if(m_copies.begin(), m_copies.end(), [&](const auto& e) { return e.first == deviceId; });
    if (it != m_copies.end()) {
        // Assigning destroys the copy this device had before, so pointers from findDeviceCopy end
        // here.
        it->second = std::move(copy);
    } else {
        m_copies.emplace_back(deviceId, std::move(copy));
    }
}

}  // namespace eng
