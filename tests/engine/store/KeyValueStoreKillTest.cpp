#include "StoreFixture.h"

#include "engine/time/Rand48.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int kKeys = 4;

uint64_t fnv1a(const uint8_t* data, size_t size) {
    uint64_t hash = 1469598103934665603ULL;
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ULL;
    }
    return hash;
}

void append(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

uint64_t readLe(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

std::string keyOf(int k) {
    return "slot" + std::to_string(k);
}

// generation, key index, a payload whose length and bytes (NULs included) vary
// with both, and a checksum over everything before it: a torn value cannot pass.
std::vector<uint8_t> makeRecord(uint64_t generation, int key) {
    std::vector<uint8_t> out;
    append(out, generation, 8);
    append(out, static_cast<uint64_t>(key), 4);
    const size_t length = 64 + (generation * 977 + static_cast<uint64_t>(key) * 131) % 6000;
    uint64_t x = generation * 31 + static_cast<uint64_t>(key);
    for (size_t i = 0; i < length; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        out.push_back(i % 7 == 0 ? 0 : static_cast<uint8_t>(x >> 56));
    }
    append(out, fnv1a(out.data(), out.size()), 8);
    return out;
}

// The generation a record carries, or none when it is torn or not ours.
std::optional<uint64_t> checkRecord(const std::vector<uint8_t>& value, int key) {
    if (value.size() < 20 ||
        fnv1a(value.data(), value.size() - 8) != readLe(value.data() + value.size() - 8, 8) ||
        readLe(value.data() + 8, 4) != static_cast<uint64_t>(key)) {
        return std::nullopt;
    }
    const uint64_t generation = readLe(value.data(), 8);
    if (value != makeRecord(generation, key)) {
        return std::nullopt;
    }
    return generation;
}

bool writeAll(int fd, const void* data, size_t size) {
    return ::write(fd, data, size) == static_cast<ssize_t>(size);
}

// Child: rewrites every key each round and flushes, reporting each flush that returned.
[[noreturn]] void writerLoop(int reportFd, uint64_t firstGeneration) {
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    for (uint64_t generation = firstGeneration;; ++generation) {
        for (int k = 0; k < kKeys; ++k) {
            if (!store.setData(keyOf(k), makeRecord(generation, k))) {
                ::_exit(3);
            }
        }
        if (!store.flush() || !writeAll(reportFd, &generation, sizeof generation)) {
            ::_exit(4);
        }
    }
}

class KeyValueStoreKillTest : public StoreFixture {};

TEST_F(KeyValueStoreKillTest, EveryReopenFindsOneCompleteFlush) {
    eng::Rand48 random;
    random.seed(20260101);
    uint64_t committed = 0;  // newest generation found on disk so far, 0 = none yet
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        store().close();  // no open connection may cross the fork
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writerLoop(fds[1], committed + 1);
        }
        ::close(fds[1]);

        // Kill after a random number of completed flushes plus a random extra delay,
        // so the kill lands anywhere in a write or a flush.
        const long wantFlushes = random.nextLong() % 25;
        uint64_t reported = 0;
        for (long i = 0; i < wantFlushes; ++i) {
            ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
                << "writer stopped early";
        }
        for (long spin = random.nextLong() % 3000; spin > 0; --spin) {
            sched_yield();
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed with " << status;
        // Flushes reported before the kill are still in the pipe.
        uint64_t late = 0;
        while (::read(fds[0], &late, sizeof late) == static_cast<ssize_t>(sizeof late)) {
            reported = late;
        }
        ::close(fds[0]);

        std::optional<uint64_t> found;
        int present = 0;
        for (int k = 0; k < kKeys; ++k) {
            const std::optional<std::vector<uint8_t>> value = store().getData(keyOf(k));
            if (!value) {
                continue;
            }
            ++present;
            const std::optional<uint64_t> generation = checkRecord(*value, k);
            ASSERT_TRUE(generation.has_value()) << "torn value under " << keyOf(k);
            if (found) {
                EXPECT_EQ(*generation, *found) << "keys from different flushes";
            }
            found = generation;
        }
        ASSERT_TRUE(present == 0 || present == kKeys) << present << " of " << kKeys << " keys present";
        const uint64_t onDisk = found.value_or(0);
        // Every flush that returned is on disk; at most one more got in before the kill.
        EXPECT_GE(onDisk, std::max(reported, committed));
        EXPECT_LE(onDisk, std::max(reported, committed) + 1);
        committed = onDisk;
    }
    // The writer made progress overall, so the rounds did exercise the store.
    EXPECT_GT(committed, 0U);
}

TEST_F(KeyValueStoreKillTest, UnflushedWritesVanish) {
    store().close();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        eng::KeyValueStore& s = eng::KeyValueStore::getInstance();
        const bool ok = s.setString("kept", "flushed") && s.flush() && s.setString("kept", "overwritten") &&
                        s.setString("fresh", "never flushed") && s.remove("kept");
        const char answer = ok ? 'y' : 'n';
        writeAll(fds[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    char answer = 0;
    ASSERT_EQ(::read(fds[0], &answer, 1), 1);
    ::close(fds[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(answer, 'y');

    EXPECT_EQ(store().getString("kept"), "flushed");
    EXPECT_FALSE(store().getString("fresh").has_value());
}

}  // namespace
