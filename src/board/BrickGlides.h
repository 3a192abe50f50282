#pragma once

#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace bw {

class BrickMove;
class Component;

// Steps every gliding brick of one board from a single sequence. A refill
// sets dozens of bricks moving per pass, and starting and ending a sequence
// for each of them cost more than the whole pass may. Each glide is stepped
// exactly as a sequence of its own would step it: from the frame after its
// move on, once a frame, until it arrives.
class BrickGlides {
public:
    // Takes `move` into the glides run by a sequence on `host`; false when no
    // sequence can run there (the caller glides the brick itself).
    bool Add(Component& host, BrickMove& move);
    void Remove(const BrickMove& move);
    // True while the sequence runs, so the glides taken in are under way.
    bool Running() const;

private:
    Coroutine Drive();

    std::vector<Ref<BrickMove>> _moving;
    Ref<Component> _host;
    CoroutineHandle _driver;
};

}  // namespace bw
