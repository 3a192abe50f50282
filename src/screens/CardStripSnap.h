#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEventHandler.h"

namespace bw {

class ScrollRect;
class Scrollbar;

// Beside a scroll view of cards: a swipe moves the strip by one card at most,
// however fast it is flung, and the strip settles on that card instead of
// drifting on. `settleOn` answers where the bar settles, given its value when
// the swipe began and when it ended.
class CardStripSnap : public Component, public UiEventHandler {
public:
    static constexpr float kSettleSeconds = 0.12f;  // time constant of the glide

    std::function<float(float from, float to)> settleOn;
    Ref<Scrollbar> bar;

    void Awake() override;
    void LateUpdate() override;
    void OnUiBeginDrag(PointerEventData& e) override;
    void OnUiEndDrag(PointerEventData& e) override;

    bool settling() const { return _settling; }

private:
    Ref<ScrollRect> _scroll;
    float _from = 0, _target = 0;
    bool _settling = false;
};

}  // namespace bw
