#pragma once

#include "platform/engine/Component.h"

namespace bw {

// Starts a layer as soon as the start-up sequence is done (`--layer N`), so
// the board can be played without going through the menus.
class DirectLayerStart : public Component {
public:
    static constexpr int kMaxWaitFrames = 600;

    int layer = 1;

    void Start() override;
    void Inspect(FieldList& out) const override;

private:
    Coroutine StartWhenReady();
};

}  // namespace bw
