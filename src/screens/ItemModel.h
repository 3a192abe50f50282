#pragma once

#include <string>

#include "platform/render/Sprite.h"

namespace bw {

// One consumable item as the battle HUD offers it. The HUD makes both when it
// is created, once per run, so UseTime counts the uses of this run.
struct ItemModel {
    static constexpr int kDestroy = 1;  // destroys one plain brick
    static constexpr int kChange = 2;   // swaps two bricks

    std::string Name;
    std::string Des;
    SpritePtr Img;
    int Type = 0;
    int UseTime = 0;
};

}  // namespace bw
