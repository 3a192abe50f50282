/*
 * Answers whether a player may play now and runs down a minor's daily allowance. Startup takes a
 * player, lets Judge decide from the age lookup, the local hour and the seconds in _played, and
 * queues the verdict in _due. Tick hands queued verdicts to the handler and then, while _counting
 * is set, adds the elapsed time and stops at the limit. Init must come first, since Startup does
 * nothing before it.
 */
#include "platform/sdk/LocalComplianceSdk.h"

#include <cmath>

#include "platform/engine/WallClock.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/sdk/SdkFile.h"

namespace bw {

namespace {

// Limits how often counting writes the file; a crash loses about the last 30 seconds of play at
// most.
constexpr double kSaveEverySeconds = 30;

// The first ten characters of the ISO form, YYYY-MM-DD, are the key of a day in _played; the day
// changes at local midnight.
std::string Today() {
    LocalDateTime now = WallClock::LocalNow();
    return now.ToIsoString().substr(0, 10);
}

std::string MessageFor(int code) {
    switch (code) {
        case ComplianceSdk::kLoginSuccess:
            return "login success";
        case ComplianceSdk::kMinorNotNow:
            return "minors may not play at this hour";
        case ComplianceSdk::kMinorTimeUsedUp:
            return "today's play time for minors is used up";
        default:
            return "compliance check answered " + std::to_string(code);
    }
}

// An absent field returns true and leaves `out` alone, so the caller's start value is the default.
// The range is checked on 64 bits before narrowing to int.
bool ReadInt(const nlohmann::json& s, const char* field, int min, int max, int& out, std::string& error) {
    if (!s.contains(field)) return true;
    if (!s[field].is_number_integer() || s[field].get<int64_t>() < min || s[field].get<int64_t>() > max) {
        error = std::string(field) + " must be a whole number from " + std::to_string(min) + " to " +
                std::to_string(max);
        return false;
    }
    out = s[field].get<int>();
    return true;
}

}  // namespace

LocalComplianceSdk::LocalComplianceSdk(Files* files, AgeLookup isMinor)
    : _files(files), _isMinor(std::move(isMinor)) {
    Load();
}

LocalComplianceSdk::~LocalComplianceSdk() { Save(); }

void LocalComplianceSdk::Load() {
    if (!_files) return;
    std::optional<nlohmann::json> j = SdkFile::Read(*_files, kFile, "local play-time file");
    if (!j) return;
    // {player: {day: seconds played}}; what is not of that form is dropped.
    bool sound = true;
    for (auto& [player, days] : j->items()) {
        if (!days.is_object()) {
            sound = false;
            continue;
        }
        for (auto& [day, seconds] : days.items()) {
            if (seconds.is_number() && std::isfinite(seconds.get<double>()) && seconds.get<double>() >= 0)
                _played[player][day] = seconds;
            else
                sound = false;
        }
    }
    if (!sound) SdkFile::KeepAside(*_files, kFile, "local play-time file", "holds fields of the wrong type");
}

void LocalComplianceSdk::Save() {
    _unsaved = 0;
    if (_files && !_played.empty()) _files->WriteTextAtomic(kFile, _played.dump(2));
}

// Returns a reference into _played, so writing through it changes what Save stores. The first call
// on a new day starts at 0, which is how the allowance renews at midnight even during play.
double& LocalComplianceSdk::PlayedToday() {
    nlohmann::json& days = _played[_player];
    if (!days.is_object()) days = nlohmann::json::object();
    std::string today = Today();
    // Only today matters; older days are dropped so the file stays small.
    for (auto it = days.begin(); it != days.end();) it = it.key() == today ? std::next(it) : days.erase(it);
    nlohmann::json& seconds = days[today];
    if (!seconds.is_number()) seconds = 0.0;
    return *seconds.get_ptr<nlohmann::json::number_float_t*>();
}

bool LocalComplianceSdk::Configure(const nlohmann::json& s, std::string& error) {
    if (!s.is_object()) {
        error = "the compliance settings must be an object";
        return false;
    }
    Settings next = _settings;
    int code = 0;
    // -1 stands for not given, as 0 is a valid value that resets today's count.
    int played = -1;
    if (!ReadInt(s, "code", 0, 99999, code, error) ||
        !ReadInt(s, "minorMinutesPerDay", 0, 24 * 60, next.minorMinutesPerDay, error) ||
        !ReadInt(s, "playedMinutes", 0, 24 * 60, played, error))
        return false;
    if (s.contains("minorHours")) {
        const nlohmann::json& h = s["minorHours"];
        // The end hour is excluded, so [0, 24] allows the whole day and [20, 20] allows no hour.
        if (!h.is_array() || h.size() != 2 || !h[0].is_number_integer() || !h[1].is_number_integer() ||
            h[0].get<int>() < 0 || h[1].get<int>() > 24 || h[0].get<int>() > h[1].get<int>()) {
            error = "minorHours must be [from, to] with 0 <= from <= to <= 24";
            return false;
        }
        next.minorFromHour = h[0].get<int>();
        next.minorToHour = h[1].get<int>();
    }
    if (played >= 0 && _player.empty()) {
        error = "playedMinutes needs a checked player";
        return false;
    }
    _settings = next;
    if (s.contains("code")) _forced = code;
    if (played >= 0) {
        PlayedToday() = played * 60.0;
        Save();
    }
    return true;
}

nlohmann::ordered_json LocalComplianceSdk::Describe() const {
    nlohmann::ordered_json out;
    out["initialized"] = _initialized;
    out["checking"] = !_player.empty();
    out["minor"] = _counting;
    out["minorMinutesPerDay"] = _settings.minorMinutesPerDay;
    out["minorHours"] = {_settings.minorFromHour, _settings.minorToHour};
    out["forcedCode"] = _forced ? nlohmann::ordered_json(*_forced) : nlohmann::ordered_json(nullptr);
    if (!_player.empty()) {
        auto days = _played.find(_player);
        double seconds = 0;
        // Looked up directly because PlayedToday would add an entry for today.
        if (days != _played.end() && days->contains(Today())) seconds = (*days)[Today()].get<double>();
        out["playedMinutes"] = seconds / 60;
    }
    return out;
}

void LocalComplianceSdk::Init(const ComplianceConfig& config, Handler handler) {
    _config = config;
    _handler = std::move(handler);
    _initialized = !config.gameId.empty();
    if (!_initialized) Debug::LogError("the compliance SDK was started without a game id");
}

void LocalComplianceSdk::Startup(const std::string& objectId) {
    if (!_initialized) return;
    _player = objectId;
    Verdict verdict = Judge();
    // A forced code replaces the verdict once, as the exchange clears it; its empty message is
    // filled in by the next line.
    if (_forced) verdict = {*std::exchange(_forced, std::nullopt), ""};
    if (verdict.message.empty()) verdict.message = MessageFor(verdict.code);
    bool minor = _isMinor && _isMinor(objectId).value_or(false);
    // Adults and refused minors are not counted. A forced 500 does start the count for a minor,
    // even outside the allowed hours.
    _counting = minor && verdict.code == kLoginSuccess;
    Report(verdict);
}

LocalComplianceSdk::Verdict LocalComplianceSdk::Judge() const {
    std::optional<bool> minor = _isMinor ? _isMinor(_player) : std::nullopt;
    if (!minor) return {9002, "unknown player"};
    if (!*minor) return {kLoginSuccess, MessageFor(kLoginSuccess)};
    int hour = WallClock::LocalNow().hour;
    // With the default 20 to 21, 20:59 has hour 20 and passes; 21:00 has hour 21 and is refused.
    if (hour < _settings.minorFromHour || hour >= _settings.minorToHour)
        return {kMinorNotNow, MessageFor(kMinorNotNow)};
    auto days = _played.find(_player);
    double seconds = 0;
    if (days != _played.end() && days->contains(Today())) seconds = (*days)[Today()].get<double>();
    // A limit of 60 minutes is 3600 seconds, and exactly 3600 already counts as used up.
    if (seconds >= _settings.minorMinutesPerDay * 60.0)
        return {kMinorTimeUsedUp, MessageFor(kMinorTimeUsedUp)};
    return {kLoginSuccess, MessageFor(kLoginSuccess)};
}

void LocalComplianceSdk::Report(Verdict verdict) { _due.push_back(std::move(verdict)); }

void LocalComplianceSdk::Tick(double realDelta) {
    // Taken out first because the handler may call Startup, which appends to _due. A verdict
    // queued during this Tick, the used-up one below included, is delivered in the next.
    for (Verdict& v : std::exchange(_due, {}))
        if (_handler) _handler(v.code, v.message);
    if (!_counting || realDelta <= 0) return;
    double& played = PlayedToday();
    played += realDelta;
    _unsaved += realDelta;
    if (played >= _settings.minorMinutesPerDay * 60.0) {
        // Cleared so the limit is reported once; counting resumes only through a new Startup.
        _counting = false;
        Save();
        Report({kMinorTimeUsedUp, MessageFor(kMinorTimeUsedUp)});
    } else if (_unsaved >= kSaveEverySeconds) {
        Save();
    }
}

}  // namespace bw
