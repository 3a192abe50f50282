#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace bw {

class Button;

// Answers "where is the control this screen's rules name?": a descendant of the
// screen by its child path ("Str/StrBtn/StrNum"). A control that is missing from
// the template logs one line naming the screen and the path; the screen goes on
// without it.
//     _closeSub = ScreenControls::OnClick(gameObject(), "Close", [this] { Close(); });
struct ScreenControls {
    static GameObject* Object(const GameObject& screen, std::string_view path);

    template <class T>
    static T* Find(const GameObject& screen, std::string_view path) {
        GameObject* child = screen.Find(path);
        T* found = child ? child->GetComponent<T>() : nullptr;
        if (!found) Missing(screen, path);
        return found;
    }

    // Subscribes `onClick` to the button at `path`; an empty subscription when it is missing.
    static Subscription OnClick(const GameObject& screen, std::string_view path,
                                std::function<void()> onClick);
    static Subscription OnClick(Button* button, std::function<void()> onClick);

    static void Missing(const GameObject& screen, std::string_view path);
};

}  // namespace bw
