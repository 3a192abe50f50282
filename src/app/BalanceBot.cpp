#include "app/BalanceBot.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "app/App.h"
#include "app/BotMoves.h"
#include "app/Driver.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "data/GameBaseModel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/HudPanel.h"
#include "screens/ItemPop.h"
#include "screens/LoseAdsPop.h"
#include "screens/LosePop.h"
#include "screens/PopMotion.h"
#include "screens/WinPop.h"

namespace bw {

namespace {

constexpr double kMaxGameSeconds = 900;  // a run with no outcome by then is reported stuck
constexpr int kFramesPerLook = 3;        // the bot looks at the board every 50 ms of game time

void Command(Driver& driver, const nlohmann::json& command) { driver.HandleLine(command.dump()); }

// The items of the battle HUD, by the name of their button.
enum class Item { Destroy, Swap };

class Player {
public:
    Player(App& app, Driver& driver, BalanceBot::Strategy strategy, uint64_t seed)
        : _app(app), _driver(driver), _strategy(strategy), _random(seed * 0x9e3779b97f4a7c15ULL + 1) {}

    // One look at the game: true once the run has its outcome.
    bool Look(BalanceBot::Run& run) {
        World& world = _app.engine().world();
        GameManager* round = FieldManager::Instance().roundController();
        if (world.FindObjectOfType<WinPop>()) return Finish(run, "win", round);
        if (auto* offer = world.FindObjectOfType<LoseAdsPop>()) return Offered(run, *offer, round);
        if (world.FindObjectOfType<LosePop>()) return Finish(run, "lose", round);
        if (!round || !round->fieldModel) return false;
        TrackLevel(run, *round);
        EliminateManager* board = round->eliminateManager.Get();
        if (!board || round->state != GameState::PlayerRoundOperation || board->IsBusy() ||
            board->ItemArmed())
            return false;
        if (world.FindObjectOfType<ItemPop>()) return false;
        if (Choose(*round, *board)) ++_choices;
        return false;
    }

private:
    // The revive offer: greedy watches the video once (its button, the video to
    // its end), random gives up.
    bool Offered(BalanceBot::Run& run, LoseAdsPop& offer, GameManager* round) {
        if (_strategy != BalanceBot::Strategy::Greedy || run.revived) return Finish(run, "lose", round);
        if (_reviveAsked) return false;  // the video is playing; the offer goes when it pays
        if (!Click(offer.gameObject().Path() + "/Ads")) return false;
        _reviveAsked = true;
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
        if (_strategy == BalanceBot::Strategy::Random)
            return Swipe(swaps[std::uniform_int_distribution<size_t>(0, swaps.size() - 1)(_random)]);
        BotMove best = Best(swaps);
        // A chest pays its steps whenever it is opened, so it waits for the last
        // step (it may merge into a richer chest before) or for a board that
        // offers nothing better than the shake its refill gives.
        if (std::vector<BoardCell> chests = BotMoves::Treasures(view);
            !chests.empty() && (round.StepNum() <= 1 || !best.Merges()))
            return Tap(chests.front());
        if (std::optional<BotMove> free = SwapItemMove(view, best))
            return UseItem(Item::Swap, {free->a, free->b});
        if (!best.Merges() && CanUse(Item::Destroy)) {
            BotMove taken = Best(BotMoves::Destroys(view));
            if (taken.Merges()) return UseItem(Item::Destroy, {taken.a});
        }
        return Swipe(best);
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

    // The way a player uses an item: its button on the battle HUD, the video for
    // a free one when none is owned, the button again and "use", then the picks
    // on the board.
    bool UseItem(Item item, const std::vector<BoardCell>& picks) {
        std::vector<Vec2> points;
        for (BoardCell c : picks) points.push_back(ScreenPointOf(c));
        if (Owned(item) == 0) {
            if (!OpenItemPop(item) || !Click(ItemPopPath() + "/RewardBtn") ||
                !RunUntil([&] { return Owned(item) > 0 && !ItemPopOpen(); }, kVideoFrames))
                return GiveUpItems();
        }
        if (!OpenItemPop(item) || !Click(ItemPopPath() + "/UseBtn") ||
            !RunUntil([&] { return !ItemPopOpen(); }, kPopFrames))
            return GiveUpItems();
        ++_itemUses[Index(item)];
        for (Vec2 point : points) Command(_driver, {{"cmd", "tap"}, {"x", point.x}, {"y", point.y}});
        return true;
    }

    // An item that could not be had (no video, a refused button) is not tried
    // again in this run; a pop left open is closed.
    bool GiveUpItems() {
        _itemsFailed = true;
        if (ItemPopOpen()) Click(ItemPopPath() + "/Close");
        RunUntil([&] { return !ItemPopOpen(); }, kPopFrames);
        return false;
    }

    int Owned(Item item) const {
        GameBaseModel* profile = GameBaseModel::Instance().Get();
        if (!profile) return 0;
        return item == Item::Destroy ? profile->ItemDestroyNum() : profile->ItemChangeNum();
    }

    bool OpenItemPop(Item item) {
        auto* hud = _app.engine().world().FindObjectOfType<HudPanel>();
        if (!hud) return false;
        std::string button =
            hud->gameObject().Path() + (item == Item::Destroy ? "/DestroyBtn" : "/ChangeBtn");
        if (!Click(button)) return false;
        return RunUntil(
            [&] {
                auto* pop = _app.engine().world().FindObjectOfType<ItemPop>();
                auto* motion = pop ? pop->GetComponent<PopMotion>() : nullptr;
                return pop && (!motion || motion->opened());
            },
            kPopFrames);
    }

    bool ItemPopOpen() const { return _app.engine().world().FindObjectOfType<ItemPop>() != nullptr; }
    std::string ItemPopPath() const {
        auto* pop = _app.engine().world().FindObjectOfType<ItemPop>();
        return pop ? pop->gameObject().Path() : std::string();
    }

    template <class Done>
    bool RunUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            _app.RunFrames(1);
        }
        return done();
    }

