#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace bw {

// Answers "where is the one UIManager / GameManager / ...?" for managers that are
// components: the registered instance, or else a new one added to the shared
// persistent object "SingletonHost" (created on the first such access).
//     class UIManager : public SceneSingleton<UIManager> { ... };
//     UIManager::Instance().LoadPop("SetPop");
// A component placed in a scene registers itself from its Awake with
// SetInstance(this); a registered component that has been destroyed counts as
// absent, so the next read creates a fresh one on the host. Main thread only.
template <class T>
class SceneSingleton : public Component {
public:
    static constexpr const char* kHostName = "SingletonHost";

    static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        GameObject& host = Host();
        T& created = host.AddComponent<T>();  // T's Awake may already register it
        _instance = &created;
        return created;
    }
    static void SetInstance(T* instance) { _instance = instance; }
    // The registered instance, or null; never creates one.
    static T* Existing() { return _instance.Get(); }

private:
    static GameObject& Host() {
        World& world = Engine::Current().world();
        if (GameObject* existing = world.Find(kHostName)) {
            _go = existing;
            return *existing;
        }
        GameObject& created = world.Create(kHostName);
        // The engine never unloads the scene, so persisting across scene loads
        // needs nothing more than a root object that no screen clears.
        _go = &created;
        return created;
    }

    static inline Ref<T> _instance;
    static inline Ref<GameObject> _go;
};

}  // namespace bw
