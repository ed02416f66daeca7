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
    ++m_revision;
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
