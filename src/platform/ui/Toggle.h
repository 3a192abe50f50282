#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace bw {

class Graphic;

// An on/off switch; a click flips it. onValueChanged fires only when the value
// really changes (setting the same value again raises nothing).
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    // Shown while on (the check mark).
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnUiPointerClick(PointerEventData& e) override;
    void Inspect(FieldList& out) const override;

private:
    void ShowGraphic();
    bool _isOn = false;
};

}  // namespace bw
