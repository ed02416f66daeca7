#include "engine/render/Texture2D.h"

#include <algorithm>

namespace eng {

Texture2D::Texture2D(Image image) : m_image(std::move(image)) {}

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) return nullptr;
    return eng::createWith<Texture2D>(eng::noInit, std::move(image));
}

Size Texture2D::getContentSize() const {
    return Size{static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())};
}

void Texture2D::setImage(Image image) {
    if (image.isEmpty()) return;
    m_image = std::move(image);
    m_opaqueRegions.clear();
    ++m_revision;
}

bool Texture2D::isOpaque(const Rect& sourcePixels) const {
    const int w = getPixelsWide();
    const int h = getPixelsHigh();
    const int x0 = std::clamp(static_cast<int>(sourcePixels.origin.x), 0, w);
    const int y0 = std::clamp(static_cast<int>(sourcePixels.origin.y), 0, h);
    const int x1 = std::clamp(static_cast<int>(sourcePixels.origin.x + sourcePixels.size.width), x0, w);
    const int y1 = std::clamp(static_cast<int>(sourcePixels.origin.y + sourcePixels.size.height), y0, h);
    const uint64_t key = static_cast<uint64_t>(x0) << 48 | static_cast<uint64_t>(y0) << 32 |
                         static_cast<uint64_t>(x1) << 16 | static_cast<uint64_t>(y1);
    if (const auto known = m_opaqueRegions.find(key); known != m_opaqueRegions.end()) return known->second;
    const std::vector<uint8_t>& pixels = m_image.getPixels();
    bool opaque = x1 > x0 && y1 > y0;
    for (int y = y0; y < y1 && opaque; ++y) {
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
        it->second = std::move(copy);
    } else {
        m_copies.emplace_back(deviceId, std::move(copy));
    }
}

}  // namespace eng
