#pragma once

namespace bw {

class World;

// The objects the game expects at start: the three canvas layers, the field
// anchors and the persistent host, and the main menu and the top bar when their
// templates are registered. Game parts add their components to them.
void BuildStartupScene(World& world);

}  // namespace bw
