#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class EliminateManager;

// On the battle HUD: places what shows over the top of the board from where the
// board is on this screen, so nothing meets at any window shape. The boss bar
// stands centred on the board, in the free band between the HUD's top rows and
// the board's top edge, or under the board when that band is too low for it;
// where the screen is wide enough, the level caption stands beside the level
// strip instead of under it, off the castle.
class HudBoardLayout : public Component {
public:
    static constexpr float kGap = 6;  // canvas units kept clear around the bar

    void LateUpdate() override;

    // The board's rectangle in canvas units from the screen's middle, or none
    // while no board is played.
    static std::optional<Rect> BoardOnCanvas(float scale);
    static std::optional<Rect> BoardOnCanvas(const EliminateManager& board, float scale);

private:
    Ref<EliminateManager> _board;  // found once, not searched for every frame
    void PlaceCaption(float halfWidth);
    void PlaceBossBar(const Rect& board, float scale, float halfHeight);
};

}  // namespace bw
