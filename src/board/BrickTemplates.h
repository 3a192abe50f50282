#pragma once

#include <string>

namespace bw {

class Templates;

// The brick templates "Prefabs/Bricks/<Name>", one per data file
// assets/Prefabs/Bricks/<Name>.json. Each brick object carries Brick, BrickMove
// and the pointer's collider, with the children "Brick" (picture), "Ice"
// (the cover, on ice bricks only), "Light" (swap item highlight) and "Tower"
// (tower range).
class BrickTemplates {
public:
    static constexpr const char* kFolder = "Prefabs/Bricks";
    // Registers every data file found; a malformed one is logged and left out.
    static void Register(Templates& templates);
};

}  // namespace bw
