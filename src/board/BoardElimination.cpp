/*
 * Finds runs of matching bricks, takes them off the grid at once and plays out their timed end. A
 * search claims its run before it returns: the merge cell is chosen and reserved, the bricks start
 * to vanish, and blocks and ice beside them react. Eliminate later runs the timed part, which
 * waits, counts the steps and reports to the round. Overlapping sequences share one pending
 * counter, and the stored merge points tie each run to its own cell.
 */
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
    // A null brick is never found, even when an entry's own Get() gives null.
    return brick &&
           std::any_of(list.begin(), list.end(), [&](const Ref<Brick>& b) { return b.Get() == brick; });
}

}  // namespace

// The key holds the address of the brick's own id, so it is for use during a search and must not
// be kept.
MatchKey BoardElimination::KeyAt(BoardCell cell) const {
    Brick* b = _board.BrickAt(cell.x, cell.y);
    if (!b) return {};
    return {&b->brickId, b->type == BrickType::NORMAL};
}

void BoardElimination::CheckAroundBoom(Brick& brick) {
    // Cleared before the type test, so an empty list afterwards means this search found nothing,
    // whatever the previous one left.
    _boomList.clear();
    if (brick.type != BrickType::NORMAL) return;
    for (BoardCell cell : FindRuns(BoardCell{brick.x, brick.y}, [this](BoardCell c) { return KeyAt(c); }))
        _boomList.emplace_back(_board.BrickAt(cell.x, cell.y));
    if (_boomList.empty()) return;
    // The run leaves the grid now, so the rest of this search and the next ones
    // see its cells empty; its timed part waits for the round's GameRoundBomb.
    Claim(_boomList);
    if (BoardRound* round = _board.Round()) round->RunFound(_boomList);
}

