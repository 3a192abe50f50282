/*
 * Fades a panel by stepping colorAValue in one of two coroutines and copying it to the canvas
 * group. The flags _fadingIn and _fadingOut tell an opposite fade request whether it must first
 * stop the running fade and raise its event.
 */
#include "screens/AnimaColorA.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/os/Debug.h"
#include "platform/ui/CanvasGroup.h"

namespace bw {

void AnimaColorA::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup)
        Debug::LogWarning(gameObject().name() + ": the fade panel has no canvas group to fade");
}

void AnimaColorA::OnEnable() {
    if (isOpenAnima) ColorAnimaOpen();
}

// The value is kept even without a canvas group, so the fades still run to their end and raise
// their events.
void AnimaColorA::Init_CanvasGroupAlpha(float fValue) {
    colorAValue = fValue;
    if (_canvasGroup) _canvasGroup->alpha = fValue;
}

// A fade cut off by disabling raises no event; clearing the flags keeps the next open or close
// from raising it late.
void AnimaColorA::OnDisable() { _fadingIn = _fadingOut = false; }

void AnimaColorA::ColorAnimaOpen() {
    Init_CanvasGroupAlpha(0);
    // The fade-out has reached its end: it finishes now, before the fade-in,
    // rather than both stepping against each other.
    if (_fadingOut) {
        StopCoroutine("UiClose");
        _fadingOut = false;
        onClose.Invoke();
    }
    StopCoroutine("UiShow");
    // Tested after onClose has run, since a handler may have hidden the panel. An inactive panel
    // only gets its alpha set.
    if (isActiveAndEnabled()) StartCoroutine(UiShow(), "UiShow");
}

void AnimaColorA::ColorAnimaClose() {
    Init_CanvasGroupAlpha(1);
    if (_fadingIn) {
        StopCoroutine("UiShow");
        _fadingIn = false;
        onOpen.Invoke();
    }
    StopCoroutine("UiClose");
    if (isActiveAndEnabled()) StartCoroutine(UiClose(), "UiClose");
}

Coroutine AnimaColorA::UiShow() {
    _fadingIn = true;
    co_await Wait::Frame();
    while (colorAValue < 1) {
        Init_CanvasGroupAlpha(colorAValue + Time::unscaledDeltaTime() * animaSpeed);
        co_await Wait::EndOfFrame();
    }
    // Cleared before the event: a handler that calls ColorAnimaClose would otherwise find the
    // fade-in still running and raise onOpen again.
    _fadingIn = false;
    onOpen.Invoke();
}

Coroutine AnimaColorA::UiClose() {
    _fadingOut = true;
    co_await Wait::Frame();
    while (colorAValue > 0) {
        Init_CanvasGroupAlpha(colorAValue - Time::unscaledDeltaTime() * animaSpeed);
        co_await Wait::EndOfFrame();
    }
    _fadingOut = false;
    onClose.Invoke();
}

void AnimaColorA::Inspect(FieldList& out) const {
    out.Field("isOpenAnima", isOpenAnima);
    out.Field("animaSpeed", animaSpeed);
    out.Field("colorAValue", colorAValue);
}

}  // namespace bw
