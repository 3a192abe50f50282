#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace bw {

class World;

// A named node of the scene: a tag, an active flag, a transform with ordered
// children (which it owns) and components (which it owns).
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // True from the start of the destruction step.
    bool dying() const { return _dying; }
    // True once it is to go at the end of this frame (and from then on).
    bool destroyQueued() const { return _destroyQueued || _dying; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    template <class T>
    T* transformAs() const {
        return dynamic_cast<T*>(_transform);
    }
    GameObject* parent() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // A descendant by a path of child names: "HudPanel(Clone)/BossBloodGroup".
    GameObject* Find(std::string_view path) const;
    GameObject* FindChild(std::string_view name) const;
    // "Canvas/Hud/HudPanel(Clone)" from the scene root.
    std::string Path() const;
    World& world() const { return *_world; }

    // Awake runs inside this call when the object is active in the hierarchy
    // (or, while a template is being built, when the build is done).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component), Component::CallbacksOf<T>());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    void Inspect(class FieldList& out, bool withChildren) const;

private:
    friend class World;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component, unsigned callbacks);
    void UpdateActiveInHierarchy(bool parentActive);

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _dying = false;
    GameObject* _parent = nullptr;  // owner; the world's hidden root for scene roots
    Transform* _transform;          // also _components[0]
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace bw
