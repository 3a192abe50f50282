#pragma once

namespace bw {

class Templates;

// The level templates "Prefabs/Level/Level<id>", one per layer, built from the
// data files assets/Prefabs/Level/Level<id>.json: the board (size, fill time,
// anchor, brick templates and a text picture of its cells), "MonsterPos", the
// home base above row 0 and the "BulletLimit" edges. Also the floating step
// label "Prefabs/UI/Slot/AddStep".
//
// Cell letters of the picture: N a plain brick, I ice, B a block, E an inert
// empty-kind brick. Every cell holds exactly one brick.
class LevelTemplates {
public:
    static constexpr const char* kFolder = "Prefabs/Level";
    static void Register(Templates& templates);
};

}  // namespace bw
