#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneSingleton.h"

namespace bw {

// Answers "tell the player something briefly": a toast under "Canvas/Pop" that
// vanishes 2 s of game time after it appears (it waits while the game is
// paused). Toasts do not queue: several stay visible at once, stacked in order.
//     ToastManager::Instance().Show(Texts::Get(TextId::NotEnoughCoins));
class ToastManager : public SceneSingleton<ToastManager> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/Toast";
    static constexpr float kLifetime = 2.0f;
    // Canvas units from the screen's middle. The toasts showing stand one step
    // apart, the oldest lowest; when one vanishes the newer ones close the gap,
    // so none ever covers another.
    // When that would cover a control of the screen in front, the whole stack
    // moves up or down to the nearest place clear of them.
    static constexpr Vec2 kBasePosition{0, -420};
    static constexpr float kStackStep = 120;
    static constexpr Vec2 kSize{860, 110};
    // Inside the lifetime: a toast fades and rises in, and fades out before it goes.
    static constexpr float kFadeIn = 0.18f;
    static constexpr float kFadeOut = 0.3f;
    static constexpr float kRise = 28;

    void Awake() override;
    // The new toast (its child "Text" shows `text`), or null when the Pop layer
    // or the template is missing (logged).
    GameObject* Show(std::string_view text);
    void LateUpdate() override;

    void Inspect(FieldList& out) const override;

    // The hint shown while an item waits for its target brick; the item pop sets
    // it, the board destroys it when the item is applied.
    Ref<GameObject> itemUseToast;

private:
    struct Showing {
        Ref<GameObject> toast;
        float shownAt;  // game time
    };
    void Restack();
    // Where the lowest of `count` toasts stands: the usual place, or the nearest
    // one clear of the controls of the screen in front (canvas units from the middle).
    static float ClearBase(int count);
    void KeepOnTop(int live);

    bool _toastObj = false;         // the template is registered
    std::vector<Showing> _showing;  // oldest first
};

}  // namespace bw
