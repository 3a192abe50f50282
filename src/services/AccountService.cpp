/*
 * Takes the player from privacy consent to a verified login. Once consent exists, Init starts the
 * account SDK, then the compliance SDK, then looks for a player who is already logged in. Either
 * that lookup or the login button yields a player id, which is passed to the compliance check. SDK
 * answers arrive through callbacks that hold a Ref to the panel, since it may be gone by then.
 * Closing the panel hands over to the main menu.
 */
#include "services/AccountService.h"

#include <optional>

#include "data/ScreenPort.h"
#include "data/Texts.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/sdk/AccountSdk.h"
#include "platform/sdk/ComplianceSdk.h"
#include "platform/sdk/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/Ads.h"
#include "services/MainMenuHandoff.h"
#include "services/PlatformSdks.h"

namespace bw {

namespace {

constexpr const char* kRegionMainland = "CN";

// Codes without a message for the player give nullopt; OnComplianceResult still logs them.
std::optional<TextId> ToastFor(int code) {
    switch (code) {
        case ComplianceSdk::kLoginSuccess:
            return TextId::LoginVerified;
        case ComplianceSdk::kMinorNotNow:
            return TextId::MinorHours;
        case ComplianceSdk::kMinorTimeUsedUp:
            return TextId::MinorTimeUsed;
        default:
            return std::nullopt;
    }
}

AccountSdk& Account() { return PlatformSdks::Instance().account(); }
ComplianceSdk& Compliance() { return PlatformSdks::Instance().compliance(); }

}  // namespace

// Copies the configuration here because Start may already run Init, which needs these values.
void AccountService::Awake() {
    const BuildConfig::Account& account = BuildConfig::Active().account;
    _clientId = account.clientId;
    _clientToken = account.clientToken;
    _serverURL = account.serverUrl;
}

void AccountService::Start() {
    if (loginBtn) _loginClick = loginBtn->onClick.Subscribe([this] { LoginGame(); });
    if (privacyBtn) _privacyClick = privacyBtn->onClick.Subscribe([this] { OpenPrivacy(); });
    if (toggle) _toggleChange = toggle->onValueChanged.Subscribe([this](bool on) { SetPrivacy(on); });
    // Consent from an earlier session. The key is already 1, so if switching the toggle on reaches
    // SetPrivacy, that returns without writing.
    if (Prefs::GetInt(kPrivacyKey) == 1) {
        if (toggle) toggle->SetIsOn(true);
        Debug::Log("自动登录");
        Init();
        // Keeps FixedUpdate and LoginGame from starting the SDKs a second time.
        isInit = true;
    }
}

void AccountService::FixedUpdate() { InitOnceConsented(); }

// The SDKs start once per panel, at the first moment consent exists.
void AccountService::InitOnceConsented() {
    if (toggle && toggle->isOn() && !isInit) {
        Init();
        isInit = true;
    }
}

// The order matters: AutoLogin queries the account SDK and may call Startup on the compliance SDK,
// so both are initialised before it.
void AccountService::Init() {
    InitSdk();
    FangChenMi();
    AutoLogin();
}

void AccountService::InitSdk() {
    Account().Init({_clientId, _clientToken, _serverURL, kRegionMainland});
    Status("Sdk初始化成功");
}

void AccountService::FangChenMi() {
    Compliance().Init({_clientId, true, false},
                      [panel = Ref<AccountService>(this)](int code, const std::string& message) {
                          OnComplianceResult(panel, code, message);
                      });
}

// Static because the answer can come after the panel has closed: AutoLogin closes it right after
// Startup. The log line and the toast need no panel; the status text and the closing are skipped
// when it is gone.
void AccountService::OnComplianceResult(const Ref<AccountService>& panel, int code,
                                        const std::string& message) {
    std::string line = "code: " + std::to_string(code) + " error Message: " + message;
    Debug::Log(line);
    AccountService* live = panel.Get();
    if (live && live->text) live->text->text = line;
    if (std::optional<TextId> shown = ToastFor(code)) ScreenPort::Toast(Texts::Get(*shown));
    if (code == ComplianceSdk::kLoginSuccess && live) live->ClosePanel();
}

void AccountService::AutoLogin() {
    Account().CurrentPlayer([self = Ref<AccountService>(this)](std::optional<AccountPlayer> player) {
        AccountService* panel = self.Get();
        // Everything below is skipped too, including the login mark and the start of the ads.
        if (!panel) return;  // closed meanwhile
        if (!player) {
            Debug::Log("当前未登录");
            return;
        }
        Debug::Log("已登录" + player->objectId);
        // Flushed at once, so the mark is stored before the panel closes and the main menu takes
        // over.
        Prefs::SetInt(kLoginKey, 1);
        Prefs::Flush();
        if (GameObject* host = panel->gameObject().world().Find("DontDestroy/Ads"))
            if (Ads* ads = host->GetComponent<Ads>()) ads->InitializeAds();
        Compliance().Startup(player->objectId);
        panel->ClosePanel();
    });
}

void AccountService::LoginGame() {
    if (!toggle || !toggle->isOn()) {
        // While the hint is visible, another click schedules no further hide, so it goes
        // kHintSeconds after the click that showed it.
        if (toast && toast->activeSelf()) {
            Debug::Log("已经打开了");
            return;
        }
        if (toast) toast->SetActive(true);
        Invoke("HideToast", kHintSeconds, [this] { HideToast(); });
        return;
    }
    // Consent given in this very frame: the fixed step has not started the SDKs yet.
    InitOnceConsented();
    // Success does not close the panel here. It stays until the compliance check answers
    // kLoginSuccess, unlike in AutoLogin, which closes straight away.
    Account().Login([self = Ref<AccountService>(this)](const LoginResult& result) {
        AccountService* panel = self.Get();
        if (!panel) return;
        if (result.player) {
            panel->Status("login success:" + result.player->name + " (" + result.player->objectId + ")");
            panel->userIdentifier = result.player->objectId;
            Compliance().Startup(panel->userIdentifier);
        } else if (result.error) {
            panel->Status("encounter exception:" + std::to_string(result.error->code) +
                          " message:" + result.error->message);
            // A second status line, so on a cancelled login the panel ends up showing this text
            // while the log keeps both.
            if (result.error->code == AccountError::kCancelled) panel->Status("登录取消");
        } else {
            Debug::LogError("登录失败：" + result.failure);
        }
    });
}

void AccountService::Logout() { Account().Logout(); }

void AccountService::SetPrivacy(bool check) {
    if (check) {
        // Skips the write when consent is already stored.
        if (Prefs::GetInt(kPrivacyKey) != 0) return;
        Prefs::SetInt(kPrivacyKey, 1);
        Prefs::Flush();
        return;
    }
    Prefs::SetInt(kPrivacyKey, 0);
    Debug::Log("取消");
    Prefs::Flush();
}

void AccountService::OpenPrivacy() {
    if (!Links::Open(BuildConfig::Active().links.privacyPolicyUrl)) Debug::LogWarning("隐私政策链接无法打开");
}

void AccountService::HideToast() {
    if (toast) toast->SetActive(false);
}

void AccountService::Status(const std::string& line) {
    Debug::Log(line);
    if (text) text->text = line;
}

void AccountService::ClosePanel() {
    // Fetched before the close, so the handover does not have to go through the panel afterwards.
    // GoOn runs only if a screen port exists and it reports the close as done.
    World& world = gameObject().world();
    ScreenPort* screens = ScreenPort::Get();
    if (screens && screens->CloseScreen(*this)) MainMenuHandoff::GoOn(world);
}

void AccountService::Inspect(FieldList& out) const {
    out.Field("isInit", isInit);
    out.Field("consent", toggle && toggle->isOn());
    out.Field("userIdentifier", userIdentifier);
    out.Field("hintShown", toast && toast->activeSelf());
    out.Field("status", text ? text->text : std::string());
}

}  // namespace bw
