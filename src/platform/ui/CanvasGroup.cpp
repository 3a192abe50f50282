#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Inspector.h"

namespace bw {

void CanvasGroup::Inspect(Inspector& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
    out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace bw
