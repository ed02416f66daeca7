#include "HostRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public test::HostRun {};

// This test process plays the game that runs already: it holds the data directory's lock.
TEST_F(InstanceLockTest, SecondGameOnTheSameDataSaysSoAndLeavesItAlone) {
    const std::string args = "--headless --frames 30 --version-host 127.0.0.1:9 --data-dir " + dir.string();
    ASSERT_EQ(runMirel(args), 0);
    const std::filesystem::path store = dir / "store.db";
    ASSERT_TRUE(std::filesystem::exists(store));
    const std::string before = read(store);

    const int fd = ::open((dir / "mirel.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_NE(runMirel(args), 0);
    EXPECT_NE(output().find("the game is already running on " + dir.string()), std::string::npos) << output();
    EXPECT_TRUE(read(store) == before);
    ::close(fd);

    // Once the first one has gone, the next starts as usual.
    EXPECT_EQ(runMirel(args), 0) << output();
    EXPECT_FALSE(read(store) == before);
}

}  // namespace
