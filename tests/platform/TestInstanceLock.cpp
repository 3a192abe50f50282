/*
 * Checks that a folder's lock has one holder at a time, within this process and across processes,
 * and that resetting the returned pointer gives it up.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/store/InstanceLock.h"
#include "support/TempDir.h"

namespace bw {
namespace {

// Exit status of a child process that tries to take the lock: 0 = it got it.
int AcquireInChildProcess(const std::filesystem::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        std::string error;
        // _exit skips the exit handlers and buffered output copied from the parent by fork, so the
        // child does not run the test program's own ending.
        _exit(InstanceLock::Acquire(folder, error) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which matches neither expected result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, ASecondAcquireInThisProcessIsRefusedUntilRelease) {
    test::TempDir dir;
    std::string error;
    auto first = InstanceLock::Acquire(dir.path(), error);
    ASSERT_NE(first, nullptr) << error;

    EXPECT_EQ(InstanceLock::Acquire(dir.path(), error), nullptr);
    EXPECT_EQ(error, "another Brickwave is already running on " + dir.path().string());

    first.reset();
    EXPECT_NE(InstanceLock::Acquire(dir.path(), error), nullptr) << error;
}

TEST(InstanceLock, AnotherProcessIsRefusedUntilRelease) {
    test::TempDir dir;
    std::string error;
    // Neither folder exists yet; Acquire has to create both.
    auto lock = InstanceLock::Acquire(dir.path() / "new" / "folder", error);
    ASSERT_NE(lock, nullptr) << error;
    EXPECT_EQ(AcquireInChildProcess(dir.path() / "new" / "folder"), 1);
    lock.reset();
    EXPECT_EQ(AcquireInChildProcess(dir.path() / "new" / "folder"), 0);
}

}  // namespace
}  // namespace bw
