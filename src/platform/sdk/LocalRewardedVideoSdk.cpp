/*
 * Plays the part of a rewarded-video SDK with a clock, a table of placements and a drawn overlay
 * in place of real ads. Tick moves the clock, fills placements whose load time has come and ends
 * the countdown; Show uses up a filled placement and opens the overlay, and Close settles the
 * reward. Settings changed through Configure choose between success and the kinds of failure.
 * State belongs to the main loop, while listeners are called from the worker, so events carry
 * copies and the listener list has its own mutex.
 */
#include "platform/sdk/LocalRewardedVideoSdk.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace bw {

namespace {

// The consent dialog uses this order plus one, so it stays reachable above a running video.
constexpr int kOverlayOrder = 900;  // above every canvas of the game
constexpr Color kShade{0.03f, 0.03f, 0.06f, 0.97f};
constexpr Color kScreen{0.10f, 0.12f, 0.22f, 1};
constexpr Color kCaption{0.95f, 0.95f, 1, 1};
// Sizes the colour table and drives the loop in OpenOverlay, so a new colour needs a higher count
// too.
constexpr int kBlocks = 6;
constexpr Color kBlockColours[kBlocks] = {{0.96f, 0.36f, 0.36f, 1}, {0.98f, 0.74f, 0.23f, 1},
                                          {0.40f, 0.82f, 0.45f, 1}, {0.30f, 0.62f, 0.98f, 1},
                                          {0.72f, 0.45f, 0.95f, 1}, {0.98f, 0.55f, 0.80f, 1}};

// Read in both directions: Configure turns a name into a value and Describe turns it back. A new
// enumerator needs an entry here, or it cannot be set and is described as "?".
const std::map<std::string, LocalRewardedVideoSdk::Next> kNextNames = {
    {"reward", LocalRewardedVideoSdk::Next::Reward},
    {"fail", LocalRewardedVideoSdk::Next::PlayFail},
    {"loadfail", LocalRewardedVideoSdk::Next::LoadFail},
    {"nofill", LocalRewardedVideoSdk::Next::NoFill},
};
const std::map<std::string, GdprConsent> kConsentNames = {
    {"unknown", GdprConsent::Unknown}, {"granted", GdprConsent::Granted}, {"denied", GdprConsent::Denied}};

template <class Value>
std::string NameOf(const std::map<std::string, Value>& names, Value value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return "?";
}

// An absent field succeeds and leaves `out` alone. A value that is not a string is treated like an
// unknown name, so both give the same error listing the accepted names in the map's alphabetical
// order.
template <class Value>
bool ReadName(const nlohmann::json& settings, const char* field, const std::map<std::string, Value>& names,
              Value& out, std::string& error) {
    if (!settings.contains(field)) return true;
    const nlohmann::json& v = settings[field];
    auto it = v.is_string() ? names.find(v.get<std::string>()) : names.end();
    if (it == names.end()) {
        error = std::string(field) + " must be one of";
        for (const auto& [name, value] : names) error += " \"" + name + "\"";
        return false;
    }
    out = it->second;
    return true;
}

bool ReadSeconds(const nlohmann::json& settings, const char* field, double max, double& out,
                 std::string& error) {
    if (!settings.contains(field)) return true;
    const nlohmann::json& v = settings[field];
    // Written as "not at least 0" so that NaN, which fails every comparison, is refused along with
    // negative numbers.
    if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > max) {
        error = std::string(field) + " must be a number of seconds from 0 to " + std::to_string(int(max));
        return false;
    }
    out = v.get<double>();
    return true;
}

// Keeps the button bindings of an SDK sheet alive as long as the sheet.
// Through the sheet's own world, which is safe while that world shuts down too.
void RemoveSheet(GameObject& sheet) { sheet.world().Destroy(sheet); }

class SheetBindings : public Component {
public:
    std::vector<Subscription> subscriptions;
};

// The full-screen player: a picture of bricks drifting about, the countdown and
// the close button. It only draws what the SDK says; the SDK decides.
class VideoOverlay : public SheetBindings {
public:
    // CloseOverlay sets this to null, after which Update leaves the sheet as it is until it is
    // destroyed.
    LocalRewardedVideoSdk* sdk = nullptr;
    std::vector<Ref<RectTransform>> blocks;
    Ref<Text> countdown;
    Ref<Text> closeCaption;

