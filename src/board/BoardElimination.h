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
    void CheckBlockBrick(int x, int y);
    void CheckIceBrick(int x, int y);

private:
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
};

}  // namespace bw
