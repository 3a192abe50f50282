#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Math.h"

namespace bw {

// What a tower kind looks and sounds like and how far it reaches: template
// data, one entry per kind in "Prefabs/Tower/Towers" ("row", "column", "3by3",
// "slow", "treasure", and "snow" for the snow attacker no brick carries).
struct TowerLook {
    Vec2 range{1, 1};         // range box, in the tower object's local units (cells)
    Vec2 offset{0, 0};        // of the range box from the brick's centre
    std::string bullet;       // projectile template of an attacking kind
    AudioClipPtr shot;        // its shot; the treasure's opening sound
    std::string label;        // the treasure's "+N" label template
    std::string openPicture;  // the opened chest, shown while the brick leaves

    static constexpr const char* kResource = "Prefabs/Tower/Towers";
    // Every kind of the resource; a broken or missing file logs and gives none,
    // and towers then keep a one-cell range and fire nothing.
    static std::map<std::string, TowerLook> LoadAll();
};

}  // namespace bw