    void Update() override {
        const LocalRewardedVideoSdk::Showing* showing = sdk ? sdk->showing() : nullptr;
        if (!showing) return;
        double elapsed = sdk->Now() - showing->started;
        for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
            if (!blocks[i]) continue;
            // Speed and starting point differ by block, so they do not move in step: block 0
            // advances 0.6 radians a second, block 5 1.45. The offsets stay within 300 across and
            // 260 up or down, which keeps the 150-wide blocks inside the 1000-wide picture.
            double phase = elapsed * (0.6 + 0.17 * i) + i * 1.3;
            blocks[i]->SetAnchoredPosition(
                {static_cast<float>(std::sin(phase) * 300), static_cast<float>(std::cos(phase * 1.4) * 260)});
            blocks[i]->SetLocalRotation(static_cast<float>(elapsed * 40 * (i % 2 ? 1 : -1)));
        }
        // Rounding up shows a started second in full: with a 5 second video and 3.2 elapsed, 1.8
        // are left and the text says 2. The lower bound matters once the countdown is over and the
        // overlay stays open.
        int left = std::max(0, static_cast<int>(std::ceil(sdk->settings().videoSeconds - elapsed)));
        if (countdown)
            countdown->text =
                showing->ended ? "奖励已获得，可以关闭" : std::to_string(left) + " 秒后可获得奖励";
        if (closeCaption) closeCaption->text = showing->ended ? "关闭" : "跳过";
    }
};

}  // namespace

LocalRewardedVideoSdk::LocalRewardedVideoSdk(World& world) : _world(world) {}

LocalRewardedVideoSdk::~LocalRewardedVideoSdk() {
    // Events still waiting are delivered before the teardown starts. CloseOverlay then cuts the
    // overlay's pointer and button bindings back to this object.
    _worker.Drain();
    CloseOverlay();
    if (GameObject* sheet = _consentSheet.Get()) RemoveSheet(*sheet);
}

bool LocalRewardedVideoSdk::Configure(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "the video settings must be an object";
        return false;
    }
    // Changes are gathered in a copy and taken over after the last check, including the one on
    // "close", so an error leaves the settings in force as they were.
    Settings next = _settings;
    if (!ReadSeconds(settings, "loadSeconds", 60, next.loadSeconds, error) ||
        !ReadSeconds(settings, "videoSeconds", 120, next.videoSeconds, error) ||
        !ReadName(settings, "next", kNextNames, next.next, error) ||
        !ReadName(settings, "consent", kConsentNames, next.consent, error))
        return false;
    if (settings.contains("autoClose")) {
        if (!settings["autoClose"].is_boolean()) {
            error = "autoClose must be true or false";
            return false;
        }
        next.autoClose = settings["autoClose"].get<bool>();
    }
    if (settings.contains("region")) {
        const nlohmann::json& region = settings["region"];
        if (!region.is_string() || region.get<std::string>().size() != 2) {
            error = "region must be a two-letter region code";
            return false;
        }
        next.region = region.get<std::string>();
    }
    if (settings.contains("close") && !settings["close"].is_boolean()) {
        error = "close must be true or false";
        return false;
    }
    // Taken before the settings are replaced, since the code below compares the old mode with the
    // new one. Both modes without a video count, not just NoFill.
    bool wasNoFill = _settings.next == Next::NoFill || _settings.next == Next::LoadFail;
    _settings = next;
    // Leaving a "no video" setting loads at once instead of after the next retry.
    if (wasNoFill && _settings.next != Next::NoFill && _settings.next != Next::LoadFail)
        for (auto& [placement, slot] : _slots) slot.loadAt = _now;
    // Closing comes last and so works with the new settings: loadSeconds 3 together with close
    // makes an empty placement wait 3 seconds from now. The reward still depends on whether the
    // countdown had ended.
    if (settings.value("close", false)) Close();
    return true;
}

