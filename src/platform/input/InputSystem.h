#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/input/Touch.h"
#include "platform/ui/EventSystem.h"

namespace bw {

struct PointerEvent;

// One event from outside, as the input step takes it.
struct InputEvent {
    enum class Kind { Down, Move, Up, Scroll, Text, Composition, Key, Back } kind = Kind::Down;
    int finger = 0;
    Vec2 position;
    std::string text;
    UiKey key = UiKey::Enter;
    Vec2 wheel;
};

// Turns pointer events into the game's input, in the input step of the frame:
// the UI gets the first look (EventSystem); a press that hits no UI goes to
// the topmost collider under the pointer (OnPointerDown), which then gets
// OnPointerDrag every following frame while the pointer is held and
// OnPointerUp on release, wherever the pointer is by then. Each call carries
// a PointerEvent: the primary pointer's position and finger, and whether the
// UI holds the press.
//
// The window runner and the automation driver feed it the same events, so a
// mouse press, a touch and a scripted tap follow one path. Screen points are
// pixels, origin bottom-left, y up. Registers itself with the engine for its
// lifetime; current() is null where none was created (plain engine tests).
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* current();

    // Queued; handled in the next frame's input step, in order.
    void PointerDown(int fingerId, Vec2 screen);
    void PointerMove(int fingerId, Vec2 screen);
    void PointerUp(int fingerId, Vec2 screen);
    void Scroll(Vec2 screen, Vec2 wheelSteps);
    void TextInput(std::string utf8);
    void Composition(std::string utf8);
    void Key(UiKey key);
    // Esc on the desktop, the back key on Android.
    void Back();
    void Enqueue(InputEvent event) { _queue.push_back(std::move(event)); }
    size_t QueuedCount() const { return _queue.size(); }
    // Hears every event as the input step handles it, in order (a recording).
    void SetObserver(std::function<void(const InputEvent&)> observer) { _observer = std::move(observer); }

    // The primary pointer (the first finger down, or the mouse).
    Vec2 pointerPosition() const { return _position; }
    bool pointerHeld() const { return _held; }
    bool pointerPressedThisFrame() const { return _pressedThisFrame; }
    bool pointerReleasedThisFrame() const { return _releasedThisFrame; }
    bool backPressedThisFrame() const { return _backThisFrame; }
    const std::vector<Touch>& touches() const { return _touches; }
    // The collider object holding the press, if any.
    GameObject* pressedObject() const { return _pressedCollider.Get(); }

    EventSystem& eventSystem() { return _events; }
    // Whether a text field has focus (the runner starts text input and the IME).
    bool WantsTextInput() const { return _events.WantsTextInput(); }

    void OnInput() override;

    // The topmost collider at a screen point through the main camera, or null.
    static GameObject* ColliderAt(World& world, Vec2 screen);

private:
    using Queued = InputEvent;
    void Handle(const Queued& q);
    PointerEvent PrimaryPointerEvent() const;
    void BeginTouchFrame();
    Touch* FindTouch(int fingerId);
    template <class Call>
    void SendToCollider(GameObject* target, const char* what, Call&& call);

    Engine& _engine;
    EventSystem _events;
    std::vector<Queued> _queue;
    std::function<void(const InputEvent&)> _observer;
    std::vector<Touch> _touches;
    Vec2 _position;
    int _primaryFinger = -1;
    bool _held = false;
    bool _uiHoldsPress = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _backThisFrame = false;
    bool _colliderPressedThisFrame = false;
    Ref<GameObject> _pressedCollider;
};

}  // namespace bw
