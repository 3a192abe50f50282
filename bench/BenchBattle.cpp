#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "battle/BattleTemplates.h"
#include "battle/BrickTowerManager.h"
#include "battle/BulletBase.h"
#include "battle/MonsterBase.h"
#include "battle/MonsterCreateManager.h"
#include "board/BrickTemplates.h"
#include "board/EliminateManager.h"
#include "data/BricksDataManager.h"
#include "data/LvDifDataManager.h"
#include "data/MonsterDataManager.h"
#include "data/SkillDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "round/GameManager.h"
#include "round/LevelTemplates.h"

namespace bw {
namespace {

// The layer-2 level template on a headless engine with the shipped tables,
// its board laid out with the given tower bricks (plain bricks elsewhere).
struct Battlefield {
    explicit Battlefield(int layer) : engine(Options()) {
        SingletonRegistry::ResetAll();
        for (auto load : {+[] { BricksDataManager::Instance().LoadJson(); },
                          +[] { LvDifDataManager::Instance().LoadJson(); },
                          +[] { MonsterDataManager::Instance().LoadJson(); },
                          +[] { SkillDataManager::Instance().LoadJson(); }})
            load();
        BrickTemplates::Register(engine.templates());
        LevelTemplates::Register(engine.templates());
        BattleTemplates::Register(engine.templates());
        World& world = engine.world();
        GameObject& field = world.Create("Field");
        world.Create("BulletPos", &field);
        GameObject* level = Templates::Spawn("Prefabs/Level/Level" + std::to_string(layer) + "01", &field);
        round = level->GetComponentInChildren<GameManager>();
        board = level->GetComponentInChildren<EliminateManager>();
        wave = level->GetComponentInChildren<MonsterCreateManager>();
        round->fieldModel = std::make_shared<FieldModel>(layer, 1);
        round->fieldModel->maxLv = 1000;
        round->fieldModel->SetHp(1000000);
        round->eliminateManager = board;
        board->PrepareBoard();
        round->ResumePlayerTurn();
    }
    ~Battlefield() { SingletonRegistry::ResetAll(); }
    static Engine::Options Options() {
        Engine::Options options;
        options.assets = BW_BENCH_ASSETS;
        return options;
    }
    // Every cell a brick; `tower(x, y)` names the sprite type and level, lv 0 for a plain one.
    template <class F>
    void Lay(F tower) {
        for (int x = 0; x < board->xColumn; ++x)
            for (int y = 0; y < board->yRow; ++y) {
                auto [type, lv] = tower(x, y);
                board->CreateBricks(x, y, BrickType::NORMAL, type, lv);
            }
        engine.Frame(1.0f / 60);
    }
    void Open() {
        BrickTowerManager::Existing()->OpenTower();
    }

    Engine engine;
    GameManager* round;
    EliminateManager* board;
    MonsterCreateManager* wave;
};

const char* const kKinds[] = {"row", "column", "3by3", "slow"};

// 100 monsters that neither die nor move on, half on the board and half
// below it where the row towers reach them, 49 open towers of every kind
// firing at them, their projectiles always in flight: one frame of one
// physics step (monsters, towers, projectiles, trigger detection) plus the
// frame's updates and animators.
void BM_BattleStress100Monsters49Towers(benchmark::State& state) {
    Battlefield f(2);
    f.Lay([](int x, int y) { return std::pair(std::string(kKinds[(x + 3 * y) % 4]), 3); });
    Random spread(7);
    for (int i = 0; i < 100; ++i) {
        GameObject* object = Templates::Spawn("Prefabs/Monster/Skull",
                                              f.wave->createPosObj ? f.wave->createPosObj.Get() : nullptr);
        auto* monster = object->GetComponent<MonsterBase>();
        monster->model = {1 << 30, "Prefabs/Monster/Skull"};
        monster->baseSpeed = monster->currentSpeed = 0;
        object->transform().SetPosition(f.board->CorrectPositon(spread.RangeInt(0, 7), 0) +
                                        Vec3{0, -spread.RangeFloat(0, 14), 0});
        f.wave->monsterList.emplace_back(object);
    }
    f.Open();
    for (int i = 0; i < 120; ++i) f.engine.Frame(Time::kFixedDeltaTime);  // projectiles in flight
    size_t projectiles = 0;
    for (auto _ : state) {
        f.engine.Frame(Time::kFixedDeltaTime);
        projectiles += f.engine.world().FindObjectsOfType<BulletBase>().size();
    }
    state.counters["projectilesInFlight"] =
        static_cast<double>(projectiles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleStress100Monsters49Towers)->Unit(benchmark::kMicrosecond);

// Whole battles of layer 2, level 1 (six wolves) against eight towers, with
// nothing drawn, in frames of 1/60 s (the headless default) or 1/10 s (a bot's
// --step): game seconds per wall second.
void BM_BattleHeadlessThroughput(benchmark::State& state) {
    const float frame = 1.0f / static_cast<float>(state.range(0));
    Battlefield f(2);
    f.Lay([](int x, int y) {
        bool tower = (y == 2 || y == 5) && x % 2 == 1;
        return std::pair(std::string(kKinds[(x + y) % 4]), tower ? 2 : 0);
    });
    double gameSeconds = 0;
    for (auto _ : state) {
        f.round->SetStepNum(0);
        if (!f.round->StartBattleNow()) state.SkipWithError("the round did not wait for the player");
        while (f.round->State() == GameState::GameRoundBattle) {
            f.engine.Frame(frame);
            gameSeconds += frame;
        }
    }
    state.counters["gameSecondsPerWallSecond"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleHeadlessThroughput)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw
