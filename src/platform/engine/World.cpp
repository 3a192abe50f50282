/*
 * Owns the tree of game objects under a hidden root and takes their components from attachment to
 * destruction. Activate runs Awake and OnEnable and puts the component on the pending list;
 * RunStartAndUpdate later runs Start, and from then on the frame steps call it. Destroy only
 * queues its target, and RunDestruction works through the queues and frees the dead at its end.
 * Callbacks may create, disable or destroy objects, so lists are moved aside or walked to a fixed
 * count. RunDestruction also closes gaps in the behaviour list, so it must not run from inside a
 * frame step.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/os/Debug.h"

namespace bw {

World::World(Engine& engine) : _engine(engine) {
    _root = std::make_unique<GameObject>(*this, "<scene>", std::make_unique<Transform>());
    // New objects take their active state from their owner, so an inactive root would leave the
    // whole scene inactive.
    _root->_activeInHierarchy = true;
}

World::~World() {
    // Shut down like a scene unload: every object gets its OnDisable/OnDestroy
    // while the engine's services still exist.
    std::vector<GameObject*> dead;
    // Roots() returns a copy. A root that a callback destroys meanwhile stays in memory in the
    // graveyard, so these checks can still read it.
    for (GameObject* root : Roots())
        if (root->IsAlive() && !root->_dying) {
            DestructionStep(*root);
            dead.push_back(root);
        }
    BuryAll(dead);
    _graveyard.clear();
    _componentGraveyard.clear();
    _root.reset();
}

GameObject& World::CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> transform) {
    GameObject* owner = parent ? parent : _root.get();
    auto object = std::make_unique<GameObject>(*this, std::move(name), std::move(transform));
    GameObject& ref = *object;
    ref._parent = owner;
    owner->_children.push_back(std::move(object));
    // Written directly, without running callbacks: the object is active only if its whole chain of
    // owners is.
    ref._activeInHierarchy = owner->_activeInHierarchy && ref._activeSelf;
    return ref;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    // A dying object stays among the children until it is buried, so it has to be filtered out
    // here.
    for (auto& child : _root->children())
        if (!child->_dying) out.push_back(child.get());
    return out;
}

GameObject* World::Find(std::string_view path, bool includeInactive) const {
    GameObject* found = _root->Find(path);
    // A path that resolves to the hidden root itself counts as not found.
    if (!found || found == _root.get()) return nullptr;
    return includeInactive || found->activeInHierarchy() ? found : nullptr;
}

size_t World::ObjectCount() const {
    size_t count = 0;
    std::vector<const GameObject*> stack{_root.get()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Adding up the children rather than the visited objects leaves the hidden root out of the
        // count.
        count += o->_children.size();
        for (auto& c : o->_children) stack.push_back(c.get());
    }
    return count;
}

void World::LogFault(const Component& component, const char* callback, const std::exception& e) {
    Debug::LogError(std::string(callback) + " of " + component.TypeName() + " on " +
                    component.gameObject().Path() + " failed: " + e.what());
}

void World::LogFault(const char* what, const std::exception& e) {
    Debug::LogError(std::string(what) + " failed: " + e.what());
}

// ---- lifecycle ---------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
    if (c.gameObject().activeInHierarchy()) Activate(c);
}

void World::Activate(Component& c) {
    if (!c._awoken) {
        // During a build the component only joins the queue; the flush after the outermost
        // EndBuild calls Activate again, and then Awake runs.
        if (_buildDepth > 0) {
            _buildQueue.emplace_back(&c);
            return;
        }
        // Set before the call, so an activation triggered from inside Awake cannot run Awake a
        // second time.
        c._awoken = true;
        Ref<Component> alive(&c);
        Guard(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or switched its object off; then it must not be
        // enabled.
        if (!alive || !c.gameObject().activeInHierarchy()) return;
    }
    // Also stops a second OnEnable when Awake itself already led to a complete activation.
    if (!c._enabled || c._enabledInWorld) return;
    c._enabledInWorld = true;
    RegisterBehaviour(c);
    // Switching a component off and on before its Start adds it twice; the _started check in
    // RunStartAndUpdate drops the second entry.
    if (!c._started) _pendingStart.emplace_back(&c);
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Deactivate(Component& c, bool objectBecameInactive) {
    // With the flag false, only the component was disabled, and what the scheduler runs for it
    // goes on.
    if (objectBecameInactive) _engine.scheduler().StopAll(c);
    if (!c._enabledInWorld) return;
    c._enabledInWorld = false;
    UnregisterBehaviour(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::RegisterBehaviour(Component& c) {
    constexpr unsigned kFrameCallbacks =
        Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate;
    // Components without a frame callback take no slot, and one that already has a slot does not
    // get another.
    if (!(c._callbacks & kFrameCallbacks) || c._updateSlot >= 0) return;
    c._updateSlot = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&c);
}

void World::UnregisterBehaviour(Component& c) {
    if (c._updateSlot < 0) return;
    // The slot is emptied, not erased, because a frame step may be walking the list by index right
    // now.
    _behaviours[static_cast<size_t>(c._updateSlot)] = nullptr;
    c._updateSlot = -1;
    _behavioursDirty = true;
}

void World::CompactBehaviours() {
    if (!_behavioursDirty) return;
    std::erase(_behaviours, nullptr);
    // Erasing shifts the entries, so each slot is renumbered: [A, null, B] becomes [A, B] and B
    // moves from slot 2 to 1.
    for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_updateSlot = static_cast<int>(i);
    _behavioursDirty = false;
}

void World::BeginBuild() { ++_buildDepth; }

void World::EndBuild() {
    // Builds may nest; an inner end leaves the queue waiting for the outermost one.
    if (--_buildDepth > 0) return;
    FlushBuildQueue();
}

void World::FlushBuildQueue() {
    // An Awake may start a build of its own, which then fills a fresh queue instead of the one
    // being walked.
    auto queue = std::move(_buildQueue);
    _buildQueue.clear();
    for (auto& ref : queue)
        if (Component* c = ref.Get(); c && c->gameObject().activeInHierarchy()) Activate(*c);
}

// ---- frame steps -------------------------------------------------------------

void World::RunFixedUpdate() {
    // The count is fixed first, so behaviours registered by a callback wait for a later pass.
    // Entries are read anew each turn, as the vector may reallocate or a slot may become null.
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started && (c->_callbacks & Component::kFixedUpdate))
            Guard(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void World::RunStartAndUpdate() {
    // Components activated by a Start land in the emptied list and get their own Start on the next
    // call.
    auto starting = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : starting) {
        Component* c = ref.Get();
        // One disabled before its Start is dropped here; enabling it later queues it again, since
        // _started is still false.
        if (!c || c->_started || !c->_enabledInWorld) continue;
        // Set before the call, so a Start that throws is not retried and the component still gets
        // its updates.
        c->_started = true;
        Guard(*c, "Start", [c] { c->Start(); });
    }
    // Counted after the Starts. Behaviours they added are inside the range but not yet started, so
    // the check below skips them.
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started && (c->_callbacks & Component::kUpdate))
            Guard(*c, "Update", [c] { c->Update(); });
    }
}

void World::RunLateUpdate() {
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        // A component activated during Update may already be listed, but it gets no LateUpdate
        // before its Start.
        Component* c = _behaviours[i];
        if (c && c->_started && (c->_callbacks & Component::kLateUpdate))
            Guard(*c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

// ---- destruction -------------------------------------------------------------

void World::Destroy(GameObject& object, float delay) {
    // The flag keeps an object from being queued twice, and the hidden root cannot be destroyed at
    // all.
    if (!object.IsAlive() || object._destroyQueued || &object == _root.get()) return;
    if (delay > 0) {
        // _destroyQueued stays false while the timer runs, so a plain Destroy can still come
        // first; the timer then finds a null Ref and lapses.
        _timedDestroys.push_back({&object, true, _engine.time().GameTime() + delay});
        return;
    }
    object._destroyQueued = true;
    _destroyQueue.push_back({&object, true, 0});
}

void World::Destroy(Component& component, float delay) {
    if (!component.IsAlive() || component._destroyQueued) return;
    // An object needs its Transform for as long as it lives, so this request is logged and
    // refused.
    if (&component == &component.gameObject().transform()) {
        Debug::LogError("Destroy: the Transform of " + component.gameObject().Path() +
                        " cannot be removed; destroy the object instead");
        return;
    }
    if (delay > 0) {
        _timedDestroys.push_back({&component, false, _engine.time().GameTime() + delay});
        return;
    }
    component._destroyQueued = true;
    _destroyQueue.push_back({&component, false, 0});
}

void World::RenewIdentity(GameObject& object) {
    // A timed destroy still waiting for the old identity finds its Ref null and is discarded,
    // sparing the renewed object.
    object.Object::RenewIdentity();
    for (auto& component : object._components) {
        // What the old identity scheduled ends with it.
        _engine.scheduler().StopAll(*component);
        _engine.scheduler().CancelAllInvokes(*component);
        component->Object::RenewIdentity();
    }
    for (auto& child : object._children) RenewIdentity(*child);
}

void World::DestroyImmediate(GameObject& object) {
    // An object in the middle of its own destruction is left alone. One merely queued may go now,
    // and its queue entry then reads null.
    if (!object.IsAlive() || object._dying || &object == _root.get()) return;
    DestructionStep(object);
    Bury(object);
}

void World::DestroyImmediate(Component& component) {
    if (!component.IsAlive()) return;
    if (&component == &component.gameObject().transform()) {
        Destroy(component);  // logs why not
        return;
    }
    DestructionStep(component);
}

void World::MarkDying(GameObject& object) {
    // The whole subtree is marked before callbacks run, so a callback that calls DestroyImmediate
    // on part of it does not start a second destruction.
    object._dying = true;
    for (auto& child : object._children) MarkDying(*child);
}

void World::DestroyComponents(GameObject& object) {
    // Children go first, so a parent's OnDestroy runs after those of everything below it.
    for (auto& child : object._children) DestroyComponents(*child);
    for (size_t i = 1; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (!c.IsAlive()) continue;
        _engine.scheduler().StopAll(c);
        _engine.scheduler().CancelAllInvokes(c);
        // A component that never had its Awake gets no OnDestroy either.
        if (c._awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        _engine.scheduler().StopAll(c);  // OnDestroy may have started one
        c.MarkDestroyed();
    }
    // The Transform is marked last, so it is still alive during the other components' OnDestroy.
    _engine.scheduler().StopAll(*object._transform);
    _engine.scheduler().CancelAllInvokes(*object._transform);
    object._transform->MarkDestroyed();
    object.MarkDestroyed();
}

void World::DestructionStep(GameObject& object) {
    // Everything below is told it is going before anything is marked gone, so
    // OnDisable/OnDestroy can still reach their siblings and children.
    MarkDying(object);
    object.UpdateActiveInHierarchy(false);
    DestroyComponents(object);
}

void World::DestructionStep(Component& component) {
    // Makes a Destroy of this component from its own OnDisable or OnDestroy return at once.
    component._destroyQueued = true;
    if (component._enabledInWorld) Deactivate(component, true);
    _engine.scheduler().StopAll(component);
    _engine.scheduler().CancelAllInvokes(component);
    if (component._awoken) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    _engine.scheduler().StopAll(component);
    component.MarkDestroyed();
    auto& list = component.gameObject()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Ownership moves to the graveyard instead of ending, because a method of this component
        // may still be on the stack.
        _componentGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
    if (component._callbacks & Component::kTrigger) _engine.physics().RolesChanged();
}

void World::Bury(GameObject& object) {
    GameObject* parent = object._parent;
    // Without a parent there is no list to take the object from: it is the root or already buried.
    if (!parent) return;
    auto& siblings = parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
    if (it == siblings.end()) return;
    _graveyard.push_back(std::move(*it));
    siblings.erase(it);
    object._parent = nullptr;
    object.transform().WorldChanged();
}

void World::BuryAll(const std::vector<GameObject*>& objects) {
    // One pass over each parent's children for all of its dead ones: erasing them
    // one by one costs a walk and a shift of the list per object, which turns
    // clearing a parent with many children quadratic.
    std::unordered_set<const GameObject*> dead(objects.begin(), objects.end());
    std::vector<GameObject*> parents;
    // Makes sure each parent's list is scanned once, however many of its children died.
    std::unordered_set<const GameObject*> seen;
    for (GameObject* object : objects) {
        GameObject* parent = object->_parent;
        // A child of an object buried here goes to the graveyard with it.
        if (parent && !dead.contains(parent) && seen.insert(parent).second) parents.push_back(parent);
    }
    for (GameObject* parent : parents) {
        std::erase_if(parent->_children, [&](std::unique_ptr<GameObject>& child) {
            if (!dead.contains(child.get())) return false;
            child->_parent = nullptr;
            // Moving the pointer out here keeps the object alive while erase_if removes its empty
            // entry; the surviving siblings keep their order.
            _graveyard.push_back(std::move(child));
            return true;
        });
    }
}

void World::ProcessTimedDestroys() {
    double now = _engine.time().GameTime();
    std::vector<PendingDestroy> due;
    std::erase_if(_timedDestroys, [&](PendingDestroy& d) {
        // The target was destroyed or renewed in the meantime, so the timer has nothing left to
        // do.
        if (!d.target) return true;
        // The tolerance absorbs rounding: an object due at 2.0 already goes when the clock reads
        // 1.9999999995.
        if (d.due > now + 1e-9) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        Object* target = d.target.Get();
        if (!target) continue;
        if (d.isObject)
            Destroy(*static_cast<GameObject*>(target));
        else
            Destroy(*static_cast<Component*>(target));
    }
}

void World::RunDestruction() {
    // Comes first, so that objects whose time is up join the queue and go in this same call.
    ProcessTimedDestroys();
    // OnDestroy may destroy more; keep going until the queue is quiet.
    for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
        // Destroys made by the callbacks fill a new queue for the next round. After 64 rounds the
        // rest waits for the next call, so an endless chain cannot hang the frame.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        std::vector<GameObject*> dead;
        for (auto& d : queue) {
            Object* target = d.target.Get();
            if (!target) continue;
            if (d.isObject) {
                auto* object = static_cast<GameObject*>(target);
                // An object may already be dying because an ancestor was destroyed earlier.
                if (!object->_dying) {
                    DestructionStep(*object);
                    dead.push_back(object);
                }
            } else {
                DestructionStep(*static_cast<Component*>(target));
            }
        }
        BuryAll(dead);
    }
    CompactBehaviours();
    // Objects taken out of the tree are freed only here, so raw pointers to them stay readable
    // until this point.
    _graveyard.clear();
    _componentGraveyard.clear();
}

void Destroy(GameObject& object, float delay) { Engine::Current().world().Destroy(object, delay); }
void Destroy(Component& component, float delay) { Engine::Current().world().Destroy(component, delay); }
void DestroyImmediate(GameObject& object) { Engine::Current().world().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { Engine::Current().world().DestroyImmediate(component); }

}  // namespace bw
