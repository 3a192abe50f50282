#pragma once

#include <array>
#include <optional>

#include "data/Texts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Text;

// The daily reward (pop "DailyRewardPop"): three boxes show their rewards, the
// rewards rise and vanish, the boxes are shuffled; the player picks one, or
// takes all three. The reward is paid when the pop goes, together with clearing
// the day's flag, and only while the day's reward is still due: a second copy
// of the pop, or a second close, pays nothing.
class DailyRewardPop : public Component {
public:
    static constexpr int kSwaps = 5;
    static constexpr float kRisePerFrame = 1.5f;
    static constexpr float kRiseSeconds = 1;
    static constexpr float kSwapStep = 0.02f;
    static constexpr int kCoinReward = 500;

    void Start() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    void GetBox1() { Pick(1); }
    void GetBox2() { Pick(2); }
    void GetBox3() { Pick(3); }
    void AdsReward();
    void Close();

    int selectNum() const { return _selectNum; }
    bool shuffling() const { return _shuffling; }

    // The reward named on a box (1..3).
    static std::optional<TextId> RewardText(int box);

private:
    Coroutine Shuffle();
    void Pick(int box);
    void Grant();

    std::array<Ref<GameObject>, 3> boxes;
    std::array<Ref<GameObject>, 3> items;
    std::array<Vec3, 3> _itemHome{};
    Ref<GameObject> _ads, _close, _text;
    int _swapCount = kSwaps;
    int _selectNum = 0;
    bool _shuffling = false;
    bool _closing = false;
    std::array<Subscription, 5> _clicks;
};

}  // namespace bw
