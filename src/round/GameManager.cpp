/*
 * Turns each finished step of a level into the next state: board handlers answer swaps, runs and
 * fills with requests, and Ask writes the state and calls the matching handler. A level goes from
 * laying out the board through player turns until the step counter reaches 0, then through a
 * battle, whose end leads to the next level or the win pop. GameStart must come first, since the
 * run record, the level table and the level count are set there. Defeat arrives separately through
 * HpChange, which sets a flag and leaves the state alone.
 */
#include "round/GameManager.h"

#include "battle/BattleWave.h"
#include "board/BattleHud.h"
#include "board/EliminateManager.h"
#include "board/TowerRegistry.h"
#include "data/LvDifDataManager.h"
#include "data/ScreenPort.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "round/RoundProgress.h"

namespace bw {

template <class T>
T* GameManager::FindInScene(const char* what) {
    T* found = gameObject().world().FindObjectOfType<T>();
    // insert().second is true only for a name not yet in the set, so a missing part is logged once
    // although the search runs on every call. A part that appears later is still found.
    if (!found && _missingParts.insert(what).second)
        Debug::LogError(std::string("round: no ") + what + " in the scene; its calls are skipped");
    return found;
}

void GameManager::Awake() { SetInstance(this); }

void GameManager::OnDestroy() {
    // The handler captures this, while the run record is shared and may outlive this object.
    _lvCheckSubscription.Reset();
    // If another controller has registered itself by now, it keeps its place.
    if (Existing() == this) SetInstance(nullptr);
}

// Stores the value before raising the event, so listeners reading StepNum() get the new count. The
// event is raised for an unchanged value too.
void GameManager::SetStepNum(int value) {
    _stepNum = value;
    stepAction.Invoke(value);
}

void GameManager::GameStart(std::shared_ptr<FieldModel> model, bool resume) {
    if (!model) {
        Debug::LogError("GameStart: no run record; the round does not start");
        return;
    }
    // Sets fieldModel, which the subscription below dereferences.
    DataInit(model);
    // Must be set before Ask, which can run the board's GameStartReady at once, while ResumeFlow()
    // is there to be read.
    _resumeFlow = resume;
    _lvCheckSubscription = fieldModel->levelChangeAction.Subscribe([this](int level) { LvCheck(level); });
    eliminateManager = GetComponent<EliminateManager>();
    Ask({GameState::GameStartReady});
}

void GameManager::DataInit(std::shared_ptr<FieldModel> model) {
    fieldModel = std::move(model);
    SetStepNum(kStepsPerRound);
    _gameOver = false;
    _lvDifData = &LvDifDataManager::Instance().dataDic;
    fieldModel->maxLv = LvDifDataManager::Instance().LevelCount(fieldModel->Layer());
    SetDifData();
}

const LvDifData* GameManager::LevelRow() const {
    if (!fieldModel || !_lvDifData) return nullptr;
    // Rows are keyed by the run's id as decimal text, so the id must be current before this
    // lookup.
    auto it = _lvDifData->find(std::to_string(fieldModel->Id()));
    return it == _lvDifData->end() ? nullptr : &it->second;
}

void GameManager::SetDifData() {
    if (!fieldModel) return;
    // Without a row for the level, difData keeps the row it had before.
    if (const LvDifData* row = LevelRow()) difData = *row;
}

void GameManager::CheckNextLevelType() {
    if (!fieldModel) return;
    // Looks the row up afresh rather than using difData, which may still hold an earlier level's
    // row.
    const LvDifData* row = LevelRow();
    if (!row || row->type != 2) return;
    if (auto* wave = FindInScene<BattleWave>("monster spawner")) wave->BossShowPos();
}

// ---- requests ----------------------------------------------------------------------

bool GameManager::ItemArmed(BoardItem item) const { return _armedItem == item; }

void GameManager::ResumeSavedBoard() {
    LoadGame();
    _resumeFlow = false;
    Ask({GameState::GameStart});
}

void GameManager::ResumePlayerTurn() {
    _armedItem.reset();
    Ask({GameState::PlayerRoundOperation});
}

bool GameManager::GiveUp() {
    if (_gameOver) return false;
    // Only the flag changes: the state stays, but InPlayerTurn() turns false, so items and an
    // early battle are refused.
    _gameOver = true;
    return true;
}

void GameManager::Revive() {
    if (!fieldModel) return;
    _gameOver = false;
    _revived = true;
    // A row that is missing counts as an ordinary level: the level is survived.
    // A boss level is played again: the level steps back so that the battle
    // end leads into it once more.
    if (difData && difData->type != 1) {
        // With maxLv 10 and a lost boss level 10, the level drops to 9. BattleEnd then sees 9, not
        // the last level, and NextLevel returns to 10; at 10 it would open the win pop instead.
        fieldModel->SetLevel(fieldModel->Level() - 1);
        SetDifData();
    }
    // BattleEnd goes on only with hit points above 0, so they must be restored before this request
    // is handled.
    Ask({GameState::GameRoundBattleEnd});
}

void GameManager::WaveGone() {
    // Ignored outside the battle, so a repeated report after the level has moved on cannot end
    // another one.
    if (_state == GameState::GameRoundBattle) Ask({GameState::GameRoundBattleEnd});
}

bool GameManager::StartBattleNow() {
    if (!InPlayerTurn()) return false;
    Ask({GameState::GameRoundBattle});
    return true;
}

void GameManager::SkipBattle() { Ask({GameState::GameRoundBattleEnd}); }

bool GameManager::ArmItem(BoardItem item) {
    if (!InPlayerTurn() || _armedItem) return false;
    _armedItem = item;
    return true;
}

void GameManager::ItemDone() { _armedItem.reset(); }

void GameManager::BoardLaidOut() { Ask({GameState::GameStart}); }

void GameManager::EnterSwap(BoardCell cell, BoardDirection direction) {
    Ask({GameState::GameRoundOperation, cell, direction, {}});
}

void GameManager::SwapRefused() { Ask({GameState::PlayerRoundOperation}); }

void GameManager::RunFound(std::vector<Ref<Brick>> run) { Ask({GameState::GameRoundBomb, {}, {}, std::move(run)}); }

void GameManager::EliminationDone() { Ask({GameState::GameRoundFill}); }

void GameManager::FillDone() { Ask({GameState::GameRoundAutoBomb}); }

void GameManager::NoRunFound() { Ask({GameState::GameRoundEndStepCheck}); }

void GameManager::StepsChecked() {
    // With any steps left the player moves again; at 0 the battle begins.
    Ask({_stepNum != 0 ? GameState::PlayerRoundOperation : GameState::GameRoundBattle});
}

// ---- the dispatch --------------------------------------------------------------------

void GameManager::Ask(Request request) {
    _requests.push_back(std::move(request));
    if (_dispatching) return;  // taken when the running handler returns
    // A handler that throws ends this callback; the requests it left behind go
    // with it, and the next request starts afresh.
    struct Draining {
        GameManager& round;
        explicit Draining(GameManager& r) : round(r) { round._dispatching = true; }
        ~Draining() {
            round._dispatching = false;
            round._requests.clear();
        }
    } draining(*this);
    while (!_requests.empty()) {
        Request next = std::move(_requests.front());
        _requests.pop_front();
        // Set before the handler runs, so code called from it already sees the new state.
        _state = next.state;
        EliminateManager* board = eliminateManager.Get();
        if (!board) board = GetComponent<EliminateManager>();
        if (!board) {
            Debug::LogError("round: no board controller beside the round controller");
            // The state has changed by now, but its handler is skipped, even for states that need
            // no board.
            continue;
        }
        Dispatch(*board, next);
    }
}

void GameManager::Dispatch(EliminateManager& board, Request& request) {
    switch (request.state) {
        case GameState::GameStartReady:
            board.GameStartReady();
            break;
        case GameState::GameStart:
            board.GameFirstStart();
            break;
        case GameState::GameRoundOperation:
            board.ExchangeBrick(request.cell, request.direction);
            break;
        case GameState::GameRoundBomb:
            board.GameRoundBombState(std::move(request.run));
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
        // No handler: the round rests here until a swipe, an item or another request arrives.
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

void GameManager::BattleEnd() {
    if (auto* towers = FindInScene<TowerRegistry>("tower registry")) towers->CloseTower();
    if (auto* hud = FindInScene<BattleHud>("battle HUD")) hud->BattleEndOpenBtn();
    if (EliminateManager* board = eliminateManager.Get()) board->ChangeColorBackBricks();
    // A lost battle stops here, after towers, HUD and bricks are back, so no new level starts.
    if (!fieldModel || fieldModel->Hp() <= 0) return;
    if (fieldModel->Level() == fieldModel->maxLv) {
        OpenPop("WinPop");
        return;
    }
    Ask({GameState::NewRound});  // taken as soon as this handler returns
}

void GameManager::NextLevel() {
    if (!fieldModel) return;
    // Updates the id that SetDifData looks up next. Listeners to the level change still see the
    // previous level's difData.
    fieldModel->SetLevel(fieldModel->Level() + 1);
    SetDifData();
    SetStepNum(kStepsPerRound);
    // Queued, because this runs inside a handler: the boss check and the save below still see
    // NewRound as the state.
    Ask({GameState::PlayerRoundOperation});
    CheckNextLevelType();
    SaveGameProgressInit();
}

void GameManager::HpChange(int num) {
    if (!fieldModel) return;
    // Nothing clamps the result: 2 hit points and -3 leave -1, which HpCheck treats as a defeat
    // like 0.
    fieldModel->HpChange(num);
    HpCheck();
}

void GameManager::HpCheck() {
    if (!fieldModel || fieldModel->Hp() > 0) return;
    Time::SetTimeScale(0);
    // The first defeat offers the revive; once Revive has set the flag, the next one is final.
    OpenPop(_revived ? "LosePop" : "LoseAdsPop");
    _gameOver = true;
}

void GameManager::LvCheck(int level) {
    // Opens only beyond the last level: with maxLv 10, level 11 does and level 10 does not.
    // BattleEnd handles the normal win.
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
    ScreenPort* screens = ScreenPort::Get();
    // A pop that cannot open is only logged, and the caller carries on.
    if (!screens || !screens->LoadPop(name))
        Debug::LogWarning(std::string("round: the pop ") + name + " did not open");
}

void GameManager::Inspect(FieldList& out) const {
    out.Field("state", std::string(GameStateName(_state)));
    out.Field("stepNum", _stepNum);
    if (fieldModel) {
        out.Field("layer", fieldModel->Layer());
        out.Field("level", fieldModel->Level());
        out.Field("id", fieldModel->Id());
        out.Field("maxLv", fieldModel->maxLv);
        out.Field("hp", fieldModel->Hp());
    }
    // 0 stands for no row loaded yet.
    out.Field("difDataType", difData ? difData->type : 0);
    out.Field("isItemDestroyUse", ItemArmed(BoardItem::Destroy));
    out.Field("isItemChangeUse", ItemArmed(BoardItem::Swap));
    out.Field("isAdsReward", _revived);
    out.Field("isGameOver", _gameOver);
}

}  // namespace bw
