#include "screens/PopMotion.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace bw {

namespace {
// Overshoots a little, then settles: reads as a pop rather than a zoom.
float EaseOutBack(float t) {
    constexpr float c = 1.70158f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

void PopMotion::Awake() { Apply(0); }

void PopMotion::Update() {
    if (finished()) return;
    _elapsed += Time::unscaledDeltaTime();
    Apply(std::min(1.0f, _elapsed / kSeconds));
}

void PopMotion::Apply(float t) {
    const float s = kFromScale + (1 - kFromScale) * EaseOutBack(t);
    transform().SetLocalScale({s, s, 1});
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = std::min(1.0f, t * 1.6f);
}

}  // namespace bw
