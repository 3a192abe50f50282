#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"

namespace bw {

// The scenery of a level template: when the level is placed, the field's
// background "Field/Bg2" takes its picture (the round darkens that background
// during battles) and keeps it behind the menus until the next level. The
// start-up scene gives Bg2 no renderer, so one is added on first use.
class LevelBackdrop : public Component {
public:
    static constexpr int kSortingOrder = -100;  // behind the board and everything on it
    static constexpr const char* kBackgroundPath = "Field/Bg2";

    std::string background;  // picture resource, "Art/Field/Meadow"

    void Awake() override;
    void Inspect(FieldList& out) const override;
};

}  // namespace bw