    bool Click(const std::string& path) {
        return nlohmann::json::parse(
                   _driver.HandleLine(nlohmann::json{{"cmd", "click"}, {"path", path}}.dump()))
            .value("ok", false);
    }

    Vec2 ScreenPointOf(BoardCell cell) const {
        GameManager* round = FieldManager::Instance().roundController();
        EliminateManager* board = round ? round->eliminateManager.Get() : nullptr;
        Brick* brick = board ? board->BrickAt(cell.x, cell.y) : nullptr;
        Camera* camera = Camera::main();
        if (!brick || !camera) return {-1, -1};
        Vec3 screen = camera->WorldToScreenPoint(brick->transform().position());
        return {screen.x, screen.y};
    }

    // What a finger does: a tap on the brick.
    bool Tap(BoardCell cell) {
        Vec2 point = ScreenPointOf(cell);
        Command(_driver, {{"cmd", "tap"}, {"x", point.x}, {"y", point.y}});
        return true;
    }

    // What a finger does: a press on the brick and a drag onto its neighbour.
    bool Swipe(const BotMove& move) {
        Vec2 from = ScreenPointOf(move.a), to = ScreenPointOf(move.b);
        Command(_driver, {{"cmd", "swipe"}, {"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"frames", 3}});
        return true;
    }

    static constexpr int kPopFrames = 120;
    static constexpr int kVideoFrames = 1200;

    App& _app;
    Driver& _driver;
    BalanceBot::Strategy _strategy;
    std::mt19937_64 _random;
    int _level = 0;
    int _choices = 0;
    bool _reviveAsked = false;
    std::array<int, 2> _itemUses{};
    bool _itemsFailed = false;
};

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
            // The bot sits through every video to its end; the stand-in SDK closes it then.
            Command(driver, {{"cmd", "sdk.video"}, {"autoClose", true}, {"videoSeconds", 1.0}});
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
