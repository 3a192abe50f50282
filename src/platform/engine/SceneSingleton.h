#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

// Answers "where is the one UIManager / ToastManager / ...?" for managers that
// are components living on the shared persistent object "SingletonHost": the
// registered instance, or else a new one added to the host (created on the
// first such access).
//     class UIManager : public SceneSingleton<UIManager> { ... };
//     UIManager::Instance().LoadPop("SetPop");
// A component may also register itself from its Awake with SetInstance(this);
// a registered component that has been destroyed counts as absent, so the next
// read creates a fresh one on the host. Managers that come with a scene or a
// template use ScenePlaced instead. Main thread only.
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

// The one manager of a kind that comes with a scene or a template (the round
// controller with its level, the tower registry): registered from its Awake,
// never made on demand, since a fresh one would be a manager of nothing.
// Instance() is null, with an error in the log, while none is registered.
//     class BrickTowerManager : public ScenePlaced<BrickTowerManager> { ... };
template <class T>
class ScenePlaced : public Component {
public:
    static T* Instance() {
        T* live = _instance.Get();
        if (!live) Debug::LogError(std::string("no ") + T::kManagerName + " in the scene");
        return live;
    }
    static void SetInstance(T* instance) { _instance = instance; }
    // The registered instance, or null, quietly: for callers to whom an absent one is normal.
    static T* Existing() { return _instance.Get(); }

private:
    static inline Ref<T> _instance;
};

}  // namespace bw
