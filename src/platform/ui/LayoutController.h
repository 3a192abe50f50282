#pragma once

namespace bw {

// A component that sizes or places UI elements (layout groups, size fitters).
// Canvas layout passes call it deepest first, so a group sees its children's
// final sizes.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace bw
