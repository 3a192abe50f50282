#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw {

// What the SDK tells about the showing an event belongs to.
struct AdCallbackInfo {
    std::string placement;
    std::string scenario;
    nlohmann::ordered_json ToJson() const { return {{"placement", placement}, {"scenario", scenario}}; }
};

struct AdError {
    int code = 0;
    std::string message;
    nlohmann::ordered_json ToJson() const { return {{"code", code}, {"message", message}}; }
};

enum class GdprConsent { Unknown, Granted, Denied };

// Receives the rewarded-video events. The SDK may call these on a thread of its
// own, never on the main loop's: an implementation must not touch the scene.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onAdLoad(const std::string& placement) = 0;
    virtual void onAdLoadFail(const std::string& placement, const AdError& error) = 0;
    virtual void onAdVideoStartEvent(const AdCallbackInfo& info) = 0;
    virtual void onAdVideoEndEvent(const AdCallbackInfo& info) = 0;
    virtual void onAdVideoPlayFail(const AdCallbackInfo& info, const AdError& error) = 0;
    virtual void onAdClick(const std::string& placement) = 0;
    virtual void onReward(const AdCallbackInfo& info) = 0;
    virtual void onAdVideoClosedEvent(const AdCallbackInfo& info) = 0;
};

// A rewarded-video SDK with automatically loaded placements and named scenarios.
// Every call is made on the main loop.
class RewardedVideoSdk {
public:
    virtual ~RewardedVideoSdk() = default;

    virtual void SetDebugLog(bool on) = 0;
    // One answer with a region code ("EU", "CN", ...), on the main loop.
    virtual void RequestUserLocation(std::function<void(const std::string& region)> answer) = 0;
    virtual GdprConsent ConsentLevel() const = 0;
    virtual void ShowConsentDialog() = 0;
    virtual void Initialize(const std::string& appId, const std::string& appKey) = 0;
    // A listener added twice is called once. RemoveListener returns only when no
    // event is being delivered to it any more.
    virtual void AddListener(RewardedVideoListener& listener) = 0;
    virtual void RemoveListener(RewardedVideoListener& listener) = 0;
    virtual void SetAutoLoad(const std::vector<std::string>& placements) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void EnterScenario(const std::string& placement, const std::string& scenario) = 0;
    virtual void Show(const std::string& placement, const std::map<std::string, std::string>& extras) = 0;
};

}  // namespace bw
