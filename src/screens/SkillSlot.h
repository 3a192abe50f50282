#pragma once

#include <string>

#include "data/SkillData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Button;
class Text;

// One talent on the talent screen: its present level, the row of that level
// (title, description, icon) and the price of the next level. The learn button
// buys one level; it is hidden at the last level, and greyed while coins are short.
class SkillSlot : public Component {
public:
    static constexpr float kEvaluateDelay = 0.7f;
    static constexpr Color kShortOfCoins{0.62f, 0.62f, 0.66f, 1};

    int skillId = 0;     // the talent's base id
    int lv = 0;          // the learned level
    int cost = 0;        // coins for the next level
    AudioClipPtr clip1;  // a level was learned (set by the template)
    AudioClipPtr clip2;  // coins were short (set by the template)

    void Init(const SkillData& data);
    void Learn();
    void OpenEvaluatePop();
    void Inspect(FieldList& out) const override;

    // The talent's number of levels: the rows sharing its icon.
    int LevelCount() const;
    bool AtLastLevel() const { return lv >= LevelCount(); }

private:
    void Show(const SkillData& row);
    void ShowLevelAndPrice();
    void LevelCheck();
    // Greys the learn button while the coins do not cover the price.
    void ShowAffordable();

    SkillData _baseRow;
    Ref<Text> _lvText;
    Ref<Button> _btn;
    Ref<Text> _maxText;
    Subscription _learnSub, _coinSub;
};

}  // namespace bw
