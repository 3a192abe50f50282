#pragma once

#include <functional>
#include <string>

namespace bw {

struct ComplianceConfig {
    std::string gameId;
    bool identityFromAccount = true;
    bool showSwitchAccount = false;
};

// The minors' play-time compliance SDK: checks a player's age group and play
// time and reports results (code, message) to the handler on the main loop,
// at the check and whenever the answer changes later.
class ComplianceSdk {
public:
    static constexpr int kLoginSuccess = 500;
    static constexpr int kMinorNotNow = 1030;
    static constexpr int kMinorTimeUsedUp = 1050;

    using Handler = std::function<void(int code, const std::string& message)>;
    virtual ~ComplianceSdk() = default;
    virtual void Init(const ComplianceConfig& config, Handler handler) = 0;
    virtual void Startup(const std::string& objectId) = 0;
};

}  // namespace bw
