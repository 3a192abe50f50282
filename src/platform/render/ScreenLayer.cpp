/*
 * Finds the topmost layer on each active branch of the scene and sorts these roots for arranging
 * and drawing.
 */
#include "platform/render/ScreenLayer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bw {

namespace {

void CollectRoots(GameObject& o, std::vector<ScreenLayer*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* layer = o.GetComponent<ScreenLayer>()) {
        out.push_back(layer);
        // Layers further down belong to this one; listing them too would arrange and draw them a
        // second time.
        return;
    }
    for (auto& child : o.children()) CollectRoots(*child, out);
}

}  // namespace

std::vector<ScreenLayer*> ScreenLayer::Roots(World& world) {
    std::vector<ScreenLayer*> out;
    for (GameObject* root : world.Roots()) CollectRoots(*root, out);
    std::stable_sort(out.begin(), out.end(),
                     [](ScreenLayer* a, ScreenLayer* b) { return a->DrawOrder() < b->DrawOrder(); });
    return out;
}

}  // namespace bw
