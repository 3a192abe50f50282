#include "screens/PopMotion.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"

namespace bw {

namespace {

// Smooth start, a small overshoot, then rest: the usual pop of a casual game.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    float u = t - 1;
    // Gives 0 at t = 0 and 1 at t = 1, with a peak of about 1.1 near t = 0.58. In Show that peak
    // becomes a scale of 0.7 + 0.3 * 1.1 = 1.03.
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void PopMotion::Awake() {
    _group = GetComponent<CanvasGroup>();
    if (!_group) _group = &gameObject().AddComponent<CanvasGroup>();
    _calm = GameSettings::Instance().reducedMotion();
    Show(0);
}

void PopMotion::Start() { StartCoroutine(Open(), "PopOpen"); }

Coroutine PopMotion::Open() {
    for (float t = 0; t < kOpenSeconds && !_closing; t += Time::unscaledDeltaTime()) {
        Show(t / kOpenSeconds);
        co_await Wait::EndOfFrame();
    }
    // The loop stops short of a full step, so this sets the exact resting state.
    if (!_closing) Show(1);
    _opened = true;
}

bool PopMotion::Close() {
    if (_closing) return false;
    _closing = true;
    _group->interactable = false;
    LeaveLayer();
    StopCoroutine("PopOpen");
    StartCoroutine(FadeOut(), "PopClose");
    return true;
}

Coroutine PopMotion::FadeOut() {
    // Fades from the current alpha, so a pop closed while still opening does not flash to full
    // first.
    float from = _group->alpha;
    for (float t = 0; t < kCloseSeconds; t += Time::unscaledDeltaTime()) {
        Show(from * (1 - t / kCloseSeconds));
        co_await Wait::EndOfFrame();
    }
    Show(0);
    Destroy(gameObject());
}

// A closed pop is gone from its screen layer at once: nothing finds it there or
// presses it. What still fades out under "Closed" beside the layer is a picture
// that swallows the pointer, so the second tap of a double tap does not fall
// through to the board below.
void PopMotion::LeaveLayer() {
    GameObject* layer = gameObject().parent();
    GameObject* canvas = layer ? layer->parent() : nullptr;
    GameObject* closed = canvas ? canvas->FindChild(kClosedLayer) : nullptr;
    if (!closed || closed == layer) return;
    gameObject().transform().SetParent(&closed->transform(), false);
}

void PopMotion::Show(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    _group->alpha = amount;
    float scale = _closing ? 1 - (1 - kClosedScale) * (1 - amount) * 0.5f
                           : kClosedScale + (1 - kClosedScale) * EaseOutBack(amount);
    if (_calm) scale = 1;  // reduced motion: the pop only fades
    gameObject().transform().SetLocalScale({scale, scale, 1});
    _group->motionScale = scale;
}

bool PopMotion::CloseScreen(Component& screen) {
    if (auto* motion = screen.GetComponent<PopMotion>()) return motion->Close();
    if (screen.gameObject().dying()) return false;
    Destroy(screen.gameObject());
    return true;
}

bool PopMotion::Accepts(const Component& screen) {
    if (screen.gameObject().dying()) return false;
    auto* motion = screen.GetComponent<PopMotion>();
    return !motion || !motion->closing();
}

void PopMotion::Inspect(FieldList& out) const {
    out.Field("opened", _opened);
    out.Field("closing", _closing);
    out.Field("alpha", _group ? _group->alpha : 0.0f);
}

}  // namespace bw
