#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Texture2D;
}  // namespace eng

namespace gs {

// One picture load of a tag on the engine's loader thread, with the loading screen up while it
// waits. The completion runs on the main thread in a later frame, or at once for a cached
// picture; it never runs once the load's owner is gone.
class TextureLoad {
public:
    using Callback = std::function<void(eng::Texture2D*)>;

    TextureLoad() = default;
    TextureLoad(const TextureLoad&) = delete;
    TextureLoad& operator=(const TextureLoad&) = delete;
    // A run stopped mid-load takes the loading screen down with it.
    ~TextureLoad();

    // `done` gets the texture, or null when the file is missing or damaged.
    void start(const std::string& path, Callback done);

private:
    void finish();

    std::shared_ptr<char> m_Token = std::make_shared<char>();
    bool m_Waiting = false;
    bool m_ShowsLoading = false;
};

}  // namespace gs
