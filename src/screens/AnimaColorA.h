#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bw {

class CanvasGroup;

// The fade panel: fades a panel with a canvas group in each time it becomes
// active, and out on request, raising onOpen / onClose when a fade completes.
// Screens that hide themselves after fading out subscribe to onClose.
//
// The fades count real frame time (the unscaled frame step): screens fade
// while the game is paused, and a fade on paused game time would never end.
// Starting a fade-out during a fade-in sets the alpha to 1, so the fade-in is
// done: it raises onOpen at once and the fade-out runs; the same the other
// way round with onClose.
class AnimaColorA : public Component {
public:
    bool isOpenAnima = true;
    float animaSpeed = 1;  // alpha per second
    float colorAValue = 0;
    EventVoid onOpen;
    EventVoid onClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(FieldList& out) const override;

    void ColorAnimaOpen();
    void ColorAnimaClose();
    void Init_CanvasGroupAlpha(float fValue);

private:
    Coroutine UiShow();
    Coroutine UiClose();

    CanvasGroup* _canvasGroup = nullptr;  // on the same object
    bool _fadingIn = false, _fadingOut = false;
};

}  // namespace bw
