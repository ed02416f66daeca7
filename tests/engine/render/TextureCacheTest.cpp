/*
 * Loads small pictures through the texture cache and checks what callers get back: loads made at
 * once, loads in the background, joined and failed requests, prefetching, dropping unused
 * textures, changes of detail and decoding without threads. A background load passes through two
 * stages: waiting for the loads gets the picture decoded, and draining the main-thread queue then
 * puts the texture in the cache and runs the callbacks. The tests look at the state between those
 * stages, so the order of wait and drain matters. Cache and queue are shared by the whole process,
 * so the fixture empties both and a test that changes a setting puts it back.
 */
#include "RenderTestSupport.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace rendertest;

class TextureCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Work left in the shared queue by an earlier test runs here, before this test's files and
        // counts exist.
        queue().drain();
        writePng("a.png", solidImage(3, 2, kRed));
        writePng("b.png", solidImage(4, 4, kBlue));
        // A real PNG cut short, as a broken download or a full disk leaves it.
        std::ifstream whole(m_dir + "b.png", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        writeText("damaged.png", bytes.substr(0, bytes.size() / 2));
    }
    void TearDown() override {
        // The order matters: the wait lets running decodes finish, the drain delivers them, and
        // the removal then also takes out what the drain has just cached. Emptied first, the cache
        // could be filled again by a late load.
        cache().waitForAsyncLoads();
        queue().drain();
        cache().removeAllTextures();
        RenderTest::TearDown();
    }
    static eng::TextureCache& cache() { return eng::TextureCache::getInstance(); }
    static eng::MainThreadQueue& queue() { return eng::MainThreadQueue::getInstance(); }

    // What a callback left behind. The texture is a plain pointer that keeps nothing alive, so a
    // test that needs it for longer takes its own reference.
    struct Result {
        int calls = 0;
        eng::Texture2D* texture = nullptr;
        std::thread::id thread;
    };
    // The callback writes through references to `r` and `order`, so both must outlive the drain
    // that runs it.
    static eng::TextureCache::Callback record(Result& r, std::vector<int>* order = nullptr, int tag = 0) {
        return [&r, order, tag](eng::Texture2D* t) {
            ++r.calls;
            r.texture = t;
            r.thread = std::this_thread::get_id();
            if (order != nullptr) order->push_back(tag);
        };
    }
};

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedAndCounted) {
    eng::Texture2D* a = cache().addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 3);
    EXPECT_EQ(a->getPixelsHigh(), 2);
    EXPECT_EQ(a->getImage().pixelAt(2, 1), kRed);
    EXPECT_EQ(cache().addImage("a.png"), a);
    EXPECT_EQ(cache().getTextureForKey("a.png"), a);
    ASSERT_NE(cache().addImage("b.png"), nullptr);

    const eng::TextureCacheInfo info = cache().getCachedTextureInfo();
    EXPECT_EQ(info.count, 2u);
    // Four bytes a pixel: 3 x 2 x 4 = 24 for a.png and 4 x 4 x 4 = 64 for b.png, 88 in all.
    EXPECT_EQ(info.bytes, 3u * 2 * 4 + 4u * 4 * 4);

    cache().removeTextureForKey("a.png");
    EXPECT_EQ(cache().getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache().getCachedTextureInfo().count, 1u);
}

