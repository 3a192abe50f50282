#pragma once

#include "battle/MonsterBase.h"

namespace bw {

// A boss: a monster that shows the battle HUD's boss bar when it starts (the
// frame after it was placed, so its health is known). Its larger look and the
// hit points it costs are template data.
class MonsterBoss final : public MonsterBase {
public:
    void Start() override;
};

}  // namespace bw
