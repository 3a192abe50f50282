#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bw {

class Engine;

// The scene: owns every object (through a hidden root), runs the lifecycle
// callbacks in frame order and carries out destruction.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object under `parent` (the scene root when null).
    template <class TTransform = Transform>
    GameObject& Create(std::string name, GameObject* parent = nullptr) {
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }
    GameObject& CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);

    // Objects at the scene root, in order.
    std::vector<GameObject*> Roots() const;
    // An active object by path from the scene root ("Canvas/Dlg"); inactive
    // objects are found too when includeInactive.
    GameObject* Find(std::string_view path, bool includeInactive = true) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : _root->children())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : _root->children()) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Destruction at the end of the frame (with children), or after `delay`
    // seconds of game time.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    // Runs the destruction step now (OnDisable, OnDestroy, Refs read null) and
    // detaches the object; its memory is freed at the end of the frame, so the
    // code up the stack stays safe.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Gives `object`, its components and its whole subtree new identities, as
    // an object pool does before it hands a spent tree out again: every Ref to
    // the old ones reads null from now on, while the objects live on.
    void RenewIdentity(GameObject& object);

    // Template builds: Awake/OnEnable of the new tree wait until the build is done,
    // so they see the fields the builder set.
    void BeginBuild();
    void EndBuild();

    // Frame steps (the engine calls them in order).
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void RunDestruction();

    // Calls `fn` and logs what it throws, so a fault ends only this callback.
    // Inline, because the frame steps guard every callback they make.
    template <class Fn>
    void Guard(const Component& component, const char* callback, Fn&& fn) const {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFault(component, callback, e);
        }
    }
    template <class Fn>
    void Guard(const char* what, Fn&& fn) const {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFault(what, e);
        }
    }

    size_t ObjectCount() const;
    // Whether components made this frame still wait for their Start: the scene
    // is still being built.
    bool StartsPending() const { return !_pendingStart.empty(); }
    Engine& engine() const { return _engine; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    static void LogFault(const Component& component, const char* callback, const std::exception& e);
    static void LogFault(const char* what, const std::exception& e);
    void OnComponentAttached(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c, bool objectBecameInactive = false);
    void RegisterBehaviour(Component& c);
    void UnregisterBehaviour(Component& c);
    void MarkDying(GameObject& object);
    void DestroyComponents(GameObject& object);
    void DestructionStep(GameObject& object);
    void DestructionStep(Component& component);
    void Bury(GameObject& object);
    void BuryAll(const std::vector<GameObject*>& objects);
    void ProcessTimedDestroys();
    void CompactBehaviours();
    void FlushBuildQueue();

    Engine& _engine;
    std::unique_ptr<GameObject> _root;
    std::vector<Component*> _behaviours;  // active and enabled; null where removed mid-frame
    bool _behavioursDirty = false;
    std::vector<Ref<Component>> _pendingStart;
    struct PendingDestroy {
        Ref<Object> target;
        bool isObject;
        double due;
    };
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _timedDestroys;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    int _buildDepth = 0;
    std::vector<Ref<Component>> _buildQueue;
    // What an activation walk still has to visit, by identity (see
    // GameObject::UpdateActiveInHierarchy).
    struct WalkEntry {
        Object* object;
        uint64_t id;
        bool StillSame() const { return object->IsAlive() && object->InstanceId() == id; }
    };
    std::vector<WalkEntry> _activationWalk;
};

// The engine's free functions for game code, acting on the current engine.
void Destroy(GameObject& object, float delay = 0);
void Destroy(Component& component, float delay = 0);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

}  // namespace bw
