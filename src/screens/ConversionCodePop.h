#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class InputField;

// The redemption code pop (pop "ConversionCodePop"): each of the three codes of
// the build configuration pays its reward once per profile. Codes are secrets:
// the typed text is never logged, only that a code was tried and whether it
// matched. The reward and its redeemed mark reach the store in one flush.
class ConversionCodePop : public Component {
public:
    struct Code {
        std::string rewardId;  // "code1" ...
        const char* mark;      // "Code1" ...
    };

    void Start() override;
    void Reward();
    void GetReward(const std::string& id);
    void Close();

    // The code's row, compared exactly (case-sensitive, untrimmed); an empty
    // configured code never matches.
    static std::optional<Code> Match(const std::string& typed);

private:
    Ref<InputField> _inputField;
    Subscription _rewardSub, _closeSub;
};

}  // namespace bw
