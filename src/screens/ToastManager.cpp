/*
 * Shows short messages as a stack of toasts that fade in, stand and fade out. Show makes a toast
 * from the template, schedules its destruction and adds it to _showing with its start time.
 * LateUpdate drops the entries that have gone, then Restack sets place and alpha from each toast's
 * age, so no animation state is stored. ClearBase picks a height where the stack covers no visible
 * control, and KeepOnTop keeps the toasts above pops opened later.
 */
#include "screens/ToastManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/PopMotion.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {

void ShowText(GameObject& toast, std::string_view text) {
    GameObject* label = toast.FindChild("Text");
    Text* widget = label ? label->GetComponent<Text>() : nullptr;
    // Without a label the toast still appears, but blank; the log keeps the message.
    if (!widget) {
        Debug::LogError("the toast template has no label \"Text\"; the message was: " + std::string(text));
        return;
    }
    widget->text = std::string(text);
}

float Smooth(float t) {
    // The clamp lets callers pass ages outside a fade: before it gives 0, after it gives 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How far the toast has come in (0 just shown, 1 fully there) `age` seconds after it was shown.
float Presence(float age) {
    float in = Smooth(age / ToastManager::kFadeIn);
    float out = Smooth((ToastManager::kLifetime - age) / ToastManager::kFadeOut);
    // The smaller ramp wins, so the result is 0 both at age 0 and at kLifetime.
    return std::min(in, out);
}

// Puts every part of the toast that has a rectangle `step` stack steps above
// `base`, `rise` units short of it.
void PlaceAtStep(GameObject& toast, float base, int step, float rise) {
    Vec2 at = {ToastManager::kBasePosition.x, base + ToastManager::kStackStep * static_cast<float>(step) - rise};
    // The parts are moved, not the toast's root object.
    for (const auto& part : toast.children())
        if (auto* rect = part->transformAs<RectTransform>()) rect->SetAnchoredPosition(at);
}

// The screen in front: the topmost pop still open, else the menus or the HUD.
std::vector<GameObject*> ScreensInFront(World& world) {
    if (GameObject* pops = world.Find("Canvas/Pop")) {
        const auto& children = pops->children();
        // Goes from the last child back, since later siblings are drawn on top. Children without a
        // PopMotion are passed over, as are pops that are closing, inactive or dying.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* motion = (*it)->GetComponent<PopMotion>();
            if (motion && !motion->closing() && (*it)->activeInHierarchy() && !(*it)->dying()) return {it->get()};
        }
    }
    std::vector<GameObject*> screens;
    for (const char* layer : {"Canvas/Dlg", "Canvas/Hud"})
        if (GameObject* found = world.Find(layer)) screens.push_back(found);
    return screens;
}

// The controls a finger can see on the screen in front, in canvas units from
// the screen's middle.
std::vector<Rect> ControlsInFront(World& world, float scale) {
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    std::vector<Rect> controls;
    for (GameObject* root : ScreensInFront(world))
        for (Selectable* control : root->GetComponentsInChildren<Selectable>()) {
            Graphic* face = control->targetGraphic.Get();
            // A control with no target graphic is measured by its own graphic; if that is missing
            // or disabled too, it is left out.
            if (!face) face = control->GetComponent<Graphic>();
            if (!face || !face->isActiveAndEnabled()) continue;
            Rect r = face->ScreenRect();
            if (!r.Overlaps(screen)) continue;
            controls.push_back(ScreenKit::ToCanvas(r, scale));
        }
    return controls;
}

}  // namespace

