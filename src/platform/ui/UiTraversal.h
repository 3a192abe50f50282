#pragma once

#include <functional>

#include "platform/ui/UiNodeState.h"

namespace bw {

class World;
class Graphic;
class Canvas;
class GameObject;

// Walks the UI in drawing order: root canvases by sorting order, and inside a
// canvas each object before its children, siblings in order. Inactive objects,
// objects destroyed this frame and disabled graphics are skipped; groups and
// masks fold into the state.
class UiTraversal {
public:
    using Visitor = std::function<void(Graphic& graphic, const UiNodeState& state)>;
    static void Visit(World& world, const Visitor& visit);
    // One root canvas and what it holds, with the groups above it.
    static void VisitCanvas(Canvas& canvas, const Visitor& visit);
    // The state an object's graphics are drawn with (its groups and masks).
    static UiNodeState StateOf(const GameObject& object);

private:
    static void VisitObject(GameObject& object, UiNodeState state, const Visitor& visit);
    static void Fold(const GameObject& object, UiNodeState& state);
};

}  // namespace bw
