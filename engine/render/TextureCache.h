#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

struct TextureCacheInfo {
    size_t count = 0;
    size_t bytes = 0;
};

// Textures by full path. Asynchronous loads decode on one loader thread and finish on the main
// thread (through the main-thread queue, in a later frame); a request for a picture already on
// its way joins the first one.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads now when not cached. Null, with a log line, when the file is missing or damaged.
    Texture2D* addImage(const std::string& path);
    // Loads the pictures not cached yet, decoding them side by side on worker threads; they are
    // cached on this thread in the order given. A missing or damaged one is logged and skipped.
    void addImages(const std::vector<std::string>& paths);
    // How many threads a batch decodes on: the CPUs this process may run on, not the
    // machine's (a process pinned to two cores gains nothing from fifteen decoders).
    [[nodiscard]] static size_t decodeWorkers();
    // A picture made in memory, cached under `key`; an existing texture of that key is replaced.
    Texture2D* addImage(const Image& image, const std::string& key);
    // Cached: the callback runs at once. Otherwise it runs on the main thread once the loader has
    // decoded the file, with null when the file is missing or damaged.
    void addImageAsync(const std::string& path, Callback callback);
    // Starts decoding pictures on the loader thread, to be cached by the time a scene asks
    // for them. Missing ones are left to that request, which reports them.
    void prefetchImages(const std::vector<std::string>& paths);
    // Drops the callbacks waiting for that picture (their owner is going away); the load itself
    // still completes into the cache.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    [[nodiscard]] Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    [[nodiscard]] TextureCacheInfo getCachedTextureInfo() const;

    // Where no threads are (a browser page that is not cross-origin isolated), or when set
    // false, asynchronous loads decode on the main thread instead, kDecodesPerFrame a frame
    // (each frame's drain of the main-thread queue). Waits for the loads under way first.
    static constexpr int kDecodesPerFrame = 2;
    void setThreaded(bool threaded);

    // Blocks until the loader thread has decoded everything asked of it so far (without threads,
    // decodes the rest now); the completions still wait for the main-thread queue. For shutdown
    // and tests.
    void waitForAsyncLoads();

private:
    TextureCache();
    [[nodiscard]] std::string keyFor(const std::string& path) const;
    void loaderLoop();
    // Without threads: decodes up to `count` queued pictures now, the rest in later frames.
    void decodeOnMainThread(int count);
    void finishAsync(const std::string& key, const std::shared_ptr<std::optional<Image>>& image);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    // Main thread only: callbacks of loads in flight, by key.
    std::unordered_map<std::string, std::vector<Callback>> m_waiting;

    std::mutex m_mutex;  // guards the loader queue
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::string> m_queue;
    bool m_decoding = false;
    bool m_stopping = false;
    bool m_threaded;
    std::deque<std::string> m_mainQueue;  // without threads: waiting for a frame to decode them
    std::thread m_loader;
};

}  // namespace eng
