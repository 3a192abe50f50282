#pragma once

#include "platform/engine/Component.h"

namespace bw {

class CanvasGroup;

// Opens a pop with a short fade and scale (a fade alone with reduced motion),
// and closes it the same way before it destroys the pop. Real time: pops open while the game is paused (a
// defeat sets the time scale to 0). A pop that closes leaves its screen layer at
// once for the layer kClosedLayer beside it, where it only fades: it is no longer
// found among the pops and nothing on it reacts (it still swallows the pointer, so
// a double tap cannot fall through to what lies below).
class PopMotion : public Component {
public:
    static constexpr const char* kClosedLayer = "Closed";
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.14f;
    static constexpr float kClosedScale = 0.7f;

    void Awake() override;
    void Start() override;
    void Inspect(FieldList& out) const override;

    // Fades the pop out, then destroys it. False when it already closes.
    bool Close();
    bool closing() const { return _closing; }
    bool opened() const { return _opened; }

    // Closes the pop that holds `screen` (at once when it has no PopMotion).
    // False when it was already closing: the caller's action was done before.
    static bool CloseScreen(Component& screen);
    // True while the pop that holds `screen` still takes the player's actions.
    static bool Accepts(const Component& screen);

private:
    Coroutine Open();
    Coroutine FadeOut();
    void LeaveLayer();
    void Show(float amount);  // 0 closed .. 1 open

    CanvasGroup* _group = nullptr;  // on the same object, lives as long as this
    bool _closing = false;
    bool _opened = false;
    bool _calm = false;  // reduced motion, as it was when the pop opened
};

}  // namespace bw