void BoardElimination::AllBoom() {
    bool found = false;
    for (int x = 0; x < _board.xColumn; ++x) {
        for (int y = 0; y < _board.yRow; ++y) {
            Brick* brick = _board.BrickAt(x, y);
            if (!brick || brick->hasCheck) continue;
            CheckAroundBoom(*brick);
            // Each search overwrites the run list, so a hit is remembered here; otherwise a later
            // brick without a run would hide it.
            found = found || !_boomList.empty();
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
    ++_pendingEliminations;
    // Must come before the loop: it reads the chosen brick's cell and level and sets
    // _createSymPos, the point the bricks then fly to.
    CalculateSynBrick(list);
    for (const Ref<Brick>& ref : list) {
        Brick* b = ref.Get();
        if (!b) continue;
        Vanish(*b, _createSymPos);
        PlayEliminationSound(list.size());
        CheckBlockBrick(b->x, b->y);
        CheckIceBrick(b->x, b->y);
    }
}

Coroutine BoardElimination::ManipulateBoomList(std::vector<Ref<Brick>> list) {
    // Its steps' label starts where this run merges, whatever ran since.
    const Vec2 mergedAt = TakeMergePoint(list);
    co_await Wait::Seconds(EliminateManager::kEliminateSeconds);
    // Another claim during the wait may have moved the shared point, so this run's own is put back
    // before its steps are counted.
    _createSymPos = mergedAt;
    _board.StepGet(list);
    // Eliminations overlap; the flag stays up until the last one has ended.
    _board.isSystemOperation = --_pendingEliminations > 0;
    list.clear();
    if (BoardRound* round = _board.Round()) round->EliminationDone();
}

void BoardElimination::Vanish(Brick& brick, Vec2 toward) {
    brick.hasCheck = true;
    brick.Exit(toward);
    // The cell is emptied only while it still holds this brick, so another brick there is not
    // wiped out.
    if (_board.BrickAt(brick.x, brick.y) == &brick) _board.SetBrickAt(brick.x, brick.y, nullptr);
}

void BoardElimination::PlayEliminationSound(size_t count) {
    const char* clip = count == 3 ? "Music/Lop-1" : count == 4 ? "Music/Lop-3" : count == 5 ? "Music/Lop-4" : nullptr;
    if (clip) BoardEffects::PlayOneShot(_board.gameObject(), clip);
}

void BoardElimination::CheckBlockBrick(int x, int y) {
    for (BoardCell c : BoardGrid<int>::Neighbours({x, y}))
        if (Brick* b = _board.BrickAt(c.x, c.y); b && b->type == BrickType::Block) {
            // A block exits toward its own cell, and its cell is freed at once for the refill.
            b->Exit(_board.CorrectPositon(c.x, c.y).xy());
            _board.SetBrickAt(c.x, c.y, nullptr);
        }
}

void BoardElimination::CheckIceBrick(int x, int y) {
    // IceClear makes the brick NORMAL straight away, so a second brick of the run beside it does
    // not thaw it again. The brick keeps its cell.
    for (BoardCell c : BoardGrid<int>::Neighbours({x, y}))
        if (Brick* b = _board.BrickAt(c.x, c.y); b && b->type == BrickType::Ice) b->IceClear();
}

void BoardElimination::DestroyOne(Brick& brick) {
    _board.StartCoroutine(DestroyBrickSequence(Ref<Brick>(&brick)), "DestroyBrickList");
}

Coroutine BoardElimination::DestroyBrickSequence(Ref<Brick> brick) {
    _board.isSystemOperation = true;
    // Counts as a pending elimination like a run, but raises no combo and schedules no merged
    // brick.
    ++_pendingEliminations;
    if (Brick* b = brick.Get()) {
        _createSymPos = _board.CorrectPositon(b->x, b->y).xy();
        Vanish(*b, _createSymPos);
    }
    co_await Wait::Seconds(EliminateManager::kEliminateSeconds);
    _board.isSystemOperation = --_pendingEliminations > 0;
    if (BoardRound* round = _board.Round()) round->EliminationDone();
}

Brick* BoardElimination::MergingBrick(const std::vector<Ref<Brick>>& list) const {
    if (Contains(list, _board.pressedBrick())) return _board.pressedBrick();
    if (Contains(list, _board.exchangedBrick())) return _board.exchangedBrick();
    return list.empty() ? nullptr : list.back().Get();
}

Vec2 BoardElimination::TakeMergePoint(const std::vector<Ref<Brick>>& list) {
    // The claim stored its merging brick with the point, so the run holding that brick owns the
    // entry, which is used up here.
    for (auto it = _mergePoints.begin(); it != _mergePoints.end(); ++it)
        if (it->first && Contains(list, it->first.Get())) {
            Vec2 point = it->second;
            _mergePoints.erase(it);
            return point;
        }
    return _createSymPos;
}

void BoardElimination::CalculateSynBrick(const std::vector<Ref<Brick>>& list) {
    Brick* chosen = MergingBrick(list);
    if (!chosen) return;
    _createSymPos = _board.CorrectPositon(chosen->x, chosen->y).xy();
    // A brick claimed again has come back from the pool: its old point is stale.
    std::erase_if(_mergePoints,
                  [&](const auto& point) { return !point.first || Contains(list, point.first.Get()); });
    _mergePoints.emplace_back(Ref<Brick>(chosen), _createSymPos);
    _board.refill().Reserve({chosen->x, chosen->y});
    // Type and level are passed by value because the chosen brick may be gone when the wait ends.
    // Level 0 bricks merge into level 1.
    _board.StartCoroutine(CreateSynBricks(chosen->x, chosen->y, chosen->brickSpriteType, chosen->lv + 1),
                          "CreateSynBricks");
}

Coroutine BoardElimination::CreateSynBricks(int x, int y, std::string spriteType, int level) {
    co_await Wait::Seconds(EliminateManager::kEliminateSeconds);
    // Released before the check below, so the cell does not stay reserved when the merge is
    // dropped.
    _board.refill().Unreserve({x, y});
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
