/*
 * Connects each gallery widget to the status line through event subscriptions. Start runs the
 * lookups by scene path, and a widget that is missing is skipped without a message. The handlers
 * capture this, and their subscriptions are kept in _subs as part of the component. Each handler
 * reports through Show, and Update adds the back key, which is polled every frame.
 */
#include "app/GalleryController.h"

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace bw {

namespace {
// Gives null both when the path leads nowhere and when the object lacks the component, so one test
// in the caller covers both.
template <class T>
T* Find(World& world, const char* path) {
    GameObject* o = world.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// Does nothing while _status is empty, as in a scene with no Status object.
void GalleryController::Show(std::string text) {
    if (Text* t = _status.Get()) t->text = std::move(text);
}

void GalleryController::Update() {
    if (Input::GetBackDown()) Show("返回键");
}

void GalleryController::Start() {
    World& world = gameObject().world();
    _clicks = Prefs::GetInt("GalleryClicks");
    if (GameObject* s = world.Find("Canvas/Gallery/Status")) _status = s->GetComponent<Text>();
    if (auto* start = Find<Button>(world, "Canvas/Gallery/StartBtn"))
        _subs.push_back(start->onClick.Subscribe([this, &world] {
            // The count goes up before it is shown: with 4 stored, this click shows 5 and stores
            // 5.
            Show("点击次数：" + std::to_string(++_clicks));
            Prefs::SetInt("GalleryClicks", _clicks);
            if (auto* star = world.Find("Star")) star->GetComponent<Animator>()->SetTrigger("burst");
        }));
    // BuildUi turns this button off, so its message appears only if a click gets through
    // regardless.
    if (auto* disabled = Find<Button>(world, "Canvas/Gallery/DisabledBtn"))
        _subs.push_back(disabled->onClick.Subscribe([this] { Show("禁用的按钮不应响应"); }));
    if (auto* sound = Find<Toggle>(world, "Canvas/Gallery/SoundToggle"))
        _subs.push_back(
            sound->onValueChanged.Subscribe([this](bool on) { Show(on ? "音效：开" : "音效：关"); }));
    if (auto* music = Find<Toggle>(world, "Canvas/Gallery/MusicToggle"))
        _subs.push_back(
            music->onValueChanged.Subscribe([this](bool on) { Show(on ? "音乐：开" : "音乐：关"); }));
    if (auto* slider = Find<Slider>(world, "Canvas/Gallery/Volume"))
        _subs.push_back(slider->onValueChanged.Subscribe([this](float v) {
            char buffer[32];
            // Adding a half before the cut rounds to the nearest percent: 0.556 gives 56.1 and
            // shows 56, where the cut alone would show 55.
            std::snprintf(buffer, sizeof buffer, "音量：%d%%", static_cast<int>(v * 100 + 0.5f));
            Show(buffer);
        }));
    if (auto* field = Find<InputField>(world, "Canvas/Gallery/CodeInput"))
        _subs.push_back(
            field->onEndEdit.Subscribe([this](const std::string& code) { Show("兑换码：" + code); }));
}

}  // namespace bw
