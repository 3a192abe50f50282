/*
 * Exercises the process-wide log: what is written through Debug is read back from the recent list,
 * from a LogCapture or from the log file. The log outlives the single test, so the fixture
 * silences its echo and empties the recent list before a test, then closes the file and restores
 * the echo after it. The last test stands apart: it needs no log, only environment variables, to
 * check where the state folder is placed.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/Debug.h"
#include "platform/os/Log.h"
#include "platform/os/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// Keeps the thousands of lines some cases write off the test output.
class LogTest : public ::testing::Test {
protected:
    // The echo setting is remembered first because TearDown puts back what was there, not a fixed
    // value. Clearing the recent list lets the tests assert exact sizes.
    void SetUp() override {
        _echoed = Log::Get().Echoes();
        Log::Get().SetEcho(false);
        Log::Get().ClearRecent();
    }
    // Local TempDir objects are already destroyed when this runs, so a file left open by a failed
    // ASSERT is closed here before the next test logs.
    void TearDown() override {
        Log::Get().CloseFile();
        Log::Get().SetEcho(_echoed);
    }

private:
    bool _echoed = false;
};

TEST_F(LogTest, DebugCallsReachRecentWithTheirLevels) {
    Debug::Log("进度恢复");
    Debug::LogWarning("slow frame");
    Debug::LogError("一键加群失败:no handler");
    auto recent = Log::Get().Recent();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].level, LogLevel::Info);
    EXPECT_EQ(recent[0].text, "进度恢复");
    EXPECT_EQ(recent[1].level, LogLevel::Warning);
    EXPECT_EQ(recent[2].level, LogLevel::Error);
    EXPECT_EQ(recent[2].text, "一键加群失败:no handler");
}

TEST_F(LogTest, RecentKeepsTheLastThousandOldestFirst) {
    for (int i = 0; i < 1005; ++i) Debug::Log("line " + std::to_string(i));
    auto all = Log::Get().Recent(5000);
    ASSERT_EQ(all.size(), Log::RecentCapacity);
    EXPECT_EQ(all.front().text, "line 5");
    EXPECT_EQ(all.back().text, "line 1004");
    auto lastTwo = Log::Get().Recent(2);
    ASSERT_EQ(lastTwo.size(), 2u);
    EXPECT_EQ(lastTwo[0].text, "line 1003");
    Log::Get().ClearRecent();
    EXPECT_TRUE(Log::Get().Recent().empty());
}

TEST_F(LogTest, NestedCapturesSeeWhatWasWrittenDuringTheirLives) {
    LogCapture outer;
    Debug::Log("before inner");
    {
        LogCapture inner;
        Debug::LogWarning("during inner");
        Debug::LogWarning("during inner again");
        EXPECT_FALSE(inner.Contains("before inner"));
        EXPECT_EQ(inner.Count("during inner"), 2);
    }
    Debug::Log("after inner");
    EXPECT_EQ(outer.Entries().size(), 4u);
    // Count matches substrings: "before inner", both "during inner" lines and "after inner" make
    // four. The inner capture's end must not stop the outer one.
    EXPECT_EQ(outer.Count("inner"), 4);
    EXPECT_FALSE(outer.Contains("absent"));
}

TEST_F(LogTest, WritersOnManyThreadsLoseNoEntry) {
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < 500; ++i) Debug::LogWarning("from a worker");
        });
    for (auto& writer : writers) writer.join();
    // 8 threads times 500 lines is 4000. The capture holds them all, although the recent list
    // stops at its capacity.
    EXPECT_EQ(capture.Count("from a worker"), 4000);
    EXPECT_EQ(Log::Get().Recent(5000).size(), Log::RecentCapacity);
}

TEST_F(LogTest, TheFileGetsMarkedLinesAppendedInNewFolders) {
    test::TempDir dir;
    fs::path file = dir.path() / "state" / "brickwave" / Log::FileName;
    ASSERT_TRUE(Log::Get().OpenFile(file));
    Debug::LogWarning("first run");
    // Opening the same path again without closing stands for a second run: "first run" must still
    // be there, so opening may not truncate.
    ASSERT_TRUE(Log::Get().OpenFile(file));
    Debug::LogError("second run");
    Debug::Log("info");
    Log::Get().CloseFile();

    std::ifstream in(file);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "[W] first run\n[E] second run\n[I] info\n");
}

// A start that logs a huge text, or a long session, must not fill the disk with the log.
TEST_F(LogTest, TheFileIsCappedAndRotatedToOneOlderFile) {
    test::TempDir dir;
    fs::path file = dir.path() / "game.log";
    ASSERT_TRUE(Log::Get().OpenFile(file));
    const std::string huge(1u << 20, 'x');  // cut to one line's limit
    // A call adds about MaxLineBytes to the file however long its text is, so the loop writes
    // roughly three times the cap and forces rotation more than once.
    for (size_t written = 0; written < 3 * Log::MaxFileBytes; written += Log::MaxLineBytes) Debug::Log(huge);
    Debug::Log(huge);
    Debug::Log("the last line");
    Log::Get().CloseFile();
    // The bound leaves room for one full line past the cap, plus 64 bytes for what is added to the
    // text.
    EXPECT_LE(fs::file_size(file), Log::MaxFileBytes + Log::MaxLineBytes + 64);
    EXPECT_LE(fs::file_size(file.string() + ".1"), Log::MaxFileBytes + Log::MaxLineBytes + 64);
    EXPECT_FALSE(fs::exists(file.string() + ".2"));
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // 1u << 20 is 1048576: a cut line still tells how long its text was.
    EXPECT_NE(text.find("(1048576 bytes)"), std::string::npos);
    EXPECT_NE(text.find("the last line"), std::string::npos);
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReported) {
    test::TempDir dir;
    // A regular file sits where the parent folder would have to be, so the folder cannot be made,
    // whatever the user's permissions.
    std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
    LogCapture capture;
    EXPECT_FALSE(Log::Get().OpenFile(dir.path() / "blocker" / Log::FileName));
    EXPECT_TRUE(capture.Contains("cannot open the log file"));
}

TEST(LogStateFolder, FollowsTheXdgRules) {
    struct Case {
        const char* state;
        const char* home;
        const char* expected;
    };
    // An empty or relative state path counts as unset and falls back to the home folder. With
    // neither variable, the folder passed in is used as it is, without "brickwave" appended.
    const Case cases[] = {
        {"/st", "/home/p", "/st/brickwave"},
        {nullptr, "/home/p", "/home/p/.local/state/brickwave"},
        {"", "/home/p", "/home/p/.local/state/brickwave"},
        {"relative/state", "/home/p", "/home/p/.local/state/brickwave"},
        {nullptr, nullptr, "/data"},
    };
    for (const Case& c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.state);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Log::DefaultStateFolder("/data"), fs::path(c.expected))
            << (c.state ? c.state : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace bw
