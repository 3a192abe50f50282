/*
 * Holds an on/off state and keeps the check mark's object active to match. A click goes through
 * SetIsOn, which ignores repeats and updates the graphic before notifying, so listeners already
 * see the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace bw {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->gameObject().SetActive(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnUiPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Inspect(FieldList& out) const {
    Selectable::Inspect(out);
    out.Field("isOn", _isOn);
}

}  // namespace bw
