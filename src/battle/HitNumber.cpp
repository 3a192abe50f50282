/*
 * Turns one hit into a short-lived label on the HUD. Show converts the hit's world point to the
 * layer's space, then either builds a root with two texts or restarts the oldest label when the
 * layer is full. From there Update alone drives rise, scale and fade from _age, and destroys the
 * object when its time is up. Hits landing in the same frame share the camera kept by the Layer
 * component.
 */
#include "battle/HitNumber.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace bw {

namespace {
constexpr Color kNumber{1, 0.93f, 0.55f, 1};
constexpr Color kOutline{0.25f, 0.05f, 0.05f, 0.9f};
constexpr Vec2 kBox{220, 80};
}  // namespace

// Looks the camera up again when the frame has changed or the held reference has emptied. While no
// camera is found, each call searches anew.
Camera* HitNumber::Layer::CameraOfThisFrame() {
    if (_frame != Time::frameCount() || !_camera) {
        _camera = Camera::main();
        _frame = Time::frameCount();
    }
    return _camera.Get();
}

// The oldest number still rising on `layer` once kMostShown are: a storm of hits
// reuses the numbers it has instead of building three objects for every hit.
HitNumber* HitNumber::OldestWhenFull(GameObject& layer) {
    HitNumber* oldest = nullptr;
    int shown = 0;
    for (const auto& child : layer.children()) {
        if (child->name() != "HitNumber") continue;
        auto* number = child->GetComponent<HitNumber>();
        if (!number || number->_age >= kSeconds) continue;  // done, destroyed at the frame's end
        ++shown;
        if (!oldest || number->_age > oldest->_age) oldest = number;
    }
    return shown >= kMostShown ? oldest : nullptr;
}

// Rewinds a label already on screen. Both texts must change together or the shadow would show the
// old damage. The closing Update applies the new place, scale and opacity at once, so the old ones
// are not drawn again.
void HitNumber::Restart(int damage, Vec2 at) {
    const std::string text = std::to_string(damage);
    for (const char* part : {"Shadow", "Text"})
        if (GameObject* label = gameObject().FindChild(part))
            if (auto* t = label->GetComponent<Text>()) t->text = text;
    gameObject().transform().SetAsLastSibling();
    _start = at;
    _age = 0;
    Update();
}

GameObject* HitNumber::Show(int damage, Vec3 world) {
    World& scene = Engine::Current().world();
    GameObject* layer = scene.Find("Canvas/Hud");
    // Zero or negative damage shows nothing, as does a scene without the HUD layer.
    if (!layer || damage <= 0) return nullptr;
    auto* numbers = layer->GetComponent<Layer>();
    if (!numbers) numbers = &layer->AddComponent<Layer>();
    Camera* camera = numbers->CameraOfThisFrame();
    if (!camera) return nullptr;
    Vec3 screen = camera->WorldToScreenPoint(world);
    Vec2 at = layer->transform().InverseTransformPoint({screen.x, screen.y, 0}).xy();
    if (HitNumber* reused = OldestWhenFull(*layer)) {
        reused->Restart(damage, at);
        return &reused->gameObject();
    }
    GameObject& root = UiFactory::Element(*layer, "HitNumber", {0.5f, 0.5f}, at, kBox);
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    const std::string text = std::to_string(damage);
    // A dark copy a little down and right keeps the number readable on any ground.
    Text& shadow = UiFactory::Label(root, "Shadow", text, kFontSize, {0.5f, 0.5f}, {3, -4}, kBox,
                                    TextAnchor::MiddleCenter, kOutline);
    shadow.bold = true;
    Text& number =
        UiFactory::Label(root, "Text", text, kFontSize, {0.5f, 0.5f}, {0, 0}, kBox, TextAnchor::MiddleCenter, kNumber);
    number.bold = true;
    auto& rising = root.AddComponent<HitNumber>();
    rising._start = at;
    return &root;
}

void HitNumber::Update() {
    _age += Time::deltaTime();
    float t = std::clamp(_age / kSeconds, 0.0f, 1.0f);
    if (auto* rect = gameObject().transformAs<RectTransform>()) {
        // Quick out of the monster, slowing as it fades.
        float rise = 1 - (1 - t) * (1 - t);
        rect->SetAnchoredPosition(_start + Vec2{0, kRise * rise});
        // Scale grows from 0.7 to 1.09 at t = 0.15, settles to 1 by t = 0.35 and stays there.
        float pop = t < 0.15f ? 0.7f + 2.6f * t : 1.09f - 0.09f * std::min(1.0f, (t - 0.15f) / 0.2f);
        rect->SetLocalScale({pop, pop, 1});
    }
    // Opaque for the first 60% of its life, then fading evenly: t = 0.8 gives alpha 0.5.
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    // Asks for the next frame without delay, so the motion does not depend on something else
    // keeping the screen busy.
    Engine::Current().RequestFrameIn(0);
    if (t >= 1) Destroy(gameObject());
}

}  // namespace bw
