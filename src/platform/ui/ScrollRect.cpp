/*
 * Scrolls by moving the content object under a fixed view. Drags, the wheel and the glide after a
 * drag go through MoveContent, which obeys the axis switches and the clamping; scrollbars and the
 * position setters go through SetAxis, which aims at a normalized value. Both measure with
 * GetBounds in the view's local space, move the content in world space and then update the bars.
 * LateUpdate runs the glide, relinks changed bars and reports position changes, at most once per
 * frame.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace bw {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().transformAs<RectTransform>();
}

// Only references still empty are looked up by child name, so ones already set win. A child found
// without a RectTransform leaves the reference null.
void ScrollRect::Awake() {
    if (!viewport)
        if (Transform* t = transform().Find("Viewport")) viewport = dynamic_cast<RectTransform*>(t);
    if (!content)
        if (Transform* t = transform().Find("Viewport/Content")) content = dynamic_cast<RectTransform*>(t);
}

void ScrollRect::OnEnable() { LinkScrollbars(); }

// Compares the public bar references with the ones subscribed to, so a bar swapped or cleared at
// run time is picked up at the next LateUpdate.
void ScrollRect::LinkScrollbars() {
    if (horizontalScrollbar.Get() != _hLinked.Get()) {
        _hLinked = horizontalScrollbar;
        _hBarSub = _hLinked ? _hLinked->onValueChanged.Subscribe([this](float v) { FollowBar(0, v); })
                            : Subscription();
    }
    if (verticalScrollbar.Get() != _vLinked.Get()) {
        _vLinked = verticalScrollbar;
        _vBarSub = _vLinked ? _vLinked->onValueChanged.Subscribe([this](float v) { FollowBar(1, v); })
                            : Subscription();
    }
}

// A dragged bar takes over from any glide still running.
void ScrollRect::FollowBar(int axis, float value) {
    _velocity = {};
    SetAxis(axis, value);
}

void ScrollRect::OnDisable() {
    _hBarSub.Reset();
    _vBarSub.Reset();
    // Forgetting the linked bars makes LinkScrollbars subscribe again on the next enable;
    // otherwise it would find them unchanged and skip them.
    _hLinked = nullptr;
    _vLinked = nullptr;
    _velocity = {};
}

bool ScrollRect::GetBounds(Bounds& b) const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    b.view = view->rect();
    auto corners = c->GetWorldCorners();
    // Two opposite corners are enough as long as the content is not rotated relative to the view;
    // min and fabs below keep the size positive if it is mirrored.
    Vec3 lo = view->InverseTransformPoint(corners[0]), hi = view->InverseTransformPoint(corners[2]);
    b.content = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // 0 means the low edges (left or bottom) meet, 1 the high edges. A view of 100 from 0 over
        // content of 300 from -50 hides 200 and gives 50 / 200 = 0.25.
        float hidden = contentSize - viewSize;
        // Content that fits has no scroll range, and equal sizes would divide by zero, so the
        // answer is just one end or the other.
        if (hidden <= 0) return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / hidden;
    };
    return {axis(b.view.x, b.view.width, b.content.x, b.content.width),
            axis(b.view.y, b.view.height, b.content.y, b.content.height)};
}

void ScrollRect::SetAxis(int axis, float value) {
    Bounds b;
    if (!GetBounds(b)) return;
    float viewMin = axis == 0 ? b.view.x : b.view.y;
    float contentMin = axis == 0 ? b.content.x : b.content.y;
    float hidden = axis == 0 ? b.content.width - b.view.width : b.content.height - b.view.height;
    if (hidden <= 0) return;  // nothing to scroll on this axis
    // The inverse of normalizedPosition: value 0.25 with 200 hidden and viewMin 0 wants contentMin
    // at -50, so content now at -80 moves by 30. The value is used as given, without clamping, and
    // a running glide is not stopped here.
    float delta = (viewMin - value * hidden) - contentMin;
    Vec2 move = axis == 0 ? Vec2{delta, 0} : Vec2{0, delta};
    RectTransform* view = View();
    // Subtracting the transformed origin cancels the view's position and leaves only its scale and
    // rotation, as a movement needs.
    Vec3 worldDelta = view->TransformPoint(move) - view->TransformPoint({0, 0, 0});
    content->SetPosition(content->position() + worldDelta);
    SyncScrollbars();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

void ScrollRect::MoveContent(Vec2 delta) {
    Bounds b;
    if (!GetBounds(b)) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (movementType == MovementType::Clamped) {
        auto clamp = [](float d, float viewMin, float viewSize, float contentMin, float contentSize) {
            float hidden = contentSize - viewSize;
            if (hidden <= 0) return 0.0f;
            // contentMin may range over [viewMin - hidden, viewMin].
            float target = std::clamp(contentMin + d, viewMin - hidden, viewMin);
            return target - contentMin;
        };
        delta.x = clamp(delta.x, b.view.x, b.view.width, b.content.x, b.content.width);
        delta.y = clamp(delta.y, b.view.y, b.view.height, b.content.y, b.content.height);
    }
    // No movement left, for instance at an edge, also ends the glide.
    if (delta == Vec2{}) {
        _velocity = {};
        return;
    }
    RectTransform* view = View();
    Vec3 worldDelta = view->TransformPoint(delta) - view->TransformPoint({0, 0, 0});
    content->SetPosition(content->position() + worldDelta);
    SyncScrollbars();
}

// The handle size is the visible share, so a view of 100 over content of 400 gives 0.25. Values
// are set without notification; otherwise each update would come back through FollowBar and stop
// the glide.
void ScrollRect::SyncScrollbars() {
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        h->SetSize(b.content.width > 0 ? std::min(1.0f, b.view.width / b.content.width) : 1.0f);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(b.content.height > 0 ? std::min(1.0f, b.view.height / b.content.height) : 1.0f);
        v->SetValueWithoutNotify(n.y);
    }
}

namespace {
// Divides by the view's world scale so that the content keeps pace with the pointer; a zero scale
// gives no movement.
Vec2 ToViewDelta(RectTransform* view, Vec2 screenDelta) {
    Vec3 s = view->lossyScale();
    return {s.x != 0 ? screenDelta.x / s.x : 0, s.y != 0 ? screenDelta.y / s.y : 0};
}

}  // namespace

void ScrollRect::OnUiBeginDrag(PointerEventData&) {
    _dragging = true;
    _velocity = {};
}

void ScrollRect::OnUiDrag(PointerEventData& e) {
    RectTransform* view = View();
    if (!view || !content) return;
    Vec2 d = ToViewDelta(view, e.delta);
    MoveContent(d);
    float dt = Time::unscaledDeltaTime();
    // Set after MoveContent, which may zero the velocity. It is in view units per second: 30 units
    // in 0.02 s give 1500. With dt at 0 the previous value stays.
    if (dt > 0) _velocity = d / dt;
}

void ScrollRect::OnUiEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnUiScroll(PointerEventData& e) {
    Vec2 d = e.scrollDelta * scrollSensitivity;
    // A list that scrolls only sideways takes the wheel's vertical steps.
    if (!vertical && horizontal) d = {d.y, 0};
    // Negated because the content moves against the scroll: a positive y step lowers it and
    // reveals what lies above.
    MoveContent({-d.x, -d.y});
}

void ScrollRect::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    if (!_dragging && inertia && dt > 0 && _velocity.Length() > 1) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: with a rate of
        // 0.5, a speed of 800 drops to 400 after one second however many frames that took. The
        // glide ends at 1 unit per second or less.
        _velocity = _velocity * std::pow(decelerationRate, dt);
        MoveContent(_velocity * dt);
    } else if (!_dragging) {
        _velocity = {};
    }
    LinkScrollbars();
    // Content may have grown since the last frame (slots added), so the bars follow every frame.
    SyncScrollbars();
    Vec2 n = normalizedPosition();
    if (!(n == _lastNotified)) {
        // A stored {-1, -1} counts as nothing reported yet, so the first real position is recorded
        // without firing the event.
        bool first = _lastNotified == Vec2{-1, -1};
        _lastNotified = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

void ScrollRect::Inspect(FieldList& out) const {
    out.Field("normalizedPosition", normalizedPosition());
    out.Field("content", content);
    out.Field("viewport", viewport);
}

}  // namespace bw
