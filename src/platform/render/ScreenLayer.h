#pragma once

#include <functional>
#include <vector>

namespace bw {

class GameObject;
class World;
struct DrawList;

// A layer drawn over the world in screen space (the UI's canvases), as the
// scene renderer sees it. The first layer down each branch of the scene is a
// root layer; layers below it are part of it.
class ScreenLayer {
public:
    using AnimatedTest = std::function<bool(const GameObject&)>;

    virtual ~ScreenLayer() = default;
    // Fits itself to the present screen and lays out what it holds; runs
    // before every drawing, also headless, so positions are always current.
    virtual void Arrange() = 0;
    // Adds its pictures in drawing order; `animated` tells which objects an
    // animator drives, whose commands are marked so.
    virtual void AddPictures(DrawList& out, const AnimatedTest& animated) = 0;
    virtual int DrawOrder() const = 0;

    // The root layers of `world` in drawing order: ascending DrawOrder, equal
    // orders in scene order.
    static std::vector<ScreenLayer*> Roots(World& world);
};

}  // namespace bw
