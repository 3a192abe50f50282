#include <benchmark/benchmark.h>

#include <memory>

#include "board/Brick.h"
#include "board/BrickTemplates.h"
#include "board/EliminateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "round/FieldModel.h"
#include "round/GameManager.h"

namespace bw {
namespace {

// A 7 x 7 board of plain bricks on a headless engine, waiting for the player.
struct Board {
    Board() : engine(Options()) {
        BrickTemplates::Register(engine.templates());
        GameObject& level = engine.world().Create("Level");
        GameObject& anchor = engine.world().Create("BrickCreatePos", &level);
        GameObject& manager = engine.world().Create("Manager", &level);
        round = &manager.AddComponent<GameManager>();
        board = &manager.AddComponent<EliminateManager>();
        board->brickCreatePos = &anchor;
        board->sweetPrefabs = {{BrickType::NORMAL, "Prefabs/Bricks/Normal"}};
        round->fieldModel = std::make_shared<FieldModel>(2, 1);
        round->eliminateManager = board;
        board->PrepareBoard();
    }
    static Engine::Options Options() {
        Engine::Options options;
        options.assets = BW_BENCH_ASSETS;
        return options;
    }
    // Sprite types in a pattern without three equal bricks in a line.
    void FillWithoutRuns() {
        const char* types[] = {"row", "3by3", "column", "slow", "treasure"};
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                board->CreateBricks(x, y, BrickType::NORMAL, types[(x + 2 * y) % 5], 0);
        engine.Frame(1.0f / 60);
    }
    // Lets the moves end, so the engine's sequence list stays as short as in play.
    void SettleMoves() {
        for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60);
    }
    // Empties the board the way eliminations do: each brick leaves its cell
    // and, its vanishing over, goes back to the board's pool of brick trees.
    void Clear() {
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                if (Brick* b = board->BrickAt(x, y)) {
                    board->SetBrickAt(x, y, nullptr);
                    if (!board->Recycle(*b)) DestroyImmediate(b->gameObject());
                }
        engine.world().RunDestruction();
    }

    Engine engine;
    GameManager* round;
    EliminateManager* board;
};

// The cascade check over a settled 7 x 7 board that holds no run.
void BM_BoardCascadeCheck7x7(benchmark::State& state) {
    Board b;
    b.FillWithoutRuns();
    for (auto _ : state) {
        b.round->FillDone();
    }
}
BENCHMARK(BM_BoardCascadeCheck7x7)->Unit(benchmark::kMicrosecond);

// One full refill of an emptied 7 x 7 board: every pass until nothing moves,
// dropping in all 49 bricks, reused from the pool the eliminated ones went to
// (the moves' waits are not timed).
void BM_BoardFullRefill7x7(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        while (b.board->Fill()) {
        }
        state.PauseTiming();
        b.SettleMoves();
        b.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardFullRefill7x7)->Unit(benchmark::kMicrosecond);

// The refill after the bottom row vanished: 42 bricks fall one row, 7 new ones enter.
void BM_BoardRowRefill7x7(benchmark::State& state) {
    Board b;
    b.FillWithoutRuns();
    for (auto _ : state) {
        state.PauseTiming();
        b.SettleMoves();
        for (int x = 0; x < 7; ++x)
            if (Brick* brick = b.board->BrickAt(x, 6)) {
                b.board->SetBrickAt(x, 6, nullptr);
                if (!b.board->Recycle(*brick)) DestroyImmediate(brick->gameObject());
            }
        b.engine.world().RunDestruction();
        state.ResumeTiming();
        while (b.board->Fill()) {
        }
    }
}
BENCHMARK(BM_BoardRowRefill7x7)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
