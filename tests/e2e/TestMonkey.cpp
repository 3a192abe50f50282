#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/Monkey.h"
#include "support/GameProcess.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using test::RunGame;
using test::RunResult;

// A few thousand random inputs over every screen the game reaches, kills and
// restarts included; every rule of the monkey must hold after each.
TEST(Monkey, AShortRunOverEveryScreenHoldsEveryRule) {
    test::TempDir data;
    AppOptions options;
    options.dataDir = data.path();
    options.assets = BW_TEST_ASSETS;
    options.seed = 20261224;
    Monkey monkey(options, 2000);
    ASSERT_EQ(monkey.Run(), 0) << "the monkey printed the break above";
    EXPECT_EQ(monkey.figures().steps, 2000);
    EXPECT_GT(monkey.figures().clicks, 100) << "the monkey reached the controls";
    EXPECT_GT(monkey.figures().boardSwipes, 10) << "the monkey played on the board";
    EXPECT_GT(monkey.figures().restarts, 0);
}

// A monkey that cannot fail proves nothing: a profile broken before the run
// stops it at once with what a replay needs.
TEST(Monkey, ABrokenRuleStopsTheRunWithTheSeedTheStepAndTheLastInputs) {
    test::TempDir data;
    std::string folder = " --data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS;
    RunResult prepared = RunGame("--headless --drive" + folder,
                                 "{\"cmd\":\"prefs.set\",\"key\":\"PlayerCoin\",\"value\":-5}\n"
                                 "{\"cmd\":\"prefs.flush\"}\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(prepared.exitCode, 0) << prepared.out;

    RunResult r = RunGame("--monkey --seed 3 --steps 50" + folder);
    EXPECT_EQ(r.exitCode, Monkey::kBrokenExitCode) << r.out;
    for (const char* part : {"broken at step 1 of seed 3", "PlayerCoin is negative: -5",
                             "replay with --monkey --seed 3 --steps 2", "the last", "\"cmd\":\"clock.set\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

// Without a display the game says so in one line, names the way to run it
// headless, and ends with its own code instead of running invisibly.
TEST(Monkey, WithoutADisplayTheGameSaysHowToRunHeadlessAndEndsWithItsCode) {
    struct Case {
        const char* display;  // null: not set
        const char* says;
    } cases[] = {
        {nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {":9999", "no display is available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "no DISPLAY");
        test::ScopedEnv display("DISPLAY", c.display);
        test::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        test::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        test::TempDir data;
        RunResult r =
            RunGame("--seconds 1 --data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS);
        EXPECT_EQ(r.exitCode, App::kNoDisplayExitCode) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    }
    test::ScopedEnv display("DISPLAY", nullptr);
    test::TempDir data;
    RunResult r = RunGame("--seconds 1 --data-dir " + data.path().string());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line:\n" << r.out;
}

}  // namespace
}  // namespace bw
