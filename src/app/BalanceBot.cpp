#include "app/BalanceBot.h"

#include <stdlib.h>

#include <algorithm>
#include <random>

#include "app/App.h"
#include "app/Driver.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "board/MatchSearch.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/LoseAdsPop.h"
#include "screens/LosePop.h"
#include "screens/WinPop.h"

namespace bw {

namespace {

constexpr double kMaxGameSeconds = 900;  // a run with no outcome by then is reported stuck
constexpr int kFramesPerLook = 3;        // the bot looks at the board every 50 ms of game time

struct Swap {
    Brick* brick = nullptr;
    BoardDirection direction;
    double score = 0;
};

// The board after swapping cells a and b, as the match search sees it.
struct SwappedBoard {
    const EliminateManager& board;
    BoardCell a, b;
    MatchKey operator()(BoardCell c) const {
        BoardCell from = c == a ? b : c == b ? a : c;
        Brick* brick = board.BrickAt(from.x, from.y);
        if (!brick) return {};
        return {&brick->brickId, brick->type == BrickType::NORMAL};
    }
};

bool Swappable(const Brick* brick) { return brick && brick->type == BrickType::NORMAL; }

// Merges first, then longer runs, then higher levels, then runs lower on the
// board, where a tower stands longest in the monsters' way.
double GreedyScore(const EliminateManager& board, BoardCell a, BoardCell b) {
    SwappedBoard swapped{board, a, b};
    double score = 0;
    for (BoardCell start : {a, b}) {
        auto runs = FindRuns(start, swapped);
        if (runs.empty()) continue;
        Brick* brick = board.BrickAt(start == a ? b.x : a.x, start == a ? b.y : a.y);
        score += 1e6 + 1e4 * static_cast<double>(runs.size()) + 1e3 * (brick ? brick->lv : 0);
        for (BoardCell c : runs) score += 10.0 * c.y;
    }
    return score;
}

std::vector<Swap> LegalSwaps(const EliminateManager& board) {
    std::vector<Swap> swaps;
    for (int x = 0; x < board.xColumn; ++x)
        for (int y = 0; y < board.yRow; ++y) {
            Brick* brick = board.BrickAt(x, y);
            if (!Swappable(brick)) continue;
            for (BoardDirection d : {BoardDirection{1, 0}, BoardDirection{0, 1}}) {
                Brick* other = board.BrickAt(x + d.dx, y + d.dy);
                if (Swappable(other) && other->brickId != brick->brickId) swaps.push_back({brick, d, 0});
            }
        }
    return swaps;
}

class Player {
public:
    Player(App& app, BalanceBot::Strategy strategy, uint64_t seed)
        : _app(app), _strategy(strategy), _random(seed * 0x9e3779b97f4a7c15ULL + 1) {}

    // One look at the game: true once the run has its outcome.
    bool Look(BalanceBot::Run& run) {
        World& world = _app.engine().world();
        GameManager* round = FieldManager::Instance().roundController();
        if (world.FindObjectOfType<WinPop>()) return Finish(run, "win", round);
        if (auto* offer = world.FindObjectOfType<LoseAdsPop>()) {
            if (_strategy == BalanceBot::Strategy::Greedy && !run.revived) {
                run.revived = true;
                offer->AdsReward();  // the revive video watched to its end
                return false;
            }
            return Finish(run, "lose", round);
        }
        if (world.FindObjectOfType<LosePop>()) return Finish(run, "lose", round);
        if (!round || !round->fieldModel) return false;
        TrackLevel(run, *round);
        EliminateManager* board = round->eliminateManager.Get();
        if (!board || round->state != GameState::PlayerRoundOperation || board->IsBusy()) return false;
        if (Choose(*board)) ++_choices;
        return false;
    }

private:
    void TrackLevel(BalanceBot::Run& run, const GameManager& round) {
        int level = round.fieldModel->Level();
        if (_level != 0 && level != _level)
            run.levels.push_back({_level, true, round.fieldModel->Hp(), std::exchange(_choices, 0)});
        _level = level;
    }

    bool Finish(BalanceBot::Run& run, const char* end, GameManager* round) {
        run.end = end;
        bool won = run.end == "win";
        int hp = round && round->fieldModel ? std::max(round->fieldModel->Hp(), 0) : 0;
        if (_level != 0) run.levels.push_back({_level, won, won ? hp : 0, _choices});
        return true;
    }

