#pragma once

#include "platform/engine/Component.h"

namespace bw {

class Button;
class World;

// Answers the back key (Esc on the desktop, the phone's back key) the way the
// player's finger would answer it on the screen in front:
//   - a sheet of the platform above the game (the account sheet) is cancelled;
//   - else the topmost pop that still takes actions is closed by its own close
//     (or return) button; a pop without one keeps the key (nothing happens);
//   - else in a level the pause button opens the settings pop;
//   - else the topmost menu dialog steps back by its return button; the main
//     menu has none, so there nothing happens.
// A button that is hidden or not interactable is not pressed.
class BackKey : public Component {
public:
    void Update() override;

    // The button the back key presses now, or null when it presses nothing.
    static Button* Target(World& world);
};

}  // namespace bw
