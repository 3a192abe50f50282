/*
 * Asks the layout group for its preferred size and applies it to the chosen axes, doing nothing
 * without a group or a RectTransform.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void ContentSizeFitter::ApplyLayout() {
    auto* group = GetComponent<LayoutGroup>();
    auto* rt = gameObject().transformAs<RectTransform>();
    if (!group || !rt) return;
    // Measured once, so setting the width cannot change the height used below.
    Vec2 preferred = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace bw
