#pragma once

#include "platform/engine/Component.h"

namespace bw {

// The short opening of a pop: it grows from 86 % to full size with a slight
// overshoot while it fades in, in real time (the guide pages open with the game
// paused). Its dimmed backdrop is larger than the screen, so it covers the
// screen while the pop is still small. The controls work from the first frame.
class PopMotion : public Component {
public:
    static constexpr float kSeconds = 0.22f;
    static constexpr float kFromScale = 0.86f;

    void Awake() override;
    void Update() override;

    bool finished() const { return _elapsed >= kSeconds; }

private:
    void Apply(float t);
    float _elapsed = 0;
};

}  // namespace bw
