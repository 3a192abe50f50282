/*
 * Looks up a screen's controls by child path and subscribes to button clicks. A failed lookup logs
 * through Missing and yields null; OnClick by path hands that null to the button overload, which
 * answers with an empty subscription, so callers can chain without checking.
 */
#include "screens/ScreenControls.h"

#include <string>

#include "platform/os/Debug.h"
#include "platform/ui/Button.h"

namespace bw {

GameObject* ScreenControls::Object(const GameObject& screen, std::string_view path) {
    GameObject* child = screen.Find(path);
    if (!child) Missing(screen, path);
    return child;
}

Subscription ScreenControls::OnClick(const GameObject& screen, std::string_view path,
                                     std::function<void()> onClick) {
    return OnClick(Find<Button>(screen, path), std::move(onClick));
}

Subscription ScreenControls::OnClick(Button* button, std::function<void()> onClick) {
    if (!button) return {};
    return button->onClick.Subscribe(std::move(onClick));
}

void ScreenControls::Missing(const GameObject& screen, std::string_view path) {
    Debug::LogWarning(screen.name() + ": no control \"" + std::string(path) + "\" in its template");
}

}  // namespace bw
