#pragma once

namespace bw {

struct DrawList;

// Where a frame's draw list goes: SDL's accelerated renderer in a window, SDL's
// software renderer into a surface (screenshots), or nowhere (headless).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for the headless backend: the scene renderer then skips building lists.
    virtual bool Draws() const { return true; }
    virtual void OutputSize(int& width, int& height) const = 0;
    // Clears to the list's colour and draws every command.
    virtual void Draw(const DrawList& list) = 0;
    // Shows what was drawn (a window); nothing for surfaces.
    virtual void Present() {}
};

// Headless: nothing is drawn, nothing is needed.
class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : _width(width), _height(height) {}
    bool Draws() const override { return false; }
    void OutputSize(int& width, int& height) const override {
        width = _width;
        height = _height;
    }
    void Draw(const DrawList&) override {}

private:
    int _width, _height;
};

}  // namespace bw
