#include "app/BalanceBot.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "app/App.h"
#include "app/BotHands.h"
#include "app/BotMoves.h"
#include "app/Driver.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/HudPanel.h"
#include "screens/ItemPop.h"
#include "screens/LoseAdsPop.h"
#include "screens/LosePop.h"
#include "screens/WinPop.h"

namespace bw {

namespace {

constexpr double kMaxGameSeconds = 900;  // a run with no outcome by then is reported stuck
constexpr int kFramesPerLook = 3;        // the bot looks at the board every 50 ms of game time

void Command(Driver& driver, const nlohmann::json& command) { driver.HandleLine(command.dump()); }

using Item = BotHands::Item;

class Player {
public:
    Player(App& app, Driver& driver, BalanceBot::Strategy strategy, uint64_t seed)
        : _app(app), _hands(app, driver), _strategy(strategy), _random(seed * 0x9e3779b97f4a7c15ULL + 1) {}

    // One look at the game: true once the run has its outcome.
    bool Look(BalanceBot::Run& run) {
        World& world = _app.engine().world();
        GameManager* round = FieldManager::Instance().roundController();
        run.videoRetries = _hands.videoRetries();
        if (world.FindObjectOfType<WinPop>()) return Finish(run, "win", round);
        if (auto* offer = world.FindObjectOfType<LoseAdsPop>()) return Offered(run, *offer, round);
        if (world.FindObjectOfType<LosePop>()) return Finish(run, "lose", round);
        if (!round || !round->fieldModel) return false;
        TrackLevel(run, *round);
        EliminateManager* board = round->eliminateManager.Get();
        if (!board || round->State() != GameState::PlayerRoundOperation || board->IsBusy() ||
            board->ItemArmed())
            return false;
        if (world.FindObjectOfType<ItemPop>()) return false;
        if (Choose(*round, *board)) ++_choices;
        return false;
    }

private:
    // The revive offer: greedy and novice watch its video, as most players
    // do; random gives up. The offer stays up while the video plays and goes
    // when it pays.
    bool Offered(BalanceBot::Run& run, LoseAdsPop& offer, GameManager* round) {
        if (_strategy == BalanceBot::Strategy::Random || run.revived) return Finish(run, "lose", round);
        Ref<LoseAdsPop> open = &offer;
        if (!_hands.WatchVideo(offer.gameObject().Path() + "/Ads", [&] { return !open.Get(); }))
            return Finish(run, "lose", round);
        run.revived = true;
        return false;
    }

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

    bool Choose(GameManager& round, EliminateManager& board) {
        BotBoard view = BotMoves::Snapshot(board);
        std::vector<BotMove> swaps = BotMoves::NeighbourSwaps(view);
        if (swaps.empty()) return false;
        switch (_strategy) {
            case BalanceBot::Strategy::Random: return Swipe(Any(swaps));
            case BalanceBot::Strategy::Novice: return Swipe(NoviceSwap(swaps));
            case BalanceBot::Strategy::Greedy: break;
        }
        BotMove best = Best(swaps);
        // A chest pays its steps whenever it is opened, so it waits for the last
        // step (it may merge into a richer chest before) or for a board that
        // offers nothing better than the shake its refill gives.
        if (std::vector<BoardCell> chests = BotMoves::Treasures(view);
            !chests.empty() && (round.StepNum() <= 1 || !best.Merges())) {
            _hands.Tap(chests.front());
            return true;
        }
        if (std::optional<BotMove> free = SwapItemMove(view, best))
            return UseItem(Item::Swap, {free->a, free->b});
        if (!best.Merges() && CanUse(Item::Destroy)) {
            BotMove taken = Best(BotMoves::Destroys(view));
            if (taken.Merges()) return UseItem(Item::Destroy, {taken.a});
        }
        return Swipe(best);
    }

    // A newcomer sees a swap that lines up three and takes one of those, any of
    // them; with none in sight, any two neighbours.
    BotMove NoviceSwap(const std::vector<BotMove>& swaps) {
        std::vector<BotMove> merging;
        std::copy_if(swaps.begin(), swaps.end(), std::back_inserter(merging),
                     [](const BotMove& m) { return m.Merges(); });
        return Any(merging.empty() ? swaps : merging);
    }

    BotMove Any(const std::vector<BotMove>& moves) {
        return moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(_random)];
    }

