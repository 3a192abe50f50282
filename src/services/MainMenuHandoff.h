#pragma once

namespace bw {

class World;

// Answers "where does the player go once logged in?": to the main menu, opened
// unless it is already there or a level is being played.
struct MainMenuHandoff {
    static void GoOn(World& world);
};

}  // namespace bw
