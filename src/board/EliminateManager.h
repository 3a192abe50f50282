#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardEffects.h"
#include "board/BoardElimination.h"
#include "board/BoardGrid.h"
#include "board/BoardRefill.h"
#include "board/BoardRound.h"
#include "board/BoardTouch.h"
#include "board/BrickFactory.h"
#include "board/BrickGlides.h"
#include "board/BrickType.h"
#include "board/MatchSearch.h"
#include "board/SweetPrefab.h"
#include "board/TapSwap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace bw {

class Brick;

// The board controller: owns the grid of bricks and every board operation
// (layout, swaps, match search, elimination, merging, refill, steps, stuck
// boards, battle colouring). Lives on the level template's object beside the
// round controller, which dispatches the round states to it; the board asks
// the round for every next state through BoardRound.
//
// Cells are (x, y): x the column from the left, y the row from the top; row 0
// is where new bricks drop in. A cell leaves the grid the moment its brick is
// eliminated; the brick object lingers ~0.7 s for its vanishing sequence.
class EliminateManager : public Component {
public:
    static constexpr float kEliminateSeconds = 0.7f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kLabelSeconds = 2.0f;
    static constexpr const char* kLabelTemplate = "Prefabs/UI/Slot/AddStep";
    static inline const Vec2 kLabelTarget{-475, 690};

    // Template data.
    std::vector<SweetPrefab> sweetPrefabs;
    int xColumn = 7;
    int yRow = 7;
    float fillTime = 0.2f;
    Ref<GameObject> brickCreatePos;
    bool gameOver = false;

    std::vector<std::string> brickSpriteTypeList;
    // The swap item's two picks: the board's own, written by its press handling.
    Ref<Brick> changeBrick1, changeBrick2;
    bool isSystemOperation = false;
    int continuousNum = 0;
    bool isHaveEnpty = false;
    Ref<GameObject> bg2;

    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    // ---- grid -------------------------------------------------------------
    // The brick in a cell; null for an empty cell or one outside the grid.
    Brick* BrickAt(int x, int y) const;
    void SetBrickAt(int x, int y, Brick* brick);
    Vec3 CorrectPositon(int x, int y) const;
    // itemRow is an x, itemColumn a y.
    bool CheckRCLegal(int itemRow, int itemColumn) const;
    // Neighbours by coordinates (the names are historical): Up = (x+1, y),
    // Down = (x-1, y), Left = (x, y-1), Right = (x, y+1).
    Brick* GetUpItem(const Brick& brick) const;
    Brick* GetDownItem(const Brick& brick) const;
    Brick* GetLeftItem(const Brick& brick) const;
    Brick* GetRightItem(const Brick& brick) const;
    std::string RandomSpriteType() const;
    // The picture at a resource path, loaded once per board (null when missing).
    SpritePtr SpriteFor(const std::string& path);

    // ---- setup and creation -------------------------------------------------
    // Round state GameStartReady: builds and lays out the board of a new run.
    void GameStartReady();
    // Its first part: templates by kind, an empty grid, the sprite types and
    // sounds, the round controller and the battle background.
    void PrepareBoard();
    // The round controller beside the board, or null (logged when the board was prepared).
    BoardRound* Round() const { return _roundHost ? _round : nullptr; }
    // Round state GameStart: the cascade check of a board just laid out or
    // restored. Its runs and combos are the board's own, not the player's, so
    // they earn no steps: the round still opens with its 5.
    void GameFirstStart();
    Brick* CreateBricks(int x, int y, BrickType type);
    Brick* CreateBricks(int x, int y, BrickType type, const std::string& spriteType, int level);
    // Debug: turns the brick of a cell into the given sprite type and level.
    bool GmChangeBrick(int x, int y, const std::string& spriteType, int level);

