#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/LayoutController.h"

namespace bw {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lines up the active children of its object in a row or a column, in sibling
// order, from the top-left, with padding and spacing (canvas units). Children
// keep their own size unless the group controls and expands them. Runs in the
// canvas layout pass (before drawing, and on Canvas::ForceUpdateCanvases).
class LayoutGroup : public Component, public LayoutController {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Padding plus children plus spacing, along both axes.
    Vec2 PreferredSize() const;
    void ApplyLayout() override;

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    struct Item {
        RectTransform* rect;
        Vec2 size;
    };
    std::vector<Item> Items() const;
    bool _vertical;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace bw
