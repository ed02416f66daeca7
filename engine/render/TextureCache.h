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
#include <unordered_set>
#include <vector>

namespace eng {

struct TextureCacheInfo {
    size_t count = 0;
    size_t bytes = 0;
};

// How much of its detail a picture loaded from a file keeps: all, or half across and down
// (a quarter of the memory) while the frame is shown at half its size or less.
enum class TextureDetail { Full = 1, Half = 2 };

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
    // for them. Missing ones are left to that request, which reports them. `ready`, when given,
    // runs on the main thread once all of them are cached (at once when they already are).
    void prefetchImages(const std::vector<std::string>& paths, std::function<void()> ready = nullptr);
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

    // Pictures loaded from then on are held at this detail; those cached at another are decoded
    // again in the background and swapped in when ready (drawn as they are meanwhile).
    void setDetail(TextureDetail detail);
    [[nodiscard]] TextureDetail getDetail() const { return m_detail; }
    // A picture held at half detail that is drawn enlarged (a picture drawn at twice its size)
    // would show its texels: it is decoded again at full detail, and loaded so (also after it
    // left the cache) until the detail is set anew. Cheap to call on every draw.
    void requestFullDetail(const Texture2D& texture);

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
    // A picture to decode, and the texel step to hold it at.
    struct Pending {
        std::string key;
        int step = 1;
    };
    using Decoded = std::shared_ptr<std::optional<Texels>>;

    TextureCache();
    [[nodiscard]] std::string keyFor(const std::string& path) const;
    [[nodiscard]] int stepFor(const std::string& key) const;
    [[nodiscard]] static std::optional<Texels> decode(const Pending& pending);
    // Starts decoding a file's picture in the background unless it is on its way already.
    void queueDecode(const std::string& key);
    void loaderLoop();
    // Without threads: decodes up to `count` queued pictures now, the rest in later frames.
    void decodeOnMainThread(int count);
    void finishAsync(const std::string& key, const Decoded& texels);
    // Null when the texels are empty.
    Texture2D* insertFromFile(const std::string& key, Texels texels);
    void forget(const std::string& key);

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    // Keys of the textures decoded from files (the others cannot be decoded again), and of
    // the pictures asked back at full detail.
    std::unordered_set<std::string> m_fromFiles;
    std::unordered_set<std::string> m_keptFull;
    TextureDetail m_detail = TextureDetail::Full;
    // Main thread only: callbacks of loads in flight, by key.
    std::unordered_map<std::string, std::vector<Callback>> m_waiting;

    std::mutex m_mutex;  // guards the loader queue
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Pending> m_queue;
    bool m_decoding = false;
    bool m_stopping = false;
    bool m_threaded;
    std::deque<Pending> m_mainQueue;  // without threads: waiting for a frame to decode them
    std::thread m_loader;
};

}  // namespace eng
