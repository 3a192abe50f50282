#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "data/LvDifData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneSingleton.h"
#include "round/FieldModel.h"
#include "round/GameState.h"

namespace bw {

class EliminateManager;

// The round controller: holds the round state, the step counter, the run record
// and the current level row, and dispatches each state to its handler. Lives on
// the level template's object beside the board controller.
//
// Enter(state) is the one way to change the round state: it sets `state` and
// runs its handler. The dispatch is re-entered from inside handlers (a swipe
// runs the swap, whose run search starts an elimination, whose step check may
// start the battle, all in one call); each call acts on `state` as it is at
// that moment. Handlers that start timed sequences return at once and the
// sequences enter the next state later.
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr int kStepsPerRound = 5;
    // The deepest the board -> round -> board cascade nests within one call:
    // a new round's layout, its cascade check, the step check and the state
    // it leads to (a swipe goes swap, step check, battle: three). Deeper means
    // a handler loops back into the dispatch; it is logged as a fault.
    static constexpr int kMaxDispatchDepth = 4;

    GameState state = GameState::GameStartReady;
    EventInt stepAction;
    std::shared_ptr<FieldModel> fieldModel;
    std::optional<LvDifData> difData;
    Ref<EliminateManager> eliminateManager;
    bool isItemDestroyUse = false;
    bool isItemChangeUse = false;
    bool isAdsReward = false;
    bool isGameOver = false;
    // Set by the level field for the resume flow only: the board then waits
    // for the saved board instead of starting by itself.
    bool isResumeFlow = false;

    void Awake() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    // The round waits for the player's touch: the only time a swap, an item or
    // a treasure chest may act on the board.
    bool InPlayerTurn() const { return state == GameState::PlayerRoundOperation && !isGameOver; }

    int StepNum() const { return _stepNum; }
    // Raises stepAction, also when the value does not change.
    void SetStepNum(int value);

    // Starts the first round of a run on `model`.
    void GameStart(std::shared_ptr<FieldModel> model);
    // Sets the state and runs its handler.
    void Enter(GameState next);
    // Runs the handler of the present state once.
    void GameStateChange();
    // How deep the dispatch nests right now (0 outside it) and the deepest seen.
    int dispatchDepth() const { return _dispatchDepth; }
    int deepestDispatch() const { return _deepestDispatch; }
    // Home base damage (negative) or healing.
    void HpChange(int num);
    void HpCheck();
    void LvCheck(int level);
    bool HaveNextLv() const;
    void SetDifData();
    void CheckNextLevelType();
    void SaveGameProgressInit();
    void LoadGame();

private:
    void DataInit(std::shared_ptr<FieldModel> model);
    void BattleStart();
    void BattleEnd();
    void NextLevel();
    void OpenPop(const char* name);
    // A later part of the round (spawner, towers, HUD, saved progress) found in
    // the scene; a round without it plays on and says so once.
    template <class T>
    T* FindInScene(const char* what);

    void Dispatch(EliminateManager& board);

    int _stepNum = kStepsPerRound;
    int _dispatchDepth = 0;
    int _deepestDispatch = 0;
    // The row of the current level in the level table, or null.
    const LvDifData* LevelRow() const;

    // The level table, read-only after start-up and owned by its manager.
    const std::map<std::string, LvDifData>* _lvDifData = nullptr;
    Subscription _lvCheckSubscription;
    std::set<std::string, std::less<>> _missingParts;
};

}  // namespace bw
