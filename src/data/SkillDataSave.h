#pragma once

namespace bw {

// Answers "which level of talent Id has the player learned?": one entry of the
// talent save file (Lv 0 = nothing learned).
struct SkillDataSave {
    int Id = 0;  // base id: 100, 200, 300 or 400
    int Lv = 0;
};

}  // namespace bw
