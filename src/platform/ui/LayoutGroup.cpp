/*
 * Places an object's children in a row or a column. Items picks the children that take part and
 * their sizes; PreferredSize adds them up, and ApplyLayout turns them into anchors, sizes and
 * positions. Both directions share one calculation along a main axis (the line of children) and a
 * cross axis, with _vertical choosing which of x and y is which.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace bw {

std::vector<LayoutGroup::Item> LayoutGroup::Items() const {
    std::vector<Item> items;
    for (auto& child : gameObject().children()) {
        // Inactive and dying children, those without a RectTransform and those that ignore layout
        // take up no space and no spacing.
        if (!child->activeSelf() || child->dying()) continue;
        auto* rt = child->transformAs<RectTransform>();
        if (!rt) continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        Vec2 size = rt->size();
        // Each axis is overridden on its own; 0 is a real preferred size, and only a negative
        // value falls back to the rectangle.
        if (element && element->preferredWidth >= 0) size.x = element->preferredWidth;
        if (element && element->preferredHeight >= 0) size.y = element->preferredHeight;
        items.push_back({rt, size});
    }
    return items;
}

Vec2 LayoutGroup::PreferredSize() const {
    auto items = Items();
    float along = 0, across = 0;
    for (auto& item : items) {
        along += _vertical ? item.size.y : item.size.x;
        across = std::max(across, _vertical ? item.size.x : item.size.y);
    }
    // The check matters because size() - 1 is unsigned and would wrap for an empty list. A row of
    // 100 x 50 and 80 x 60 with spacing 10 and padding 5 on each side prefers 200 x 70.
    if (!items.empty()) along += spacing * static_cast<float>(items.size() - 1);
    Vec2 inner = _vertical ? Vec2{across, along} : Vec2{along, across};
    return {inner.x + padding.left + padding.right, inner.y + padding.top + padding.bottom};
}

void LayoutGroup::ApplyLayout() {
    // Fit first, so that alignment works in the final rectangle.
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->ApplyLayout();
    auto* self = gameObject().transformAs<RectTransform>();
    if (!self) return;
    auto items = Items();
    if (items.empty()) return;
    Rect r = self->rect();
    Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    bool controlMain = _vertical ? childControlHeight : childControlWidth;
    bool expandMain = _vertical ? childForceExpandHeight : childForceExpandWidth;
    bool controlCross = _vertical ? childControlWidth : childControlHeight;
    bool expandCross = _vertical ? childForceExpandWidth : childForceExpandHeight;
    float mainSpace = _vertical ? inner.y : inner.x;
    float crossSpace = _vertical ? inner.x : inner.y;

    float used = spacing * static_cast<float>(items.size() - 1);
    for (auto& item : items) used += _vertical ? item.size.y : item.size.x;
    // Children too big for the space give 0 here, keep their sizes and run past the end.
    float extra = std::max(0.0f, mainSpace - used);
    // Two children of 100 with spacing 20 in 400 leave 180: each grows by 90 if the group controls
    // and expands this axis. The space is then used up, so alignment has nothing left to shift.
    float grow = controlMain && expandMain ? extra / static_cast<float>(items.size()) : 0;
    if (grow > 0) extra = 0;

    int h = HorizontalPart(childAlignment), v = VerticalPart(childAlignment);
    // Halving the part number gives the share of free space put before the children; with 180
    // left, part 1 starts the cursor at 90.
    float mainAlign = _vertical ? static_cast<float>(v) / 2 : static_cast<float>(h) / 2;
    float crossAlign = _vertical ? static_cast<float>(h) / 2 : static_cast<float>(v) / 2;
    float cursor = extra * mainAlign;
    for (auto& item : items) {
        float main = (_vertical ? item.size.y : item.size.x) + grow;
        float cross = controlCross && expandCross ? crossSpace : (_vertical ? item.size.x : item.size.y);
        float crossOffset = (crossSpace - cross) * crossAlign;
        // Position of the child's top-left corner from the group's inner top-left.
        float x = padding.left + (_vertical ? crossOffset : cursor);
        float y = padding.top + (_vertical ? cursor : crossOffset);
        float w = _vertical ? cross : main, hgt = _vertical ? main : cross;
        RectTransform* rt = item.rect;
        // Both anchors sit at the group's top-left corner, so the size delta is the plain size and
        // positions are measured from that corner.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta({w, hgt});
        Vec2 pivot = rt->pivot();
        // Turns the top-left corner into the pivot's position, with y negated because it grows
        // upwards. A 100 x 40 child at x 10, y 20 with a centred pivot gets (60, -40).
        rt->SetAnchoredPosition({x + pivot.x * w, -(y + (1 - pivot.y) * hgt)});
        cursor += main + spacing;
    }
}

}  // namespace bw
