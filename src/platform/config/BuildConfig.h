#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The configuration supplied with the build (assets/config/build.json): SDK credentials,
// links, the store id and the redemption codes. Checked in full at start-up. These values
// are never logged or shown, and no error message repeats one.
struct BuildConfig {
    struct Ads {
        std::string appId;      // 14 lower-case hex digits
        std::string appKey;     // 32 lower-case hex digits
        std::string placement;  // 14 lower-case hex digits; every rewarded video comes from it
        std::string winBonusScenarioId;
        std::string reviveScenarioId;
        std::string itemRewardScenarioId;
        std::string staminaScenarioId;
    };
    struct Account {
        std::string clientId;     // 18 lower-case letters and digits
        std::string clientToken;  // 40 letters and digits
        std::string serverUrl;    // https://
    };
    struct Links {
        // The player-group app's deep links: kQqDeepLinkScheme "://" qqDeepLinkAuthority "/...".
        static constexpr const char* kQqDeepLinkScheme = "mqqopensdkapi";
        std::string privacyPolicyUrl;     // https://
        std::string qqGroupKey;           // 32 letters, digits and underscores
        std::string qqDeepLinkAuthority;  // host name in the app's deep link
        std::string qqGroupLinkHost;      // host name of the web group link
    };
    struct Store {
        std::string appId;  // 6 digits
    };
    struct Codes {
        std::string first;   // 6 capital letters and digits
        std::string second;  // 4 capital letters
        std::string third;   // 7 capital letters
    };

    Ads ads;
    Account account;
    Links links;
    Store store;
    Codes codes;

    // nullopt with `error` naming the file and the first bad field, e.g.
    // "build.json: ads.placement must be 14 lower-case hexadecimal digits".
    static std::optional<BuildConfig> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<BuildConfig> Parse(std::string_view text, std::string& error);

    // The configuration the game runs with, for the parts that need an id, a link or a
    // code: the one the app loaded at start-up, or an empty one (every field "") before
    // that and in tests that set none. Main thread only.
    static const BuildConfig& Active();
    static constexpr size_t kMaxLinkLength = 2048;
    // https://host[:port][/path][?query][#fragment] of at most kMaxLinkLength printable
    // characters, with no user name or password: the links the configuration may hold.
    static bool IsHttpsUrl(std::string_view url);
    static void SetActive(BuildConfig config);
};

}  // namespace bw
