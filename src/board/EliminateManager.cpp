/*
 * Runs the match board: lays out its bricks, passes touches and matches to helper objects, refills
 * the gaps and pays out steps, reporting progress to the round controller. GameStartReady comes
 * first, since it sizes the grid, sets the brick templates and finds the round that later calls
 * report to. The grid is shared by all operations and holds a brick at its target cell while the
 * brick is still gliding there. Refills run as one coroutine that repeats passes until nothing
 * moves. The combo counter and the opening-cascade flag last from the eliminations until CheckStep
 * settles them.
 */
#include "board/EliminateManager.h"

#include <cmath>

#include "board/BoardEffects.h"
#include "board/Brick.h"
#include "board/BrickMove.h"
#include "board/StuckBoard.h"
#include "data/Texts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

// ---- grid -------------------------------------------------------------------

Brick* EliminateManager::BrickAt(int x, int y) const { return _grid.At(x, y).Get(); }

// Changes the grid alone. The brick's own x and y are set separately, by BrickMove::Move, and the
// two must agree because the neighbour lookups start from the brick's coordinates.
void EliminateManager::SetBrickAt(int x, int y, Brick* brick) { _grid.Set(x, y, brick); }

// The grid is laid out around the anchor, with world y falling as the row number rises. For 7 by 7
// cells and an anchor at (0, 0), cell (0, 0) lies at (-3.5, 3.5) and cell (6, 6) at (2.5, -2.5).
Vec3 EliminateManager::CorrectPositon(int x, int y) const {
    GameObject* origin = brickCreatePos.Get();
    Vec3 anchor = origin ? origin->transform().position() : transform().position();
    return {anchor.x - xColumn * 0.5f + static_cast<float>(x), anchor.y + yRow * 0.5f - static_cast<float>(y),
            0};
}

bool EliminateManager::CheckRCLegal(int itemRow, int itemColumn) const {
    return itemRow >= 0 && itemRow < xColumn && itemColumn >= 0 && itemColumn < yRow;
}

Brick* EliminateManager::GetUpItem(const Brick& brick) const { return BrickAt(brick.x + 1, brick.y); }
Brick* EliminateManager::GetDownItem(const Brick& brick) const { return BrickAt(brick.x - 1, brick.y); }
Brick* EliminateManager::GetLeftItem(const Brick& brick) const { return BrickAt(brick.x, brick.y - 1); }
Brick* EliminateManager::GetRightItem(const Brick& brick) const { return BrickAt(brick.x, brick.y + 1); }

// Empty until PrepareBoard has filled the list. The index must stay below the list's size, so this
// relies on Range leaving out its upper bound.
std::string EliminateManager::RandomSpriteType() const {
    if (brickSpriteTypeList.empty()) return {};
    return brickSpriteTypeList[static_cast<size_t>(
        Random::Range(0, static_cast<int>(brickSpriteTypeList.size())))];
}

// A picture that fails to load is stored as null as well, so a missing path is tried once and not
// at every call.
SpritePtr EliminateManager::SpriteFor(const std::string& path) {
    auto it = _sprites.find(path);
    if (it == _sprites.end()) it = _sprites.emplace(path, Sprite::Load(path)).first;
    return it->second;
}


// ---- setup and creation -----------------------------------------------------------

void EliminateManager::GameStartReady() {
    // The order matters: preparing empties the grid and fills the sprite types, the layout draws
    // from those types, and the stuck check needs the filled grid.
    PrepareBoard();
    BrickInit();
    CheckIsStuck();

    // Only the resume flow holds the board back for the saved state; any other
    // start with saved progress on record is a new run (the record stays until
    // the next save or the end of a run replaces it).
    BoardRound* round = Round();
    if (!round) return;
    bool waitForSavedBoard = Prefs::GetInt("GameProgress", 0) != 0 && round->ResumeFlow();
    if (!waitForSavedBoard) round->BoardLaidOut();
}

