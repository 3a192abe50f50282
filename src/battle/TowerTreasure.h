#pragma once

#include <string>

#include "battle/TowerBase.h"

namespace bw {

class EliminateManager;

// A chest: tapped in the player's turn it opens once, grants the integer part
// of its `EffectValue` in extra steps, shows "+N" (the full value) gliding to
// the step counter, plays its sound and leaves the board, which refills.
// Opening works while the tower is closed: taps come between battles.
class TowerTreasure : public TowerBase {
public:
    Ref<EliminateManager> eliminateManager;

    void Init(const BricksData& model) override;
    void ClickEffect() override;
    void Inspect(FieldList& out) const override;

    bool IsOpened() const { return _isCheck; }
    // "+2" for 2, "+1.5" for 1.5: the value as plain decimal text.
    static std::string LabelText(double effectValue);

private:
    void ShowUiEffect();

    bool _isCheck = false;
};

}  // namespace bw
