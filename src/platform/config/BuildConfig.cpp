/*
 * Turns a JSON document into a BuildConfig, or into an error message and no config at all. Load
 * and Parse both end in ParseNamed, where one Reader checks each wanted field against a Rule and
 * copies it over. The first fault sticks in the Reader and turns the later reads into no-ops, so
 * it is tested once, at the end. The active config is separate: loading does not touch it, and the
 * caller installs a result with SetActive.
 */
#include "platform/config/BuildConfig.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/os/SafeJson.h"

namespace bw {

namespace {

using nlohmann::json;

struct Rule {
    std::string description;  // completes "<field> must be ..."
    std::function<bool(std::string_view)> accepts;
};

// Length is counted in bytes. The cast matters because the <cctype> functions are undefined for
// negative values, which a plain char can hold. Empty text passes when length is 0.
bool AllOf(std::string_view text, size_t length, int (*isAllowed)(int)) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [&](char c) {
               return isAllowed(static_cast<unsigned char>(c));
           });
}

int IsLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
int IsLowerAlnum(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'z'); }
int IsAlnum(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int IsKeyChar(int c) { return IsAlnum(c) || c == '_'; }
int IsDigit(int c) { return c >= '0' && c <= '9'; }
int IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
int IsUpperAlnum(int c) { return IsUpper(c) || IsDigit(c); }

// The lambda copies its captures, so the rule outlives this call. Exactly(6, IsDigit, "digits") on
// store.appId yields "store.appId must be 6 digits".
Rule Exactly(size_t length, int (*isAllowed)(int), const std::string& what) {
    return {std::to_string(length) + " " + what,
            [=](std::string_view text) { return AllOf(text, length, isAllowed); }};
}

// Checks the DNS limits, 253 characters in all and 63 per label, one label per turn of the loop.
// "a..b" and "a.b." both fail because a label between or after the dots is empty.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    while (true) {
        size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        bool labelOk = !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
                       std::all_of(label.begin(), label.end(),
                                   [](char c) { return IsAlnum(static_cast<unsigned char>(c)) || c == '-'; });
        if (!labelOk) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

// https://host[:port][/path][?query][#fragment], printable ASCII, no user name or password,
// no longer than a link the link opener hands on.
bool BuildConfig::IsHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > kMaxLinkLength || url.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = url.substr(scheme.size());
    // Bytes above 127 are refused whether char is signed (they are negative) or unsigned.
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c > ' ' && c < 127; })) return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return false;
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !AllOf(port, port.size(), IsDigit)) return false;
        authority = authority.substr(0, colon);
    }
    return IsHostName(authority);
}

namespace {

const Rule LowerHex14 = Exactly(14, IsLowerHex, "lower-case hexadecimal digits");
const Rule LowerHex32 = Exactly(32, IsLowerHex, "lower-case hexadecimal digits");
// The limit in this text is typed by hand while the check uses kMaxLinkLength; change both
// together.
const Rule HttpsAddress{"an HTTPS address (https://host/...) of at most 2048 characters",
                        BuildConfig::IsHttpsUrl};
const Rule HostName{"a host name (letters, digits, hyphens and dots)", IsHostName};

// Walks the document, stopping at the first fault; the message names the field's path.
class Reader {
public:
    // Keeps a reference to root, which therefore has to outlive the Reader.
    Reader(const json& root, std::string fileName) : _root(root), _fileName(std::move(fileName)) {}

    // Writes to out only when the section, the field, its type and the rule all hold; otherwise
    // out keeps its value and the fault is recorded.
    void Read(const char* section, const char* field, const Rule& rule, std::string& out) {
        if (!_error.empty()) return;
        std::string path = std::string(section) + "." + field;
        const json* object = Section(section);
        if (object == nullptr) return;
        auto it = object->find(field);
        if (it == object->end()) return Fail(path + " is missing");
        if (!it->is_string()) return Fail(path + " must be a string");
        const std::string& text = it->get_ref<const std::string&>();
        // Names the rule but not the rejected value, since several of these fields are credentials
        // and the message may be shown or logged.
        if (!rule.accepts(text)) return Fail(path + " must be " + rule.description);
        out = text;
    }

