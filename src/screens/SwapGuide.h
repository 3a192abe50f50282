#pragma once

#include <optional>

#include "board/SwapHint.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class EliminateManager;
class GameManager;
class GameObject;

// Shows a newcomer where to swipe. On a profile that has never swiped, a hand
// slides over a swap that makes a run once the guide pages are closed, until
// the player's first swipe (remembered under kFirstSwapKey). Later, in the
// player's turn, 5 s without a touch make the two bricks of such a swap glow
// and pulse until the next touch; a board without one shows nothing. It only
// looks: the round, the board and game time are never touched, and its
// pictures let every touch through. They are children of the level, so they go
// with it.
class SwapGuide : public Component {
public:
    static constexpr const char* kFirstSwapKey = "BwGuideFirstSwap";
    static constexpr float kIdleSeconds = 5;

    void Update() override;
    void Inspect(FieldList& out) const override;

    enum class Showing { Nothing, Pointer, Pulse };
    Showing showing() const { return _showing; }
    const std::optional<SwapHint>& hint() const { return _hint; }

private:
    // The board while the round waits for the player's swipe with nothing over
    // it (no pop, no item armed, nothing moving); null otherwise.
    static EliminateManager* Waiting(GameManager* round);
    static bool Touched();
    void Show(Showing what, EliminateManager& board);
    void Animate(EliminateManager& board);
    void Hide();
    GameObject& Picture(Ref<GameObject>& slot, const char* name, const char* sprite, int order);

    Showing _showing = Showing::Nothing;
    std::optional<SwapHint> _hint;
    float _idle = 0;     // seconds of the player's turn without a touch
    float _clock = 0;    // seconds since the present hint appeared
    int _stepsAtShow = 0;
    Ref<GameObject> _hand, _rings[2];
};

}  // namespace bw
