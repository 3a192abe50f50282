#include "screens/ToastManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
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

// Puts every part of the toast that has a rectangle `step` stack steps above the base.
void PlaceAtStep(GameObject& toast, int step) {
    Vec2 at = ToastManager::kBasePosition + Vec2{0, ToastManager::kStackStep * static_cast<float>(step)};
    for (const auto& part : toast.children())
        if (auto* rect = part->transformAs<RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

void ToastManager::Awake() {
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
    Destroy(*toast, kLifetime);
    _showing.emplace_back(toast);
    Restack();
    return toast;
}

void ToastManager::LateUpdate() {
    size_t before = _showing.size();
    std::erase_if(_showing, [](const Ref<GameObject>& toast) { return !toast || toast->dying(); });
    if (_showing.size() != before) Restack();
}

void ToastManager::Restack() {
    int step = 0;
    for (const Ref<GameObject>& toast : _showing)
        if (toast && !toast->dying()) PlaceAtStep(*toast, step++);
}

void ToastManager::Inspect(FieldList& out) const {
    out.Field("toastTemplate", _toastObj);
    out.Field("itemUseToast", itemUseToast);
    out.Field("showing", static_cast<int>(_showing.size()));
}

}  // namespace bw
