/*
 * Owns the local video, account and compliance SDKs and drives them from the main loop. Awake
 * claims the single instance, creates the three and applies the settings file; Update then ticks
 * them until OnDestroy frees them. Configure is the shared way in for settings, used by the file
 * at start-up and by Steer for single commands. The accessors dereference without a check, so they
 * are valid only between Create and OnDestroy.
 */
#include "services/PlatformSdks.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Time.h"
#include "platform/os/Debug.h"
#include "platform/sdk/LocalAccountSdk.h"
#include "platform/sdk/LocalComplianceSdk.h"
#include "platform/sdk/LocalRewardedVideoSdk.h"

namespace bw {

PlatformSdks::PlatformSdks() = default;
// Defined here, where the three SDK classes are complete, as their unique_ptrs need for deletion.
PlatformSdks::~PlatformSdks() = default;

void PlatformSdks::Awake() {
    if (PlatformSdks* existing = Existing(); existing && existing != this) {
        // Removes just this component and returns before Create, so a duplicate never owns any
        // SDKs.
        Destroy(*this);
        return;
    }
    SetInstance(this);
    // Has to come before the settings, because Configure dereferences all three SDKs.
    Create();
    LoadSettingsFile();
}

void PlatformSdks::Create() {
    if (_video) return;
    Engine& engine = Engine::Current();
    _video = std::make_unique<LocalRewardedVideoSdk>(engine.world());
    _account = std::make_unique<LocalAccountSdk>(engine.world(), engine.files());
    // The compliance SDK keeps this raw pointer in its callback, so the account SDK must outlive
    // it. OnDestroy therefore resets compliance before account.
    LocalAccountSdk* account = _account.get();
    _compliance = std::make_unique<LocalComplianceSdk>(
        engine.files(), [account](const std::string& objectId) { return account->IsMinor(objectId); });
}

void PlatformSdks::LoadSettingsFile() {
    std::filesystem::path file = Engine::Current().resources().Root() / kSettingsFile;
    std::ifstream in(file);
    // The file is optional; without it the SDKs keep their defaults.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad JSON gives a discarded value, which is tested
    // below.
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    std::string error;
    if (settings.is_discarded())
        Debug::LogError(std::string(kSettingsFile) +
                        " is not valid JSON; the SDK stand-ins keep their defaults");
    else if (!Configure(settings, error))
        Debug::LogError(std::string(kSettingsFile) + ": " + error);
}

void PlatformSdks::OnDestroy() {
    // A duplicate removed by Awake stops here.
    if (Existing() != this) return;
    // The compliance stand-in saves the play time; the video stand-in joins its thread.
    _compliance.reset();
    _video.reset();
    _account.reset();
}

void PlatformSdks::Update() {
    // Also covers the time after OnDestroy, when the pointers are null.
    if (!_video) return;
    double now = Time::realtimeSinceStartup();
    // _lastTick starts at -1, so the first tick reports 0 rather than all the time since start-up.
    // With frames at 12.50 and 12.52, compliance gets 0 and then 0.02.
    double delta = _lastTick < 0 ? 0 : now - _lastTick;
    _lastTick = now;
    _video->Tick(now);
    _account->Tick();
    _compliance->Tick(delta);
}

RewardedVideoSdk& PlatformSdks::video() { return *_video; }
AccountSdk& PlatformSdks::account() { return *_account; }
ComplianceSdk& PlatformSdks::compliance() { return *_compliance; }

// Rejects an unknown part before touching any SDK. The known parts are then applied in the order
// video, account, compliance, and the first failure ends the call with the earlier parts already
// applied.
bool PlatformSdks::Configure(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "the SDK settings must be an object";
        return false;
    }
    for (const auto& [part, value] : settings.items())
        if (part != "video" && part != "account" && part != "compliance") {
            error = "unknown SDK \"" + part + "\" (video, account, compliance)";
            return false;
        }
    std::string partError;
    if (settings.contains("video") && !_video->Configure(settings["video"], partError)) {
        error = "video: " + partError;
        return false;
    }
    if (settings.contains("account") && !_account->Configure(settings["account"], partError)) {
        error = "account: " + partError;
        return false;
    }
    if (settings.contains("compliance") && !_compliance->Configure(settings["compliance"], partError)) {
        error = "compliance: " + partError;
        return false;
    }
    return true;
}

// Wraps the command as a settings object with one part: for "video", {"cmd": ..., "next": "fail"}
// becomes {"video": {"next": "fail"}}. The command must be a JSON object, since erasing by key
// throws on other types.
std::optional<nlohmann::ordered_json> PlatformSdks::Steer(const std::string& part,
                                                          const nlohmann::json& command, std::string& error) {
    nlohmann::json settings = command;
    // These two fields belong to the driver's envelope and are not settings of the SDK.
    settings.erase("cmd");
    settings.erase("id");
    if (!Configure({{part, settings}}, error)) return std::nullopt;
    if (part == "video") return _video->Describe();
    if (part == "account") return _account->Describe();
    // Can only be compliance, because Configure has already refused unknown names.
    return _compliance->Describe();
}

// Expects one of the three part names; any other gets the compliance text.
std::string PlatformSdks::SteerHelp(const std::string& part) {
    if (part == "video")
        return "{next: reward|fail|loadfail|nofill, videoSeconds, loadSeconds, autoClose, region, consent, "
               "close}: "
               "steer the local video SDK";
    if (part == "account")
        return "{player: {name, minor}|null, next: sheet|login|cancel|fail, answer: login|cancel, minor}: "
               "steer the local account SDK";
    return "{code, minorMinutesPerDay, minorHours: [from, to], playedMinutes}: steer the local play-time "
           "check";
}

void PlatformSdks::Inspect(FieldList& out) const {
    if (!_video) return;
    out.Field("video", _video->Describe());
    out.Field("account", _account->Describe());
    out.Field("compliance", _compliance->Describe());
}

}  // namespace bw
