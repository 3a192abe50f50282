#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/LayoutController.h"

namespace bw {

// Sizes its rectangle to the preferred size of the layout group beside it
// (the content of a scroll view grows with its slots).
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ApplyLayout() override;
};

}  // namespace bw
