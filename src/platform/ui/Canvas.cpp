/*
 * Fits root canvases to the screen, lays out their objects and turns their graphics into draw
 * commands. Arrange does the first two steps and UpdateCanvases runs it over every root;
 * AddPictures draws from the rectangles as they stand, so Arrange has to come first. The root's
 * local scale, written by FitToScreen, is also what scaleFactor reads back.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/os/Debug.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTraversal.h"

namespace bw {

RectTransform* Canvas::Rect() const { return gameObject().transformAs<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // The walk goes on to the top instead of stopping at the first canvas, so the outermost one
    // wins; with none above, it is this canvas.
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    // FitToScreen gives x and y the same scale, so x alone is enough.
    return root->transform().localScale().x;
}

void Canvas::Awake() {
    if (!Rect())
        Debug::LogWarning("Canvas on " + gameObject().Path() +
                          " needs a RectTransform (create it with Create<RectTransform>)");
    FitToScreen();
}

void Canvas::FitToScreen() {
    RectTransform* rt = Rect();
    if (!rt || !isRootCanvas()) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The smaller ratio keeps the whole reference visible. At 1440 x 3200 the ratios are 1.33 and
    // 1.67, so the scale is 1.33 and the canvas measures 1080 x 2400 units.
    float scale = std::min(w / referenceResolution.x, h / referenceResolution.y);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / scale, h / scale});
    rt->SetLocalScale({scale, scale, 1});
    rt->SetLocalRotation(0);
    if (rt->parent())
        rt->SetPosition({w / 2, h / 2, 0});
    else
        rt->SetLocalPosition({w / 2, h / 2, 0});
}

namespace {

void RunLayout(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Children go first, so a parent's layout works with sizes its children have already settled.
    for (auto& child : o.children()) RunLayout(*child);
    for (auto& c : o.components())
        if (auto* layout = dynamic_cast<LayoutController*>(c.get()); layout && c->isActiveAndEnabled())
            o.world().Guard(*c, "layout", [&] { layout->ApplyLayout(); });
}

}  // namespace

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
    std::vector<Canvas*> out;
    for (ScreenLayer* layer : ScreenLayer::Roots(world))
        if (auto* canvas = dynamic_cast<Canvas*>(layer)) out.push_back(canvas);
    return out;
}

void Canvas::UpdateCanvases(World& world) {
    for (Canvas* canvas : RootCanvases(world)) canvas->Arrange();
}

void Canvas::Arrange() {
    FitToScreen();
    RunLayout(gameObject());
}

void Canvas::AddPictures(DrawList& out, const AnimatedTest& animated) {
    UiTraversal::VisitCanvas(*this, [&](Graphic& g, const UiNodeState& state) {
        if (state.alpha <= 0) return;
        if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
        // Render appends to the shared list, so this index separates the graphic's own commands
        // from earlier ones when marking them animated.
        size_t first = out.commands.size();
        g.Render(out, state);
        if (out.commands.size() > first && animated(g.gameObject()))
            for (size_t i = first; i < out.commands.size(); ++i) out.commands[i].animated = true;
    });
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* engine = Engine::TryCurrent()) UpdateCanvases(engine->world());
}

void Canvas::Inspect(FieldList& out) const {
    out.Field("sortingOrder", sortingOrder);
    out.Field("scaleFactor", scaleFactor());
    out.Field("textScale", textScale);
}

}  // namespace bw