    // ---- touch and swapping -------------------------------------------------
    // A press on a plain brick: the swap item's pick while it is armed, else
    // the pressed brick of the player's turn. True when a swipe may follow.
    bool Press(Brick& brick);
    // A recognised swipe of `brick` one cell toward `direction`.
    void Swipe(Brick& brick, BoardDirection direction);
    // A release of a selected brick: the destroy item takes a plain brick.
    void Release(Brick& brick);
    // A press and release without a swipe: tap to swap, when the player has it on.
    void Tap(Brick& brick);
    const TapSwap& tapSwap() const { return _tapSwap; }
    // While an item is armed, presses pick and swipes are not recognised.
    bool ItemArmed() const;
    // Round state GameRoundOperation: validates and performs the swipe of the
    // brick in `cell` toward `direction`.
    void ExchangeBrick(BoardCell cell, BoardDirection direction);
    // Single-brick destruction (destroy item, treasure chest).
    void DestroyOneBrick(Brick& brick);
    // A brick whose vanishing has ended: its tree is kept for the refill when
    // it can be; false when the caller destroys it.
    bool Recycle(Brick& brick);
    Brick* pressedBrick() const { return _touch.pressed(); }
    Brick* exchangedBrick() const { return _touch.exchanged(); }

    // ---- matching and elimination -------------------------------------------
    // Searches the runs through `brick` (MatchSearch); a run found becomes the
    // run list, is claimed at once and handed to the round (GameRoundBomb).
    void CheckAroundBoom(Brick& brick);
    // The run list of the last search.
    const std::vector<Ref<Brick>>& boomList() const { return _elimination.boomList(); }
    // Round state GameRoundBomb: the elimination of a claimed run.
    void GameRoundBombState(std::vector<Ref<Brick>> run);
    // Round states GameStart and GameRoundAutoBomb: the cascade check.
    void AllBoom();

    // ---- refill --------------------------------------------------------------
    // Round state GameRoundFill. While a refill runs, a second request makes the
    // running one go on with more passes instead of starting another.
    void AllFillState();
    // One pass; true when it moved or created a brick.
    bool Fill();
    void CreateFirstRowBricks(int x, int y, BrickType type);
    bool IsFilling() const { return _refill.IsRunning(); }
    // Every brick gliding on this board, stepped from one sequence.
    BrickGlides& glides() { return _glides; }

    // ---- steps, combos, stuck boards, colouring ------------------------------
    // Extra steps for a run of `count` bricks of level `level`; -1 for no label.
    static int StepReward(size_t count, int level);
    void StepGet(const std::vector<Ref<Brick>>& list);
    // Round state GameRoundEndStepCheck.
    void CheckStep();
    void ConTinuousNumReward();
    void ShowUiEffect(int num, Vec2 createPos, const std::string& text);
    // A label of its own text ("+1.5") from a world point, gliding like the step labels.
    void ShowUiEffect(Vec2 createPos, const std::string& text);
    void CheckIsStuck();
    void ChangeColorBricks();
    void ChangeColorBackBricks();

    // True while an elimination or a refill is under way.
    bool IsBusy() const { return isSystemOperation || _refill.IsRunning() || _elimination.pending() > 0; }

    // The grid and the refill, for the board's helpers (touch, elimination).
    BoardGrid<Ref<Brick>>& grid() { return _grid; }
    BoardRefill& refill() { return _refill; }

private:

    Coroutine AllFill();
    Coroutine MoveStartEnd(float moveTime, Ref<GameObject> label, Vec2 endLocation);

    void BrickInit();
    Brick* Instantiate(BrickType type, Vec3 position, int x, int y);
    // A new brick of cell (x, y) placed in row `fromY` and gliding into its cell.
    Brick* DropIn(int x, int y, int fromY, BrickType type);

    Ref<Component> _roundHost;
    BoardRound* _round = nullptr;
    BoardGrid<Ref<Brick>> _grid;
    BoardRefill _refill;
    BrickGlides _glides;
    // From the opening cascade check until its step check.
    bool _openingCascade = false;
    std::map<std::string, SpritePtr, std::less<>> _sprites;
    StepLabels _labels;
    BrickFactory _factory;
    BoardElimination _elimination{*this};
    BoardTouch _touch{*this};
    TapSwap _tapSwap{*this};
};

}  // namespace bw
