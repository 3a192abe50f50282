#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/ComplianceSdk.h"

namespace bw {

class Files;

// The play-time check on this computer, by the rules minors play under: an
// adult always passes (500); a minor may play only during the allowed hours
// (else 1030) and for a limited time each calendar day (then 1050, also when
// the time runs out during play). Play time is counted per player and day and
// kept in "Sdk/LocalPlayTime.json". Results reach the handler in a later Tick.
class LocalComplianceSdk final : public ComplianceSdk {
public:
    struct Settings {
        int minorMinutesPerDay = 60;
        int minorFromHour = 20;  // allowed from this hour ...
        int minorToHour = 21;    // ... up to (not including) this one
    };
    using AgeLookup = std::function<std::optional<bool>(const std::string& objectId)>;  // minor?

    static constexpr const char* kFile = "Sdk/LocalPlayTime.json";

    LocalComplianceSdk(Files* files, AgeLookup isMinor);
    ~LocalComplianceSdk() override;

    // Fields (as in the driver's sdk.compliance command): "code" (answer the
    // next check with it, once), "minorMinutesPerDay", "minorHours" ([from, to]),
    // "playedMinutes" (today's play time of the checked player). False with `error`.
    bool Configure(const nlohmann::json& settings, std::string& error);
    nlohmann::ordered_json Describe() const;
    // `realDelta`: real seconds since the last Tick, counted as play time.
    void Tick(double realDelta);

    bool initialized() const { return _initialized; }
    const ComplianceConfig& config() const { return _config; }

    void Init(const ComplianceConfig& config, Handler handler) override;
    void Startup(const std::string& objectId) override;

private:
    struct Verdict {
        int code;
        std::string message;
    };
    Verdict Judge() const;
    void Report(Verdict verdict);
    double& PlayedToday();
    void Load();
    void Save();

    Files* _files;
    AgeLookup _isMinor;
    Settings _settings;
    ComplianceConfig _config;
    Handler _handler;
    bool _initialized = false;
    std::string _player;     // the checked player
    bool _counting = false;  // a minor plays: time is counted and may run out
    std::optional<int> _forced;
    nlohmann::json _played = nlohmann::json::object();  // objectId -> {date: seconds}
    double _unsaved = 0;
    std::vector<Verdict> _due;
};

}  // namespace bw
