#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace bw {

// What an animator drives on a picture beside it: the frame shown and the
// tint. World sprites and UI pictures both take it, so the animator needs to
// know neither of them.
class AnimatedLook {
public:
    virtual ~AnimatedLook() = default;
    virtual void ShowFrame(const SpritePtr& frame) = 0;
    virtual void Tint(Color color) = 0;
};

}  // namespace bw
