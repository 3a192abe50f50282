/*
 * Runs the main menu's buttons and the checks made when it opens. Start launches a coroutine that
 * waits frame by frame until UIManager is initialised; only then are the clicks bound and the
 * saved flags read, since the handlers and the checks both load screens through it. The group
 * button takes its key, authority and host from the build configuration and hands the finished
 * link to the system.
 */
#include "screens/OpenDlg.h"

#include <cctype>
#include <cstdio>

#include "data/GameBaseModel.h"
#include "platform/config/BuildConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "screens/MenuServices.h"
#include "screens/ScreenControls.h"
#include "screens/UIManager.h"

namespace bw {

namespace {

// Keeps letters, digits and - _ . ~ and turns each other byte into % and two hex digits, so "&k="
// becomes "%26k%3D". The loop reads unsigned char because std::isalnum is undefined for negative
// values other than EOF.
std::string PercentEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

std::string OpenDlg::GroupLink(const std::string& deepLinkAuthority, const std::string& webHost,
                               const std::string& key) {
    // Ends in an open "k=", which the key appended after the encoded text completes once the url
    // parameter is decoded.
    const std::string web = "http://" + webHost + "/cgi-bin/qm/qr?from=app&p=android&jump_from=webapi&k=";
    return std::string(BuildConfig::Links::kQqDeepLinkScheme) + "://" + deepLinkAuthority +
           "/qm/qr?url=" + PercentEncode(web) + key;
}

void OpenDlg::Start() { StartCoroutine(Open(), "Open"); }

Coroutine OpenDlg::Open() {
    while (!UIManager::Instance().Initialised()) co_await Wait::Frame();
    BindButtons();
    RunChecks();
}

void OpenDlg::BindButtons() {
    GameObject& root = gameObject();
    _gameStartSub = ScreenControls::OnClick(root, "GameStart", [this] { GameStart(); });
    _skillSub = ScreenControls::OnClick(root, "SkillBtn", [this] { SkillPopShow(); });
    _codeSub = ScreenControls::OnClick(root, "ConversionCodeBtn", [this] { ConversionCodePopShow(); });
    _qqSub = ScreenControls::OnClick(root, "QQBtn",
                                     [this] { joinQQGroup(BuildConfig::Active().links.qqGroupKey); });
}

void OpenDlg::RunChecks() {
    if (Prefs::GetInt("GameProgress") == 1) {
        Debug::Log("进度恢复");
        UIManager::Instance().LoadPop("GameProgressPop");
    }
    const int tapLogin = Prefs::GetInt("TapLogin");
    // Ads need the value to be exactly 1, while the daily reward below accepts any value but 0.
    if (tapLogin == 1) MenuServices::StartAds();
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (tapLogin != 0 && profile && profile->IsRestartTime()) UIManager::Instance().LoadPop("DailyRewardPop");
}

void OpenDlg::GameStart() {
    UIManager::Instance().LoadDlg("FirstLvSelectDlg");
    Destroy(gameObject());
}

void OpenDlg::SkillPopShow() { UIManager::Instance().LoadPop("SkillPop"); }

void OpenDlg::ConversionCodePopShow() { UIManager::Instance().LoadPop("ConversionCodePop"); }

bool OpenDlg::joinQQGroup(const std::string& key) {
    const BuildConfig::Links& links = BuildConfig::Active().links;
    if (key.empty() || links.qqDeepLinkAuthority.empty()) {
        Debug::Log("一键加群失败:没有配置玩家群");
        return false;
    }
    if (!MenuServices::OpenLink(GroupLink(links.qqDeepLinkAuthority, links.qqGroupLinkHost, key))) {
        Debug::Log("一键加群失败:系统没有打开链接");
        return false;
    }
    return true;
}

}  // namespace bw