nlohmann::ordered_json LocalRewardedVideoSdk::Describe() const {
    nlohmann::ordered_json out;
    out["initialized"] = _initialized;
    out["next"] = NameOf(kNextNames, _settings.next);
    out["loadSeconds"] = _settings.loadSeconds;
    out["videoSeconds"] = _settings.videoSeconds;
    out["autoClose"] = _settings.autoClose;
    out["region"] = _settings.region;
    out["consent"] = NameOf(kConsentNames, _settings.consent);
    nlohmann::ordered_json ready = nlohmann::ordered_json::array();
    // The array holds bare true or false values in the order of the placement names, as the map
    // sorts them.
    for (const auto& [placement, slot] : _slots) ready.push_back(slot.loaded);
    out["loaded"] = ready;
    if (_showing) {
        double elapsed = _now - _showing->started;
        out["showing"] = {{"elapsed", elapsed},
                          {"left", std::max(0.0, _settings.videoSeconds - elapsed)},
                          {"rewardEarned", _showing->ended}};
    } else {
        out["showing"] = nullptr;
    }
    return out;
}

void LocalRewardedVideoSdk::Tick(double realNow) {
    // Events raised before this frame have reached their listeners by now, so
    // a driven run that goes frame by frame sees them within a frame, as a
    // player would see a phone SDK's within milliseconds.
    _worker.Drain();
    _now = realNow;
    // The list is swapped out before the calls, so an answer that asks for the location again is
    // served in the next Tick and does not disturb this loop.
    for (auto& answer : std::exchange(_locationAnswers, {})) answer(_settings.region);
    LoadDue();
    // The `ended` flag makes this happen once for a showing. A 5 second video started at 12.0 ends
    // in the first Tick at 17.0 or later.
    if (_showing && !_showing->ended && _now - _showing->started >= _settings.videoSeconds) {
        _showing->ended = true;
        AdCallbackInfo info = _showing->info;
        Raise([info](RewardedVideoListener& l) { l.onAdVideoEndEvent(info); });
        // `ended` is already set, so closing here earns the reward just as a press on the button
        // would.
        if (_settings.autoClose) Close();
    }
}

void LocalRewardedVideoSdk::LoadDue() {
    if (!_initialized) return;
    for (auto& [placement, slot] : _slots) {
        if (slot.loaded || _now < slot.loadAt) continue;
        // The event runs later on the worker, so it takes its own copy of the name instead of a
        // reference into the table.
        std::string id = placement;
        switch (_settings.next) {
            case Next::NoFill:
                // The wait is at least a second even when loadSeconds is 0; otherwise a failing
                // load would be repeated, and in the LoadFail case reported, in every frame.
                // NoFill retries without telling the listeners.
                slot.loadAt = _now + std::max(1.0, _settings.loadSeconds);
                break;
            case Next::LoadFail:
                slot.loadAt = _now + std::max(1.0, _settings.loadSeconds);
                Raise([id](RewardedVideoListener& l) {
                    l.onAdLoadFail(id, {1001, "no video could be loaded"});
                });
                break;
            // PlayFail also ends up here: the video loads normally and the failure comes in Show.
            default:
                slot.loaded = true;
                Raise([id](RewardedVideoListener& l) { l.onAdLoad(id); });
        }
    }
}

// The answer comes from the next Tick and uses the region set at that time. An empty function is
// dropped, because calling it would throw.
void LocalRewardedVideoSdk::RequestUserLocation(std::function<void(const std::string&)> answer) {
    if (answer) _locationAnswers.push_back(std::move(answer));
}

void LocalRewardedVideoSdk::ShowConsentDialog() {
    // Requests are counted even when the dialog is already open and no second one is built.
    ++_consentDialogs;
    if (_consentSheet) return;
    GameObject& root = _world.Create<RectTransform>("SdkConsentDialog");
    root.AddComponent<Canvas>().sortingOrder = kOverlayOrder + 1;
    UiFactory::Picture(root, "Shade", "", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, {0, 0, 0, 0.6f});
    UiFactory::Picture(root, "Panel", "", {0.5f, 0.5f}, {0, 0}, {900, 560}, kScreen);
    UiFactory::Label(root, "Text", "我们会使用您的设备信息展示更合适的广告。\n是否同意？", 40, {0.5f, 0.5f},
                     {0, 90}, {820, 240}, TextAnchor::MiddleCenter, kCaption);
    // Both buttons share this: it stores the choice, which ConsentLevel and Describe then report,
    // and removes the sheet.
    auto answer = [this](GdprConsent consent) {
        _settings.consent = consent;
        if (GameObject* sheet = _consentSheet.Get()) RemoveSheet(*sheet);
    };
    Button& agree = UiFactory::MakeButton(root, "Agree", "同意", "Art/UI/Common/Button", {0.5f, 0.5f},
                                          {-200, -170}, {340, 120});
    Button& refuse = UiFactory::MakeButton(root, "Refuse", "拒绝", "Art/UI/Common/Button", {0.5f, 0.5f},
                                           {200, -170}, {340, 120});
    SheetBindings& bindings = root.AddComponent<SheetBindings>();
    bindings.subscriptions.push_back(agree.onClick.Subscribe([answer] { answer(GdprConsent::Granted); }));
    bindings.subscriptions.push_back(refuse.onClick.Subscribe([answer] { answer(GdprConsent::Denied); }));
    _consentSheet = &root;
}

