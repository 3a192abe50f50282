#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEventHandler.h"

namespace bw {

class RectTransform;
class Scrollbar;

// A scroll view: `content` moves inside `viewport` (its own rectangle when
// unset) under a drag, the wheel or code. The normalised position is 0 at the
// left/bottom end and 1 at the right/top end on each axis; an axis whose content
// is not larger than the viewport has nothing to scroll and keeps its place.
// Linked scrollbars follow the position (value = normalised position, size =
// the visible share) and move it when they are dragged; a bar may be linked
// any time after the view is built.
class ScrollRect : public Component, public UiEventHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 40;     // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vec2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool ReceivesDrag() const override { return true; }
    bool ReceivesScroll() const override { return true; }
    void OnUiBeginDrag(PointerEventData& e) override;
    void OnUiDrag(PointerEventData& e) override;
    void OnUiEndDrag(PointerEventData& e) override;
    void OnUiScroll(PointerEventData& e) override;

    void Inspect(FieldList& out) const override;

private:
    struct Bounds {
        Rect view;     // viewport rectangle, viewport space
        Rect content;  // content rectangle, viewport space
    };
    RectTransform* View() const;
    bool GetBounds(Bounds& b) const;
    // Moves the content by a delta in viewport space (clamped when set).
    void MoveContent(Vec2 delta);
    void SetAxis(int axis, float value);
    void SyncScrollbars();
    // Follows a change of horizontalScrollbar / verticalScrollbar.
    void LinkScrollbars();
    void FollowBar(int axis, float value);

    Vec2 _velocity;
    bool _dragging = false;
    Vec2 _lastNotified{-1, -1};
    Ref<Scrollbar> _hLinked, _vLinked;
    Subscription _hBarSub, _vBarSub;
};

}  // namespace bw
