/*
 * Reports the stored values, so alpha can read outside 0..1 while a fade overshoots.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/FieldList.h"

namespace bw {

void CanvasGroup::Inspect(FieldList& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
    out.Field("blocksRaycasts", blocksRaycasts);
    out.Field("motionScale", motionScale);
}

}  // namespace bw
