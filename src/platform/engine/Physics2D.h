#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class BoxCollider2D;

// Trigger detection between box colliders, run in the fixed step.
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
        bool operator<(const Contact& o) const { return std::pair(a, b) < std::pair(o.a, o.b); }
        bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
    };
    static void ReportEnter(BoxCollider2D& self, BoxCollider2D& other);
    static void ReportExit(BoxCollider2D& self, BoxCollider2D& other);

    std::vector<Ref<BoxCollider2D>> _colliders;
    std::vector<Contact> _contacts;  // sorted by (a, b)
};

}  // namespace bw
