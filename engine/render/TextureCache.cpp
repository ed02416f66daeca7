/*
 * Keeps textures by resolved path and loads them at once, several side by side, or in the
 * background. A background load goes from queueDecode to the loader thread, or to small batches on
 * the main-thread queue when unthreaded, and ends in finishAsync, which installs the result and
 * calls the waiters. The texture maps have no lock and belong to the main thread; m_mutex covers
 * the loader's queue and its flags. A key stays in m_waiting from request to finish, so requests
 * for one picture share a decode. Detail changes take the same route and replace texels inside the
 * existing texture.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Threads.h"
#include "engine/fs/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#if defined(__linux__)
#include <sched.h>
#endif

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::TextureCache() : m_threaded(kThreadsAvailable) {
    // Built first so they outlive the cache: the loader thread posts and reads through them
    // until the cache's destructor has joined it.
    (void)MainThreadQueue::getInstance();
    (void)FileUtils::getInstance();
}

TextureCache::~TextureCache() {
    {
        // The flag is set under the lock so that the loader cannot miss it between testing its
        // condition and going to sleep. Clearing the queue drops what has not been started; the
        // join below still waits for a decode in progress.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_loader.joinable()) m_loader.join();
}

std::string TextureCache::keyFor(const std::string& path) const {
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

// The detail's numeric value is the step itself. A key in m_keptFull gets step 1 whatever the
// detail.
int TextureCache::stepFor(const std::string& key) const {
    return m_keptFull.contains(key) ? 1 : static_cast<int>(m_detail);
}

// Runs on helper and loader threads as well, so it works from its argument and reads none of the
// cache's maps; the step was settled beforehand on the main thread.
std::optional<Texels> TextureCache::decode(const Pending& pending) {
    auto image = Image::loadFile(pending.key);
    if (!image) return std::nullopt;
    return Texels::of(std::move(*image), pending.step);
}

Texture2D* TextureCache::insertFromFile(const std::string& key, Texels texels) {
    Texture2D* texture = Texture2D::createWithTexels(std::move(texels));
    if (texture != nullptr) {
        m_textures[key] = texture;
        // Marks the texture as one that can be decoded again from its file at another step.
        // Pictures handed in from memory lack this mark.
        m_fromFiles.insert(key);
    }
    return texture;
}

void TextureCache::forget(const std::string& key) {
    m_textures.erase(key);
    m_fromFiles.erase(key);  // a picture asked back whole comes back whole: m_keptFull stays
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string key = keyFor(path);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second.get();
    auto texels = decode(Pending{key, stepFor(key)});
    return texels ? insertFromFile(key, std::move(*texels)) : nullptr;
}

void TextureCache::addImages(const std::vector<std::string>& paths) {
    std::vector<std::string> keys;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        std::string key = keyFor(path);
        // Two spellings of one file yield the same key, so duplicates are sought among keys, not
        // paths.
        if (m_textures.contains(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(std::move(key));
    }
    if (keys.empty()) return;
    // Decoding is most of a load; the textures themselves are made here, on the main thread.
    std::vector<std::optional<Texels>> decoded(keys.size());
    // Worked out before the helpers start, because stepFor reads members that have no lock.
    std::vector<int> steps;
    for (const std::string& key : keys) steps.push_back(stepFor(key));
    std::atomic<size_t> next{0};
    const auto decodeNext = [&] {
        // The atomic counter gives each index to one worker, so no two threads write the same slot
        // and the results need no lock. They are read after the joins.
        for (size_t i = next++; i < keys.size(); i = next++) decoded[i] = decode(Pending{keys[i], steps[i]});
    };
    const size_t workers = m_threaded ? std::min(keys.size(), decodeWorkers()) : 1;
    std::vector<std::thread> helpers;
    // Counting starts at 1 because this thread decodes too: five pictures and three workers mean
    // two helpers.
    for (size_t w = 1; w < workers; ++w) helpers.emplace_back(decodeNext);
    decodeNext();
    for (std::thread& t : helpers) t.join();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (decoded[i]) insertFromFile(keys[i], std::move(*decoded[i]));
    }
}

size_t TextureCache::decodeWorkers() {
#if defined(__linux__)
    // The process may be confined to fewer processors than the machine has: when two of eight are
    // allowed, this gives 2.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<size_t>(CPU_COUNT(&allowed));
#endif
    // hardware_concurrency may return 0 when it cannot tell; at least one worker is needed.
    return std::max(1u, std::thread::hardware_concurrency());
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture == nullptr) {
        logError("cannot cache an empty picture as %s", key.c_str());
        return nullptr;
    }
    // Also clears the mark of a file load under this key, so a later change of detail does not
    // decode a file over this picture.
    forget(key);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        logWarning("missing resource: %s", path.c_str());
        // Posted, so a missing file is reported after this call has returned, while a cached
        // picture calls back before it returns.
        if (callback) MainThreadQueue::getInstance().post([callback] { callback(nullptr); });
        return;
    }
    if (auto it = m_textures.find(full); it != m_textures.end()) {
        // The callback may remove the texture from the cache; this reference keeps it alive until
        // the callback is done.
        RefPtr<Texture2D> keep = it->second;
        if (callback) callback(keep.get());
        return;
    }
    // This makes the entry in m_waiting that the next line adds to. The result is handed over
    // through the main-thread queue, so it cannot arrive between the two lines.
    queueDecode(full);
    if (callback) m_waiting[full].push_back(std::move(callback));
}

void TextureCache::queueDecode(const std::string& key) {
    // An entry with no callbacks still means a decode is under way, as after a prefetch without
    // `ready`.
    const bool fresh = m_waiting.try_emplace(key).second;
    if (!fresh) return;  // already on its way: this request rides along
    Pending pending{key, stepFor(key)};
    if (!m_threaded) {
        m_mainQueue.push_back(std::move(pending));
        // A batch is posted just when the queue goes from empty to one; after that
        // decodeOnMainThread posts itself again until the queue is empty.
        if (m_mainQueue.size() == 1)
            MainThreadQueue::getInstance().post([this] { decodeOnMainThread(kDecodesPerFrame); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(pending));
        if (!m_loader.joinable()) m_loader = std::thread([this] { loaderLoop(); });
    }
    m_wake.notify_one();
}

void TextureCache::prefetchImages(const std::vector<std::string>& paths, std::function<void()> ready) {
    std::vector<const std::string*> found;
    for (const std::string& path : paths) {
        if (!FileUtils::getInstance().fullPathForFilename(path).empty()) found.push_back(&path);
    }
    if (!ready) {
        for (const std::string* path : found) addImageAsync(*path, nullptr);
        return;
    }
    // Counted from one so that pictures already cached cannot finish the count half-way.
    auto left = std::make_shared<size_t>(found.size() + 1);
    // With two pictures, one of them cached, the count starts at 3: the cached one makes it 2, the
    // closing call 1, and the finished decode 0, which runs `ready` once. With nothing to load,
    // the closing call runs it at once.
    auto countDown = [left, ready](Texture2D*) {
        if (--*left == 0) ready();
    };
    for (const std::string* path : found) addImageAsync(*path, countDown);
    countDown(nullptr);
}

void TextureCache::setThreaded(bool threaded) {
    // Both queues are emptied first, so no request is left in the one that the new mode does not
    // feed.
    waitForAsyncLoads();
    m_threaded = threaded && kThreadsAvailable;
}

void TextureCache::decodeOnMainThread(int count) {
    for (int i = 0; i < count && !m_mainQueue.empty(); ++i) {
        Pending pending = std::move(m_mainQueue.front());
        m_mainQueue.pop_front();
        // Held by a shared pointer so that copying the posted closure does not copy the pixels.
        auto texels = std::make_shared<std::optional<Texels>>(decode(pending));
        MainThreadQueue::getInstance().post([this, key = pending.key, texels] { finishAsync(key, texels); });
    }
    // Posted while the queue drains, so the rest waits for the next frame.
    if (!m_mainQueue.empty())
        MainThreadQueue::getInstance().post([this] { decodeOnMainThread(kDecodesPerFrame); });
}

void TextureCache::loaderLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        Pending pending = std::move(m_queue.front());
        m_queue.pop_front();
        m_decoding = true;
        // Unlocked while decoding so that the main thread can go on queueing. m_decoding shows
        // meanwhile that an empty queue does not yet mean idle.
        lock.unlock();

        auto texels = std::make_shared<std::optional<Texels>>(decode(pending));
        MainThreadQueue::getInstance().post([this, key = pending.key, texels] { finishAsync(key, texels); });

        lock.lock();
        m_decoding = false;
        // By now the last result has been posted, so whoever waited for idle finds it in the
        // main-thread queue.
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void TextureCache::finishAsync(const std::string& key, const Decoded& texels) {
    RefPtr<Texture2D> texture;
    const bool decoded = texels->has_value();
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        texture = it->second;  // loaded synchronously in the meantime, or decoded again
        // Texels are replaced in place so that holders of the texture keep a valid pointer. A
        // result at a step no longer wanted, or for a key now held by a picture from memory, is
        // dropped.
        if (decoded && m_fromFiles.contains(key) && (*texels)->step == stepFor(key) &&
            texture->getTexelStep() != (*texels)->step)
            texture->setTexels(std::move(**texels));
    } else if (decoded) {
        texture = insertFromFile(key, std::move(**texels));
    }
    std::vector<Callback> callbacks;
    // The list is taken out and its entry erased before the calls, because a callback may ask for
    // pictures and change m_waiting. It also lets the check at the end queue the key afresh.
    if (auto it = m_waiting.find(key); it != m_waiting.end()) {
        callbacks = std::move(it->second);
        m_waiting.erase(it);
    }
    for (auto& callback : callbacks) callback(texture.get());
    // The detail changed while this one decoded: once more, at the detail now asked.
    if (decoded && texture && m_fromFiles.contains(key) && texture->getTexelStep() != stepFor(key))
        queueDecode(key);
}

void TextureCache::setDetail(TextureDetail detail) {
    if (detail == m_detail) return;
    m_detail = detail;
    // Requests for full detail last until the next change of detail. Textures at the wrong step
    // stay usable while their replacements decode.
    m_keptFull.clear();
    for (const auto& [key, texture] : m_textures) {
        if (m_fromFiles.contains(key) && texture->getTexelStep() != stepFor(key)) queueDecode(key);
    }
}

void TextureCache::requestFullDetail(const Texture2D& texture) {
    if (texture.getTexelStep() == 1) return;
    for (const auto& [key, held] : m_textures) {
        if (held.get() != &texture) continue;
        // The insert succeeds once per key, so repeated requests queue nothing. If a decode at the
        // old step is under way, finishAsync sees the mismatch and queues another.
        if (m_fromFiles.contains(key) && m_keptFull.insert(key).second) queueDecode(key);
        return;
    }
}

void TextureCache::unbindImageAsync(const std::string& path) {
    // The entry itself stays: the decode still ends in the cache, and a new request for the path
    // can join it.
    if (auto it = m_waiting.find(keyFor(path)); it != m_waiting.end()) it->second.clear();
}

void TextureCache::unbindAllImageAsync() {
    for (auto& [key, callbacks] : m_waiting) callbacks.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(keyFor(key));
    return it != m_textures.end() ? it->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (const auto& [key, held] : m_textures) {
        if (held.get() == texture) {
            forget(std::string(key));  // a copy: forgetting erases the key itself
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    forget(keyFor(key));
}

void TextureCache::removeAllTextures() {
    // Loads under way are not cancelled; their textures enter the cache when they finish.
    m_textures.clear();
    m_fromFiles.clear();
}

void TextureCache::removeUnusedTextures() {
    // Collected first, since forgetting a key erases from the map being walked.
    std::vector<std::string> unused;
    for (const auto& [key, texture] : m_textures) {
        if (texture->getReferenceCount() == 1) unused.push_back(key);
    }
    for (const std::string& key : unused) forget(key);
}

TextureCacheInfo TextureCache::getCachedTextureInfo() const {
    TextureCacheInfo info;
    for (const auto& [key, texture] : m_textures) {
        ++info.count;
        info.bytes += texture->getByteSize();
    }
    return info;
}

void TextureCache::waitForAsyncLoads() {
    // Taking the whole queue in one batch leaves nothing for a further post.
    decodeOnMainThread(static_cast<int>(m_mainQueue.size()));
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waits for decoding, not for installing: the textures appear and the callbacks run when the
    // main-thread queue next handles the posted results.
    m_idle.wait(lock, [this] { return m_stopping || (m_queue.empty() && !m_decoding); });
}

}  // namespace eng