void EliminateManager::PrepareBoard() {
    bg2 = gameObject().world().Find("Field/Bg2");
    _round = GetComponent<BoardRound>();
    // `_round` is a raw pointer and cannot tell when its component is gone. This Ref to the same
    // object can, and Round() returns null once it does.
    _roundHost = dynamic_cast<Component*>(_round);
    if (!_round) Debug::LogError("board: no round controller beside the board controller; the board cannot play");

    _factory.SetTemplates(sweetPrefabs);
    _grid.Reset(xColumn, yRow);
    _elimination.Reset();
    _refill.Clear();
    brickSpriteTypeList = {"row", "3by3", "column", "slow", "treasure"};
}

// Takes over the bricks already placed in the level template and works out their cells from where
// they stand.
void EliminateManager::BrickInit() {
    GameObject* holder = gameObject().FindChild("BrickPos");
    if (!holder) {
        Debug::LogError("board: the level template has no child \"BrickPos\"; the board stays empty");
        return;
    }
    for (const auto& child : holder->children()) {
        Brick* brick = child->GetComponent<Brick>();
        if (!brick || child->dying()) continue;
        Vec3 p = child->transform().position();
        // Template bricks stand at half units, with rows going down: a brick at (2.5, -1.5) gives
        // x = trunc(2.0) = 2 and y = -trunc(-2.0) = 2.
        int x = static_cast<int>(std::trunc(p.x - 0.5f));
        int y = -static_cast<int>(std::trunc(p.y - 0.5f));
        if (!CheckRCLegal(x, y)) {
            Debug::LogError("board: template brick " + child->name() + " lies outside the grid; left out");
            continue;
        }
        if (BrickAt(x, y))
            Debug::LogError("board: two template bricks share cell " + std::to_string(x) + "," +
                            std::to_string(y) + "; the later one is kept");
        SetBrickAt(x, y, brick);
        brick->x = x;
        brick->y = y;
        // Must be set before Move, which asks the board for the target position; without a board
        // the brick would stay where it is.
        brick->eliminateManager = this;
        brick->MovedComponent().Move(x, y, fillTime);
        // Plain and ice bricks get a fresh random sprite type at level 0, whatever the template
        // says; other kinds keep their template values.
        if (brick->type == BrickType::NORMAL || brick->type == BrickType::Ice) {
            brick->brickSpriteType = RandomSpriteType();
            brick->lv = 0;
            brick->SetSprite();
        }
    }
}

Brick* EliminateManager::Instantiate(BrickType type, Vec3 position, int x, int y) {
    GameObject* parent = brickCreatePos ? brickCreatePos.Get() : &gameObject();
    return _factory.Make(type, *parent, position, x, y);
}

bool EliminateManager::Recycle(Brick& brick) { return _factory.Recycle(brick); }

// Start row and target row are the same, so the brick appears in its cell instead of falling into
// it.
Brick* EliminateManager::CreateBricks(int x, int y, BrickType type) { return DropIn(x, y, y, type); }

// The brick enters the grid at its target cell at once, so the cell counts as taken during the
// glide. Init gets the starting row and Move then writes the real one, hence their order. For y =
// 0 and fromY = -1 the brick starts one unit above the top row and comes down within fillTime.
// When no brick can be made, the cell is left as it was.
Brick* EliminateManager::DropIn(int x, int y, int fromY, BrickType type) {
    Brick* brick = Instantiate(type, CorrectPositon(x, fromY), x, y);
    if (!brick) return nullptr;
    SetBrickAt(x, y, brick);
    brick->Init(x, fromY, *this, type);
    brick->MovedComponent().Move(x, y, fillTime);
    brick->brickSpriteType = RandomSpriteType();
    brick->SetSprite();
    return brick;
}

Brick* EliminateManager::CreateBricks(int x, int y, BrickType type, const std::string& spriteType,
                                      int level) {
    Brick* brick = CreateBricks(x, y, type);
    // Comes last, because the plain creation has just drawn a random sprite type that the
    // requested one must replace.
    if (brick) _factory.Promote(*brick, spriteType, level);
    return brick;
}

