/*
 * Carries a run from its first round to victory or defeat. GameStart takes the shared run record,
 * reads the level table and enters the first state; from there the board's handlers work through
 * the puzzle states, while the battle states are handled here. After a battle the run stops, is
 * won, or moves to the next level and back to the player's turn. Defeat does not travel through
 * the states: it follows from hit point changes, which may arrive at any moment of a battle.
 */
#include "round/GameManager.h"

#include <algorithm>

#include "board/EliminateManager.h"
#include "board/TowerRegistry.h"
#include "data/LvDifDataManager.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "round/BattleHud.h"
#include "round/BattleWave.h"
#include "round/RoundProgress.h"
#include "screens/UIManager.h"

namespace bw {

template <class T>
T* GameManager::FindInScene(const char* what) {
    T* found = gameObject().world().FindObjectOfType<T>();
    if (!found && _missingParts.insert(what).second)
        Debug::Log(std::string("round: no ") + what + " in the scene; its calls are skipped");
    return found;
}

void GameManager::Awake() { SetInstance(this); }

// The run record is shared and can outlive this controller, so the subscription, whose callback
// captures `this`, is dropped here. The instance is cleared only if it is still this object; a
// controller that has registered since then stays in place.
void GameManager::OnDestroy() {
    _lvCheckSubscription.Reset();
    if (Existing() == this) SetInstance(nullptr);
}

void GameManager::SetStepNum(int value) {
    _stepNum = value;
    stepAction.Invoke(value);
}

void GameManager::GameStart(std::shared_ptr<FieldModel> model) {
    if (!model) {
        Debug::LogError("GameStart: no run record; the round does not start");
        return;
    }
    // DataInit must come first: it sets the fieldModel subscribed to below. Entering the state
    // comes last, because its handler may run further states before it returns.
    DataInit(model);
    _lvCheckSubscription = fieldModel->levelChangeAction.Subscribe([this](int level) { LvCheck(level); });
    eliminateManager = GetComponent<EliminateManager>();
    Enter(GameState::GameStartReady);
}

// The record and the table pointer must both be set before SetDifData, since LevelRow needs the
// two of them. The level count is written back into the shared record, where BattleEnd and LvCheck
// read it.
void GameManager::DataInit(std::shared_ptr<FieldModel> model) {
    fieldModel = std::move(model);
    SetStepNum(kStepsPerRound);
    isGameOver = false;
    _lvDifData = &LvDifDataManager::Instance().dataDic;
    fieldModel->maxLv = LvDifDataManager::Instance().LevelCount(fieldModel->Layer());
    SetDifData();
}

// Rows are keyed by the run id as text: layer 2, level 3 is looked up as "203". Null covers a
// missing record, a missing table and an unknown id alike.
const LvDifData* GameManager::LevelRow() const {
    if (!fieldModel || !_lvDifData) return nullptr;
    auto it = _lvDifData->find(std::to_string(fieldModel->Id()));
    return it == _lvDifData->end() ? nullptr : &it->second;
}

// When the table has no row for the id, difData keeps its former value.
void GameManager::SetDifData() {
    if (!fieldModel) return;
    if (const LvDifData* row = LevelRow()) difData = *row;
}

void GameManager::CheckNextLevelType() {
    if (!fieldModel) return;
    const LvDifData* row = LevelRow();
    if (!row || row->type != 2) return;
    if (auto* wave = FindInScene<BattleWave>("monster spawner")) wave->BossShowPos();
}

void GameManager::Enter(GameState next) {
    state = next;
    GameStateChange();
}

// Also usable before GameStart has filled eliminateManager, as the board is then looked up on the
// same object. Without a board no state is handled, not even the battle ones.
void GameManager::GameStateChange() {
    EliminateManager* board = eliminateManager.Get();
    if (!board) board = GetComponent<EliminateManager>();
    if (!board) {
        Debug::LogError("round: no board controller beside the round controller");
        return;
    }
    // The destructor lowers the depth on every way out, exceptions included, so nested calls
    // always count back to where they began.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(++d) {}
        ~DepthScope() { --depth; }
    } scope(_dispatchDepth);
    _deepestDispatch = std::max(_deepestDispatch, _dispatchDepth);
    // Depth 4 passes silently and depth 5 is logged, but the handler still runs; the limit reports
    // and does not stop anything.
    if (_dispatchDepth > kMaxDispatchDepth)
        Debug::LogError("round: the state dispatch nests " + std::to_string(_dispatchDepth) +
                        " deep entering " + std::string(GameStateName(state)) +
                        "; a handler loops back into it");
    Dispatch(*board);
}

