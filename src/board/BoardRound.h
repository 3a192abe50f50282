#pragma once

#include <vector>

#include "board/BoardGrid.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;

// The two consumable items the board carries out while one is armed.
enum class BoardItem { Destroy, Swap };

// What the board asks of the round controller that drives it: the round
// component beside the board implements this. The board never changes the
// round's state itself; each step of its cycle is a request, and a request
// made while the round handles another is taken when that one returns.
class BoardRound {
public:
    virtual ~BoardRound() = default;

    // The round waits for the player's touch.
    virtual bool InPlayerTurn() const = 0;
    // A resumed run: the board waits for the saved board instead of starting.
    virtual bool ResumeFlow() const = 0;
    virtual bool ItemArmed(BoardItem item) const = 0;
    virtual int StepNum() const = 0;
    // Raises the round's step event, also when the value does not change.
    virtual void SetStepNum(int value) = 0;

    // The board's cycle, in the order it usually goes.
    virtual void BoardLaidOut() = 0;                                  // the opening cascade check
    virtual void EnterSwap(BoardCell cell, BoardDirection direction) = 0;  // a swipe of the brick in `cell`
    virtual void SwapRefused() = 0;                                   // back to the player
    virtual void RunFound(std::vector<Ref<Brick>> run) = 0;          // the run's elimination
    virtual void EliminationDone() = 0;                               // the refill
    virtual void FillDone() = 0;                                      // the cascade check
    virtual void NoRunFound() = 0;                                    // the step check
    virtual void StepsChecked() = 0;                                  // the player's turn, or the battle at 0 steps
    // The armed item was carried out.
    virtual void ItemDone() = 0;
};

}  // namespace bw
