/*
 * Builds the login panel from UI parts and sets up the game's long-lived services in a world.
 * RegisterTemplates stores the panel's builder under kLoginPanelPath, and Install later
 * instantiates it from the current engine's templates, so the registration must be done by then.
 * Ads and audio hang under one shared host object, while the panel goes under Canvas/Pop with its
 * own AccountService, which gets pointers to the widgets it works with.
 */
#include "app/ServiceSetup.h"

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
#include "screens/LocalText.h"
#include "screens/ScreenKit.h"
#include "services/AccountService.h"
#include "services/Ads.h"
#include "services/AudioManager.h"
#include "services/PlatformSdks.h"

namespace bw {

namespace {

constexpr Color kStatus{0.55f, 0.45f, 0.38f, 1};
constexpr Color kLink{0.16f, 0.42f, 0.86f, 1};
constexpr Color kHintBack{0.10f, 0.10f, 0.14f, 0.9f};
constexpr Vec2 kMiddle{0.5f, 0.5f};

// The consent line, the login button, the hint shown when login is pressed
// without consent, and a small status line for developers, on the kit's pop.
void BuildLoginPanel(GameObject& root) {
    ScreenKit::BuildPop(root, TextId::WelcomeTitle, PopSize::Tall, false);
    LocalText::Bind(UiFactory::Label(root, "Intro", "", 42, kMiddle, {0, 250}, {780, 300}, TextAnchor::MiddleCenter,
                                     ScreenKit::kInk),
                    TextId::WelcomeMessage);

    // The consent toggle starts switched off, so the player has to agree actively.
    Toggle& consent =
        UiFactory::MakeToggle(root, "Toggle", "", kMiddle, {-150, -20}, {470, 72}, false);
    // Captions are bound to a TextId instead of being given as fixed text. CaptionOf may return
    // null, in which case the binding is skipped.
    if (Text* label = LocalText::CaptionOf(consent.gameObject())) LocalText::Bind(*label, TextId::PrivacyAgree);
    ScreenKit::FingerSized(consent.gameObject());
    Button& privacy =
        UiFactory::MakeButton(root, "PrivacyBtn", "", "", kMiddle, {240, -20}, {300, 72});
    if (Text* label = LocalText::CaptionOf(privacy.gameObject())) LocalText::Bind(*label, TextId::PrivacyPolicy);
    ScreenKit::FingerSized(privacy.gameObject());
    // A clear background leaves just the caption in the link colour, so the button looks like a
    // text link.
    privacy.GetComponent<Image>()->color = Color::Clear();
    if (GameObject* caption = privacy.gameObject().Find("Text")) caption->GetComponent<Text>()->color = kLink;

    Button& login =
        ScreenKit::MakeButton(root, "LoginBtn", TextId::Login, ButtonColour::Green, kMiddle, {0, -260}, {520, 150});
    Text& status = UiFactory::Label(root, "Text", "", 28, kMiddle, {0, -470}, {820, 80},
                                    TextAnchor::MiddleCenter, kStatus);

    GameObject& hint =
        UiFactory::Picture(root, "Toast", "", kMiddle, {0, -720}, {860, 110}, kHintBack).gameObject();
    LocalText::Bind(UiFactory::Label(hint, "Text", "", 44, kMiddle, {0, 0}, {820, 100}, TextAnchor::MiddleCenter,
                                     Color::White()),
                    TextId::PrivacyFirst);
    // Hidden from the start; AccountService gets the object as `toast` and can switch it on.
    hint.SetActive(false);

    // Added last, when all its widgets exist. The pointers are set after AddComponent returns, so
    // the component's constructor cannot use them.
    AccountService& service = root.AddComponent<AccountService>();
    service.loginBtn = &login;
    service.toggle = &consent;
    service.privacyBtn = &privacy;
    service.toast = &hint;
    service.text = &status;
}

}  // namespace

void ServiceSetup::RegisterTemplates(Templates& templates) {
    templates.Register(kLoginPanelPath, BuildLoginPanel, [] { return std::make_unique<RectTransform>(); });
}

void ServiceSetup::Install(World& world) {
    // The result is not used: the call makes sure the instance exists before the services and the
    // login panel below are created.
    PlatformSdks::Instance();
    GameObject* host = world.Find("DontDestroy");
    // An existing host is reused. Ads and Audio are not looked up first, so each call adds new
    // ones and Install belongs once to a world.
    if (!host) host = &world.Create("DontDestroy");
    world.Create("Ads", host).AddComponent<Ads>();

    GameObject& audio = world.Create("Audio", host);
    // Music and effects have separate sources, so that only the music loops and an effect does not
    // take over its source.
    AudioSource& music = world.Create("AudioBg", &audio).AddComponent<AudioSource>();
    music.loop = true;
    AudioSource& effects = world.Create("AudioClip", &audio).AddComponent<AudioSource>();
    AudioManager& manager = audio.AddComponent<AudioManager>();
    manager.audioBg = &music;
    manager.audioClip = &effects;
    manager.menuMusic = AudioClip::Load(AudioManager::kMenuMusic);
    manager.battleMusic = AudioClip::Load(AudioManager::kBattleMusic);

    // Canvas/Pop has to be in the world already. If it is missing or the template cannot be built,
    // the failure is logged and the services above stay installed.
    GameObject* pop = world.Find("Canvas/Pop");
    if (!pop || !Engine::Current().templates().Instantiate(world, kLoginPanelPath, pop))
        Debug::LogError("the login panel could not be shown");
}

}  // namespace bw
