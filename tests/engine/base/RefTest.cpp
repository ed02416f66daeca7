#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Counts destructions so tests can see exactly when an object dies.
class Probe : public Ref {
public:
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }

private:
    int* m_deaths;
};

TEST(RefTest, ReleaseToZeroDeletesAndRetainKeepsAlive) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->retain();
    p->release();
    EXPECT_EQ(deaths, 0);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, PoolReleasesOnceAtClear) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();  // someone took ownership before the frame ended
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(kept));

    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(kept));

    // A second clear must not release again.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

// An object whose destructor autoreleases another: the newcomer waits for the next clear.
class Chain : public Ref {
public:
    Chain(int* deaths, Ref* next) : m_deaths(deaths), m_next(next) {}
    ~Chain() override {
        ++*m_deaths;
        m_next->autorelease();
    }

private:
    int* m_deaths;
    Ref* m_next;
};

TEST(RefTest, AutoreleaseDuringClearWaitsForNextClear) {
    int deaths = 0;
    auto* second = new Probe(&deaths);
    (new Chain(&deaths, second))->autorelease();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(second));
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 2);
}

TEST(RefPtrTest, RetainsReleasesAndSurvivesSelfAssignment) {
    int deaths = 0;
    auto* raw = new Probe(&deaths);
    {
        RefPtr<Probe> a(raw);
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        raw->release();  // the handle is now the only owner
        RefPtr<Probe> b = a;
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        b = b.get();  // self-assignment through the raw pointer
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        RefPtr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        c.reset();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace eng
