#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bw {

class Button;
class Toggle;
class Text;
class AccountSdk;
class ComplianceSdk;
struct AccountPlayer;

// Answers "may this player play now?": the login panel the player meets at
// start. It asks for consent to the privacy policy, then starts the account and
// play-time SDKs, restores an earlier login or lets the player log in, starts
// the play-time check and closes once the player is in. The mark "TapLogin"
// tells the main menu that ads and the daily reward may be offered.
class AccountService : public Component {
public:
    static constexpr const char* kPrivacyKey = "SetPrivacy";
    static constexpr const char* kLoginKey = "TapLogin";
    static constexpr float kHintSeconds = 3.0f;

    // Wired by the panel template.
    Ref<Button> loginBtn;
    Ref<Toggle> toggle;
    Ref<Button> privacyBtn;
    Ref<GameObject> toast;  // "please agree first"
    Ref<Text> text;         // developer status lines
    std::string userIdentifier;
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Inspect(FieldList& out) const override;

    void Init();
    void InitSdk();
    void FangChenMi();
    void AutoLogin();
    void LoginGame();
    void Logout();
    void SetPrivacy(bool check);
    void OpenPrivacy();
    void HideToast();

    // What the play-time check answered; shown as a toast even after the panel closed.
    static void OnComplianceResult(const Ref<AccountService>& panel, int code, const std::string& message);

private:
    void InitOnceConsented();
    void Status(const std::string& line);
    void ClosePanel();

    std::string _clientId;
    std::string _clientToken;
    std::string _serverURL;
    Subscription _loginClick, _privacyClick, _toggleChange;
};

}  // namespace bw
