#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"

namespace bw {

class RenderBackend;

// Draws the scene in frame step 5: the world through the main camera (sprite
// renderers by sorting order, then scene order), then the UI canvases over it.
// Every frame it also fits the canvases to the screen and runs the layout
// groups, so positions are current even headless where nothing is drawn.
// A frame whose draw list equals the last one is not drawn again (an idle
// window costs nearly nothing), and one that differs only where animators
// drive the picture is shown at most kAnimationRate times a second. Registers
// itself with the engine for its lifetime.
class SceneRenderer : public EngineSystem {
public:
    // Idle animations (a tower breathing, a star pulsing) look smooth at this
    // rate and cost half of what full-rate redraws would.
    static constexpr double kAnimationRate = 30;

    SceneRenderer(Engine& engine, RenderBackend* backend);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Null draws nothing (layout still runs). Not owned.
    void SetBackend(RenderBackend* backend);
    // The next frame is drawn even if nothing changed (window exposed or resized).
    void Invalidate() { _invalid = true; }
    // Before the first picture, frames whose scene is still being built (see
    // World::StartsPending) are not shown, up to `frames` of them: a window
    // then opens on the finished screen, not on the start-up screen that a
    // level replaces in the same frame, nor on a half-built one.
    void HoldOpeningFrames(int frames) { _openingFramesToHold = frames; }

    void OnRender() override;

    // Whether the last frame drew something new.
    bool drewLastFrame() const { return _drewLastFrame; }
    // How long a window loop may wait for input before the next frame is due:
    // none before the first picture or after a change that was not only
    // animation (things move), until the next animation frame when only
    // animators change, else `idleMs`.
    int NextFrameWaitMs(int idleMs) const;
    uint64_t framesDrawn() const { return _framesDrawn; }
    const DrawList& lastList() const { return _list; }

    // The whole scene as one list for an output of the given size.
    static void BuildDrawList(World& world, int width, int height, DrawList& out);

private:
    static void AddWorld(World& world, DrawList& out);
    static void ArrangeUi(World& world);
    static void AddUi(World& world, DrawList& out);
    bool TooSoonForAnimation() const;

    Engine& _engine;
    RenderBackend* _backend;
    DrawList _list;
    DrawList _building;
    bool _invalid = true;
    bool _drewLastFrame = false;
    bool _drewOnlyAnimation = false;
    double _lastDrawTime = -1;
    uint64_t _framesDrawn = 0;
    int _openingFramesToHold = 0;
};

}  // namespace bw
