#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/BalanceBot.h"
#include "app/BotHands.h"
#include "app/BotMoves.h"
#include "app/Driver.h"
#include "board/EliminateManager.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "support/TempDir.h"

namespace bw {
namespace {

struct Played {
    int exitCode = -1;
    std::vector<nlohmann::json> runs;
};

Played Play(const std::string& args) {
    std::string command =
        std::string(BW_BALANCE_BINARY) + " " + args + " --assets " + BW_TEST_ASSETS + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    Played played;
    int status = pclose(pipe);
    played.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') played.runs.push_back(nlohmann::json::parse(line));
    return played;
}

// The report's figures rest on these: every run reaches the win or lose pop, every
// level it played saw the bot's swaps, and a seed plays the same run again.
TEST(BalanceBot, SeededRunsEndInAPopAfterTheBotsChoicesAndPlayTheSameAgain) {
    const std::string args = "--layer 1 --strategy random --first-seed 3 --runs 2";
    Played played = Play(args);
    ASSERT_EQ(played.exitCode, 0);
    const auto& runs = played.runs;
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_TRUE(run["end"] == "win" || run["end"] == "lose") << run;
        ASSERT_FALSE(run["levels"].empty()) << run;
        for (const auto& level : run["levels"]) EXPECT_GT(level["choices"].get<int>(), 0) << run;
    }
    EXPECT_EQ(Play(args).runs, runs) << "the same seeds play the same runs";
}

// A game leaves nothing behind for the next one in the same process: runs played
// one after the other here play as they do each in a process of its own.
TEST(BalanceBot, RunsInOneProcessPlayAsInFreshProcesses) {
    Played forked = Play("--layer 1 --strategy random --first-seed 3 --runs 2");
    ASSERT_EQ(forked.runs.size(), 2u);
    for (uint64_t seed : {3u, 4u}) {
        BalanceBot::Run run = BalanceBot::Play(BW_TEST_ASSETS, 1, BalanceBot::Strategy::Random, seed);
        EXPECT_EQ(run.ToJson(), forked.runs[seed - 3]) << "seed " << seed;
    }
}

// The shipped assets with a layer 1 of two levels: a wave no board can hold, then
// a single weak monster.
std::filesystem::path HopelessFirstLevel(const test::TempDir& dir) {
    std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(BW_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Jsons/LvDif.json")
        << R"([{"id": 101, "layer": 1, "level": 1, "type": 1, "num": 30, "monsterId": "wall", "goldReward": 1},
               {"id": 102, "layer": 1, "level": 2, "type": 1, "num": 1, "monsterId": "straggler", "goldReward": 1}])";
    std::ofstream(assets / "Jsons/Monster.json")
        << R"([{"id": "wall", "hp": 1000000, "prefab": "Slime"}, {"id": "straggler", "hp": 1, "prefab": "Slime"}])";
    return assets;
}

// The revive offer stays up while its video plays: the players who take it play
// on and win here; the one who never takes it loses.
TEST(BalanceBot, TheReviveVideoIsWatchedToItsEndAndTheRunPlaysOn) {
    test::TempDir dir;
    std::filesystem::path assets = HopelessFirstLevel(dir);
    struct Case {
        BalanceBot::Strategy strategy;
        const char* end;
        bool revived;
    } cases[] = {{BalanceBot::Strategy::Greedy, "win", true},
                 {BalanceBot::Strategy::Novice, "win", true},
                 {BalanceBot::Strategy::Random, "lose", false}};
    for (const Case& c : cases) {
        BalanceBot::Run run = BalanceBot::Play(assets, 1, c.strategy, 1);
        EXPECT_EQ(run.end, c.end) << BalanceBot::Name(c.strategy) << ": " << run.ToJson();
        EXPECT_EQ(run.revived, c.revived) << BalanceBot::Name(c.strategy);
    }
}

// Two items got one after the other: the second video is asked for inside the
// ad service's cool-down, refused, and asked for again once it has passed.
TEST(BalanceBot, AVideoRefusedInTheCoolDownIsAskedForAgain) {
    test::TempDir data;
    AppOptions options;
    options.headless = true;
    options.dataDir = data.path();
    options.assets = BW_TEST_ASSETS;
    options.seed = 1;
    App app(options);
    ASSERT_EQ(app.Start(), 0);
    Driver driver(app);
    BalanceBot::OpenFirstBoard(app, driver, 1);
    BotHands hands(app, driver);
    auto board = [] {
        GameManager* round = FieldManager::Instance().roundController();
        return round ? round->eliminateManager.Get() : nullptr;
    };
    auto idle = [&] {
        GameManager* round = FieldManager::Instance().roundController();
        return round && round->State() == GameState::PlayerRoundOperation && board() && !board()->IsBusy() &&
               !board()->ItemArmed();
    };
    for (int use = 1; use <= 2; ++use) {
        ASSERT_TRUE(hands.RunUntil(idle, 600)) << "use " << use;
        ASSERT_EQ(hands.Owned(BotHands::Item::Destroy), 0);
        BoardCell taken = BotMoves::Destroys(BotMoves::Snapshot(*board())).front().a;
        EXPECT_TRUE(hands.UseItem(BotHands::Item::Destroy, {taken})) << "use " << use;
    }
    EXPECT_GT(hands.videoRetries(), 0) << "the second video came inside the cool-down";
}

TEST(BalanceBot, BadArgumentsAreRefusedWithUsage) {
    for (const char* args : {"--strategy greedy", "--layer 1 --strategy lucky", "--layer 0 --strategy random",
                             "--layer 1 --strategy random --runs ten"}) {
        Played played = Play(args);
        EXPECT_EQ(played.exitCode, 2) << args;
        EXPECT_TRUE(played.runs.empty()) << args;
    }
}

}  // namespace
}  // namespace bw
