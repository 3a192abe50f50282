#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace bw {

class GameObject;
class SpriteRenderer;

// The high-contrast look of a brick, shown while the player's setting is on: a
// dark plate with a light rim in its cell, and a dark copy of its picture a
// little larger behind it, a thick outline of whatever shape the brick has.
// Lives on the picture child "Brick"; the copy is the picture's child
// "Outline" (it squashes and turns with the picture), the plate is the brick's
// child "Contrast" (it stays in the cell). The copy follows the picture the
// brick shows: its level, its tower animation.
class BrickContrast : public Component {
public:
    static constexpr const char* kPlatePicture = "Art/Bricks/Contrast";
    static constexpr float kOutlineScale = 1.12f;
    static constexpr int kPlateBelow = 2, kOutlineBelow = 1;  // sorting orders under the picture's

    // Adds the plate (picture `plate`, see kPlatePicture) and the outline to a
    // brick tree whose picture child is `picture`.
    static void Build(GameObject& brick, GameObject& picture, const SpritePtr& plate, int sortingOrder);

    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool on);

    Ref<SpriteRenderer> _picture, _outline, _plate;
    Subscription _settingsSub;
};

}  // namespace bw
