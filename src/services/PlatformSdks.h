#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/SceneSingleton.h"

namespace bw {

class LocalRewardedVideoSdk;
class LocalAccountSdk;
class LocalComplianceSdk;
class RewardedVideoSdk;
class AccountSdk;
class ComplianceSdk;

// Answers "which SDKs does this copy of the game talk to?": on this computer,
// the local stand-ins for the video, account and compliance SDKs, ticked every
// frame on the main loop. Settings come from "config/sdk.json" in the assets
// (when present) and from the driver.
class PlatformSdks : public SceneSingleton<PlatformSdks> {
public:
    static constexpr const char* kSettingsFile = "config/sdk.json";

    PlatformSdks();
    ~PlatformSdks() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(FieldList& out) const override;

    RewardedVideoSdk& video();
    AccountSdk& account();
    ComplianceSdk& compliance();
    LocalRewardedVideoSdk& localVideo() { return *_video; }
    LocalAccountSdk& localAccount() { return *_account; }
    LocalComplianceSdk& localCompliance() { return *_compliance; }

    // {"video": {...}, "account": {...}, "compliance": {...}}, each part as its
    // stand-in's Configure takes it. False with `error` naming the part.
    bool Configure(const nlohmann::json& settings, std::string& error);

    // One driver command: `command` (its "cmd" and "id" aside) steers one
    // stand-in; the answer is that stand-in's state, nullopt with `error`.
    std::optional<nlohmann::ordered_json> Steer(const std::string& part, const nlohmann::json& command,
                                                std::string& error);
    static std::string SteerHelp(const std::string& part);

private:
    void Create();
    void LoadSettingsFile();

    std::unique_ptr<LocalRewardedVideoSdk> _video;
    std::unique_ptr<LocalAccountSdk> _account;
    std::unique_ptr<LocalComplianceSdk> _compliance;
    double _lastTick = -1;
};

}  // namespace bw