void GameManager::Dispatch(EliminateManager& board) {
    switch (state) {
        case GameState::GameStartReady:
            board.GameStartReady();
            break;
        case GameState::GameStart:
            board.GameFirstStart();
            break;
        case GameState::GameRoundOperation:
            board.ExchangeBrick();
            break;
        case GameState::GameRoundBomb:
            board.GameRoundBombState();
            break;
        case GameState::GameRoundFill:
            board.AllFillState();
            break;
        case GameState::GameRoundAutoBomb:
            board.AllBoom();
            break;
        case GameState::GameRoundEndStepCheck:
            board.CheckStep();
            break;
        case GameState::GameRoundBattle:
            BattleStart();
            break;
        case GameState::GameRoundBattleEnd:
            BattleEnd();
            break;
        case GameState::NewRound:
            NextLevel();
            break;
        // Nothing to run here: the round rests in this state until something else enters another
        // one.
        case GameState::PlayerRoundOperation:
            break;
    }
}

void GameManager::BattleStart() {
    if (auto* wave = FindInScene<BattleWave>("monster spawner")) wave->CreateMonster();
    if (auto* towers = FindInScene<TowerRegistry>("tower registry")) towers->OpenTower();
    if (EliminateManager* board = eliminateManager.Get()) board->ChangeColorBricks();
    if (auto* hud = FindInScene<BattleHud>("battle HUD")) hud->BattleCloseBtn();
}

// The towers, HUD and bricks leave battle mode before the outcome is looked at, so this happens
// after a defeat or a win too.
void GameManager::BattleEnd() {
    if (auto* towers = FindInScene<TowerRegistry>("tower registry")) towers->CloseTower();
    if (auto* hud = FindInScene<BattleHud>("battle HUD")) hud->BattleEndOpenBtn();
    if (EliminateManager* board = eliminateManager.Get()) board->ChangeColorBackBricks();
    // With no hit points left the run must not advance; HpCheck deals with the defeat.
    if (!fieldModel || fieldModel->Hp() <= 0) return;
    // On the last level the run ends without raising the level: with maxLv 10, finishing level 10
    // opens the win pop and level 11 is never entered from here.
    if (fieldModel->Level() == fieldModel->maxLv) {
        OpenPop("WinPop");
        return;
    }
    // The next level belongs to this same call, not to a new dispatch.
    state = GameState::NewRound;
    NextLevel();
}

// The order matters. SetLevel renews the id that SetDifData looks up, and the save comes last so
// that it sees the new level, its row, the full step count and the player's turn. The state is
// assigned without a dispatch, which loses nothing because that state has no handler.
void GameManager::NextLevel() {
    if (!fieldModel) return;
    fieldModel->SetLevel(fieldModel->Level() + 1);
    SetDifData();
    SetStepNum(kStepsPerRound);
    state = GameState::PlayerRoundOperation;
    CheckNextLevelType();
    SaveGameProgressInit();
}

void GameManager::HpChange(int num) {
    if (!fieldModel) return;
    fieldModel->HpChange(num);
    HpCheck();
}

// Zero counts as defeat: 5 hit points and a change of -5 end the run. Time scale 0 halts scaled
// game time behind the pop. isAdsReward picks which of the two defeat pops is shown.
void GameManager::HpCheck() {
    if (!fieldModel || fieldModel->Hp() > 0) return;
    Time::SetTimeScale(0);
    OpenPop(isAdsReward ? "LosePop" : "LoseAdsPop");
    isGameOver = true;
}

// Runs on each level change of the record. It needs a level beyond the last, so reaching maxLv
// itself does not open the win pop.
void GameManager::LvCheck(int level) {
    if (fieldModel && fieldModel->maxLv < level) OpenPop("WinPop");
}

bool GameManager::HaveNextLv() const { return fieldModel && fieldModel->Level() != fieldModel->maxLv; }

void GameManager::SaveGameProgressInit() {
    if (auto* progress = FindInScene<RoundProgress>("saved-progress store")) progress->Save(*this);
}

void GameManager::LoadGame() {
    if (auto* progress = FindInScene<RoundProgress>("saved-progress store")) progress->Load(*this);
}

void GameManager::OpenPop(const char* name) {
    if (!UIManager::Instance().LoadPop(name))
        Debug::LogWarning(std::string("round: the pop ") + name + " did not open");
}

void GameManager::Inspect(FieldList& out) const {
    out.Field("state", std::string(GameStateName(state)));
    out.Field("stepNum", _stepNum);
    if (fieldModel) {
        out.Field("layer", fieldModel->Layer());
        out.Field("level", fieldModel->Level());
        out.Field("id", fieldModel->Id());
        out.Field("maxLv", fieldModel->maxLv);
        out.Field("hp", fieldModel->Hp());
    }
    // 0 stands for no level row taken yet.
    out.Field("difDataType", difData ? difData->type : 0);
    out.Field("isItemDestroyUse", isItemDestroyUse);
    out.Field("isItemChangeUse", isItemChangeUse);
    out.Field("isAdsReward", isAdsReward);
    out.Field("isGameOver", isGameOver);
    out.Field("deepestDispatch", _deepestDispatch);
}

}  // namespace bw