float ToastManager::ClearBase(int count) {
    World& world = Engine::Current().world();
    float scale = ScreenKit::CanvasScale();
    const float preferred = kBasePosition.y;
    // A scale of zero would be a divisor further down, so the preferred height is returned first.
    if (count <= 0 || scale <= 0) return preferred;
    constexpr float kGap = 10;
    // Includes kRise because a new toast starts that far below its place.
    const float below = kSize.y / 2 + kRise + kGap;  // from a base down to the stack's lowest edge
    // With 3 toasts the top one sits two steps above the base; half a toast and the gap are added
    // to that.
    const float above = kSize.y / 2 + kStackStep * static_cast<float>(count - 1) + kGap;
    // Half the screen's height in canvas units: 1920 pixels at scale 2 give 480.
    const float half = static_cast<float>(Screen::height()) / 2 / scale;
    std::vector<Rect> controls = ControlsInFront(world, scale);
    auto clear = [&](float base) {
        if (base - below < -half || base + above > half) return false;
        Rect stack{kBasePosition.x - kSize.x / 2, base - below, kSize.x, below + above};
        return std::none_of(controls.begin(), controls.end(), [&](const Rect& r) { return r.Overlaps(stack); });
    };
    std::vector<float> places{preferred};
    for (const Rect& r : controls) {
        // Two more candidates for each control, with the stack just above it or just below it. If
        // below and above were both 60, a control at y 100 with height 40 would give bases 200 and
        // 40.
        places.push_back(r.y + r.height + below);
        places.push_back(r.y - above);
    }
    std::optional<float> best;
    // The nearest clear place wins, and on a tie the earlier one stays. The preferred height has
    // distance 0, so it is taken whenever it is clear.
    for (float place : places)
        if (clear(place) && (!best || std::fabs(place - preferred) < std::fabs(*best - preferred))) best = place;
    // When no candidate is clear, the toasts go to the preferred height even if they cover a
    // control.
    return best.value_or(preferred);
}

void ToastManager::Awake() {
    // Checked once here; Show relies on the result and does not look for the template again.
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
    // Restack fades through this group; without one the toast would stay at full alpha.
    if (!toast->GetComponent<CanvasGroup>()) toast->AddComponent<CanvasGroup>();
    Destroy(*toast, kLifetime);
    _showing.push_back({Ref<GameObject>(toast), Time::time()});
    // Run at once so that the new toast has its place and its starting alpha of 0 before it is
    // first drawn.
    Restack();
    return toast;
}

void ToastManager::LateUpdate() {
    // Dropped before restacking, so the remaining toasts move up the order and close the gap.
    std::erase_if(_showing, [](const Showing& s) { return !s.toast || s.toast->dying(); });
    Restack();
}

void ToastManager::Restack() {
    int step = 0;
    float now = Time::time();
    int live = static_cast<int>(
        std::count_if(_showing.begin(), _showing.end(), [](const Showing& s) { return s.toast && !s.toast->dying(); }));
    // Worked out on every pass, because a pop that opens or closes changes which controls must
    // stay clear.
    float base = ClearBase(live);
    KeepOnTop(live);
    // The list is in order of showing, so the oldest live toast gets step 0. Dying ones take no
    // step, which matches the count given to ClearBase.
    for (const Showing& s : _showing) {
        if (!s.toast || s.toast->dying()) continue;
        float age = now - s.shownAt;
        // The fades need every frame; in between the toast stands still until its fade-out.
        Engine::Current().RequestFrameIn(age < kFadeIn ? 0 : std::max(0.0f, kLifetime - kFadeOut - age));
        float presence = Presence(age);
        if (auto* group = s.toast->GetComponent<CanvasGroup>()) group->alpha = presence;
        // The shortfall shrinks from kRise to 0 during the fade-in, so the toast slides up into
        // place.
        PlaceAtStep(*s.toast, base, step++, kRise * (1 - Smooth(age / kFadeIn)));
    }
}

// A pop opened while a toast shows is drawn above it: the toasts move back on top.
void ToastManager::KeepOnTop(int live) {
    GameObject* layer = Engine::Current().world().Find("Canvas/Pop");
    if (!layer || live == 0) return;
    // The live toasts should fill the last places: with 5 children and 2 toasts those are indices
    // 3 and 4, so a toast at 2 has something above it.
    const int firstOnTop = static_cast<int>(layer->children().size()) - live;
    bool below = std::any_of(_showing.begin(), _showing.end(), [&](const Showing& s) {
        return s.toast && !s.toast->dying() && s.toast->transform().GetSiblingIndex() < firstOnTop;
    });
    if (!below) return;
    // Moved in list order, which keeps the newest toast last and so in front.
    for (const Showing& s : _showing)
        if (s.toast && !s.toast->dying()) s.toast->transform().SetAsLastSibling();
}

void ToastManager::Inspect(FieldList& out) const {
    out.Field("toastTemplate", _toastObj);
    out.Field("itemUseToast", itemUseToast);
    out.Field("showing", static_cast<int>(_showing.size()));
}

}  // namespace bw
