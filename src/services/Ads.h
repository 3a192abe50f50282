#pragma once

#include <functional>
#include <string>

#include "platform/config/BuildConfig.h"
#include "platform/engine/Component.h"

namespace bw {

// Answers "may the player watch a video for this bonus, and did it earn it?": the
// one gate every rewarded video passes. The component on "DontDestroy/Ads".
class Ads : public Component {
public:
    static constexpr float kCoolDownSeconds = 3.0f;

    static Ads* Instance();  // the live ad service, or null
    // The one way to a rewarded video; success runs later on the main thread, at most once.
    static void PlayAd(std::function<void()> success, const std::string& scenarioId);
    // The scenario ids: Ads::Ids().winBonusScenarioId, reviveScenarioId, itemRewardScenarioId,
    // staminaScenarioId
    static const BuildConfig::Ads& Ids();
    void InitializeAds();
    bool IsReady() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ads* _instance = nullptr;
    static inline double _rewardTime = 0;  // real time of the last delivered reward; 0: none yet
};

}  // namespace bw
