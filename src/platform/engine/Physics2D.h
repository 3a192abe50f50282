#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class BoxCollider2D;

// Trigger detection between box colliders, run in the fixed step. Only
// contacts where at least one of the two objects carries a trigger listener
// are kept and reported.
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
    struct Entry {
        BoxCollider2D* collider;
        Rect box;
        bool listens;
    };
    void FindOverlaps();
    static void ReportEnter(BoxCollider2D& self, BoxCollider2D& other);
    static void ReportExit(BoxCollider2D& self, BoxCollider2D& other);

    std::vector<Ref<BoxCollider2D>> _colliders;
    std::vector<Contact> _contacts;  // sorted by (a, b)
    // Reused from step to step, so a step allocates nothing while the scene stays the same.
    std::vector<Entry> _entries;  // one per collider, kept in order along x
    bool _entriesStale = true;    // colliders came or went since
    std::vector<Overlap> _overlaps;
    std::vector<Contact> _nextContacts;
};

}  // namespace bw
