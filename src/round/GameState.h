#pragma once

#include <string_view>

namespace bw {

// The states of one round, in the order a level goes through them.
enum class GameState {
    GameStartReady = 0,
    GameStart = 1,
    PlayerRoundOperation = 2,
    GameRoundOperation = 3,
    GameRoundBomb = 4,
    GameRoundFill = 5,
    GameRoundAutoBomb = 6,
    GameRoundEndStepCheck = 7,
    GameRoundBattle = 8,
    GameRoundBattleEnd = 9,
    NewRound = 10,
};

std::string_view GameStateName(GameState state);

}  // namespace bw
