#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/World.h"

namespace bw {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : _world(&world), _name(std::move(name)), _transform(transform.get()) {
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, so that nothing outlives its parent's memory.
    _children.clear();
    _components.clear();
}

void GameObject::SetTag(std::string tag) {
    if (tag == _tag) return;
    _tag = std::move(tag);
    // Trigger listeners pick the tags they hear.
    _world->engine().physics().RolesChanged();
}

GameObject* GameObject::parent() const {
    // The world's hidden root is nobody's parent as far as game code knows.
    return _parent && _parent->_parent ? _parent : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _dying) return;
    _activeSelf = active;
    if (_parent) UpdateActiveInHierarchy(_parent->_activeInHierarchy);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf && !_dying;
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Callbacks may destroy, re-parent or recycle what is walked here, so the
    // walk goes over a snapshot taken before the first callback, and each entry
    // is still visited only while its identity is the one snapshotted. The
    // snapshots of nested walks share one buffer of the world's, as a stack,
    // so activating a tree costs no allocation once the buffer has grown.
    // Memory of anything destroyed meanwhile lives on until the end of the frame.
    auto& walk = _world->_activationWalk;
    const size_t base = walk.size();
    struct Truncate {
        std::vector<World::WalkEntry>& walk;
        size_t base;
        ~Truncate() { walk.resize(base); }
    } truncate{walk, base};

    for (size_t i = 1; i < _components.size(); ++i)
        walk.push_back({_components[i].get(), _components[i]->InstanceId()});
    const size_t componentsEnd = walk.size();
    for (size_t k = base; k < componentsEnd; ++k) {
        World::WalkEntry entry = walk[k];  // a copy: callbacks may grow the buffer
        if (!entry.StillSame() || _activeInHierarchy != now) continue;
        auto& c = *static_cast<Component*>(entry.object);
        if (now)
            _world->Activate(c);
        else
            _world->Deactivate(c, true);
    }
    walk.resize(base);

    for (auto& child : _children) walk.push_back({child.get(), child->InstanceId()});
    const size_t childrenEnd = walk.size();
    for (size_t k = base; k < childrenEnd; ++k) {
        World::WalkEntry entry = walk[k];
        if (!entry.StillSame()) continue;
        auto& child = *static_cast<GameObject*>(entry.object);
        if (child._parent == this) child.UpdateActiveInHierarchy(_activeInHierarchy);
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& child : _children)
        if (child->_name == name && !child->_dying) return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty()) at = at->FindChild(part);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* p = parent(); p; p = p->parent()) path = p->_name + "/" + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned callbacks) {
    Component& c = *component;
    c._gameObject = this;
    c._callbacks = callbacks;
    _components.push_back(std::move(component));
    if (callbacks & Component::kTrigger) _world->engine().physics().RolesChanged();
    if (_activeInHierarchy) _world->Activate(c);
}

void GameObject::Inspect(FieldList& out, bool withChildren) const {
    auto& j = out.Raw();
    j["name"] = _name;
    j["path"] = Path();
    if (_tag != "Untagged") j["tag"] = _tag;
    j["active"] = _activeSelf;
    if (_activeSelf != _activeInHierarchy) j["activeInHierarchy"] = _activeInHierarchy;
    auto& components = j["components"] = nlohmann::ordered_json::array();
    for (auto& c : _components) {
        if (c->_destroyQueued && !c->IsAlive()) continue;
        nlohmann::ordered_json entry;
        entry["type"] = c->TypeName();
        if (!c->enabled()) entry["enabled"] = false;
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        FieldList fieldsOut(fields);
        c->Inspect(fieldsOut);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!withChildren) {
        auto& names = j["children"] = nlohmann::ordered_json::array();
        for (auto& child : _children)
            if (!child->_dying) names.push_back(child->_name);
    }
}

}  // namespace bw
