#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Brick;
class EliminateManager;

// Glides its brick from cell to cell. One move at a time: a new move stops the
// running one wherever the brick is and starts from there.
class BrickMove : public Component {
public:
    void Awake() override;
    void Inspect(FieldList& out) const override;

    // Sets the brick's cell at once, then moves it there over `time` seconds of
    // game time (at once when `time` is not above 0).
    void Move(int newX, int newY, float time);
    bool IsMoving() const;
    void OnDisable() override;

    // One frame of the glide; true when the brick has arrived. The board's
    // glides call it once a frame, from the frame after the move on.
    bool Step();

private:
    Coroutine Glide();
    void Stop();

    Ref<Brick> _brick;
    // The board that steps this glide, or the brick's own sequence.
    Ref<EliminateManager> _glidingOn;
    CoroutineHandle _moveCoroutine;
    Vec3 _start, _end;
    float _time = 0;
    float _elapsed = 0;
    uint64_t _retargetFrame = 0;
};

}  // namespace bw
