/*
 * Plays rewarded videos and pays out on the game's own thread. PlayAd checks the cooldown and
 * readiness, then Show stores the success action and starts the video. SDK events arrive on
 * another thread: a reward sets a flag, and the close that follows moves the action into a queue.
 * Update drains that queue, so game code is not run from an SDK callback. The flag, the action,
 * the queues and the reward time are shared between the threads and guarded by _mutex.
 */
#include "services/Ads.h"

#include <cmath>

#include "data/Texts.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "platform/ui/Text.h"
#include "data/ScreenPort.h"
#include "services/PlatformSdks.h"

namespace bw {

// Runs on the SDK's thread: logs, and records under the service's lock.
class Ads::SdkEvents final : public RewardedVideoListener {
public:
    explicit SdkEvents(Ads& ads) : _ads(ads) {}

    void onAdLoad(const std::string& placement) override {
        _ads.Status("Developer callback onAdLoad :" + placement);
    }
    void onAdLoadFail(const std::string& placement, const AdError& error) override {
        _ads.Status("Developer callback onAdLoadFail :" + placement +
                    "--erg.code:" + std::to_string(error.code) + "--msg:" + error.message);
    }
    void onAdVideoStartEvent(const AdCallbackInfo& info) override {
        Debug::Log("Developer onAdVideoStartEvent------->" + info.ToJson().dump());
    }
    void onAdVideoEndEvent(const AdCallbackInfo& info) override {
        Debug::Log("Developer onAdVideoEndEvent------->" + info.ToJson().dump());
    }
    void onAdVideoPlayFail(const AdCallbackInfo&, const AdError& error) override {
        _ads.Status(error.ToJson().dump());
    }
    void onAdClick(const std::string& placement) override {
        Debug::Log("Developer callback onAdClick :" + placement);
    }
    // Only marks the reward as earned. The action waits for the close event, so it does not run
    // while the video is still open.
    void onReward(const AdCallbackInfo& info) override {
        Debug::Log("Developer onReward------->" + info.ToJson().dump());
        std::lock_guard lock(_ads._mutex);
        _ads._canReward = true;
    }
    void onAdVideoClosedEvent(const AdCallbackInfo& info) override {
        Debug::Log("Developer onAdVideoClosedEvent------->" + info.ToJson().dump());
        std::lock_guard lock(_ads._mutex);
        // Closed without a reward: no action is queued and no cooldown starts.
        if (!_ads._canReward) return;
        _ads._canReward = false;
        // Uses the time Update last stored, because this runs on the SDK's thread. The cooldown
        // therefore counts from the close of the video, not from its start.
        _ads._rewardTime = _ads._frameRealTime.load();
        // Moved out, so a second close of the same video queues nothing.
        Reward reward = std::exchange(_ads._callBack, {});
        if (reward.action) _ads._callbacks.push_back(std::move(reward));
    }

private:
    Ads& _ads;
};

Ads::Ads() : _events(std::make_unique<SdkEvents>(*this)) {}
Ads::~Ads() = default;

Ads* Ads::Instance() { return _instance; }

const BuildConfig::Ads& Ads::Ids() { return BuildConfig::Active().ads; }

// Null when the SDK holder does not exist, which callers have to expect, for example during
// teardown.
RewardedVideoSdk* Ads::Sdk() {
    PlatformSdks* sdks = PlatformSdks::Existing();
    return sdks ? &sdks->video() : nullptr;
}

// Gives the payout log a readable name; an id that is not configured is shown as it is.
std::string Ads::ScenarioName(const std::string& scenarioId) {
    const BuildConfig::Ads& ids = Ids();
    if (scenarioId == ids.winBonusScenarioId) return "winBonusScenarioId";
    if (scenarioId == ids.reviveScenarioId) return "reviveScenarioId";
    if (scenarioId == ids.itemRewardScenarioId) return "itemRewardScenarioId";
    if (scenarioId == ids.staminaScenarioId) return "staminaScenarioId";
    return "scenario " + scenarioId;
}

void Ads::Awake() {
    // The first instance stays. The duplicate's OnDestroy leaves _instance alone because it points
    // to the other object.
    if (_instance && _instance != this) {
        Debug::LogWarning("a second Ads on \"" + gameObject().Path() + "\" removes itself");
        Destroy(gameObject());
        return;
    }
    _instance = this;
    _frameRealTime = Time::realtimeSinceStartup();
}

void Ads::OnDestroy() {
    // Called without holding _mutex: the handlers lock it, so waiting here for a running one while
    // holding it would never end. After this no event can reach the object.
    if (_subscribed)
        if (RewardedVideoSdk* sdk = Sdk()) sdk->RemoveListener(*_events);  // waits for an event in flight
    _subscribed = false;
    if (_instance == this) _instance = nullptr;
}

void Ads::InitializeAds() {
    RewardedVideoSdk* sdk = Sdk();
    if (!sdk) {
        Debug::LogError("广告初始化失败：没有广告SDK");
        return;
    }
    const BuildConfig::Ads& ids = Ids();
    sdk->SetDebugLog(true);
    sdk->RequestUserLocation([self = Ref<Ads>(this)](const std::string& region) {
        if (Ads* ads = self.Get()) ads->OnLocation(region);
    });
    sdk->Initialize(ids.appId, ids.appKey);
    // InitializeAds may run again, and this keeps the listener from being added twice. It is added
    // before auto loading is set up, so the first load result is not missed.
    if (!_subscribed) sdk->AddListener(*_events);
    _subscribed = true;
    sdk->SetAutoLoad({ids.placement});
    Debug::Log("广告初始化");
}

void Ads::OnLocation(const std::string& region) {
    Debug::Log("Developer callback didGetUserLocation(): " + region);
    RewardedVideoSdk* sdk = Sdk();
    // Asks only in the EU and only while no choice is recorded, so a player who has answered is
    // not asked again.
    if (sdk && region == "EU" && sdk->ConsentLevel() == GdprConsent::Unknown) sdk->ShowConsentDialog();
}

bool Ads::IsReady() const {
    RewardedVideoSdk* sdk = Sdk();
    return sdk && sdk->IsReady(Ids().placement);
}

void Ads::PlayAd(std::function<void()> success, const std::string& scenarioId) {
    if (Ads* ads = _instance) {
        // Read under the lock because the SDK's thread writes it; the lock is released before the
        // toast is shown.
        double rewardTime;
        {
            std::lock_guard lock(ads->_mutex);
            rewardTime = ads->_rewardTime;
        }
        double elapsed = Time::realtimeSinceStartup() - rewardTime;
        // Zero means no reward has been earned yet, so the first video is not held back.
        if (rewardTime > 0 && elapsed < kCoolDownSeconds) {
            // floor rounds the elapsed time down, so for a cooldown in whole seconds the wait is
            // rounded up: after 1.4 s only 1 is taken off.
            std::string left = std::to_string(static_cast<int>(kCoolDownSeconds - std::floor(elapsed)));
            Debug::LogError("cd中，请" + left + "秒后再试");
            ScreenPort::Toast(Texts::Format(TextId::AdCooldown, {left}));
            return;
        }
    }
    // The success action is dropped without being called, so callers must not count on an answer.
    if (!_instance || !_instance->IsReady()) {
        Debug::LogError("广告加载中, 请稍后再试");
        return;
    }
    _instance->Show(std::move(success), scenarioId);
}

void Ads::Show(std::function<void()> success, const std::string& scenarioId) {
    {
        std::lock_guard lock(_mutex);
        // Replaces an action left over from a video that closed without a reward, so that one can
        // no longer be paid.
        _callBack = {std::move(success), ScenarioName(scenarioId)};
        _canReward = false;  // a reward earned by an earlier video never pays this one
    }
    // IsReady has just confirmed that the SDK exists. The lock is already released, so an event
    // raised by these calls can take it.
    RewardedVideoSdk& sdk = *Sdk();
    const std::string& placement = Ids().placement;
    sdk.EnterScenario(placement, scenarioId);
    sdk.Show(placement, {{"Scenario", scenarioId}});
}

// Can be called from another thread; the action runs later, from RunRewards.
void Ads::DoCallback(std::function<void()> action, std::string what) {
    std::lock_guard lock(_mutex);
    _callbacks.push_back({std::move(action), std::move(what)});
}

void Ads::Status(std::string line) {
    Debug::Log(line);
    std::lock_guard lock(_mutex);
    _statusLines.push_back(std::move(line));
}

void Ads::Update() {
    _frameRealTime = Time::realtimeSinceStartup();
    std::vector<std::string> lines;
    {
        std::lock_guard lock(_mutex);
        // Swapping empties the shared list in one short step. With several lines in one frame the
        // label shows the last, while the log has them all.
        lines.swap(_statusLines);
    }
    if (Text* label = text.Get(); label && !lines.empty()) label->text = lines.back();
    RunRewards();
}

void Ads::RunRewards() {
    for (;;) {
        // Takes one entry at a time and runs it with the lock released, because an action may call
        // PlayAd or DoCallback, which lock again. An action queued meanwhile still runs in this
        // loop.
        Reward reward;
        {
            std::lock_guard lock(_mutex);
            if (_callbacks.empty()) return;
            reward = std::move(_callbacks.front());
            _callbacks.pop_front();
        }
        Debug::Log("广告回调：" + reward.what);
        if (reward.action) reward.action();
    }
}

void Ads::Inspect(FieldList& out) const {
    std::lock_guard lock(_mutex);
    out.Field("ready", IsReady());
    out.Field("rewardTime", _rewardTime);
    out.Field("canReward", _canReward);
    out.Field("queued", static_cast<int>(_callbacks.size()));
    out.Field("showing", static_cast<bool>(_callBack.action));
}

}  // namespace bw
