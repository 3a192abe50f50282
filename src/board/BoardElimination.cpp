#include "board/BoardElimination.h"

#include <algorithm>

#include "board/BoardEffects.h"
#include "board/BoardGrid.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/Time.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {

bool Contains(const std::vector<Ref<Brick>>& list, const Brick* brick) {
    return brick &&
           std::any_of(list.begin(), list.end(), [&](const Ref<Brick>& b) { return b.Get() == brick; });
}

}  // namespace

MatchKey BoardElimination::KeyAt(BoardCell cell) const {
    Brick* b = _board.BrickAt(cell.x, cell.y);
    if (!b) return {};
    return {&b->brickId, b->type == BrickType::NORMAL};
}

void BoardElimination::CheckAroundBoom(Brick& brick) {
    _board._boomList.clear();
    if (brick.type != BrickType::NORMAL) return;
    for (BoardCell cell : FindRuns(BoardCell{brick.x, brick.y}, [this](BoardCell c) { return KeyAt(c); }))
        _board._boomList.emplace_back(_board.BrickAt(cell.x, cell.y));
    if (_board._boomList.empty()) return;
    // The run leaves the grid now, so the rest of this search and the next ones
    // see its cells empty; its timed part waits for the round's GameRoundBomb.
    Claim(_board._boomList);
    if (BoardRound* round = _board.Round()) round->RunFound(_board._boomList);
}

void BoardElimination::AllBoom() {
    bool found = false;
    for (int x = 0; x < _board.xColumn; ++x) {
        for (int y = 0; y < _board.yRow; ++y) {
            Brick* brick = _board.BrickAt(x, y);
            if (!brick || brick->hasCheck) continue;
            CheckAroundBoom(*brick);
            found = found || !_board._boomList.empty();
        }
    }
    if (BoardRound* round = _board.Round(); round && !found) round->NoRunFound();
}

void BoardElimination::Eliminate(std::vector<Ref<Brick>> list) {
    _board.StartCoroutine(ManipulateBoomList(std::move(list)), "ManipulateBoomList");
}

void BoardElimination::Claim(const std::vector<Ref<Brick>>& list) {
    ++_board.continuousNum;
    _board.isSystemOperation = true;
    ++_board._pendingEliminations;
    CalculateSynBrick(list);
    for (const Ref<Brick>& ref : list) {
        Brick* b = ref.Get();
        if (!b) continue;
        Vanish(*b, _board._createSymPos);
        PlayEliminationSound(list.size());
        CheckBlockBrick(b->x, b->y);
        CheckIceBrick(b->x, b->y);
    }
}

Coroutine BoardElimination::ManipulateBoomList(std::vector<Ref<Brick>> list) {
    co_await Wait::Seconds(EliminateManager::kEliminateSeconds);
    _board.StepGet(list);
    // Eliminations overlap; the flag stays up until the last one has ended.
    _board.isSystemOperation = --_board._pendingEliminations > 0;
    list.clear();
    if (BoardRound* round = _board.Round()) round->EliminationDone();
}

void BoardElimination::Vanish(Brick& brick, Vec2 toward) {
    brick.hasCheck = true;
    brick.Exit(toward);
    if (_board.BrickAt(brick.x, brick.y) == &brick) _board.SetBrickAt(brick.x, brick.y, nullptr);
}

void BoardElimination::PlayEliminationSound(size_t count) {
    const std::string* clip = count == 3   ? &_board._clip1
                              : count == 4 ? &_board._clip2
                              : count == 5 ? &_board._clip3
                                           : nullptr;
    if (clip) BoardEffects::PlayOneShot(_board.gameObject(), *clip);
}

void BoardElimination::CheckBlockBrick(int x, int y) {
    for (BoardCell c : BoardGrid<int>::Neighbours({x, y}))
        if (Brick* b = _board.BrickAt(c.x, c.y); b && b->type == BrickType::Block) {
            b->Exit(_board.CorrectPositon(c.x, c.y).xy());
            _board.SetBrickAt(c.x, c.y, nullptr);
        }
}

void BoardElimination::CheckIceBrick(int x, int y) {
    for (BoardCell c : BoardGrid<int>::Neighbours({x, y}))
        if (Brick* b = _board.BrickAt(c.x, c.y); b && b->type == BrickType::Ice) b->IceClear();
}

void BoardElimination::DestroyOne(Brick& brick) {
    _board.StartCoroutine(DestroyBrickSequence(Ref<Brick>(&brick)), "DestroyBrickList");
}

Coroutine BoardElimination::DestroyBrickSequence(Ref<Brick> brick) {
    _board.isSystemOperation = true;
    ++_board._pendingEliminations;
    if (Brick* b = brick.Get()) {
        _board._createSymPos = _board.CorrectPositon(b->x, b->y).xy();
        Vanish(*b, _board._createSymPos);
    }
    co_await Wait::Seconds(EliminateManager::kEliminateSeconds);
    _board.isSystemOperation = --_board._pendingEliminations > 0;
    if (BoardRound* round = _board.Round()) round->EliminationDone();
}

void BoardElimination::CalculateSynBrick(const std::vector<Ref<Brick>>& list) {
    Brick* chosen = nullptr;
    if (Contains(list, _board._pressedBrick.Get()))
        chosen = _board._pressedBrick.Get();
    else if (Contains(list, _board._exchangeBrick.Get()))
        chosen = _board._exchangeBrick.Get();
    else if (!list.empty())
        chosen = list.back().Get();
    if (!chosen) return;
    _board._createSymPos = _board.CorrectPositon(chosen->x, chosen->y).xy();
    _board._refill.Reserve({chosen->x, chosen->y});
    _board.StartCoroutine(CreateSynBricks(chosen->x, chosen->y, chosen->brickSpriteType, chosen->lv + 1),
                          "CreateSynBricks");
}

Coroutine BoardElimination::CreateSynBricks(int x, int y, std::string spriteType, int level) {
    co_await Wait::Seconds(EliminateManager::kEliminateSeconds);
    _board._refill.Unreserve({x, y});
    if (_board.BrickAt(x, y)) {
        // Two runs chose the same cell: the first merged brick keeps it.
        Debug::LogWarning("board: merge cell " + std::to_string(x) + "," + std::to_string(y) +
                          " is already taken; this merge is dropped");
        co_return;
    }
    if (Brick* merged = _board.CreateBricks(x, y, BrickType::NORMAL, spriteType, level))
        BoardEffects::ShowMerged(*merged, std::max(_board.continuousNum, 1));
}

}  // namespace bw
