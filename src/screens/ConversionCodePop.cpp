/*
 * Redeems a typed code for a reward. Reward takes the text from the input field, has Match find
 * its row, refuses a code whose mark is already set, and otherwise sets the mark and calls
 * GetReward. The row links the two halves: its mark is the preferences key that records the use,
 * and its rewardId selects what is paid.
 */
#include "screens/ConversionCodePop.h"

#include <array>

#include "data/GameBaseModel.h"
#include "data/Texts.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/InputField.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/RewardFlight.h"
#include "screens/ToastManager.h"

namespace bw {

std::optional<ConversionCodePop::Code> ConversionCodePop::Match(const std::string& typed) {
    const BuildConfig::Codes& codes = BuildConfig::Active().codes;
    const std::array<std::pair<const std::string*, Code>, 3> table{{
        {&codes.first, {"code1", "Code1"}},
        {&codes.second, {"code2", "Code2"}},
        {&codes.third, {"code3", "Code3"}},
    }};
    for (const auto& [code, row] : table)
        if (!code->empty() && *code == typed) return row;
    return std::nullopt;
}

void ConversionCodePop::Start() {
    GameObject& root = gameObject();
    _inputField = ScreenControls::Find<InputField>(root, "InputField");
    _rewardSub = ScreenControls::OnClick(root, "Reward", [this] { Reward(); });
    _closeSub = ScreenControls::OnClick(root, "Close", [this] { Close(); });
}

void ConversionCodePop::Reward() {
    // A missing input field reads as empty text, which Match refuses like a wrong code.
    const std::string typed = _inputField ? _inputField->text() : std::string();
    const std::optional<Code> code = Match(typed);
    Debug::Log(std::string("兑换码已尝试：") + (code ? "匹配" : "不匹配"));
    if (!code) {
        ToastManager::Instance().Show(Texts::Get(TextId::CodeWrong));
        return;
    }
    // An absent mark reads as 0, so a code counts as unused until the transaction below sets its
    // mark to 1.
    if (Prefs::GetInt(code->mark) != 0) {
        ToastManager::Instance().Show(Texts::Get(TextId::CodeUsed));
        return;
    }
    // The reward and its mark reach the store in one commit: a crash can neither
    // lose a paid code nor leave it redeemable.
    Prefs::Together([&] {
        Prefs::SetInt(code->mark, 1);
        GetReward(code->rewardId);
    });
    Prefs::Flush();
}

// The ids compared here must be the rewardId values in Match's table; an id found in neither place
// would pay nothing.
void ConversionCodePop::GetReward(const std::string& id) {
    if (GameBaseModel* profile = GameBaseModel::Instance().Get()) {
        if (id == "code1") {
            profile->SetCion(profile->Cion() + 1000);
            // The flight is only the picture of the payment made above, so its amount has to be
            // kept equal to the coins added.
            RewardFlights::Fly(RewardFlights::Counter::Coins, RewardFlights::From(gameObject().Path() + "/Reward"),
                               1000);
        }
        if (id == "code2") profile->SetItemChangeNum(profile->ItemChangeNum() + 2);
        if (id == "code3") profile->SetItemDestroyNum(profile->ItemDestroyNum() + 2);
    }
    ToastManager::Instance().Show(Texts::Get(TextId::CodeDone));
}

void ConversionCodePop::Close() { PopMotion::CloseScreen(*this); }

}  // namespace bw
