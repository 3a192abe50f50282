/*
 * Walks the UI tree and hands enabled graphics to a visitor, with the state gathered from the
 * groups, canvases and masks on and above their object. Fold adds one object's share to that
 * state. The walk folds on its way down, while StateOf climbs the parents first to get the state
 * of a single object; VisitCanvas uses it to start from what lies above the canvas.
 */
#include "platform/ui/UiTraversal.h"

#include <algorithm>
#include <vector>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {
// Rectangles that do not meet give zero size, not a negative one: spans 0..10 and 20..30 give x0 =
// 20 and x1 = 10, so width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void UiTraversal::Fold(const GameObject& object, UiNodeState& state) {
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            if (group->motionScale > 0) state.motionScale *= group->motionScale;
        } else if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
            if (canvas->textScale > 0) state.textScale *= canvas->textScale;
        } else if (dynamic_cast<const RectMask2D*>(c.get())) {
            if (auto* rt = object.transformAs<RectTransform>()) {
                Rect r = rt->WorldRect();
                // The first mask sets the clip outright, since clip means nothing until clipped is
                // true; later masks can only narrow it.
                state.clip = state.clipped ? Intersect(state.clip, r) : r;
                state.clipped = true;
            }
        }
    }
}

UiNodeState UiTraversal::StateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    UiNodeState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) Fold(**it, state);
    return state;
}

void UiTraversal::VisitObject(GameObject& object, UiNodeState state, const Visitor& visit) {
    // What goes at the end of this frame is neither drawn nor pressed in it: a
    // screen that hands over to the next one never shows beside it.
    if (!object.activeInHierarchy() || object.destroyQueued()) return;
    // Folded before the object's own graphics are visited, so a group or mask affects those too.
    // The state is a by-value copy, so siblings do not inherit it.
    Fold(object, state);
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) visit(*g, state);
    // Children may be added by a visitor's callee; index so growth is safe.
    auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) VisitObject(*children[i], state, visit);
}

void UiTraversal::Visit(World& world, const Visitor& visit) {
    for (Canvas* canvas : Canvas::RootCanvases(world)) VisitCanvas(*canvas, visit);
}

void UiTraversal::VisitCanvas(Canvas& canvas, const Visitor& visit) {
    UiNodeState state;
    // Groups above the canvas count too.
    if (GameObject* parent = canvas.gameObject().parent()) state = StateOf(*parent);
    VisitObject(canvas.gameObject(), state, visit);
}

}  // namespace bw
