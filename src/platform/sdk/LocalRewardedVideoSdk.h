#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Ref.h"
#include "platform/sdk/RewardedVideoSdk.h"
#include "platform/sdk/SdkWorker.h"

namespace bw {

class GameObject;
class World;

// The rewarded-video SDK on this computer: a video is "loaded" a moment after a
// placement is registered (and again after each showing); showing it puts a
// full-screen overlay above everything with a moving picture, a countdown and a
// close button. Closing after the countdown earns the reward, closing before it
// does not. Events are raised from the SDK's own worker thread, as a phone SDK
// does; each Tick waits until the events raised before it have been delivered.
// Call Tick every frame on the main loop.
class LocalRewardedVideoSdk final : public RewardedVideoSdk {
public:
    enum class Next {
        Reward,    // videos load and play normally
        PlayFail,  // the next show fails to play
        LoadFail,  // loading fails (and retries) until changed
        NoFill,    // nothing loads until changed
    };
    struct Settings {
        double loadSeconds = 1.0;   // from registering or closing to the next video being ready
        double videoSeconds = 5.0;  // the countdown
        bool autoClose = false;     // close by itself when the countdown ends (bots)
        std::string region = "CN";
        GdprConsent consent = GdprConsent::Unknown;
        Next next = Next::Reward;
    };
    // What the overlay shows; `left` counts down in whole seconds.
    struct Showing {
        AdCallbackInfo info;
        double started = 0;
        bool ended = false;  // the countdown is over: closing earns the reward
    };

    explicit LocalRewardedVideoSdk(World& world);
    ~LocalRewardedVideoSdk() override;

    // Fields of `settings` (as in the driver's sdk.video command): loadSeconds,
    // videoSeconds, autoClose, region, consent ("unknown"|"granted"|"denied"),
    // next ("reward"|"fail"|"loadfail"|"nofill"), close (true: press the close
    // button of the video on screen). False with `error` naming the
    // field; nothing changes then.
    bool Configure(const nlohmann::json& settings, std::string& error);
    const Settings& settings() const { return _settings; }
    nlohmann::ordered_json Describe() const;

    void Tick(double realNow);
    // The overlay's close button; also the driver's "close".
    void Close();
    // The moving picture was tapped.
    void Click();
    const Showing* showing() const { return _showing ? &*_showing : nullptr; }
    double Now() const { return _now; }
    int consentDialogsShown() const { return _consentDialogs; }
    int initializations() const { return _initializations; }
    // Waits until every event raised so far has been delivered (tests).
    void DrainEvents() { _worker.Drain(); }

    void SetDebugLog(bool on) override { _debugLog = on; }
    void RequestUserLocation(std::function<void(const std::string&)> answer) override;
    GdprConsent ConsentLevel() const override { return _settings.consent; }
    void ShowConsentDialog() override;
    void Initialize(const std::string& appId, const std::string& appKey) override;
    void AddListener(RewardedVideoListener& listener) override;
    void RemoveListener(RewardedVideoListener& listener) override;
    void SetAutoLoad(const std::vector<std::string>& placements) override;
    bool IsReady(const std::string& placement) const override;
    void EnterScenario(const std::string& placement, const std::string& scenario) override;
    void Show(const std::string& placement, const std::map<std::string, std::string>& extras) override;

private:
    struct Slot {
        bool loaded = false;
        double loadAt = 0;
    };
    void Raise(std::function<void(RewardedVideoListener&)> event);
    void LoadDue();
    void OpenOverlay();
    void CloseOverlay();

    World& _world;
    Settings _settings;
    bool _debugLog = false;
    bool _initialized = false;
    int _initializations = 0;
    int _consentDialogs = 0;
    double _now = 0;
    std::map<std::string, Slot> _slots;
    std::map<std::string, std::string> _scenarios;  // placement -> entered scenario
    std::vector<std::function<void(const std::string&)>> _locationAnswers;
    std::optional<Showing> _showing;
    Ref<GameObject> _overlay;
    Ref<GameObject> _consentSheet;

    std::mutex _listenersMutex;  // held while an event is delivered
    std::vector<RewardedVideoListener*> _listeners;
    SdkWorker _worker;  // last: joined first, while everything it uses still exists
};

}  // namespace bw
