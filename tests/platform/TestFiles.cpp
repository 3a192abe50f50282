/*
 * Tests file access that is confined to one data folder, the choice of that folder, and when
 * writes wait for the disk. Each test gets its own temporary root with the data folder as a child,
 * so files can be placed beside it and checked to be out of reach. What lies outside is read back
 * through a second Files object rooted there. Failures are provoked with real links and a real
 * size limit, and a LogCapture opened before the call picks up the message it logs.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/DiskWait.h"
#include "platform/os/Files.h"
#include "platform/os/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// Caps the size of any file this process writes, so writes fail with EFBIG the way they
// fail on a full disk (a read-only folder would not stop root).
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process; once ignored, the oversized write returns an error instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered. With the hard limit untouched, an ordinary process may
        // raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse, so the old signal handler is not back while the cap still applies.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int);
};

class FilesTest : public ::testing::Test {
protected:
    // The order of these members matters: _data is built from _root and _files from _data, and the
    // temporary folder is destroyed last.
    test::TempDir _root;
    fs::path _data = _root.path() / "data";
    Files _files{_data};
};

TEST_F(FilesTest, ResolveKeepsPathsInsideTheDataFolder) {
    struct Case {
        std::string relative;
        std::optional<fs::path> expected;  // relative to the data folder; nullopt = refused
    };
    // A path is judged by where it ends up, not by its dots: a/../b.json stays inside,
    // a/../../outside.json climbs one level too far, and ..hidden is an ordinary name. The last
    // case passes its length of 10 to keep the null byte, at which a system call would cut the
    // name short.
    const std::vector<Case> cases = {
        {"JsonData/SkillData.json", fs::path("JsonData/SkillData.json")},
        {"a/../b.json", fs::path("b.json")},
        {"..hidden", fs::path("..hidden")},
        {"", fs::path()},
        {".", fs::path()},
        {"../outside.json", std::nullopt},
        {"a/../../outside.json", std::nullopt},
        {"..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {std::string("name\0.json", 10), std::nullopt},
    };
    for (const Case& c : cases) {
        auto resolved = _files.Resolve(c.relative);
        if (!c.expected) {
            EXPECT_EQ(resolved, std::nullopt) << c.relative;
        } else {
            // Appending an empty path would add a trailing separator, and the result would no
            // longer compare equal to _data.
            EXPECT_EQ(resolved, c.expected->empty() ? _data : _data / *c.expected) << c.relative;
        }
    }
}

TEST_F(FilesTest, EscapingPathsTouchNothingOutside) {
    fs::path victim = _root.path() / "victim.txt";
    std::ofstream(victim) << "keep";
    LogCapture log;
    EXPECT_FALSE(_files.WriteTextAtomic("../victim.txt", "overwritten"));
    EXPECT_FALSE(_files.Delete("../victim.txt"));
    EXPECT_FALSE(_files.ReadText("../victim.txt"));
    // An absolute path to a file that does exist must still be reported as absent.
    EXPECT_FALSE(_files.Exists(victim.string()));
    std::string newName;
    EXPECT_FALSE(_files.MoveAside("../victim.txt", newName));
    EXPECT_EQ(*Files(_root.path()).ReadText("victim.txt"), "keep");
    EXPECT_TRUE(log.Contains("refused a file path outside the data folder"));
}

TEST_F(FilesTest, LinksInsideTheFolderLeadNowhere) {
    fs::path elsewhere = _root.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(_data);
    std::ofstream(elsewhere / "secret.json") << "keep";
    // These paths hold no dots and look internal, so only a look at the disk reveals the links:
    // one replaces a folder on the way, the other the file itself.
    fs::create_directory_symlink(elsewhere, _data / "JsonData");
    fs::create_symlink(elsewhere / "secret.json", _data / "Account.json");
    LogCapture log;
    EXPECT_FALSE(_files.WriteTextAtomic("JsonData/SkillData.json", "{}"));
    EXPECT_FALSE(_files.WriteTextAtomic("Account.json", "{}"));
    EXPECT_FALSE(_files.ReadText("Account.json"));
    EXPECT_FALSE(_files.ReadText("JsonData/secret.json"));
    EXPECT_FALSE(fs::exists(elsewhere / "SkillData.json"));
    EXPECT_EQ(*Files(elsewhere).ReadText("secret.json"), "keep");
    EXPECT_TRUE(log.Contains("through a symbolic link"));
}

TEST_F(FilesTest, AtomicWriteCreatesFoldersAndReplacesContent) {
    ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", "{\"old\":1}"));
    ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", "{\"new\":2}"));
    EXPECT_EQ(_files.ReadText("JsonData/SkillData.json"), "{\"new\":2}");
    // An empty extension lists every file, so a leftover temporary would show up here.
    EXPECT_EQ(_files.List("JsonData", ""), std::vector<std::string>{"SkillData.json"}) << "no temporary left";
}

TEST_F(FilesTest, AFailedAtomicWriteKeepsTheOldFile) {
    ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", "old content"));
    LogCapture log;
    {
        // The cap of 64 bytes leaves room for short files, while the 4096 bytes of new content run
        // into it part-way. It covers the whole process, so it is lifted before the checks.
        FileSizeLimit limit(64);
        EXPECT_FALSE(_files.WriteTextAtomic("JsonData/SkillData.json", std::string(4096, 'n')));
    }
    EXPECT_EQ(_files.ReadText("JsonData/SkillData.json"), "old content");
    EXPECT_EQ(_files.List("JsonData", ""), std::vector<std::string>{"SkillData.json"}) << "no temporary left";
    EXPECT_TRUE(log.Contains("the previous file is kept"));
}

TEST_F(FilesTest, ListGivesSortedFileNamesByExtension) {
    for (const char* name : {"b.json", "a.json", "c.txt", "d.json.bak"})
        ASSERT_TRUE(_files.WriteTextAtomic(name, "x"));
    // A folder whose name ends in .json must not be listed as a file, nor counted in the total of
    // four below.
    ASSERT_TRUE(_files.CreateDirectories("folder.json"));
    const std::vector<std::string> jsonFiles = {"a.json", "b.json"};
    EXPECT_EQ(_files.List("", "json"), jsonFiles);
    // The dot names the data folder just as the empty path does, and the extension may be given
    // with or without its own dot.
    EXPECT_EQ(_files.List(".", ".json"), jsonFiles);
    EXPECT_EQ(_files.List("", "").size(), 4u);
    EXPECT_TRUE(_files.List("missing", "json").empty());
}

TEST_F(FilesTest, DeleteRemovesAFileAndAcceptsAMissingOne) {
    ASSERT_TRUE(_files.WriteTextAtomic("a.json", "x"));
    EXPECT_TRUE(_files.Delete("a.json"));
    EXPECT_FALSE(_files.Exists("a.json"));
    // Deleting what is already gone counts as success, so callers need no check beforehand.
    EXPECT_TRUE(_files.Delete("a.json"));
}

TEST_F(FilesTest, MoveAsideKeepsEachDamagedCopy) {
    std::vector<std::string> names;
    // The second round moves a file of the same name aside right after the first, so the new name
    // has to be made unique.
    for (const char* content : {"first", "second"}) {
        ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", content));
        std::string newName;
        ASSERT_TRUE(_files.MoveAside("JsonData/SkillData.json", newName));
        EXPECT_EQ(newName.rfind("SkillData.json.bad-", 0), 0u) << newName;
        EXPECT_FALSE(_files.Exists("JsonData/SkillData.json"));
        names.push_back(newName);
    }
    ASSERT_NE(names[0], names[1]);
    EXPECT_EQ(_files.ReadText("JsonData/" + names[0]), "first");
    EXPECT_EQ(_files.ReadText("JsonData/" + names[1]), "second");
}

TEST(FilesDataFolder, FollowsTheXdgRules) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(Files::DefaultDataFolder(), fs::path("/xdg/brickwave"));
    }
    // A null value stands for an unset variable, the case in which the folder is derived from
    // HOME.
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/p");
    EXPECT_EQ(Files::DefaultDataFolder(), fs::path("/home/p/.local/share/brickwave"));
}

// A deferred write replaces the file whole at once; only the wait for the disk moves to the
// end of the deferral, after which writes wait again.
TEST_F(FilesTest, ADeferredWriteWaitsForTheDiskOnlyWhenTheDeferralEnds) {
    _files.DeferSync();
    // The counter only grows, so each check compares it with a reading taken just before.
    double before = DiskWait::Seconds();
    ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", "{\"100\":0}"));
    ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", "{\"100\":1}"));
    EXPECT_EQ(DiskWait::Seconds(), before);
    EXPECT_EQ(_files.ReadText("JsonData/SkillData.json"), "{\"100\":1}");
    EXPECT_EQ(_files.List("JsonData", ""), std::vector<std::string>{"SkillData.json"}) << "no temporaries";

    EXPECT_TRUE(_files.EndDeferredSync());
    EXPECT_GT(DiskWait::Seconds(), before);
    EXPECT_FALSE(_files.syncDeferred());
    before = DiskWait::Seconds();
    ASSERT_TRUE(_files.WriteTextAtomic("JsonData/SkillData.json", "{\"100\":2}"));
    EXPECT_GT(DiskWait::Seconds(), before);
}

}  // namespace
}  // namespace bw
