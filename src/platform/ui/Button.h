#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace bw {

// Raises onClick when pressed and released over it while interactable.
//     _startSub = button->onClick.Subscribe([this] { StartGame(); });
class Button : public Selectable {
public:
    EventVoid onClick;

    void OnUiPointerClick(PointerEventData& e) override;
};

}  // namespace bw
