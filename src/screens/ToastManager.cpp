#include "screens/ToastManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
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

int ToastsShowing(const GameObject& layer, const GameObject& except) {
    int count = 0;
    for (const auto& child : layer.children())
        if (child.get() != &except && !child->dying() && child->name() == "Toast(Clone)") ++count;
    return count;
}

// Moves every part of the toast that has a rectangle up by `offset`.
void Lift(GameObject& toast, float offset) {
    for (const auto& part : toast.children())
        if (auto* rect = part->transformAs<RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2{0, offset});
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
    Lift(*toast, kStackStep * static_cast<float>(ToastsShowing(*layer, *toast)));
    ShowText(*toast, text);
    Destroy(*toast, kLifetime);
    return toast;
}

void ToastManager::Inspect(Inspector& out) const {
    out.Field("toastTemplate", _toastObj);
    out.Field("itemUseToast", itemUseToast);
}

}  // namespace bw
