/*
 * Turns a round state into its enumerator's name for logs and inspection output.
 */
#include "round/GameState.h"

namespace bw {

// The views point at string literals, so they stay valid for the whole program and need no copy. A
// new state needs its own case here.
std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::GameStartReady:
            return "GameStartReady";
        case GameState::GameStart:
            return "GameStart";
        case GameState::PlayerRoundOperation:
            return "PlayerRoundOperation";
        case GameState::GameRoundOperation:
            return "GameRoundOperation";
        case GameState::GameRoundBomb:
            return "GameRoundBomb";
        case GameState::GameRoundFill:
            return "GameRoundFill";
        case GameState::GameRoundAutoBomb:
            return "GameRoundAutoBomb";
        case GameState::GameRoundEndStepCheck:
            return "GameRoundEndStepCheck";
        case GameState::GameRoundBattle:
            return "GameRoundBattle";
        case GameState::GameRoundBattleEnd:
            return "GameRoundBattleEnd";
        case GameState::NewRound:
            return "NewRound";
    }
    // Reached only by a value outside the listed states, such as a number cast to the enum.
    return "Unknown";
}

}  // namespace bw