bool EliminateManager::GmChangeBrick(int x, int y, const std::string& spriteType, int level) {
    Brick* brick = BrickAt(x, y);
    if (!brick) {
        Debug::LogWarning("GmChangeBrick: no brick in cell " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    _factory.Promote(*brick, spriteType, level);
    return true;
}

// ---- touch and swapping -------------------------------------------------------------

bool EliminateManager::Press(Brick& brick) {
    // With an item armed this press is a pick for the item, so a brick remembered for tap to swap
    // is dropped first.
    if (ItemArmed()) _tapSwap.Forget();
    return _touch.Press(brick);
}

bool EliminateManager::ItemArmed() const {
    BoardRound* round = Round();
    return round && (round->ItemArmed(BoardItem::Swap) || round->ItemArmed(BoardItem::Destroy));
}

void EliminateManager::Swipe(Brick& brick, BoardDirection direction) {
    _tapSwap.Forget();
    _touch.Swipe(brick, direction);
}

void EliminateManager::Release(Brick& brick) { _touch.Release(brick); }

void EliminateManager::Tap(Brick& brick) { _tapSwap.Tap(brick); }

void EliminateManager::ExchangeBrick(BoardCell cell, BoardDirection direction) {
    _touch.ExchangeBrick(cell, direction);
}

void EliminateManager::DestroyOneBrick(Brick& brick) { _elimination.DestroyOne(brick); }

// ---- matching and elimination ----------------------------------------------------------

void EliminateManager::CheckAroundBoom(Brick& brick) { _elimination.CheckAroundBoom(brick); }

void EliminateManager::GameRoundBombState(std::vector<Ref<Brick>> run) {
    _elimination.Eliminate(std::move(run));
}

void EliminateManager::AllBoom() { _elimination.AllBoom(); }

void EliminateManager::GameFirstStart() {
    // Set before the cascade starts, since StepGet reads it while runs are eliminated; CheckStep
    // clears it.
    _openingCascade = true;
    AllBoom();
}

// ---- refill ------------------------------------------------------------------------------

void EliminateManager::AllFillState() {
    // False while a refill is running; the loop in AllFill then finds the request through
    // AskedAgain.
    if (_refill.Request()) StartCoroutine(AllFill(), "AllFill");
}

// Waits once before the first pass, then once per pass that moved something, and once more to
// settle. With fillTime 0.2 and two moving passes that makes 0.2 + 0.2 + 0.2 + 0.2 = 0.8 seconds
// at the least.
Coroutine EliminateManager::AllFill() {
    co_await Wait::Seconds(fillTime);
    for (;;) {
        _refill.BeginPass();
        if (Fill()) {
            // As long as the glides take, so the bricks of this pass have come down before the
            // next one moves them.
            co_await Wait::Seconds(fillTime);
            BoardEffects::PlayOneShot(gameObject(), BoardEffects::kLandSound);  // the pass has come down
            continue;
        }
        if (isHaveEnpty) Debug::Log("进来了");  // a gap no pass can close stays open; the level goes on
        // A request that arrives during this pause sends the loop round again instead of being
        // lost.
        co_await Wait::Seconds(kSettleSeconds);
        if (!_refill.AskedAgain()) break;
    }
    // Closed before the round is told, because CheckStep returns early for as long as the refill
    // counts as running. The stuck check comes in between, so the round goes on with a playable
    // board.
    _refill.Finish();
    CheckIsStuck();
    if (BoardRound* round = Round()) round->FillDone();
}

bool EliminateManager::Fill() {
    BoardRefill::Pass pass =
        _refill.RunPass(_grid, fillTime, [this](int x) { CreateFirstRowBricks(x, 0, BrickType::NORMAL); });
    // Overwritten by each pass, so after the loop it describes the last one.
    isHaveEnpty = pass.gapLeft;
    return pass.moved;
}

void EliminateManager::CreateFirstRowBricks(int x, int y, BrickType type) { DropIn(x, y, y - 1, type); }

// ---- steps, combos, stuck boards, colouring ---------------------------------------------------

int EliminateManager::StepReward(size_t count, int level) {
    if (count <= 3) return -1;
    if (count > 7) return 0;
    static constexpr int kBonus[] = {1, 3, 4, 5};  // runs of 4, 5, 6 and 7 bricks
    return 3 * level + kBonus[count - 4];
}

void EliminateManager::StepGet(const std::vector<Ref<Brick>>& list) {
    // The first brick speaks for the whole run; an empty list or a first brick already gone counts
    // as level 0.
    int level = !list.empty() && list.front() ? list.front()->lv : 0;
    int amount = StepReward(list.size(), level);
    BoardRound* round = Round();
    if (amount < 0 || !round || _openingCascade) return;
    round->SetStepNum(round->StepNum() + amount);
    ShowUiEffect(amount, _elimination.mergePosition(), "+");
}

void EliminateManager::CheckStep() {
    // A running elimination or refill comes back here itself when it is done.
    if (isSystemOperation || _refill.IsRunning()) return;
    // The counter is cleared even when nothing is paid, so combos of the opening cascade do not
    // carry over into the player's first turn. The flag is dropped after this test, which depends
    // on it.
    if (continuousNum > 0) {
        if (!_openingCascade) ConTinuousNumReward();
        continuousNum = 0;
    }
    _openingCascade = false;
    if (BoardRound* round = Round()) round->StepsChecked();
}

// A combo of n pays n - 1 steps from 3 upwards: 2 pays nothing, 3 pays 2 and 4 pays 3.
void EliminateManager::ConTinuousNumReward() {
    BoardRound* round = Round();
    if (continuousNum < 3 || !round) return;
    round->SetStepNum(round->StepNum() + continuousNum - 1);
    ShowUiEffect(continuousNum - 1, _elimination.mergePosition(), Texts::Get(TextId::Combo));
}

void EliminateManager::ShowUiEffect(int num, Vec2 createPos, const std::string& text) {
    ShowUiEffect(createPos, text + std::to_string(num));
}

void EliminateManager::ShowUiEffect(Vec2 createPos, const std::string& text) {
    // Null when no label could be made; the steps are already booked by then, so just the display
    // is skipped.
    GameObject* label = _labels.Spawn(kLabelTemplate, createPos, text);
    if (label)
        StartCoroutine(MoveStartEnd(kLabelSeconds, Ref<GameObject>(label), kLabelTarget), "MoveStartEnd");
}

// The holder of kept bricks is created outside the level (see BrickPool), so it would not go away
// with the board's own object.
void EliminateManager::OnDestroy() {
    _labels.DestroyAll();
    _factory.DropPool();
}

Coroutine EliminateManager::MoveStartEnd(float moveTime, Ref<GameObject> label, Vec2 endLocation) {
    return BoardEffects::FlyLabel(moveTime, std::move(label), endLocation);
}

void EliminateManager::CheckIsStuck() {
    // A new deal can be stuck as well, so the check repeats until no further deal is needed, with
    // one toast per deal.
    while (StuckBoard::DealAgain(_grid, [this] { return RandomSpriteType(); }))
        BoardEffects::Toast(Texts::Get(TextId::Reshuffle));
}

void EliminateManager::ChangeColorBricks() {
    BoardEffects::DarkenForBattle(_grid, bg2.Get(), true);
    BoardEffects::PlayOneShot(gameObject(), BoardEffects::kDimSound);
}

void EliminateManager::ChangeColorBackBricks() { BoardEffects::DarkenForBattle(_grid, bg2.Get(), false); }

// ---- inspection -----------------------------------------------------------------------------

void EliminateManager::Inspect(FieldList& out) const {
    out.Field("xColumn", xColumn);
    out.Field("yRow", yRow);
    out.Field("fillTime", fillTime);
    out.Field("continuousNum", continuousNum);
    out.Field("isSystemOperation", isSystemOperation);
    out.Field("openingCascade", _openingCascade);
    out.Field("isFilling", _refill.IsRunning());
    out.Field("gameOver", gameOver);
    // Written row by row from the top, so grid[y][x] is cell (x, y). Empty cells become null,
    // which keeps the columns aligned; plain and ice bricks add their id after a colon, other
    // kinds show the name alone.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int y = 0; y < yRow; ++y) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int x = 0; x < xColumn; ++x) {
            Brick* b = BrickAt(x, y);
            if (!b) {
                row.push_back(nullptr);
                continue;
            }
            std::string cell(BrickTypeName(b->type));
            if (b->type == BrickType::NORMAL || b->type == BrickType::Ice) cell += ":" + b->brickId;
            row.push_back(cell);
        }
        rows.push_back(std::move(row));
    }
    out.Field("grid", std::move(rows));
}

}  // namespace bw