void LocalRewardedVideoSdk::Initialize(const std::string& appId, const std::string& appKey) {
    ++_initializations;
    // Judged anew on each call, so a later call with an empty id or key switches loading and
    // IsReady off again. Placements registered before a successful call are kept and start loading
    // after it.
    _initialized = !appId.empty() && !appKey.empty();
    if (!_initialized) Debug::LogError("the video SDK was started without an app id or key");
}

// Stores a bare pointer without owning it, so a listener must be removed before it is destroyed.
void LocalRewardedVideoSdk::AddListener(RewardedVideoListener& listener) {
    std::lock_guard lock(_listenersMutex);
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end())
        _listeners.push_back(&listener);
}

void LocalRewardedVideoSdk::RemoveListener(RewardedVideoListener& listener) {
    // Raise's task holds this mutex while it calls listeners, so this waits for a delivery in
    // progress. For the same reason a listener must not add or remove listeners from inside an
    // event: the mutex is not recursive.
    std::lock_guard lock(_listenersMutex);
    std::erase(_listeners, &listener);
}

void LocalRewardedVideoSdk::Raise(std::function<void(RewardedVideoListener&)> event) {
    // The list is read on delivery, not when the event is raised, so a listener removed in between
    // is not called. The event is moved into the task because the caller's copy is gone by then.
    _worker.Post([this, event = std::move(event)] {
        std::lock_guard lock(_listenersMutex);
        for (RewardedVideoListener* listener : _listeners) event(*listener);
    });
}

void LocalRewardedVideoSdk::SetAutoLoad(const std::vector<std::string>& placements) {
    for (const std::string& placement : placements)
        if (!_slots.contains(placement)) _slots[placement].loadAt = _now + _settings.loadSeconds;
}

bool LocalRewardedVideoSdk::IsReady(const std::string& placement) const {
    auto it = _slots.find(placement);
    // Nothing is ready while a video is on screen, which also makes Show refuse a second one. The
    // lookup uses find, so asking about an unknown placement does not register it.
    return _initialized && !_showing && it != _slots.end() && it->second.loaded;
}

void LocalRewardedVideoSdk::EnterScenario(const std::string& placement, const std::string& scenario) {
    // The last scenario entered stays in force for later showings of the placement until another
    // replaces it.
    _scenarios[placement] = scenario;
}

void LocalRewardedVideoSdk::Show(const std::string& placement,
                                 const std::map<std::string, std::string>& extras) {
    auto scenario = extras.find("Scenario");
    // A "Scenario" entry in the extras wins over the one entered before, and applies to this
    // showing alone.
    AdCallbackInfo info{placement, scenario != extras.end() ? scenario->second : _scenarios[placement]};
    if (!IsReady(placement)) {
        Raise([info](RewardedVideoListener& l) { l.onAdVideoPlayFail(info, {2001, "no video is ready"}); });
        return;
    }
    // The loaded video is used up before the PlayFail check, so a failed showing also has to wait
    // for a new load.
    _slots[placement].loaded = false;
    _slots[placement].loadAt = _now + _settings.loadSeconds;
    if (_settings.next == Next::PlayFail) {
        _settings.next = Next::Reward;  // one failure, then normal again
        Raise([info](RewardedVideoListener& l) {
            l.onAdVideoPlayFail(info, {2002, "the video could not be played"});
        });
        return;
    }
    // Has to be set before OpenOverlay, whose first Update reads it to fill in the countdown.
    _showing = Showing{info, _now, false};
    Raise([info](RewardedVideoListener& l) { l.onAdVideoStartEvent(info); });
    OpenOverlay();
    // With no length the countdown is over at once, so the end is handled here instead of a frame
    // later. With autoClose the reward is raised and the overlay closed before Show returns.
    if (_settings.videoSeconds <= 0) Tick(_now);
}