TEST_F(TextureCacheTest, MissingOrDamagedFilesGiveNullAndALogLine) {
    EXPECT_EQ(cache().addImage("absent.png"), nullptr);
    EXPECT_TRUE(loggedLine("missing resource: absent.png"));
    EXPECT_EQ(cache().addImage("damaged.png"), nullptr);
    EXPECT_TRUE(loggedLine("cannot decode image"));
    // A failed load leaves no empty entry under its name.
    EXPECT_EQ(cache().getCachedTextureInfo().count, 0u);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadAndJoinsRequestsInFlight) {
    Result first, second;
    std::vector<int> order;
    // Counted beforehand so that the check below measures what these two requests add: one task
    // for both, not one each.
    const size_t before = queue().pending();
    cache().addImageAsync("b.png", record(first, &order, 1));
    cache().addImageAsync("b.png", record(second, &order, 2));
    cache().waitForAsyncLoads();

    // Decoded, but nothing happens before the main thread drains its queue; one decode for both.
    EXPECT_EQ(first.calls + second.calls, 0);
    EXPECT_EQ(cache().getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(queue().pending(), before + 1);

    queue().drain();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(first.texture, cache().getTextureForKey("b.png"));
    EXPECT_EQ(first.thread, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // Cached now: the callback runs at once.
    Result third;
    cache().addImageAsync("b.png", record(third));
    EXPECT_EQ(third.calls, 1);
    EXPECT_EQ(third.texture, first.texture);
}

TEST_F(TextureCacheTest, AsyncFailuresAndUnboundCallbacks) {
    Result missing, damaged, unbound;
    cache().addImageAsync("absent.png", record(missing));
    cache().addImageAsync("damaged.png", record(damaged));
    cache().addImageAsync("a.png", record(unbound));
    // The callback cannot have run yet, since that takes a drain; unbinding takes away the
    // callback but leaves the load going.
    cache().unbindImageAsync("a.png");
    cache().waitForAsyncLoads();
    EXPECT_EQ(missing.calls + damaged.calls, 0) << "failures are reported in a later frame too";
    queue().drain();

    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(damaged.calls, 1);
    EXPECT_EQ(damaged.texture, nullptr);
    EXPECT_EQ(unbound.calls, 0);
    EXPECT_NE(cache().getTextureForKey("a.png"), nullptr) << "the unbound load still fills the cache";
    EXPECT_TRUE(loggedLine("missing resource: absent.png"));
}

TEST_F(TextureCacheTest, PrefetchSaysWhenAllItsPicturesAreCached) {
    ASSERT_NE(cache().addImage("a.png"), nullptr);
    int ready = 0;
    // One cached, one to decode, one missing (left to the load that needs it).
    cache().prefetchImages({"a.png", "b.png", "absent.png"}, [&ready] { ++ready; });
    EXPECT_EQ(ready, 0) << "b.png is still on its way";
    cache().waitForAsyncLoads();
    EXPECT_EQ(ready, 0) << "decoded is not yet cached";
    queue().drain();
    EXPECT_EQ(ready, 1);
    EXPECT_NE(cache().getTextureForKey("b.png"), nullptr);
    EXPECT_FALSE(loggedLine("missing resource: absent.png"));

    // All cached already, or nothing to fetch: ready at once.
    cache().prefetchImages({"a.png", "b.png"}, [&ready] { ++ready; });
    cache().prefetchImages({}, [&ready] { ++ready; });
    EXPECT_EQ(ready, 3);
    // A further drain shows that neither of the two immediate calls was also queued to run a
    // second time.
    queue().drain();
    EXPECT_EQ(ready, 3);
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndHeldOnesKept) {
    eng::RefPtr<eng::Texture2D> held = cache().addImage("a.png");
    ASSERT_NE(cache().addImage("b.png"), nullptr);
    // Gives up any reference the pool still holds, which leaves b.png to the cache alone; a.png
    // has `held` as well.
    eng::AutoreleasePool::getInstance().clear();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("a.png"), held.get());
    EXPECT_EQ(cache().getTextureForKey("b.png"), nullptr);
}

// A window showing the screen at half its size holds pictures from files at half detail: those
// loaded from then on, those cached already (the same textures, once decoded again) and one
// whose load was under way; pictures made in memory keep theirs. Back at full, all are whole.
TEST_F(TextureCacheTest, PicturesFromFilesFollowTheDetailAsked) {
    const auto settle = [] {
        for (int i = 0; i < 2; ++i) {  // a load finished at the old detail goes round once more
            cache().waitForAsyncLoads();
            queue().drain();
        }
    };
    eng::RefPtr<eng::Texture2D> cached = cache().addImage("a.png");
    eng::RefPtr<eng::Texture2D> made = cache().addImage(solidImage(4, 4, kBlue), "made");
    Result underWay;
    // Asked for at full detail and not drained before the detail changes, so this is the load
    // caught under way.
    cache().addImageAsync("b.png", record(underWay));
    ASSERT_TRUE(cached && made);

    cache().setDetail(eng::TextureDetail::Half);
    writePng("c.png", solidImage(4, 2, kRed));
    eng::RefPtr<eng::Texture2D> later = cache().addImage("c.png");
    settle();
    ASSERT_EQ(underWay.calls, 1);
    ASSERT_NE(underWay.texture, nullptr);
    eng::RefPtr<eng::Texture2D> loaded = underWay.texture;
    ASSERT_NE(later, nullptr);
    for (const eng::Texture2D* t : {cached.get(), loaded.get(), later.get()}) {
        EXPECT_EQ(t->getTexelStep(), 2);
        // Half the width is rounded up: 3 pixels give 2 texels, and 4 give 2 as well.
        EXPECT_EQ(t->getImage().getWidth(), (t->getPixelsWide() + 1) / 2);
    }
    EXPECT_EQ(cache().getTextureForKey("a.png"), cached.get());
    EXPECT_EQ(cached->getPixelsWide(), 3);
    // With an odd width the second texel covers the last column alone, and still has its colour.
    EXPECT_EQ(cached->getImage().pixelAt(1, 0), kRed);
    EXPECT_EQ(made->getTexelStep(), 1);
    // a.png is held as 2 x 1 texels, b.png as 2 x 2 and c.png as 2 x 1, while the one made in
    // memory stays 4 x 4: 8 + 16 + 8 + 64 = 96 bytes.
    EXPECT_EQ(cache().getCachedTextureInfo().bytes, 2u * 1 * 4 + 2u * 2 * 4 + 2u * 1 * 4 + 4u * 4 * 4);

    cache().setDetail(eng::TextureDetail::Full);
    settle();
    for (const eng::Texture2D* t : {cached.get(), loaded.get(), later.get(), made.get()}) {
        EXPECT_EQ(t->getTexelStep(), 1);
        EXPECT_EQ(t->getImage().getWidth(), t->getPixelsWide());
    }
}

// As in a browser page without threads: the loads decode on the main thread, a few each frame
// (each drain of the main-thread queue), and every one completes in the end.
TEST_F(TextureCacheTest, WithoutThreadsLoadsDecodeAFewAFrameOnTheMainThread) {
    cache().setThreaded(false);
    const std::vector<std::string> names = {"a.png", "b.png", "c.png", "d.png", "e.png"};
    for (const std::string& name : names) writePng(name, solidImage(2, 2, kRed));
    // Sized once, before the callbacks take references to its elements; growing it later could
    // move them.
    std::vector<Result> results(names.size());
    for (size_t i = 0; i < names.size(); ++i) cache().addImageAsync(names[i], record(results[i]));
    const auto completed = [&] {
        size_t n = 0;
        // A load counts when its callback ran exactly once with a texture, so a repeated call
        // would take it out of the count again.
        for (const Result& r : results) n += r.calls == 1 && r.texture != nullptr ? 1 : 0;
        return n;
    };

    size_t frames = 0;
    size_t previous = 0;
    // The limit of 20 ends the loop if a load never completes.
    while (completed() < names.size() && frames < 20) {
        queue().drain();
        ++frames;
        // The counts are unsigned: if the total fell, the difference would wrap to a huge number
        // and fail here too.
        EXPECT_LE(completed() - previous, static_cast<size_t>(eng::TextureCache::kDecodesPerFrame))
            << "frame " << frames;
        previous = completed();
    }
    EXPECT_EQ(completed(), names.size()) << "every load completes";
    // The division rounds down, so this is a lower bound: at two a frame, 5 / 2 asks for 2 frames
    // although 3 would be needed.
    EXPECT_GE(frames, names.size() / eng::TextureCache::kDecodesPerFrame) << "spread over frames";
    for (const Result& r : results) EXPECT_EQ(r.thread, std::this_thread::get_id());
    // The cache outlives this test, and the others count on its threads.
    cache().setThreaded(true);
}

}  // namespace

TEST(TextureCacheWorkers, FollowTheCpusTheProcessMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    // CPU 0 may be outside the allowed set: with CPUs 2 and 3 allowed, this stops at 2.
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // Taken while pinned but checked after the saved mask is back, so the rest of the run does not
    // stay on one CPU.
    const size_t pinned = eng::TextureCache::decodeWorkers();
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(pinned, 1u);
    // Asked again under the restored mask, so the number must follow the mask at each call and not
    // be kept from the first.
    EXPECT_EQ(eng::TextureCache::decodeWorkers(), static_cast<size_t>(CPU_COUNT(&saved)));
}
