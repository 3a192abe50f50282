#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace bw {

class GameObject;
class Transform;
class BoxCollider2D;
class FieldList;
struct PointerEvent;

// Behaviour attached to a GameObject. Override the engine callbacks you need;
// they must be public so the engine can tell which ones a type uses (it only
// calls those). Every callback runs on the main loop:
//   Awake        when added (or when the object first becomes active)
//   OnEnable     on becoming active and enabled
//   Start        once, in the frame after the component became active and enabled
//   FixedUpdate  every fixed step of game time (0.02 s)
//   Update       every frame, LateUpdate after all Updates and sequences
//   OnDisable    on becoming inactive or disabled; OnDestroy once, at destruction
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Box triggers: called on every component of both objects.
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
    // A pointer pressed on this object's collider, dragged (every frame while
    // held) and released (wherever the pointer then is).
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

    // The type's short name, e.g. "GameManager".
    virtual std::string TypeName() const;
    // Lists the component's fields for the automation driver.
    virtual void Inspect(FieldList& out) const;

    // Timed sequences: the body runs up to its first wait inside this call.
    // They stop with StopCoroutine, when the component is destroyed, and when its
    // object becomes inactive.
    CoroutineHandle StartCoroutine(Coroutine sequence, std::string name = {});
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Delayed calls by name, in game time. They stop only with CancelInvoke or
    // the component's destruction.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Which callbacks the concrete type overrides (set by AddComponent).
    enum CallbackBits : unsigned {
        kUpdate = 1u << 0,
        kFixedUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kTrigger = 1u << 3,
        kPointer = 1u << 4,
    };
    unsigned Callbacks() const { return _callbacks; }

    template <class T>
    static constexpr unsigned CallbacksOf();

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    unsigned _callbacks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledInWorld = false;  // OnEnable ran without a matching OnDisable
    bool _destroyQueued = false;
    int _updateSlot = -1;  // index in the world's behaviour list
};

template <class T>
constexpr unsigned Component::CallbacksOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(BoxCollider2D&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(BoxCollider2D&)>)
        m |= kTrigger;
    using PointerCallback = void (Component::*)(const PointerEvent&);
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), PointerCallback> ||
                  !std::is_same_v<decltype(&T::OnPointerDrag), PointerCallback> ||
                  !std::is_same_v<decltype(&T::OnPointerUp), PointerCallback>)
        m |= kPointer;
    return m;
}

}  // namespace bw