void LocalRewardedVideoSdk::Close() {
    // Makes a repeated close harmless: after the first there is no showing left, so no second
    // reward can be raised.
    if (!_showing) return;
    // A copy, because the info is still needed for the slot and the reset below destroys the
    // original.
    AdCallbackInfo info = _showing->info;
    if (_showing->ended) Raise([info](RewardedVideoListener& l) { l.onReward(info); });
    Raise([info](RewardedVideoListener& l) { l.onAdVideoClosedEvent(info); });
    // Restarts the wait for a placement that is still empty. One that was filled during the
    // showing stays loaded, since LoadDue skips it: with a load time of 1 second, that happens
    // during a 5 second video.
    _slots[info.placement].loadAt = _now + _settings.loadSeconds;
    _showing.reset();
    CloseOverlay();
}

void LocalRewardedVideoSdk::Click() {
    if (!_showing) return;
    std::string placement = _showing->info.placement;
    // A tap is just reported; the countdown and the showing go on.
    Raise([placement](RewardedVideoListener& l) { l.onAdClick(placement); });
}

void LocalRewardedVideoSdk::OpenOverlay() {
    // Removes a sheet that is still open, so that `_overlay` can refer to the new one without
    // losing track of the old.
    CloseOverlay();
    GameObject& root = _world.Create<RectTransform>("SdkVideoOverlay");
    root.AddComponent<Canvas>().sortingOrder = kOverlayOrder;
    GameObject& shade = UiFactory::Stretched(root, "Shade");
    shade.AddComponent<Image>().color = kShade;  // swallows every touch meant for the game below

    Image& screen = UiFactory::Picture(root, "Picture", "", {0.5f, 0.5f}, {0, 60}, {1000, 1000}, kScreen);
    Button& tap = screen.gameObject().AddComponent<Button>();
    tap.targetGraphic = &screen;

    VideoOverlay& overlay = root.AddComponent<VideoOverlay>();
    overlay.sdk = this;
    overlay.subscriptions.push_back(tap.onClick.Subscribe([this] { Click(); }));
    for (int i = 0; i < kBlocks; ++i) {
        Image& block = UiFactory::Picture(screen.gameObject(), "Block" + std::to_string(i), "", {0.5f, 0.5f},
                                          {0, 0}, {150, 150}, kBlockColours[i]);
        // The blocks lie on the picture, so they take no touches themselves and a tap on one still
        // counts as a tap on the picture.
        block.raycastTarget = false;
        overlay.blocks.push_back(&UiFactory::Rect(block.gameObject()));
    }
    UiFactory::Label(root, "Title", "广告", 44, {0, 1}, {40, -60}, {300, 80}, TextAnchor::MiddleLeft,
                     kCaption);
    overlay.countdown = &UiFactory::Label(root, "Countdown", "", 48, {0.5f, 0}, {0, 300}, {1000, 100},
                                          TextAnchor::MiddleCenter, kCaption);
    Button& close = UiFactory::MakeButton(root, "CloseBtn", "跳过", "Art/UI/Common/Button", {1, 1},
                                          {-40, -40}, {220, 100});
    overlay.subscriptions.push_back(close.onClick.Subscribe([this] { Close(); }));
    // Relies on MakeButton giving the button a child named "Text" that has a Text component; the
    // result is used without a check.
    overlay.closeCaption = close.gameObject().Find("Text")->GetComponent<Text>();
    // Fills in the countdown and places the blocks at once, so the sheet does not start with an
    // empty label and the blocks piled up in the middle.
    overlay.Update();
    _overlay = &root;
}

void LocalRewardedVideoSdk::CloseOverlay() {
    if (GameObject* overlay = _overlay.Get()) {
        // It goes at the end of the frame; until then it must not reach back here.
        if (auto* view = overlay->GetComponent<VideoOverlay>()) {
            view->sdk = nullptr;
            view->subscriptions.clear();
        }
        RemoveSheet(*overlay);
    }
    // Forgets the sheet right away, though it lasts until the end of the frame, so a further call
    // or a new showing does not treat it as open.
    _overlay.Reset();
}

}  // namespace bw
