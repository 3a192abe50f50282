/*
 * Runs the built game as a process of its own and judges it from outside, by its exit code, its
 * output and the files it leaves in the data folder. Short runs go through RunGame; tests that
 * must signal or kill a live game talk to it through DriverProcess, one line of JSON each way.
 * After a stop, a kill or a disk error, StoredCoins opens the preferences store inside the test
 * process, so the game must have ended by then.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "support/GameProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using test::RunGame;
using test::RunResult;

// The caller adds what brings the run to an end, such as --frames or a driver session closed by
// quit.
std::string Common(const test::TempDir& data) {
    return "--headless --data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS;
}

TEST(HeadlessRun, TheDriverAnswersTreeAndErrorsLineByLine) {
    test::TempDir data;
    // The middle line is not JSON. It must be answered with ok false and leave the driver running,
    // or the quit after it would get no answer.
    RunResult r = RunGame(Common(data) + " --drive", "{\"cmd\":\"tree\"}\nnonsense\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 3u) << r.out;  // quit answers too
    EXPECT_TRUE(answers[0]["ok"].get<bool>());
    std::vector<std::string> roots;
    // Names are collected first because the place of Canvas among the roots is not fixed.
    for (auto& root : answers[0]["roots"]) roots.push_back(root["name"]);
    EXPECT_NE(std::find(roots.begin(), roots.end(), "Canvas"), roots.end()) << r.out;
    EXPECT_FALSE(answers[1]["ok"].get<bool>());
}

TEST(HeadlessRun, FramesThenACleanExitThatKeepsThePreferencesStore) {
    test::TempDir data;
    RunResult r = RunGame(Common(data) + " --frames 30");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

TEST(HeadlessRun, TheCommandLineEndsWithTheDocumentedCodes) {
    // Refused arguments all end with code 2, and the message repeats the value together with its
    // limits or the reason. The nan case stands apart because C++ number parsing accepts that
    // word, and a test such as "less than 0" is false for it, so a range check alone could let it
    // pass.
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", 0, "--seconds"},
        {"--version", 0, "brickwave"},
        {"--frames -3", 2, "--frames: -3 is too small: it must be 0 or more\n"},
        {"--seconds -0.5", 2, "--seconds: -0.5 is too small: it must be 0 or more\n"},
        {"--step 5", 2, "--step: 5 is out of range: it must be from 0.001 to 1\n"},
        {"--width 50", 2, "--width: 50 is out of range: it must be from 120 to 8192\n"},
        {"--frames lots", 2, "--frames: \"lots\" is not a number\n"},
        {"--seconds nan", 2, "--seconds: \"nan\" is not a number\n"},
        {"--seed -3", 2, "--seed: -3 is too small: it must be 0 or more\n"},
        {"--scene nowhere", 2, "--scene"},
        {"--no-such-option", 2, "no-such-option"},
        {"--drive", 2, "--drive needs --headless"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
}

// The terminal gets warnings and errors; the information lines go to the log file alone.
TEST(HeadlessRun, TheTerminalShowsTheLogsInformationLinesOnlyWhenVerbose) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        test::TempDir data;
        RunResult r = RunGame(Common(data) + " --frames 3" + (verbose ? " --verbose" : ""));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        // Compares two truth values: the line must be present with --verbose and absent without
        // it. The log file below must have the start line both times.
        EXPECT_EQ(r.err.find("[I] ") != std::string::npos, verbose) << r.err;
        EXPECT_EQ(r.err.find(" started on ") != std::string::npos, verbose) << r.err;
        std::ifstream log(data.path() / "brickwave.log");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        EXPECT_NE(text.find(" started on "), std::string::npos) << text;
    }
}

// The search goes on behind each match, so overlapping ones count once: "aa" occurs once in "aaa".
// The part must not be empty, as the search would then stay at the same place for ever.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A failed start says why in one line, not once more as a log line.
TEST(HeadlessRun, AFailedStartPrintsItsErrorOnce) {
    test::TempDir data, assets, storeIsAFolder;
    std::filesystem::create_directories(assets.path() / "config");
    // The file exists but ends after its first brace. That gives code 4 for bad configuration,
    // unlike the missing folder, which gives 2.
    std::ofstream(assets.path() / "config" / "build.json") << "{";
    // A folder under the store's name cannot be opened as a database, which leads to code 5.
    std::filesystem::create_directories(storeIsAFolder.path() / "prefs.sqlite");
    auto in = [](const test::TempDir& folder) { return " --data-dir " + folder.path().string(); };
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    } cases[] = {
        {in(data) + " --assets " + (assets.path() / "missing").string(), 2, "is missing (use --assets)"},
        {in(data) + " --assets " + assets.path().string(), 4, "not valid JSON"},
        {in(data) + " --replay " + (assets.path() / "none.replay").string(), 2, "none.replay"},
        {in(storeIsAFolder), 5, "the preferences store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = RunGame("--headless --frames 1" + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(Occurrences(r.err, c.says), 1) << r.err;
        // With start position 0, rfind finds the prefix only at the very beginning. Together with
        // the single newline checked next, this means the error output is exactly one line.
        EXPECT_EQ(r.err.rfind("brickwave: ", 0), 0u) << r.err;
        EXPECT_EQ(Occurrences(r.err, "\n"), 1) << r.err;
    }
}

TEST(HeadlessRun, MalformedConfigurationNamesTheFieldAndExitsNonZero) {
    test::TempDir data, assets;
    std::filesystem::create_directories(assets.path() / "config");
    // Starts from the working configuration and spoils a single field, so the failure can come
    // only from that one.
    std::ifstream good(std::string(BW_TEST_ASSETS) + "/config/build.json");
    auto config = nlohmann::json::parse(good);
    config["ads"]["placement"] = "NOT-HEX";
    std::ofstream(assets.path() / "config" / "build.json") << config.dump();
    RunResult r = RunGame("--headless --frames 1 --data-dir " + data.path().string() + " --assets " +
                          assets.path().string());
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.out.find("ads.placement"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NOT-HEX"), std::string::npos) << "configuration values are never printed";
}

TEST(HeadlessRun, ASecondCopyOnTheSameDataFolderIsRefused) {
    test::TempDir data;
    // The first copy waits in the driver for input that a fifo never delivers.
    auto fifo = data.path() / "hold";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The shell opens the fifo for reading before it starts the game, and that open waits for a
    // writer. The ampersand lets std::system return meanwhile; otherwise the test would hang here.
    std::string first = std::string(BW_GAME_BINARY) + " " + Common(data) + " --drive < " + fifo.string() +
                        " > /dev/null 2>&1 &";
    ASSERT_EQ(std::system(first.c_str()), 0);
    FILE* holder = nullptr;
    for (int i = 0; i < 200 && !std::filesystem::exists(data.path() / "brickwave.log"); ++i) {
        // Opening for writing pairs up with the waiting shell and lets the first copy start. The
        // handle stays open on purpose, because closing it would give that copy the end of its
        // input and it could leave too early.
        if (!holder) holder = std::fopen(fifo.c_str(), "w");
        usleep(20'000);
    }
    // The log file may exist before the start is complete, so its text is awaited as well, up to
    // 100 times 20 ms. A second copy launched sooner might find the folder still free.
    for (int i = 0; i < 100; ++i) {
        std::ifstream log(data.path() / "brickwave.log");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        if (text.find("started") != std::string::npos) break;
        usleep(20'000);
    }
    RunResult second = RunGame(Common(data) + " --frames 1");
    EXPECT_EQ(second.exitCode, 3) << second.out;
    EXPECT_NE(second.out.find("already running"), std::string::npos) << second.out;
    // The first copy runs in the background and nothing waits for it, so it is told to quit here.
    if (holder) {
        std::fputs("{\"cmd\":\"quit\"}\n", holder);
        std::fclose(holder);
    }
}

// The game's driver on a data folder, spoken to through pipes.
class DriverProcess {
public:
    // If a pipe cannot be made, the members keep their starting values, which the destructor takes
    // as nothing to close or kill, and Ask then returns null.
    explicit DriverProcess(const test::TempDir& data) {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            // The child gives up its copy of the writing end; while it held one, it would not see
            // the end of its input when the test closes the other.
            close(toGame[1]);
            close(fromGame[0]);
            std::string dir = data.path().string();
            execl(BW_GAME_BINARY, BW_GAME_BINARY, "--headless", "--drive", "--data-dir", dir.c_str(),
                  "--assets", BW_TEST_ASSETS, static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves at once, without running the exit
            // handlers or flushing the buffers that the child copied from the test process.
            _exit(127);
        }
        close(toGame[0]);
        // Without this the test would itself hold a writing end, and a read in Ask would wait for
        // ever after the game had died instead of reporting the end.
        close(fromGame[1]);
        _in = toGame[1];
        _out = fdopen(fromGame[0], "r");
    }
    ~DriverProcess() {
        if (_in >= 0) close(_in);
        if (_out) fclose(_out);
        // A process already collected by Stop must not be signalled again, as its number may by
        // now belong to another one.
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    // One command and its answer.
    nlohmann::json Ask(const std::string& command) {
        std::string line = command + "\n";
        if (write(_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
        // An answer has to fit in here with its newline. A failed write or read gives null, and
        // text that is not JSON gives a discarded value, because exceptions are switched off in
        // the parse.
        char buffer[65536];
        if (!fgets(buffer, sizeof buffer, _out)) return {};
        return nlohmann::json::parse(buffer, nullptr, false);
    }
    // Sends the signal and waits for the end; the wait status.
    int Stop(int signal) {
        // Returns after the process has ended, so the caller may look at its files. The result is
        // the raw wait status and needs WIFEXITED and WEXITSTATUS to yield an exit code.
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _reaped = true;
        return status;
    }

private:
    pid_t _pid = -1;
    int _in = -1;
    FILE* _out = nullptr;
    bool _reaped = false;
};

// Gives -1 both when the store does not open and when it holds no coins; movedAside tells of a
// store that did not open or had to be recovered. It is asked of this very opening, since a
// recovery happens while a store is opened.
int StoredCoins(const test::TempDir& data, bool& movedAside) {
    std::string error;
    auto store = PrefsStore::Open(data.path() / "prefs.sqlite", error);
    movedAside = !store || store->RecoveredFromCorruption();
    return store ? store->GetInt("PlayerCoin", -1) : -1;
}

// A driver blocked on its input must still end on SIGTERM, SIGINT or a hang-up, commit what is
// pending and close the store, so no write-ahead log is left beside it.
TEST(HeadlessRun, StopSignalsEndAWaitingDriverAndCommitThePreferences) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::TempDir data;
        int status = 0;
        {
            DriverProcess game(data);
            ASSERT_TRUE(
                game.Ask(R"({"cmd":"prefs.set","key":"PlayerCoin","value":4321})").value("ok", false));
            status = game.Stop(signal);  // the set is done; the driver waits for the next line
        }
        // WIFEXITED is true only if the game left by itself. A signal that kept its default effect
        // would end the process with a different kind of status.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // SQLite removes this file when the last connection closes properly. The check must stay
        // ahead of StoredCoins, which opens the store again and could clear it away.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite-wal"));
        bool movedAside = false;
        EXPECT_EQ(StoredCoins(data, movedAside), 4321);
        EXPECT_FALSE(movedAside);
    }
}

// The short version of tools/campaign_kill.py: SIGKILL right after a run of flushes loses
// no acknowledged value and damages no store.
TEST(HeadlessRun, AKillAfterAcknowledgedFlushesLosesNothing) {
    // The rounds flush 7, 14, 21, 28 and 35 values, so the kill falls after histories of different
    // length.
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        test::TempDir data;
        int acknowledged = 0;
        {
            DriverProcess game(data);
            for (int coins = 1; coins <= round * 7; ++coins) {
                game.Ask(R"({"cmd":"prefs.set","key":"PlayerCoin","value":)" + std::to_string(coins) + "}");
                // Moves on only when the flush reports ok, so at the kill it holds the last value
                // that the game promised to keep.
                if (game.Ask(R"({"cmd":"prefs.flush"})").value("ok", false)) acknowledged = coins;
            }
            // Reading 0 afterwards would mean that a value nobody flushed had replaced the
            // acknowledged one.
            game.Ask(R"({"cmd":"prefs.set","key":"PlayerCoin","value":0})");  // never flushed
            game.Stop(SIGKILL);
        }
        bool movedAside = false;
        EXPECT_EQ(StoredCoins(data, movedAside), acknowledged);
        EXPECT_FALSE(movedAside);
    }
}

std::vector<std::string> MovedAside(const test::TempDir& data) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.find(".empty-") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// The short version of tools/campaign_iofault.py: a disk that fails once, while the store
// is opened or flushed, never makes a full store look empty or damaged (once a failed
// write to the shared index did, and the store went aside for an older backup). The game
// ends with a documented code, nothing is moved aside, and the saved value reads back.
TEST(HeadlessRun, ADiskFailingOnceNeverMovesTheStoreAsideNorLosesASavedValue) {
    // The shim fails the call with number at on this file, counted from 1, with the given error. A
    // case is therefore one failure at one moment.
    struct Case {
        const char* file;
        int at;
        const char* error;
    };
    // Five chosen failures, and then 16 on the shared index, with EIO for odd calls and ENOSPC for
    // even ones: 21 cases in all.
    std::vector<Case> cases = {{"prefs.sqlite-wal", 1, "EIO"},
                               {"prefs.sqlite-wal", 2, "ENOSPC"},
                               {"prefs.sqlite-wal", 4, "EIO"},
                               {"prefs.sqlite", 1, "EIO"},
                               {"prefs.sqlite.bak", 1, "ENOSPC"}};
    // Every call on the shared index while the store and its backup are checked and opened.
    for (int at = 1; at <= 16; ++at) cases.push_back({"prefs.sqlite-shm", at, at % 2 ? "EIO" : "ENOSPC"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " call " + std::to_string(c.at) + " " + c.error);
        test::TempDir data;
        // This run has no shim and stores the value that must survive. The variables set below
        // must be gone again when the next case gets here, or its own first run would be
        // disturbed.
        ASSERT_EQ(
            RunGame(Common(data) + " --drive",
                    "{\"cmd\":\"prefs.set\",\"key\":\"PlayerCoin\",\"value\":4321}\n{\"cmd\":\"quit\"}\n")
                .exitCode,
            0);
        // Copied before the variable is replaced, so that options set from outside still reach the
        // game.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        // The loader reads LD_PRELOAD when a process starts. The game launched below gets the
        // shim, while this test process, which later opens the store itself, does not.
        test::ScopedEnv preload("LD_PRELOAD", BW_IOFAULT_SHIM);
        // AddressSanitizer wants to be the first library loaded and refuses to start behind a
        // preloaded one; this option turns that check off.
        test::ScopedEnv sanitizer("ASAN_OPTIONS", (asan + ":verify_asan_link_order=0").c_str());
        test::ScopedEnv dir("IOFAULT_DIR", std::filesystem::canonical(data.path()).c_str());
        test::ScopedEnv only("IOFAULT_ONLY", c.file);
        test::ScopedEnv at("IOFAULT_AT", std::to_string(c.at).c_str());
        test::ScopedEnv error("IOFAULT_ERRNO", c.error);
        // Sets and flushes a second key, so a failure can strike while the store is opened or
        // while it is written. The coins are not touched and must read back as 4321.
        RunResult faulted = RunGame(Common(data) + " --drive",
                                    "{\"cmd\":\"frames\",\"n\":2}\n"
                                    "{\"cmd\":\"prefs.set\",\"key\":\"ItemChangeNum\",\"value\":3}\n"
                                    "{\"cmd\":\"prefs.flush\"}\n{\"cmd\":\"quit\"}\n");
        // Which code comes depends on the call that failed: 0 if the game got over it, 5 as for a
        // store that cannot be opened, or 7. A crash fits none of them.
        EXPECT_TRUE(faulted.exitCode == 0 || faulted.exitCode == 5 || faulted.exitCode == 7)
            << faulted.exitCode << faulted.out.substr(0, 2000);
        // Looked at before StoredCoins, because opening the store there could move it aside by
        // itself and hide what the game did.
        EXPECT_EQ(MovedAside(data), std::vector<std::string>{});
        bool movedAside = false;
        EXPECT_EQ(StoredCoins(data, movedAside), 4321);
        EXPECT_FALSE(movedAside);
    }
}

TEST(HeadlessRun, AnUnwritableDataFolderIsABadFolderNotASecondCopy) {
    test::TempDir data;
    // Reading and entering stay allowed, so the folder is found but no file can be created in it.
    std::filesystem::permissions(data.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(data.path().c_str(), W_OK) == 0) {
        std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "root writes into read-only folders anyway";
    }
    RunResult r = RunGame(Common(data) + " --frames 1");
    // Given back before the checks, so that the temporary folder can be removed whatever they
    // find.
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
    // Code 2 marks a bad folder, while 3 is the code for a folder that another copy is using.
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("not writable"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace bw
