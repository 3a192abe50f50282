/*
 * Builds the game's long-lived services and the login panel in code. RegisterTemplates ties the
 * panel's path to BuildLoginPanel and has to run before Install, which creates the ad and audio
 * objects under "DontDestroy" and then instantiates that path under "Canvas/Pop". Components are
 * added first and their references filled in afterwards, so the wiring here has to be complete
 * before they use it.
 */
#include "services/ServiceSetup.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "services/AccountService.h"
#include "services/Ads.h"
#include "services/AudioManager.h"
#include "services/PlatformSdks.h"

namespace bw {

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.12f, 0.88f};
constexpr Color kTitle{0.55f, 0.27f, 0.05f, 1};
constexpr Color kBody{0.30f, 0.22f, 0.14f, 1};
constexpr Color kStatus{0.45f, 0.42f, 0.40f, 1};
constexpr Color kHintBack{0.10f, 0.10f, 0.14f, 0.9f};

// The consent line, the login button, the hint shown when login is pressed
// without consent, and a small status line for developers.
void BuildLoginPanel(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    GameObject& backdrop = UiFactory::Stretched(root, "Backdrop");
    backdrop.AddComponent<Image>().color = kBackdrop;

    GameObject& panel =
        UiFactory::Picture(root, "Panel", "Art/UI/Common/Panel", {0.5f, 0.5f}, {0, 40}, {940, 1040})
            .gameObject();
    UiFactory::Label(panel, "Title", "欢迎来到 Brickwave", 64, {0.5f, 1}, {0, -70}, {860, 110},
                     TextAnchor::MiddleCenter, kTitle)
        .bold = true;
    UiFactory::Label(panel, "Intro",
                     "合并砖块，筑起炮塔，守住家园！\n开始游戏前，请阅读并同意隐私政策，然后登录账号。", 40,
                     {0.5f, 1}, {0, -260}, {820, 220}, TextAnchor::MiddleCenter, kBody);

    // Starts unticked, so consent has to come from the player. It begins at x 90 and is 470 wide,
    // ending at 560 where the privacy button starts: move or resize one and the other must follow.
    Toggle& consent =
        UiFactory::MakeToggle(panel, "Toggle", "我已阅读并同意", {0, 0.5f}, {90, -40}, {470, 72}, false);
    Button& privacy =
        UiFactory::MakeButton(panel, "PrivacyBtn", "《隐私政策》", "", {0, 0.5f}, {560, -40}, {300, 72});
    // A clear image leaves only the blue caption to see, so the button reads as a link in the
    // consent line.
    privacy.GetComponent<Image>()->color = Color::Clear();
    if (GameObject* caption = privacy.gameObject().Find("Text"))
        caption->GetComponent<Text>()->color = {0.16f, 0.42f, 0.86f, 1};

    Button& login = UiFactory::MakeButton(panel, "LoginBtn", "登录", "Art/UI/Common/Button", {0.5f, 0},
                                          {0, 200}, {520, 150});
    Text& status = UiFactory::Label(panel, "Text", "", 28, {0.5f, 0}, {0, 70}, {860, 80},
                                    TextAnchor::MiddleCenter, kStatus);

    // A child of the root, not of the panel, placed below it: the panel is centred at 40 and 1040
    // high, so it ends at -480, while this strip spans -565 to -675.
    GameObject& hint =
        UiFactory::Picture(root, "Toast", "", {0.5f, 0.5f}, {0, -620}, {860, 110}, kHintBack).gameObject();
    UiFactory::Label(hint, "Text", "请先阅读并同意隐私政策", 44, {0.5f, 0.5f}, {0, 0}, {820, 100},
                     TextAnchor::MiddleCenter, Color::White());
    hint.SetActive(false);

    // Added last, once the widgets it is pointed at exist.
    AccountService& service = root.AddComponent<AccountService>();
    service.loginBtn = &login;
    service.toggle = &consent;
    service.privacyBtn = &privacy;
    service.toast = &hint;
    service.text = &status;
}

}  // namespace

void ServiceSetup::RegisterTemplates(Templates& templates) {
    // The second function supplies a RectTransform for the root object, which BuildLoginPanel
    // stretches as its first step.
    templates.Register(kLoginPanelPath, BuildLoginPanel, [] { return std::make_unique<RectTransform>(); });
}

void ServiceSetup::Install(World& world) {
    // Called for its effect, the result being dropped, and ahead of the ad service and login panel
    // that follow.
    PlatformSdks::Instance();
    GameObject* host = world.Find("DontDestroy");
    if (!host) host = &world.Create("DontDestroy");
    world.Create("Ads", host).AddComponent<Ads>();

    GameObject& audio = world.Create("Audio", host);
    AudioSource& music = world.Create("AudioBg", &audio).AddComponent<AudioSource>();
    music.loop = true;
    AudioSource& effects = world.Create("AudioClip", &audio).AddComponent<AudioSource>();
    // AudioManager's Awake touches neither source, so they can be wired after AddComponent. Its
    // Start gives up without audioBg and falls back on menuMusic when the source has no clip, as
    // here, so these assignments must come before Start.
    AudioManager& manager = audio.AddComponent<AudioManager>();
    manager.audioBg = &music;
    manager.audioClip = &effects;
    manager.menuMusic = AudioClip::Load(AudioManager::kMenuMusic);
    manager.battleMusic = AudioClip::Load(AudioManager::kBattleMusic);

    GameObject* pop = world.Find("Canvas/Pop");
    // A failure here is only logged; the services created above stay in place.
    if (!pop || !Engine::Current().templates().Instantiate(world, kLoginPanelPath, pop))
        Debug::LogError("the login panel could not be shown");
}

}  // namespace bw
