/*
 * Glides a card strip to a chosen stop after a swipe: the drag's start and end values go to
 * settleOn, and LateUpdate then moves the bar towards its answer.
 */
#include "screens/CardStripSnap.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace bw {

void CardStripSnap::Awake() { _scroll = GetComponent<ScrollRect>(); }

void CardStripSnap::OnUiBeginDrag(PointerEventData&) {
    // A new touch ends a running glide, which would otherwise pull against the finger.
    _settling = false;
    if (Scrollbar* b = bar.Get()) _from = b->value();
}

void CardStripSnap::OnUiEndDrag(PointerEventData&) {
    Scrollbar* b = bar.Get();
    if (!b || !settleOn) return;
    // The scroll view has just taken the fling's speed; the glide replaces it.
    if (ScrollRect* scroll = _scroll.Get()) scroll->StopMovement();
    _target = settleOn(_from, b->value());
    _settling = true;
}

void CardStripSnap::LateUpdate() {
    Scrollbar* b = bar.Get();
    if (!_settling || !b) return;
    float left = _target - b->value();
    // The exponential makes the glide independent of the frame rate: about 13% of the way left in
    // a 1/60 s frame, 63% after 0.12 s.
    float share = 1 - std::exp(-Time::unscaledDeltaTime() / kSettleSeconds);
    if (std::fabs(left) < 1e-3f) {
        b->SetValue(_target);
        _settling = false;
    } else {
        b->SetValue(b->value() + left * share);
    }
    Engine::Current().RequestFrameIn(0);
}

}  // namespace bw
