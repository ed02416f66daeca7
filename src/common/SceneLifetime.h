#pragma once

#include <memory>

namespace mirel::scene {

// A dialog's answer may come after the scene that asked for it is gone; the answer
// checks the scene's lifetime before touching it.
class SceneLifetime {
public:
    using Watch = std::weak_ptr<const bool>;

    [[nodiscard]] Watch watch() const { return m_alive; }
    [[nodiscard]] static bool alive(const Watch& watch) { return !watch.expired(); }

private:
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace mirel::scene
