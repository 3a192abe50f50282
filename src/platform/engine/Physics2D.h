#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class BoxCollider2D;

// Trigger detection between box colliders, run in the fixed step. Only
// contacts where at least one of the two objects carries a trigger listener
// that cares about the other (BoxCollider2D::heardTags) are kept and reported;
// boxes that can take part in no such contact are not even tested.
class Physics2D {
public:
    void Register(BoxCollider2D& collider);
    // Reports exit for every contact of the collider to the other side now.
    void Unregister(BoxCollider2D& collider);

    // Frame step 2: compares this step's overlaps with the last and reports the changes.
    void Step();

    // Enabled colliders whose box holds the world point, in registration order.
    std::vector<BoxCollider2D*> OverlapPointAll(Vec2 point) const;
    std::vector<BoxCollider2D*> OverlapBoxAll(const Rect& box) const;
    size_t ContactCount() const { return _contacts.size(); }

    // Something that decides who listens to whom changed: a trigger listener
    // came or went, or an object's tag changed. The roles are worked out again
    // at the next step; until then the step reuses them without a walk.
    void RolesChanged() { _rolesStale = true; }

private:
    struct Contact {
        uint64_t a, b;  // instance ids, a < b
        Ref<BoxCollider2D> colliderA, colliderB;
        std::pair<uint64_t, uint64_t> Key() const { return {a, b}; }
    };
    // A pair found in this step; its pointers live only as long as the step.
    struct Overlap {
        uint64_t a, b;
        BoxCollider2D* colliderA;
        BoxCollider2D* colliderB;
        std::pair<uint64_t, uint64_t> Key() const { return {a, b}; }
    };
    // What a collider is to the sweep this step. Heard tags are numbered for
    // the step, so a pair is judged with two masks instead of strings.
    struct Role {
        uint64_t tagBit = 0;  // its tag's bit, 0 if no listener names it
        uint64_t hears = 0;   // the bits its listeners name
        bool listens = false;
        bool hearsAll = false;
        bool Cares(const Role& other) const { return listens && (hearsAll || (hears & other.tagBit)); }
    };
    struct Entry {
        BoxCollider2D* collider;
        size_t index;  // in _colliders and _roles
        Rect box;
        Role role;
    };
    // The roles of this step; true when the colliders that can take part in
    // a heard contact are not the ones of the last step.
    bool AssignRoles();
    bool HeardTagsChanged() const;
    uint64_t TagBit(const std::string& tag) const;
    void FindOverlaps();
    static void ReportEnter(BoxCollider2D& self, BoxCollider2D& other);
    static void ReportExit(BoxCollider2D& self, BoxCollider2D& other);

    std::vector<Ref<BoxCollider2D>> _colliders;
    std::vector<Contact> _contacts;  // sorted by (a, b)
    // Reused from step to step, so a step allocates nothing while the scene stays the same.
    std::vector<Entry> _entries;  // one per swept collider, kept in order along x
    bool _entriesStale = true;    // colliders came or went since
    std::vector<Role> _roles;     // per collider in _colliders
    bool _rolesStale = true;
    // The heard tags the roles were worked out from, per listening collider:
    // they are a plain field anyone may assign, so the step compares them.
    std::vector<std::pair<size_t, std::vector<std::string>>> _heardSeen;
    std::vector<char> _swept;                    // per collider: whether it is in _entries
    std::vector<const std::string*> _heardTags;  // named by a listener this step; bit i is the i-th
    bool _allHeard = false;                      // some listener hears every tag
    std::vector<Overlap> _overlaps;
    std::vector<Contact> _nextContacts;
};

}  // namespace bw
