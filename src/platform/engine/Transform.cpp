/*
 * Stores position, rotation and scale relative to the parent and derives the world values on
 * demand. A read goes through KeepWorld, which fills the kept values from the top of the hierarchy
 * down; a change goes through WorldChanged, which clears them from the changed transform down.
 * Code that writes a local field directly must therefore see to that clearing itself. SetParent
 * and SetSiblingIndex also move the owning pointers between and within the child lists.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

namespace {
// Turns about z and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// Scales, rotates, then shifts, and repeats this in each parent. With scale 2, rotation 90 and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
    Vec3 inParent = Rotate(scaled, _localRotation) + _localPosition;
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with scale 0 has no inverse
// and gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = Rotate(inParent - _localPosition, -_localRotation);
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(v.x, _localScale.x), safe(v.y, _localScale.y), safe(v.z, _localScale.z)};
}

void Transform::KeepWorld() const {
    if (_worldKept) return;
    Transform* p = parent();
    if (p) p->KeepWorld();
    _worldPosition = p ? p->TransformPoint(_localPosition) : _localPosition;
    // Angles simply add and are not wrapped, so 270 under 180 reads 450. Scales multiply per axis
    // without regard to rotation, so under a rotated, unevenly scaled parent the result is only an
    // approximation.
    _worldRotation = _localRotation + (p ? p->_worldRotation : 0.0f);
    Vec3 ps = p ? p->_worldScale : Vec3{1, 1, 1};
    _worldScale = {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
    _worldKept = true;
}

void Transform::WorldChanged() {
    // Stopping here also makes repeated changes between two reads cheap: only the first walks the
    // subtree.
    if (!_worldKept) return;
    _worldKept = false;
    for (auto& child : gameObject()._children) child->transform().WorldChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    if (p == _localPosition) return;
    _localPosition = p;
    WorldChanged();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == _localRotation) return;
    _localRotation = degrees;
    WorldChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s == _localScale) return;
    _localScale = s;
    WorldChanged();
}

Vec3 Transform::position() const {
    KeepWorld();
    return _worldPosition;
}

void Transform::SetPosition(Vec3 p) {
    Transform* parentTransform = parent();
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

float Transform::rotation() const {
    KeepWorld();
    return _worldRotation;
}

Vec3 Transform::lossyScale() const {
    KeepWorld();
    return _worldScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    World& world = self.world();
    GameObject* target = newParent ? &newParent->gameObject() : world._root.get();
    if (target == self._parent || !self._parent) return;
    // The walk starts at the target itself, so parenting an object to itself is refused too. A
    // cycle would leave every upward walk without an end.
    for (GameObject* o = target; o; o = o->_parent) {
        if (o == &self) {
            Debug::LogError("SetParent: " + self.Path() + " cannot become a child of its own descendant");
            return;
        }
    }
    Vec3 worldPosition, worldScale;
    float worldRotation = 0;
    // These must be read before the move, while the old parents still define them.
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }

    // From the back: what moves is mostly what was added last (a pool hands
    // out the tree it kept last).
    auto& siblings = self._parent->_children;
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](auto& c) { return c.get() == &self; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() lies one element further on, so next(it).base() is the element
    // found. Its pointer has already been moved out, so the erase destroys no object.
    siblings.erase(std::next(it).base());
    target->_children.push_back(std::move(owned));
    self._parent = target;
    WorldChanged();

    if (worldPositionStays) {
        Transform* p = parent();
        float parentRotation = p ? p->rotation() : 0.0f;
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        // World rotation 90 under a parent at 30 becomes local 60, and world scale 3 under 2
        // becomes 1.5. On an axis where the parent's scale is 0, the world scale is taken over as
        // the local one.
        _localRotation = worldRotation - parentRotation;
        auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
        _localScale = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        SetPosition(worldPosition);
        WorldChanged();
    }
    // Comes last, so that the active state is worked out with the object already in its new place.
    self.UpdateActiveInHierarchy(target->_activeInHierarchy);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject().children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* o = gameObject().Find(path);
    return o ? &o->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* p = gameObject()._parent;
    if (!p) return 0;
    auto& siblings = p->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = gameObject()._parent;
    if (!p) return;
    auto& siblings = p->_children;
    int from = GetSiblingIndex();
    // The index means the place after the move. Moving A to 2 in A, B, C first leaves B, C, then
    // inserts at the end: B, C, A. Sibling order does not enter the world values, so they stay
    // kept.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    GameObject* p = gameObject()._parent;
    if (p) SetSiblingIndex(static_cast<int>(p->_children.size()) - 1);
}

void Transform::Inspect(FieldList& out) const {
    out.Field("localPosition", _localPosition);
    if (_localRotation != 0) out.Field("localRotation", _localRotation);
    if (!(_localScale == Vec3{1, 1, 1})) out.Field("localScale", _localScale);
    out.Field("position", position());
}

}  // namespace bw