    const std::string& Error() const { return _error; }

private:
    const json* Section(const char* section) {
        auto it = _root.find(section);
        // Fail returns void, so the comma operator records the fault and then gives nullptr as the
        // result.
        if (it == _root.end()) return Fail(std::string(section) + " is missing"), nullptr;
        if (!it->is_object()) return Fail(std::string(section) + " must be an object"), nullptr;
        return &*it;
    }
    void Fail(const std::string& message) { _error = _fileName + ": " + message; }

    const json& _root;
    std::string _fileName;
    std::string _error;
};

std::optional<BuildConfig> ParseNamed(std::string_view text, const std::string& fileName,
                                      std::string& error) {
    SafeJson::Error fault;
    std::optional<json> parsed = SafeJson::Parse(text, fault);
    if (!parsed) {
        // The description quotes none of the text, which may hold a credential.
        error = fileName + ": not valid JSON (" + fault.Describe() + ")";
        return std::nullopt;
    }
    json root = std::move(*parsed);
    if (!root.is_object()) {
        error = fileName + ": the document must be a JSON object";
        return std::nullopt;
    }
    // May be left partly filled by a fault; it is then dropped, so callers never see a half-read
    // config.
    BuildConfig config;
    Reader reader(root, fileName);
    // The order of the reads decides which fault is reported when there are several. Without an
    // "ads" object the message is "ads is missing", and nothing further is looked at.
    reader.Read("ads", "appId", LowerHex14, config.ads.appId);
    reader.Read("ads", "appKey", LowerHex32, config.ads.appKey);
    reader.Read("ads", "placement", LowerHex14, config.ads.placement);
    reader.Read("ads", "winBonusScenarioId", LowerHex14, config.ads.winBonusScenarioId);
    reader.Read("ads", "reviveScenarioId", LowerHex14, config.ads.reviveScenarioId);
    reader.Read("ads", "itemRewardScenarioId", LowerHex14, config.ads.itemRewardScenarioId);
    reader.Read("ads", "staminaScenarioId", LowerHex14, config.ads.staminaScenarioId);
    reader.Read("account", "clientId", Exactly(18, IsLowerAlnum, "lower-case letters and digits"),
                config.account.clientId);
    reader.Read("account", "clientToken", Exactly(40, IsAlnum, "letters and digits"),
                config.account.clientToken);
    reader.Read("account", "serverUrl", HttpsAddress, config.account.serverUrl);
    reader.Read("links", "privacyPolicyUrl", HttpsAddress, config.links.privacyPolicyUrl);
    reader.Read("links", "qqGroupKey", Exactly(32, IsKeyChar, "letters, digits and underscores"),
                config.links.qqGroupKey);
    reader.Read("links", "qqDeepLinkAuthority", HostName, config.links.qqDeepLinkAuthority);
    reader.Read("links", "qqGroupLinkHost", HostName, config.links.qqGroupLinkHost);
    reader.Read("store", "appId", Exactly(6, IsDigit, "digits"), config.store.appId);
    reader.Read("codes", "first", Exactly(6, IsUpperAlnum, "capital letters and digits"), config.codes.first);
    reader.Read("codes", "second", Exactly(4, IsUpper, "capital letters"), config.codes.second);
    reader.Read("codes", "third", Exactly(7, IsUpper, "capital letters"), config.codes.third);
    if (!reader.Error().empty()) {
        error = reader.Error();
        return std::nullopt;
    }
    return config;
}

}  // namespace

std::optional<BuildConfig> BuildConfig::Load(const std::filesystem::path& file, std::string& error) {
    std::string fileName = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text, but str() still gives an empty string, which goes
    // to the parser like any other content.
    text << in.rdbuf();
    return ParseNamed(text.str(), fileName, error);
}

std::optional<BuildConfig> BuildConfig::Parse(std::string_view text, std::string& error) {
    return ParseNamed(text, "build.json", error);
}

namespace {
// Built on the first call, so it can be used even during static initialisation; it holds a default
// BuildConfig until SetActive replaces it.
BuildConfig& ActiveConfig() {
    static BuildConfig active;
    return active;
}
}  // namespace

const BuildConfig& BuildConfig::Active() { return ActiveConfig(); }

// Assigns in place and without a lock: references from Active stay valid and see the new values,
// but no other thread may be reading meanwhile.
void BuildConfig::SetActive(BuildConfig config) { ActiveConfig() = std::move(config); }

}  // namespace bw
