/*
 * Shows short messages that stack upwards and fade by age. Show instantiates a toast, schedules
 * its destruction and records it with its start time; LateUpdate then drops finished toasts and
 * has Restack recompute position and opacity for the rest. Nothing is animated incrementally: each
 * look follows from the current game time and the toast's place in the list, so the list must stay
 * oldest first.
 */
#include "screens/ToastManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {

void ShowText(GameObject& toast, std::string_view text) {
    GameObject* label = toast.FindChild("Text");
    Text* widget = label ? label->GetComponent<Text>() : nullptr;
    if (!widget) {
        Debug::LogError("the toast template has no label \"Text\"; the message was: " + std::string(text));
        return;
    }
    widget->text = std::string(text);
}

// Eases with zero slope at both ends; t = 0.25 gives 0.0625 * 2.5 = 0.156. The clamp lets callers
// pass ages outside the fade.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How far the toast has come in (0 just shown, 1 fully there) `age` seconds after it was shown.
float Presence(float age) {
    // The smaller ramp wins: at age 0.09 the fade-in is halfway and gives 0.5, at age 1.85 the
    // fade-out does the same.
    float in = Smooth(age / ToastManager::kFadeIn);
    float out = Smooth((ToastManager::kLifetime - age) / ToastManager::kFadeOut);
    return std::min(in, out);
}

// Puts every part of the toast that has a rectangle `step` stack steps above
// the base, `rise` units short of it.
void PlaceAtStep(GameObject& toast, int step, float rise) {
    // For step 1 with a rise of 28, y is -420 + 130 - 28 = -318.
    Vec2 at =
        ToastManager::kBasePosition + Vec2{0, ToastManager::kStackStep * static_cast<float>(step) - rise};
    for (const auto& part : toast.children())
        if (auto* rect = part->transformAs<RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

void ToastManager::Awake() {
    // Checked once here; Show relies on this flag and does not ask the registry again.
    _toastObj = Engine::Current().templates().Has(kTemplatePath);
    if (!_toastObj)
        Debug::LogError(std::string("toast template \"") + kTemplatePath + "\" is not registered");
}

GameObject* ToastManager::Show(std::string_view text) {
    Engine& engine = Engine::Current();
    GameObject* layer = engine.world().Find("Canvas/Pop");
    if (!layer) {
        Debug::LogError("no \"Canvas/Pop\" to show the toast \"" + std::string(text) + "\" on");
        return nullptr;
    }
    if (!_toastObj) {
        Debug::LogError("no toast template to show \"" + std::string(text) + "\"");
        return nullptr;
    }
    GameObject* toast = engine.templates().Instantiate(engine.world(), kTemplatePath, layer);
    if (!toast) return nullptr;
    toast->transform().SetAsLastSibling();
    ShowText(*toast, text);
    if (!toast->GetComponent<CanvasGroup>()) toast->AddComponent<CanvasGroup>();
    Destroy(*toast, kLifetime);
    _showing.push_back({Ref<GameObject>(toast), Time::time()});
    // Run at once so the new toast starts transparent and on its own step, without waiting for
    // LateUpdate.
    Restack();
    return toast;
}

void ToastManager::LateUpdate() {
    std::erase_if(_showing, [](const Showing& s) { return !s.toast || s.toast->dying(); });
    Restack();
}

void ToastManager::Restack() {
    int step = 0;
    float now = Time::time();
    for (const Showing& s : _showing) {
        if (!s.toast || s.toast->dying()) continue;
        // At age 0.5 the next frame is requested 2.0 - 0.3 - 0.5 = 1.2 s ahead; once the fade-out
        // begins the difference is negative and is raised to 0.
        float age = now - s.shownAt;
        // The fades need every frame; in between the toast stands still until its fade-out.
        Engine::Current().RequestFrameIn(age < kFadeIn ? 0 : std::max(0.0f, kLifetime - kFadeOut - age));
        float presence = Presence(age);
        if (auto* group = s.toast->GetComponent<CanvasGroup>()) group->alpha = presence;
        // The step advances only for live toasts, so a dying one leaves no gap.
        PlaceAtStep(*s.toast, step++, kRise * (1 - Smooth(age / kFadeIn)));
    }
}

void ToastManager::Inspect(FieldList& out) const {
    out.Field("toastTemplate", _toastObj);
    out.Field("itemUseToast", itemUseToast);
    out.Field("showing", static_cast<int>(_showing.size()));
}

}  // namespace bw
