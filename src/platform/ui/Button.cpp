#include "platform/ui/Button.h"

namespace bw {

void Button::OnUiPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace bw
