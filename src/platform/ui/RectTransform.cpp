/*
 * Works out UI rectangles on demand from the parent's rectangle, the anchors, the pivot and the
 * size delta; no rectangle is stored. The anchored position is not stored either: it is the local
 * position minus a reference point that depends on those same values. A change to them would
 * therefore shift the anchored positions of the element and its descendants, so the setters go
 * through ChangeKeepingLayout, which records them first and puts them back afterwards.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"

namespace bw {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero scale gives 0 rather than an infinite rectangle.
float SafeDiv(float v, float s) { return s != 0 ? v / s : 0.0f; }
}  // namespace

std::unique_ptr<Transform> RectTransform::TemplateRoot() { return std::make_unique<RectTransform>(); }

Rect RectTransform::InheritedRect(const Transform& t) {
    if (auto* rt = dynamic_cast<const RectTransform*>(&t)) return rt->rect();
    Transform* p = t.parent();
    if (!p) return {};
    // A plain transform passes on its parent's rectangle in its own space: (-50, -50, 100, 100)
    // seen from local position (10, 0) with scale 2 is (-30, -25, 50, 50). Without a parent the
    // rectangle is empty.
    Rect pr = InheritedRect(*p);
    Vec3 lp = t.localPosition();
    Vec3 s = t.localScale();
    return {SafeDiv(pr.x - lp.x, s.x), SafeDiv(pr.y - lp.y, s.y), SafeDiv(pr.width, s.x),
            SafeDiv(pr.height, s.y)};
}

Vec2 RectTransform::ParentSize() const {
    Transform* p = parent();
    if (!p) return {};
    Rect r = InheritedRect(*p);
    return {r.width, r.height};
}

// The size is the anchors' share of the parent plus the size delta: a parent 1000 wide, anchors 0
// to 1 and delta -40 give 960, and a centred pivot puts the left edge at -480.
Rect RectTransform::rect() const {
    Vec2 size = Mul(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

// The point at the pivot's fraction between the anchors, in the parent's space. For a parent from
// -500 to 500, anchors 0.2 and 0.6 and pivot 0.25 give 0.3, that is x = -200.
Vec2 RectTransform::AnchorReference() const {
    Transform* p = parent();
    if (!p) return {};
    Rect pr = InheritedRect(*p);
    Vec2 a = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::anchoredPosition() const { return localPosition().xy() - AnchorReference(); }

// Writes x and y only; the local z is kept.
void RectTransform::ApplyAnchored(Vec2 anchored) {
    Vec2 p = AnchorReference() + anchored;
    SetLocalPosition({p.x, p.y, localPosition().z});
}

void RectTransform::SetAnchoredPosition(Vec2 p) { ApplyAnchored(p); }

// Descends through plain transforms too, because the UI elements below them also depend on this
// rectangle.
void RectTransform::CollectAnchored(Transform& t, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) out.emplace_back(rt, rt->anchoredPosition());
    for (auto& child : t.gameObject().children()) CollectAnchored(child->transform(), out);
}

template <class F>
void RectTransform::ChangeKeepingLayout(F&& change) {
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    CollectAnchored(*this, kept);
    change();
    for (auto& [rt, anchored] : kept) rt->ApplyAnchored(anchored);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == _anchorMin) return;
    ChangeKeepingLayout([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == _anchorMax) return;
    ChangeKeepingLayout([&] { _anchorMax = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    ChangeKeepingLayout([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == _pivot) return;
    ChangeKeepingLayout([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == _sizeDelta) return;
    ChangeKeepingLayout([&] { _sizeDelta = v; });
}

// Solves rect() for the size delta: to be 960 wide in a parent of 1000 with anchors 0 to 1, the
// delta becomes -40.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = ParentSize();
    Vec2 d = _sizeDelta;
    if (axis == Axis::Horizontal)
        d.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        d.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(d);
}

// ChangeKeepingLayout puts back the old anchored position of this element, which the last call
// then replaces; descendants keep theirs.
void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size) {
    ChangeKeepingLayout([&] {
        _anchorMin = _anchorMax = anchor;
        _pivot = pivot;
        _sizeDelta = size;
    });
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Stretch() {
    ChangeKeepingLayout([&] {
        _anchorMin = {0, 0};
        _anchorMax = {1, 1};
        _pivot = {0.5f, 0.5f};
        _sizeDelta = {0, 0};
    });
    SetAnchoredPosition({0, 0});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

// Takes the extremes of all four corners, because after rotation or mirroring no fixed corner is
// the lowest: a square of side 100 turned by 45 degrees gives a box about 141 wide.
Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec3 RectTransform::WorldCenter() const {
    Rect r = rect();
    return TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
}

void RectTransform::Inspect(FieldList& out) const {
    Transform::Inspect(out);
    out.Field("anchorMin", _anchorMin);
    out.Field("anchorMax", _anchorMax);
    out.Field("pivot", _pivot);
    out.Field("anchoredPosition", anchoredPosition());
    out.Field("sizeDelta", _sizeDelta);
    out.Field("rect", rect());
}

}  // namespace bw
