#pragma once

#include <functional>
#include <optional>
#include <string>

namespace bw {

struct AccountConfig {
    std::string clientId;
    std::string clientToken;  // a secret: never logged or shown
    std::string serverUrl;
    std::string region;  // "CN": mainland China
};

struct AccountPlayer {
    std::string objectId;
    std::string name;
};

struct AccountError {
    static constexpr int kCancelled = 80002;
    int code = 0;
    std::string message;
};

// A login attempt ends in a player, a coded SDK error, or some other failure.
struct LoginResult {
    std::optional<AccountPlayer> player;
    std::optional<AccountError> error;
    std::string failure;  // set when neither of the above
};

// The platform-account SDK. Calls are made on the main loop, and the
// asynchronous answers arrive on the main loop in a later frame.
class AccountSdk {
public:
    virtual ~AccountSdk() = default;
    virtual void Init(const AccountConfig& config) = 0;
    // The player restored from an earlier start, or none.
    virtual void CurrentPlayer(std::function<void(std::optional<AccountPlayer>)> answer) = 0;
    virtual void Login(std::function<void(const LoginResult&)> answer) = 0;
    virtual void Logout() = 0;
};

}  // namespace bw
