/*
 * Turns the scene into one flat draw list a frame and hands it to the backend only when it differs
 * from the list last shown. OnRender builds into _building, compares that with _list and swaps the
 * two just before drawing, so _list stays what the output shows. The UI is arranged before
 * anything is listed, and the world is listed before the UI because the backend paints in list
 * order.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ScreenLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

SceneRenderer::SceneRenderer(Engine& engine, RenderBackend* backend) : _engine(engine), _backend(backend) {
    _engine.AddSystem(*this);
}

SceneRenderer::~SceneRenderer() {
    // The app may keep this past its engine; a gone engine needs no unregistering.
    if (Engine::TryCurrent() == &_engine) _engine.RemoveSystem(*this);
}

// The new backend has shown nothing yet, so an unchanged list must not keep its first frame back.
void SceneRenderer::SetBackend(RenderBackend* backend) {
    _backend = backend;
    _invalid = true;
}

namespace {

struct WorldSprite {
    SpriteRenderer* renderer;
    std::optional<Rect> mask;  // world space, from the SpriteMasks above it
};

// No mask so far leaves b as the result. Boxes that do not meet give a size of 0, not an empty
// optional, which would mean unmasked: spans 0 to 10 and 20 to 30 give x0 = 20, x1 = 10 and width
// 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The mask is passed by value, so an object's mask narrows its own sprites and its descendants'
// but not its siblings'. Parents are listed before children, the scene order that the stable sort
// in AddWorld keeps among equal sorting orders.
void CollectSprites(GameObject& o, std::optional<Rect> mask, std::vector<WorldSprite>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* m = o.GetComponent<SpriteMask>(); m && m->enabled()) mask = Intersect(mask, m->WorldRect());
    for (auto& c : o.components())
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && r->enabled() && r->sprite)
            out.push_back({r, mask});
    auto& children = o.children();
    for (size_t i = 0; i < children.size(); ++i) CollectSprites(*children[i], mask, out);
}

// A world rectangle as a clip in list space.
Rect ClipOf(const Camera& camera, const Rect& world, const DrawList& out) {
    Vec3 a = camera.WorldToScreenPoint({world.x, world.y, 0});
    Vec3 b = camera.WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
    return out.FromScreen({a.x, a.y, b.x - a.x, b.y - a.y});
}

// Whether only an animator moves or repaints the object (from itself or a parent).
bool Animated(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (auto* animator = t->gameObject().GetComponent<Animator>(); animator && animator->AnimatesAlone())
            return true;
    return false;
}

}  // namespace

void SceneRenderer::AddWorld(World& world, DrawList& out) {
    Camera* camera = Camera::main();
    if (!camera) return;
    out.clearColor = camera->backgroundColor;
    std::vector<WorldSprite> sprites;
    for (GameObject* root : world.Roots()) CollectSprites(*root, std::nullopt, sprites);
    std::stable_sort(sprites.begin(), sprites.end(), [](const WorldSprite& a, const WorldSprite& b) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    float ppu = camera->pixelsPerUnit();
    for (const WorldSprite& entry : sprites) {
        SpriteRenderer* r = entry.renderer;
        if (r->color.a <= 0) continue;
        if (entry.mask && (entry.mask->width <= 0 || entry.mask->height <= 0)) continue;
        Transform& t = r->transform();
        Vec3 scale = t.lossyScale();
        Vec2 size = r->sprite->worldSize();
        // A negative scale mirrors, so its size counts here and its sign goes into the flips
        // below: 2 units at scale -0.5 and 100 pixels per unit are 100 pixels wide, with flipX
        // reversed.
        float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        Vec3 centre = camera->WorldToScreenPoint(t.position());
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = r->sprite;
        c.dst = out.FromScreen({centre.x - w / 2, centre.y - h / 2, w, h});
        if (c.dst.x > out.width || c.dst.y > out.height || c.dst.x + w < 0 || c.dst.y + h < 0) continue;
        c.rotation = -t.rotation();
        c.color = r->color;
        c.flipX = r->flipX != (scale.x < 0);
        c.flipY = r->flipY != (scale.y < 0);
        c.animated = Animated(r->gameObject());
        if (entry.mask) {
            c.clipped = true;
            c.clip = ClipOf(*camera, *entry.mask, out);
        }
        out.commands.push_back(std::move(c));
    }
}

void SceneRenderer::ArrangeUi(World& world) {
    for (ScreenLayer* layer : ScreenLayer::Roots(world)) layer->Arrange();
}

void SceneRenderer::AddUi(World& world, DrawList& out) {
    for (ScreenLayer* layer : ScreenLayer::Roots(world)) layer->AddPictures(out, Animated);
}

void SceneRenderer::BuildDrawList(World& world, int width, int height, DrawList& out) {
    // Black stays the clear colour when there is no main camera; the UI is still listed then.
    out.Reset(width, height, Color::Black());
    ArrangeUi(world);
    AddWorld(world, out);
    AddUi(world, out);
}

bool SceneRenderer::TooSoonForAnimation() const {
    // The small allowance keeps rounding from putting off a frame that is just due.
    return _lastDrawTime >= 0 && _engine.time().RealTime() - _lastDrawTime + 1e-6 < 1 / kAnimationRate;
}

void SceneRenderer::OnRender() {
    _drewLastFrame = false;
    if (!_backend || !_backend->Draws()) {
        ArrangeUi(_engine.world());
        return;
    }
    // Each held frame uses up one of the allowance, so a scene that never settles is still shown
    // in the end.
    if (_framesDrawn == 0 && _openingFramesToHold > 0 && _engine.world().StartsPending()) {
        --_openingFramesToHold;
        ArrangeUi(_engine.world());
        return;
    }
    int w = 0, h = 0;
    _backend->OutputSize(w, h);
    if (w <= 0 || h <= 0) return;
    BuildDrawList(_engine.world(), w, h, _building);
    if (!_invalid && _building == _list) {
        _drewOnlyAnimation = false;
        return;
    }
    bool onlyAnimation = !_invalid && _list.OnlyAnimationChangedIn(_building);
    // Leaving before the swap keeps _list at what is on screen, so the next frame still finds the
    // change.
    if (onlyAnimation && TooSoonForAnimation()) return;  // shown by a later frame
    std::swap(_list, _building);
    _invalid = false;
    _backend->Draw(_list);
    _backend->Present();
    _drewLastFrame = true;
    _drewOnlyAnimation = onlyAnimation;
    _lastDrawTime = _engine.time().RealTime();
    ++_framesDrawn;
}

int SceneRenderer::NextFrameWaitMs(int idleMs) const {
    if (_invalid || (_drewLastFrame && !_drewOnlyAnimation)) return 0;
    double wait = _engine.SecondsToRequestedFrame();
    // An early request waits for the animation slot: 10 ms after a draw, a wait of 0 becomes about
    // 23.3 ms.
    if (_lastDrawTime >= 0 && wait < 1 / kAnimationRate)
        wait = std::max(wait, _lastDrawTime + 1 / kAnimationRate - _engine.time().RealTime());
    if (!(wait * 1000 < idleMs)) return idleMs;  // infinity included
    // Rounded up, 23.3 ms to 24, since waking early could find TooSoonForAnimation still true; an
    // overdue frame gives 0.
    return std::max(0, static_cast<int>(std::ceil(wait * 1000)));
}

}  // namespace bw
