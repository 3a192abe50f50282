#pragma once

namespace bw {

// What the battle HUD's pause button needs from the settings pop: the settings
// pop implements this, and the HUD calls it on the pop it has just opened.
class SetPopReturn {
public:
    virtual ~SetPopReturn() = default;
    // Shows the settings pop's return-to-menu button (opened from a battle).
    virtual void SetReturnBtn() = 0;
};

}  // namespace bw
