#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleRound.h"
#include "board/BoardRound.h"
#include "data/LvDifData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneSingleton.h"
#include "round/FieldModel.h"
#include "round/GameState.h"

namespace bw {

class Brick;
class EliminateManager;

// The round controller: owns the round state, its flags and the step counter,
// holds the run record and the current level row, and dispatches each state to
// its handler. Lives on the level template's object beside the board controller.
//
// Nothing else changes the state or the flags: the board, the field, the HUD
// and the pops ask by the named requests below. A request that changes the
// state while a handler runs is queued and taken when that handler returns, in
// the order asked (a swipe runs the swap, whose runs and step check follow it
// within the same call, one handler after the other, never one inside another).
// Handlers that start timed sequences return at once; the sequences ask for the
// next state later.
class GameManager : public ScenePlaced<GameManager>, public BoardRound, public BattleRound {
public:
    static constexpr const char* kManagerName = "GameManager";
    static constexpr int kStepsPerRound = 5;

    EventInt stepAction;
    std::shared_ptr<FieldModel> fieldModel;
    std::optional<LvDifData> difData;
    Ref<EliminateManager> eliminateManager;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    GameState State() const { return _state; }
    bool InPlayerTurn() const override { return _state == GameState::PlayerRoundOperation && !_gameOver; }
    bool ResumeFlow() const override { return _resumeFlow; }
    bool ItemArmed(BoardItem item) const override;
    // The home base has fallen, or the player gave up: the run is over unless revived.
    bool IsGameOver() const override { return _gameOver; }
    int LevelId() const override { return fieldModel ? fieldModel->Id() : 0; }
    // The revive by rewarded video of this level instance has been used.
    bool Revived() const { return _revived; }
    int StepNum() const override { return _stepNum; }
    void SetStepNum(int value) override;

    // ---- the run ------------------------------------------------------------
    // Starts the first round of a run on `model`; a resumed run waits for the
    // saved board (ResumeSavedBoard) instead of laying out its own.
    void GameStart(std::shared_ptr<FieldModel> model, bool resume = false);
    // The resume flow: the saved board and run are restored, then the opening
    // cascade check runs on them.
    void ResumeSavedBoard();
    // A board restored or laid out by hand: the round waits for the player,
    // no item armed.
    void ResumePlayerTurn();
    // Home base damage (negative) or healing; at 0 hit points the run is lost.
    void HpChange(int num) override;
    // The player ends the run from the HUD; false when it is already over.
    bool GiveUp();
    // Second chance after a defeat: the battle ends as if survived (a boss
    // level is played again).
    void Revive();
    // The spawner: the last monster of the wave is gone.
    void WaveGone() override;
    // Debug: the battle of this level now, in the player's turn only.
    bool StartBattleNow();
    // Debug: the level ends as if its wave were gone, whatever the round does.
    void SkipBattle();

    // ---- items --------------------------------------------------------------
    // Arms an item for the board's next touches; refused outside the player's
    // turn and while another item is armed.
    bool ArmItem(BoardItem item);
    void ItemDone() override;

    // ---- the board's cycle (BoardRound) ---------------------------------------
    void BoardLaidOut() override;
    void EnterSwap(BoardCell cell, BoardDirection direction) override;
    void SwapRefused() override;
    void RunFound(std::vector<Ref<Brick>> run) override;
    void EliminationDone() override;
    void FillDone() override;
    void NoRunFound() override;
    void StepsChecked() override;

    bool HaveNextLv() const;
    void SetDifData();
    void CheckNextLevelType();
    void SaveGameProgressInit();
    void LoadGame();

private:
    // One state change with the data its handler needs.
    struct Request {
        GameState state;
        BoardCell cell{};
        BoardDirection direction{};
        std::vector<Ref<Brick>> run{};
    };

    void DataInit(std::shared_ptr<FieldModel> model);
    // The one door every state change goes through.
    void Ask(Request request);
    void Dispatch(EliminateManager& board, Request& request);
    void HpCheck();
    void LvCheck(int level);
    void BattleStart();
    void BattleEnd();
    void NextLevel();
    void OpenPop(const char* name);
    // A part of the level every build has (spawner, towers, HUD, saved
    // progress), found in the scene; a missing one is an error, said once.
    template <class T>
    T* FindInScene(const char* what);
    // The row of the current level in the level table, or null.
    const LvDifData* LevelRow() const;

    GameState _state = GameState::GameStartReady;
    int _stepNum = kStepsPerRound;
    std::optional<BoardItem> _armedItem;
    bool _gameOver = false;
    bool _revived = false;
    bool _resumeFlow = false;
    std::deque<Request> _requests;
    bool _dispatching = false;

    // The level table, read-only after start-up and owned by its manager.
    const std::map<std::string, LvDifData>* _lvDifData = nullptr;
    Subscription _lvCheckSubscription;
    std::set<std::string, std::less<>> _missingParts;
};

}  // namespace bw
