/*
 * Checks how the factory functions build reference counted objects and who owns the result. A test
 * class counts its live instances, which shows when a refused object is deleted and when a
 * successful one is. A successful object belongs to the autorelease pool, so clearing the pool
 * destroys it.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// Counts the live objects; init answers as told and keeps what it was given.
class Made : public Ref {
public:
    static inline int alive = 0;
    ~Made() override { --alive; }

    // Takes the arguments that create passes on. It stores the text even when it is told to fail.
    bool init(bool ok, std::string text) {
        value = std::move(text);
        return ok;
    }
    // Set only by the constructor, while value is set only by init, so a test can tell which way
    // an argument travelled.
    std::string name;
    std::string value;

protected:
    // The constructors are protected, so the factory needs friendship to reach them.
    friend class eng::Factory;
    Made() { ++alive; }
    explicit Made(std::string given) : name(std::move(given)) { ++alive; }
};

class CreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool is emptied before the counter is zeroed. In the other order, leftover objects
        // would push it below zero.
        AutoreleasePool::getInstance().clear();
        Made::alive = 0;
    }
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
};

TEST_F(CreateTest, InitSucceedsOrTheObjectIsGone) {
    struct Case {
        bool initOk;
        bool made;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.initOk);
        Made* m = create<Made>(c.initOk, std::string("given"));
        EXPECT_EQ(m != nullptr, c.made);
        // A failed init deletes at once; a made object lives on the pool's one reference.
        EXPECT_EQ(Made::alive, c.made ? 1 : 0);
        if (m) {
            EXPECT_EQ(m->value, "given");
            EXPECT_EQ(m->getReferenceCount(), 1u);
            EXPECT_TRUE(AutoreleasePool::getInstance().contains(m));
        }
        // Drops the last reference, so m must not be used after this line.
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Made::alive, 0);
    }
}

TEST_F(CreateTest, CreateWithPassesTheConstructorItsArgumentsAndRunsTheSetUp) {
    int setUps = 0;
    Made* m = createWith<Made>(
        [&](Made& made) {
            ++setUps;
            return made.name == "built";  // runs after the constructor
        },
        std::string("built"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(m->name, "built");

    // Without further arguments the default constructor is used.
    EXPECT_EQ(createWith<Made>([](Made&) { return false; }), nullptr);
    EXPECT_EQ(Made::alive, 1) << "the refused one is deleted";
    // Accepted without any set-up, so the pool now holds two objects, and clearing it must bring
    // the count from 2 to 0.
    EXPECT_NE(createWith<Made>(noInit), nullptr);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Made::alive, 0);
}

}  // namespace
}  // namespace eng
