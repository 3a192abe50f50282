#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/AnimatedLook.h"
#include "platform/ui/UiNodeState.h"

namespace bw {

class RectTransform;
struct DrawList;

// A visible UI element (Image, Text). Drawn in scene order under its canvas: a
// later sibling covers an earlier one, children cover their parent.
class Graphic : public Component, public AnimatedLook {
public:
    Color color = Color::White();
    // Takes part in hit tests: a hit blocks the pointer from what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Its rectangle on the screen (pixels, origin bottom-left).
    Rect ScreenRect() const;
    // True when the screen point lies in its rectangle.
    virtual bool Raycast(Vec2 screenPoint) const;

    // The colour a selectable's state multiplies in (pressed, disabled...).
    Color tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    // Adds its draw commands; called by the scene renderer in drawing order.
    virtual void Render(DrawList& list, const UiNodeState& state) const = 0;

    // An animator tints any graphic; only pictures show its frames.
    void ShowFrame(const SpritePtr&) override {}
    void Tint(Color c) override { color = c; }

    void Inspect(FieldList& out) const override;

protected:
    // color x tint x the groups' alpha.
    Color FinalColor(const UiNodeState& state) const;
    // Common part of the draw command: the rectangle, rotation and clip.
    void Place(DrawList& list, struct DrawCommand& command, const UiNodeState& state) const;

private:
    Color _tint = Color::White();
};

}  // namespace bw
