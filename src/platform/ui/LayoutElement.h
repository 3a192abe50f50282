#pragma once

#include "platform/engine/Component.h"

namespace bw {

// Overrides how a layout group sizes this element (negative: use its rectangle).
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace bw
