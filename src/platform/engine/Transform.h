#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bw {

// Position, rotation (degrees about z) and scale relative to the parent, and the
// place in the hierarchy. Every GameObject has exactly one, created with it.
//
// The world position, rotation and scale are kept once worked out, until this
// transform or one above it changes: most objects stand still, and colliders,
// animators and the renderer ask for them every frame. A kept value is the one
// a fresh walk up the hierarchy gives, to the bit.
class Transform : public Component {
public:
    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 position() const;
    void SetPosition(Vec3 p);
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    float rotation() const;
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 lossyScale() const;

    // Local point of this transform to world space and back (scale, rotation, position).
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Moves this object under `parent` (nullptr: to the scene root). With
    // worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    void Inspect(FieldList& out) const override;

    // Drops the kept world values of this transform and everything below it;
    // for the world when it moves an object out of the hierarchy.
    void WorldChanged();
    // True while the world values worked out last are still current: neither
    // this transform nor any above it has changed since.
    bool worldKept() const { return _worldKept; }

private:
    // Works out the kept world values, those of the parent first: a transform
    // with kept values always has a parent with kept values, so WorldChanged
    // can stop at a transform that has none.
    void KeepWorld() const;

    Vec3 _localPosition;
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};

    mutable bool _worldKept = false;
    mutable Vec3 _worldPosition;
    mutable float _worldRotation = 0;
    mutable Vec3 _worldScale{1, 1, 1};
};

}  // namespace bw
