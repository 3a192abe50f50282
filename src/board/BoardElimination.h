#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/MatchSearch.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;
class EliminateManager;

// The run search and elimination sequences of one board: a run vanishes, its merged brick
// follows once the run has gone, obstacles beside it break or thaw, and the
// single-brick destruction of the items. Runs on the board's own sequences and
// round state.
class BoardElimination {
public:
    explicit BoardElimination(EliminateManager& board) : _board(board) {}

    // Searches the runs through `brick` into the board's run list; a run found
    // is claimed and handed to the round (GameRoundBomb).
    void CheckAroundBoom(Brick& brick);
    // The cascade check over the whole board.
    void AllBoom();
    // Starts the timed part of a claimed run's elimination.
    void Eliminate(std::vector<Ref<Brick>> list);
    // Starts the destruction of one brick.
    void DestroyOne(Brick& brick);
    // Picks the run's merge cell and schedules its merged brick.
    void CalculateSynBrick(const std::vector<Ref<Brick>>& list);
    // The brick of a run that becomes its merged brick: the one the player
    // pressed or swapped when it is in the run, else the run's last.
    Brick* MergingBrick(const std::vector<Ref<Brick>>& list) const;
    // Where the run merges, as it was chosen when the run was claimed (its
    // steps' label starts there); the last claimed merge cell for another run.
    Vec2 TakeMergePoint(const std::vector<Ref<Brick>>& list);
    void CheckBlockBrick(int x, int y);
    void CheckIceBrick(int x, int y);

    // The run list of the last search.
    const std::vector<Ref<Brick>>& boomList() const { return _boomList; }
    // Where the last merge (or single destruction) happens: the step labels start there.
    Vec2 mergePosition() const { return _createSymPos; }
    // Eliminations whose timed part has not ended.
    int pending() const { return _pendingEliminations; }
    // A new board: no run list.
    void Reset() { _boomList.clear(); }

private:
    // Each claimed run's merging brick and its merge point, until the run's steps are counted.
    std::vector<std::pair<Ref<Brick>, Vec2>> _mergePoints;
    MatchKey KeyAt(BoardCell cell) const;
    // The run leaves the grid: its merge cell is chosen, its bricks start to
    // vanish, and the blocks and ice beside it break.
    void Claim(const std::vector<Ref<Brick>>& list);
    Coroutine ManipulateBoomList(std::vector<Ref<Brick>> list);
    Coroutine DestroyBrickSequence(Ref<Brick> brick);
    Coroutine CreateSynBricks(int x, int y, std::string spriteType, int level);
    // The brick leaves its cell and vanishes toward `toward`.
    void Vanish(Brick& brick, Vec2 toward);
    void PlayEliminationSound(size_t count);

    EliminateManager& _board;
    std::vector<Ref<Brick>> _boomList;
    Vec2 _createSymPos;
    int _pendingEliminations = 0;
};

}  // namespace bw