    bool Choose(EliminateManager& board) {
        std::vector<Swap> swaps = LegalSwaps(board);
        if (swaps.empty()) return false;
        std::uniform_real_distribution<double> jitter(0, 1);
        Swap* pick = &swaps[std::uniform_int_distribution<size_t>(0, swaps.size() - 1)(_random)];
        if (_strategy == BalanceBot::Strategy::Greedy) {
            for (Swap& s : swaps)
                s.score = GreedyScore(board, {s.brick->x, s.brick->y},
                                      {s.brick->x + s.direction.dx, s.brick->y + s.direction.dy}) +
                          jitter(_random);
            pick = &*std::max_element(swaps.begin(), swaps.end(),
                                      [](const Swap& a, const Swap& b) { return a.score < b.score; });
        }
        // What a finger does: a press on the brick, then a swipe toward its neighbour.
        if (!board.Press(*pick->brick)) return false;
        board.Swipe(*pick->brick, pick->direction);
        return true;
    }

    App& _app;
    BalanceBot::Strategy _strategy;
    std::mt19937_64 _random;
    int _level = 0;
    int _choices = 0;
};

void Command(Driver& driver, const nlohmann::json& command) { driver.HandleLine(command.dump()); }

// The round state and the open pops of a run that found no outcome, to see what held it.
std::string WhereStuck(App& app) {
    std::string where;
    if (GameManager* round = FieldManager::Instance().roundController()) {
        where = std::string(GameStateName(round->state));
        if (EliminateManager* board = round->eliminateManager.Get(); board && board->IsBusy())
            where += " busy";
    }
    if (GameObject* pops = app.engine().world().Find("Canvas/Pop"))
        for (const auto& child : pops->children())
            if (child->activeInHierarchy()) where += " " + child->name();
    return where;
}

}  // namespace

const char* BalanceBot::Name(Strategy strategy) { return strategy == Strategy::Greedy ? "greedy" : "random"; }

nlohmann::json BalanceBot::Run::ToJson() const {
    nlohmann::json levelList = nlohmann::json::array();
    for (const Level& l : levels)
        levelList.push_back(
            {{"level", l.level}, {"cleared", l.cleared}, {"hpLeft", l.hpLeft}, {"choices", l.choices}});
    return {{"layer", layer},      {"seed", seed},       {"strategy", Name(strategy)},
            {"end", end},          {"revived", revived}, {"gameSeconds", gameSeconds},
            {"levels", levelList}, {"stuckAt", stuckAt}};
}

BalanceBot::Run BalanceBot::Play(const std::filesystem::path& assets, int layer, Strategy strategy,
                                 uint64_t seed) {
    Run run;
    run.layer = layer;
    run.seed = seed;
    run.strategy = strategy;

    std::string folder = (std::filesystem::temp_directory_path() / "brickwave-bot-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        run.end = "no data folder";
        return run;
    }
    {
        AppOptions options;
        options.headless = true;
        options.dataDir = folder;
        options.assets = assets;
        options.seed = seed;
        App app(options);
        if (app.Start() != 0) {
            run.end = "no start";
        } else {
            Driver driver(app);
            // A logged-in player at the level selection, past the two guides of a first level.
            app.RunFrames(2);
            Command(
                driver,
                {{"cmd", "sdk.account"}, {"player", {{"name", "bot"}, {"minor", false}}}, {"next", "login"}});
            Command(driver, {{"cmd", "click"}, {"path", "Canvas/Pop/LoginPanel(Clone)/Toggle"}});
            app.RunSeconds(1);
            Command(driver, {{"cmd", "layer.start"}, {"layer", layer}});
            app.RunSeconds(1);
            for (const char* guide :
                 {"Canvas/Pop/GuidePop(Clone)/Close", "Canvas/Pop/DrawGuidePop(Clone)/Close"}) {
                Command(driver, {{"cmd", "click"}, {"path", guide}});
                app.RunSeconds(0.5);
            }
            Player player(app, strategy, seed);
            const Time& time = app.engine().time();
            double start = time.RealTime();
            while (!player.Look(run)) {
                if (time.RealTime() - start > kMaxGameSeconds || app.engine().QuitRequested()) {
                    run.end = "stuck";
                    run.stuckAt = WhereStuck(app);
                    break;
                }
                app.RunFrames(kFramesPerLook);
            }
            run.gameSeconds = time.RealTime() - start;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return run;
}

}  // namespace bw
