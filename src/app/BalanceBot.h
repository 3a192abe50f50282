#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class App;
class Driver;

// Plays whole runs of a layer the way a player would, headless and in-process,
// to measure the shipped tables: from the layer's first board (started with the
// driver's layer.start, past the two guide pages) to the win or the lose pop,
// through the taps, swipes and button clicks a finger makes. Greedy takes,
// each turn, the swap that best grows towers (BotMoves), uses the swap and
// destroy items when they merge what no swipe can, opens treasure chests at
// the level's last step and watches the revive video; novice, a newcomer,
// takes any swap that lines up three, else any two neighbours, never taps a
// chest or an item and watches the revive video; random makes any swap of two
// neighbouring plain bricks and gives up at the first defeat.
class BalanceBot {
public:
    enum class Strategy { Greedy, Novice, Random };

    struct Level {
        int level = 0;
        bool cleared = false;
        int hpLeft = 0;   // the home's hit points when the level ended
        int choices = 0;  // swaps the bot made in it
    };
    struct Run {
        int layer = 0;
        uint64_t seed = 0;
        Strategy strategy = Strategy::Greedy;
        std::string end;  // "win", "lose" or "stuck" (no outcome within the time cap)
        bool revived = false;
        double gameSeconds = 0;
        std::string stuckAt;  // for "stuck": the round state and the open pops
        std::vector<Level> levels;
        int videoRetries = 0;  // videos refused before they started (the cool-down) and asked for again
        nlohmann::json ToJson() const;
    };

    static const char* Name(Strategy strategy);
    static std::optional<Strategy> FromName(std::string_view name);

    // A logged-in player on the layer's first board, started with the driver's
    // layer.start (which opens a locked layer as well), past the two guide
    // pages, with every rewarded video closing itself a second after it starts.
    static void OpenFirstBoard(App& app, Driver& driver, int layer);

    // One run on a fresh temporary data folder over `assets`; `seed` fixes the boards
    // and the random bot's choices.
    static Run Play(const std::filesystem::path& assets, int layer, Strategy strategy, uint64_t seed);
};

}  // namespace bw
