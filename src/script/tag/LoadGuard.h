#pragma once

#include <functional>
#include <memory>

namespace eng {
class Texture2D;
}  // namespace eng

namespace gs {

// Texture loads finish in a later frame, possibly after the tag that asked was destroyed with
// its run: the callbacks handed out here do nothing once their guard is gone.
class LoadGuard {
public:
    using Callback = std::function<void(eng::Texture2D*)>;

    [[nodiscard]] Callback wrap(Callback callback) const {
        std::weak_ptr<char> alive = m_Token;
        return [alive, callback = std::move(callback)](eng::Texture2D* texture) {
            if (!alive.expired()) callback(texture);
        };
    }

private:
    std::shared_ptr<char> m_Token = std::make_shared<char>();
};

}  // namespace gs