    // The swap item costs no step, but a run holds only three: it is worth one
    // when no swipe merges anything or when it merges a tower no swipe can.
    std::optional<BotMove> SwapItemMove(const BotBoard& view, const BotMove& best) {
        if (!CanUse(Item::Swap)) return std::nullopt;
        BotMove free = Best(BotMoves::AnySwaps(view));
        bool worth =
            free.Merges() && (!best.Merges() || (free.mergeLevel >= 1 && free.mergeLevel > best.mergeLevel));
        if (!worth) return std::nullopt;
        return free;
    }

    BotMove Best(std::vector<BotMove> moves) {
        std::uniform_real_distribution<double> jitter(0, 1);
        for (BotMove& m : moves) m.score += jitter(_random);
        if (moves.empty()) return {};
        return *std::max_element(moves.begin(), moves.end(),
                                 [](const BotMove& a, const BotMove& b) { return a.score < b.score; });
    }

    bool CanUse(Item item) const { return _itemUses[Index(item)] < HudPanel::kUsesPerRun && !_itemsFailed; }
    static size_t Index(Item item) { return item == Item::Destroy ? 0 : 1; }

    // An item that could not be had at all (no video would start) is not
    // tried again in this run.
    bool UseItem(Item item, const std::vector<BoardCell>& picks) {
        if (!_hands.UseItem(item, picks)) {
            _itemsFailed = true;
            return false;
        }
        ++_itemUses[Index(item)];
        return true;
    }

    bool Swipe(const BotMove& move) {
        _hands.Swipe(move);
        return true;
    }

    App& _app;
    BotHands _hands;
    BalanceBot::Strategy _strategy;
    std::mt19937_64 _random;
    int _level = 0;
    int _choices = 0;
    std::array<int, 2> _itemUses{};
    bool _itemsFailed = false;
};

// The round state and the open pops of a run that found no outcome, to see what held it.
std::string WhereStuck(App& app) {
    std::string where;
    if (GameManager* round = FieldManager::Instance().roundController()) {
        where = std::string(GameStateName(round->State()));
        if (EliminateManager* board = round->eliminateManager.Get(); board && board->IsBusy())
            where += " busy";
    }
    if (GameObject* pops = app.engine().world().Find("Canvas/Pop"))
        for (const auto& child : pops->children())
            if (child->activeInHierarchy()) where += " " + child->name();
    return where;
}

}  // namespace

const char* BalanceBot::Name(Strategy strategy) {
    switch (strategy) {
        case Strategy::Greedy: return "greedy";
        case Strategy::Novice: return "novice";
        case Strategy::Random: return "random";
    }
    return "?";
}

std::optional<BalanceBot::Strategy> BalanceBot::FromName(std::string_view name) {
    for (Strategy s : {Strategy::Greedy, Strategy::Novice, Strategy::Random})
        if (name == Name(s)) return s;
    return std::nullopt;
}

nlohmann::json BalanceBot::Run::ToJson() const {
    nlohmann::json levelList = nlohmann::json::array();
    for (const Level& l : levels)
        levelList.push_back(
            {{"level", l.level}, {"cleared", l.cleared}, {"hpLeft", l.hpLeft}, {"choices", l.choices}});
    return {{"layer", layer},      {"seed", seed},       {"strategy", Name(strategy)},
            {"end", end},          {"revived", revived}, {"gameSeconds", gameSeconds},
            {"levels", levelList}, {"stuckAt", stuckAt}, {"videoRetries", videoRetries}};
}

void BalanceBot::OpenFirstBoard(App& app, Driver& driver, int layer) {
    app.RunFrames(2);
    // The bot sits through every video to its end; the stand-in SDK closes it then.
    Command(driver, {{"cmd", "sdk.video"}, {"autoClose", true}, {"videoSeconds", 1.0}});
    Command(driver,
            {{"cmd", "sdk.account"}, {"player", {{"name", "bot"}, {"minor", false}}}, {"next", "login"}});
    Command(driver, {{"cmd", "click"}, {"path", "Canvas/Pop/LoginPanel(Clone)/Toggle"}});
    app.RunSeconds(1);
    Command(driver, {{"cmd", "layer.start"}, {"layer", layer}});
    app.RunSeconds(1);
    for (const char* guide : {"Canvas/Pop/GuidePop(Clone)/Close", "Canvas/Pop/DrawGuidePop(Clone)/Close"}) {
        Command(driver, {{"cmd", "click"}, {"path", guide}});
        app.RunSeconds(0.5);
    }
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
            OpenFirstBoard(app, driver, layer);
            Player player(app, driver, strategy, seed);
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
