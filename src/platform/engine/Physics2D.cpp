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
    _entriesStale = _rolesStale = true;
}

void Physics2D::Unregister(BoxCollider2D& collider) {
    if (!collider.registered) return;
    collider.registered = false;
    std::erase_if(_colliders, [&](const Ref<BoxCollider2D>& r) { return r.Get() == &collider || !r; });
    _entriesStale = _rolesStale = true;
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
    if (std::erase_if(_colliders, [](const Ref<BoxCollider2D>& r) { return !r; }) > 0)
        _entriesStale = _rolesStale = true;
    FindOverlaps();

    // Contacts that go on keep their handles; only the ones that begin get new
    // ones, so a step where nothing changes copies no handle at all.
    std::vector<Contact> entered, exited;
    _nextContacts.clear();
    _nextContacts.reserve(_overlaps.size());
    size_t last = 0;
    for (const Overlap& o : _overlaps) {
        while (last < _contacts.size() && _contacts[last].Key() < o.Key())
            exited.push_back(std::move(_contacts[last++]));
        if (last < _contacts.size() && _contacts[last].Key() == o.Key()) {
            _nextContacts.push_back(std::move(_contacts[last++]));
            continue;
        }
        _nextContacts.push_back({o.a, o.b, o.colliderA, o.colliderB});
        entered.push_back(_nextContacts.back());
    }
    while (last < _contacts.size()) exited.push_back(std::move(_contacts[last++]));
    std::swap(_contacts, _nextContacts);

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
// Whether anything on the object hears about triggers. A contact between two
// objects where nothing listens would never be reported, so it is not kept;
// on a board most colliders are bricks and cells that only answer taps.
bool Listens(const GameObject& object) {
    for (auto& c : object.components())
        if (c->Callbacks() & Component::kTrigger) return true;
    return false;
}

}  // namespace

uint64_t Physics2D::TagBit(const std::string& tag) const {
    for (size_t i = 0; i < _heardTags.size(); ++i)
        if (*_heardTags[i] == tag) return uint64_t{1} << i;
    return 0;
}

bool Physics2D::HeardTagsChanged() const {
    for (auto& [index, tags] : _heardSeen)
        if (_colliders[index]->heardTags != tags) return true;
    return false;
}

bool Physics2D::AssignRoles() {
    if (!_rolesStale && !HeardTagsChanged()) return false;
    _rolesStale = false;
    _heardSeen.clear();
    constexpr size_t kTagBits = 64;
    _roles.assign(_colliders.size(), Role{});
    _heardTags.clear();
    _allHeard = false;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Role& role = _roles[i];
        const BoxCollider2D& c = *_colliders[i].Get();
        role.listens = Listens(c.gameObject());
        if (!role.listens) continue;
        _heardSeen.emplace_back(i, c.heardTags);
        role.hearsAll = c.heardTags.empty();
        for (const std::string& tag : c.heardTags) {
            uint64_t bit = TagBit(tag);
            if (!bit && _heardTags.size() < kTagBits) {
                _heardTags.push_back(&tag);
                bit = uint64_t{1} << (_heardTags.size() - 1);
            }
            // Past the bits there are, the listener hears everything and sorts it out itself.
            if (!bit) role.hearsAll = true;
            role.hears |= bit;
        }
        _allHeard |= role.hearsAll;
    }
    bool changed = _swept.size() != _colliders.size();
    _swept.resize(_colliders.size());
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Role& role = _roles[i];
        role.tagBit = TagBit(_colliders[i]->gameObject().tag());
        char swept = role.listens || _allHeard || role.tagBit != 0;
        changed |= swept != _swept[i];
        _swept[i] = swept;
    }
    return changed;
}

// This step's heard overlapping pairs, sorted by (a, b): a sweep along x over
// the swept boxes sorted by their left edge.
void Physics2D::FindOverlaps() {
    if (AssignRoles() || _entriesStale) {
        _entries.clear();
        for (size_t i = 0; i < _colliders.size(); ++i)
            if (_swept[i]) _entries.push_back({_colliders[i].Get(), i, {}, {}});
        _entriesStale = true;
    }
    for (Entry& e : _entries) {
        e.box = e.collider->WorldBounds();
        e.role = _roles[e.index];
    }
    auto leftOf = [](const Entry& l, const Entry& r) { return l.box.x < r.box.x; };
    if (_entriesStale) {
        std::sort(_entries.begin(), _entries.end(), leftOf);
        _entriesStale = false;
    } else {
        // Most boxes are where they were in the last step, in the same order:
        // one pass of an insertion sort puts the few that moved in place.
        for (size_t i = 1; i < _entries.size(); ++i) {
            Entry moved = _entries[i];
            size_t j = i;
            for (; j > 0 && leftOf(moved, _entries[j - 1]); --j) _entries[j] = _entries[j - 1];
            _entries[j] = moved;
        }
    }

    _overlaps.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& first = _entries[i];
        float right = first.box.x + first.box.width;
        for (size_t j = i + 1; j < _entries.size() && _entries[j].box.x < right; ++j) {
            const Entry& second = _entries[j];
            if (!first.role.Cares(second.role) && !second.role.Cares(first.role)) continue;
            if (!first.box.Overlaps(second.box)) continue;
            BoxCollider2D* a = first.collider;
            BoxCollider2D* b = second.collider;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (a->InstanceId() > b->InstanceId()) std::swap(a, b);
            _overlaps.push_back({a->InstanceId(), b->InstanceId(), a, b});
        }
    }
    std::sort(_overlaps.begin(), _overlaps.end(),
              [](const Overlap& l, const Overlap& r) { return l.Key() < r.Key(); });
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
