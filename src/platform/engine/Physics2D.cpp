#include "platform/engine/Physics2D.h"

#include <algorithm>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bw {

void Physics2D::Register(BoxCollider2D& collider) {
    if (collider.registered) return;
    collider.registered = true;
    _colliders.emplace_back(&collider);
}

void Physics2D::Unregister(BoxCollider2D& collider) {
    if (!collider.registered) return;
    collider.registered = false;
    std::erase_if(_colliders, [&](const Ref<BoxCollider2D>& r) { return r.Get() == &collider || !r; });
    std::vector<Contact> ended;
    std::erase_if(_contacts, [&](const Contact& c) {
        bool mine = c.a == collider.InstanceId() || c.b == collider.InstanceId();
        if (mine) ended.push_back(c);
        return mine;
    });
    bool selfAlive = collider.IsAlive() && !collider.gameObject().dying();
    for (auto& c : ended) {
        BoxCollider2D* other = c.a == collider.InstanceId() ? c.colliderB.Get() : c.colliderA.Get();
        if (!other) continue;
        ReportExit(*other, collider);
        if (selfAlive) ReportExit(collider, *other);
    }
}

void Physics2D::Step() {
    std::erase_if(_colliders, [](const Ref<BoxCollider2D>& r) { return !r; });
    struct Entry {
        BoxCollider2D* collider;
        Rect box;
    };
    std::vector<Entry> entries;
    entries.reserve(_colliders.size());
    for (auto& r : _colliders) entries.push_back({r.Get(), r->WorldBounds()});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& l, const Entry& r) { return l.box.x < r.box.x; });

    std::vector<Contact> now;
    for (size_t i = 0; i < entries.size(); ++i) {
        float right = entries[i].box.x + entries[i].box.width;
        for (size_t j = i + 1; j < entries.size() && entries[j].box.x < right; ++j) {
            if (!entries[i].box.Overlaps(entries[j].box)) continue;
            BoxCollider2D* a = entries[i].collider;
            BoxCollider2D* b = entries[j].collider;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
            now.push_back({a->InstanceId(), b->InstanceId(), a, b});
        }
    }
    std::sort(now.begin(), now.end());

    std::vector<Contact> entered, exited;
    std::set_difference(now.begin(), now.end(), _contacts.begin(), _contacts.end(),
                        std::back_inserter(entered));
    std::set_difference(_contacts.begin(), _contacts.end(), now.begin(), now.end(),
                        std::back_inserter(exited));
    _contacts = std::move(now);

    // Callbacks may disable or destroy colliders; each report re-reads its Refs.
    for (auto& c : exited) {
        if (c.colliderA && c.colliderB) ReportExit(*c.colliderA, *c.colliderB);
        if (c.colliderA && c.colliderB) ReportExit(*c.colliderB, *c.colliderA);
    }
    for (auto& c : entered) {
        if (c.colliderA && c.colliderB) ReportEnter(*c.colliderA, *c.colliderB);
        if (c.colliderA && c.colliderB) ReportEnter(*c.colliderB, *c.colliderA);
    }
}

namespace {
template <class F>
void ForTriggerListeners(BoxCollider2D& self, F&& call) {
    std::vector<Ref<Component>> listeners;
    for (auto& c : self.gameObject().components())
        if ((c->Callbacks() & Component::kTrigger) && c->isActiveAndEnabled())
            listeners.emplace_back(c.get());
    for (auto& r : listeners)
        if (Component* c = r.Get()) call(*c);
}
}  // namespace

void Physics2D::ReportEnter(BoxCollider2D& self, BoxCollider2D& other) {
    Ref<BoxCollider2D> otherRef(&other);
    ForTriggerListeners(self, [&](Component& c) {
        if (otherRef)
            c.gameObject().world().Guard(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(*otherRef); });
    });
}

void Physics2D::ReportExit(BoxCollider2D& self, BoxCollider2D& other) {
    // `other` may be in its destruction step: its memory is still held until the
    // end of the frame, so the listener can still read it.
    ForTriggerListeners(self, [&](Component& c) {
        c.gameObject().world().Guard(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
    });
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point) const {
    std::vector<BoxCollider2D*> out;
    for (auto& r : _colliders)
        if (BoxCollider2D* c = r.Get(); c && c->WorldBounds().Contains(point)) out.push_back(c);
    return out;
}

std::vector<BoxCollider2D*> Physics2D::OverlapBoxAll(const Rect& box) const {
    std::vector<BoxCollider2D*> out;
    for (auto& r : _colliders)
        if (BoxCollider2D* c = r.Get(); c && c->WorldBounds().Overlaps(box)) out.push_back(c);
    return out;
}

}  // namespace bw
