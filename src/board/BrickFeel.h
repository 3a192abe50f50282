#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

class Brick;

// How a brick's picture answers what happens to the brick: a lift and glow
// while pressed, a squash and settle when it lands from a fall, a slight
// overshoot when a swap or slide brings it in, a wobble when a swipe is refused,
// a pop with sparks when a merge creates it. Lives on the picture child "Brick"
// and moves, squashes and turns only that child, on top of whatever its
// animator sets; the brick object keeps its straight glide, so the board's
// logic and hit tests never see any of it. Landings and arrivals are told from
// the brick object's own motion; presses, refusals and merges are told by the
// board. Runs on game time, so it stands still with the game.
class BrickFeel : public Component {
public:
    static constexpr float kPressLift = 0.06f;  // world units
    static constexpr float kPressScale = 1.07f;
    static constexpr float kLandSquash = 0.16f;  // share of the size, widening as it flattens
    static constexpr float kLandSeconds = 0.28f;
    static constexpr float kArriveOvershoot = 0.07f;  // world units past the cell
    static constexpr float kArriveSeconds = 0.24f;
    static constexpr float kRefuseSeconds = 0.3f;
    static constexpr float kPopSeconds = 0.36f;
    // A tower grows a step with each level, so that levels side by side read
    // by size as well as by badge and ring: a plain brick sits a little inside
    // its cell, the highest tower fills it.
    static constexpr float kPlainSize = 0.82f;
    static constexpr float kSizePerLevel = 0.0225f;
    static constexpr int kLargestLevel = 8;
    static float SizeOfLevel(int level);

    // The picture's size at rest, on top of whatever its animator sets: the
    // press, landing and merge shapes scale around it.
    void SetRestSize(float size);
    float restSize() const { return _restSize; }

    // Pressed: lifted and lit until released.
    void SetPressed(bool pressed);
    bool pressed() const { return _pressed; }
    // A swipe toward `direction` (board cells, x right, y down) was refused.
    void Refuse(Vec2 direction);
    // The brick was just made by a merge; `combo` counts the eliminations of
    // this turn so far (1 for the first), which makes the burst bigger.
    void Pop(int combo);
    // Back to rest, every effect ended: for a brick tree handed out again.
    void Rest();

    void Start() override;
    void LateUpdate() override;
    void Inspect(FieldList& out) const override;

private:
    struct Look {
        Vec2 offset;
        Vec2 scale{1, 1};
        float rotation = 0;
    };
    void WatchMotion();
    // No press, no motion and no effect running: the picture shows the rest look.
    bool Resting() const;
    // Someone else (the tower animator) set the picture since this wrote it last.
    bool Overwritten() const;
    Look Shape() const;
    void Apply(const Look& look);
    void ShowGlow(float strength);
    Brick* Owner() const;

    bool _pressed = false;
    float _press = 0;  // 0 at rest .. 1 fully lifted
    // Motion of the brick object: its position at the last frame, and how long it has been still.
    Vec3 _lastPosition;
    Vec2 _motion;  // direction of the last move, world units
    bool _moving = false;
    bool _rested = false;   // the next frame takes the position as it is, without a motion
    bool _settled = false;  // the rest look was applied in a frame that was resting
    // Ages of the running effects in seconds; below 0 when not running.
    float _landAge = -1, _arriveAge = -1, _refuseAge = -1, _popAge = -1;
    Vec2 _arriveDirection, _refuseDirection;
    // What this component wrote last, so that a value set by someone else (the
    // tower animator's pulse) becomes the rest it shapes around.
    bool _written = false;
    Vec3 _restPosition, _restScale{1, 1, 1};
    float _restRotation = 0;
    float _restSize = 1;
    Vec3 _wrotePosition, _wroteScale;
    float _wroteRotation = 0;
};

}  // namespace bw
