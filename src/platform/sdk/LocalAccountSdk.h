#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Ref.h"
#include "platform/sdk/AccountSdk.h"

namespace bw {

class Files;
class GameObject;
class World;

// The platform account on this computer. A login opens a sheet over the game
// where the player names the local account and says whether they are under 18;
// the account is remembered in the data folder ("Sdk/LocalAccount.json") and
// restored at the next start, until Logout. Answers reach the caller on the
// main loop in the next Tick.
class LocalAccountSdk final : public AccountSdk {
public:
    struct LocalPlayer {
        AccountPlayer player;
        bool minor = false;
    };
    enum class Next { Sheet, Login, Cancel, Fail };

    static constexpr const char* kFile = "Sdk/LocalAccount.json";

    LocalAccountSdk(World& world, Files* files);
    ~LocalAccountSdk() override;

    // Fields (as in the driver's sdk.account command): "player" ({name, minor}
    // or null: the remembered account), "next" ("sheet"|"login"|"cancel"|"fail":
    // how the next login answers), "answer" ("login"|"cancel": press that button
    // on the open sheet), "minor" (the sheet's age answer). False with `error`.
    bool Configure(const nlohmann::json& settings, std::string& error);
    nlohmann::ordered_json Describe() const;
    void Tick();

    // The age group of an account this computer knows; nullopt for others.
    std::optional<bool> IsMinor(const std::string& objectId) const;
    bool initialized() const { return _initialized; }
    bool sheetOpen() const { return static_cast<bool>(_sheet); }

    void Init(const AccountConfig& config) override;
    void CurrentPlayer(std::function<void(std::optional<AccountPlayer>)> answer) override;
    void Login(std::function<void(const LoginResult&)> answer) override;
    void Logout() override;

    // The sheet's buttons.
    void AnswerSheet(bool login);

private:
    void Load();
    void Save();
    void OpenSheet();
    void CloseSheet();
    void Answer(LoginResult result);
    void Remember(const LocalPlayer& player);
    static std::string ObjectIdFor(const std::string& name);

    World& _world;
    Files* _files;
    bool _initialized = false;
    std::optional<LocalPlayer> _current;
    std::vector<LocalPlayer> _known;
    Next _next = Next::Sheet;
    std::string _sheetName = "玩家";
    bool _sheetMinor = false;
    std::function<void(const LoginResult&)> _pendingLogin;  // waiting for the sheet
    std::vector<std::function<void()>> _due;                // answers for the next Tick
    Ref<GameObject> _sheet;
};

}  // namespace bw
