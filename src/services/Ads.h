#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/config/BuildConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bw {

class RewardedVideoSdk;
class Text;

// Answers "may the player watch a video for this bonus, and did it earn it?": the
// one gate every rewarded video passes. The component on "DontDestroy/Ads".
// The SDK raises its events on a thread of its own; they only record what
// happened under a lock, and rewards run in the next frame on the main loop.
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

    // Optional label for developer status lines (load results, playback failures).
    Ref<Text> text;

    // Queues a reward to run on the main loop; `what` names it in the log.
    void DoCallback(std::function<void()> action, std::string what);

    Ads();
    ~Ads() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

private:
    class SdkEvents;
    struct Reward {
        std::function<void()> action;
        std::string what;
    };

    static RewardedVideoSdk* Sdk();
    static std::string ScenarioName(const std::string& scenarioId);
    void Show(std::function<void()> success, const std::string& scenarioId);
    void OnLocation(const std::string& region);
    void Status(std::string line);
    void RunRewards();

    static inline Ads* _instance = nullptr;

    std::unique_ptr<SdkEvents> _events;
    bool _subscribed = false;
    // Real time of the latest frame, for the SDK's thread to stamp rewards with.
    std::atomic<double> _frameRealTime{0};

    // Shared with the SDK's thread: everything below, under _mutex.
    mutable std::mutex _mutex;
    Reward _callBack;         // the video on screen
    bool _canReward = false;  // it has earned its reward
    double _rewardTime = 0;   // when the last reward was delivered; 0: none yet
    std::deque<Reward> _callbacks;
    std::vector<std::string> _statusLines;
};

}  // namespace bw
