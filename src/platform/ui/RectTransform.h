#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace bw {

// The transform of a UI element: a rectangle placed by anchors in its parent's
// rectangle. Create UI objects with world.Create<RectTransform>(name, parent).
//
// The anchors (0..1 of the parent's rectangle) give a reference point or
// stretch the element; the pivot (0..1 of its own rectangle) is the point that
// sits at the anchored position. Sizes are in canvas units (1080 x 1920 on the
// reference phone). Every setter keeps the anchored positions of the element and
// of its descendants, so a parent that grows carries its stretched children along.
//
// Its local position stays the plain transform's: moving it with SetPosition or
// SetLocalPosition moves the anchored position with it. A plain Transform
// between UI elements passes its parent's rectangle through.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // The pivot's offset from the anchor reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // Its rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    // Sets the size along one axis whatever the anchors (like dragging an edge).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Anchors, pivot, position and size in one call (fixed anchors: size is the size).
    void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);
    // Fills the parent: anchors 0..1, no margins, pivot in the middle.
    void Stretch();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The axis-aligned box of the world corners. Under a screen-space canvas
    // world space is output pixels (origin bottom-left), so this is the screen box.
    Rect WorldRect() const;
    // Centre of the rectangle in world space.
    Vec3 WorldCenter() const;

    // The rectangle a child is laid out in (this rect), or for any transform the
    // rectangle it passes to its children.
    static Rect InheritedRect(const Transform& t);

    // The root transform for a UI template, so every instance has its own
    // anchors and size:
    //     templates.Register("Prefabs/UI/Pop/WinPop", BuildWinPop, RectTransform::TemplateRoot);
    static std::unique_ptr<Transform> TemplateRoot();

    void Inspect(FieldList& out) const override;

private:
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    void ApplyAnchored(Vec2 anchored);
    template <class F>
    void ChangeKeepingLayout(F&& change);
    static void CollectAnchored(Transform& t, std::vector<std::pair<RectTransform*, Vec2>>& out);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
};

}  // namespace bw
