/*
 * Sends reward pictures across the canvas and makes a counter's label count up as they arrive.
 * FlyTo finds the label, attaches a FlightCounter on first use, announces the whole amount through
 * Expect and then creates the pictures, each with a share and a landing callback. Every
 * FlyingReward moves itself by unscaled time and at its end runs that callback, which calls Land
 * on the counter. The shares add up to the announced amount, so once all have landed the in-flight
 * total is back at zero.
 */
#include "screens/RewardFlight.h"

#include <algorithm>
#include <string>

#include "data/GameBaseModel.h"
#include "data/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenSound.h"

namespace bw {

namespace {

constexpr Vec2 kIconSize{96, 96};

struct CounterParts {
    const char* label;
    const char* icon;  // where the pictures land
    std::string picture;
};

CounterParts PartsOf(RewardFlights::Counter counter) {
    switch (counter) {
        case RewardFlights::Counter::Coins:
            return {"Canvas/Hud/Hud(Clone)/Gold/GoldNum", "Canvas/Hud/Hud(Clone)/Gold/Icon",
                    ScreenKit::IconSprite(KitIcon::Coin)};
        case RewardFlights::Counter::Stamina:
            return {"Canvas/Hud/Hud(Clone)/Str/StrBtn/StrNum", "Canvas/Hud/Hud(Clone)/Str/Icon",
                    ScreenKit::IconSprite(KitIcon::Bolt)};
        case RewardFlights::Counter::DestroyItem:
            return {"Canvas/Hud/HudPanel(Clone)/DestroyBtn/Have/Text", "Canvas/Hud/HudPanel(Clone)/DestroyBtn/Icon",
                    "Item/itemDestroy"};
        case RewardFlights::Counter::ChangeItem:
            return {"Canvas/Hud/HudPanel(Clone)/ChangeBtn/Have/Text", "Canvas/Hud/HudPanel(Clone)/ChangeBtn/Icon",
                    "Item/itemChange"};
    }
    return {"", "", ""};
}

// Read anew at each call, so the label follows a profile that changes during a flight; without a
// profile the count is 0.
int ValueOf(RewardFlights::Counter counter) {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!profile) return 0;
    switch (counter) {
        case RewardFlights::Counter::Coins:
            return profile->Cion();
        case RewardFlights::Counter::Stamina:
            return profile->Strength();
        case RewardFlights::Counter::DestroyItem:
            return profile->ItemDestroyNum();
        case RewardFlights::Counter::ChangeItem:
            return profile->ItemChangeNum();
    }
    return 0;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void FlightCounter::Expect(int amount, bool granted) {
    // The start value is taken only when nothing is in flight; a further reward joins the running
    // count. With 500 coins in the profile after a granted 100 it starts at 400, and another 50
    // granted mid-flight still ends at 550.
    if (_inFlight <= 0 && value) _shown = value() - (granted ? amount : 0);
    _inFlight += amount;
}

void FlightCounter::Land(int amount) {
    _inFlight = std::max(0, _inFlight - amount);
    _shown += amount;
    _bumpLeft = kBumpSeconds;
}

void FlightCounter::LateUpdate() {
    // An idle counter leaves the text alone, so other code can write the label between flights.
    if (_inFlight <= 0 && _bumpLeft <= 0) return;
    // During a flight the smaller count is shown, so an amount the profile does not hold yet
    // cannot appear early.
    if (Text* label = GetComponent<Text>(); label && value)
        label->text = std::to_string(_inFlight > 0 ? std::min(value(), _shown) : value());
    _bumpLeft = std::max(0.0f, _bumpLeft - Time::unscaledDeltaTime());
    // Up quickly, back gently.
    float t = 1 - _bumpLeft / kBumpSeconds;
    // Peaks at t = 0.3, after 0.066 s, with the label at 1.3 times its size. When the time runs
    // out grow is 0, so the last pass restores scale 1.
    float grow = _bumpLeft > 0 ? kBumpScale * (t < 0.3f ? t / 0.3f : (1 - t) / 0.7f) : 0;
    if (GameSettings::Instance().reducedMotion()) grow = 0;  // the count still goes up, without the bump
    transform().SetLocalScale({1 + grow, 1 + grow, 1});
    Engine::Current().RequestFrameIn(0);
}

void FlightCounter::Inspect(FieldList& out) const {
    out.Field("inFlight", _inFlight);
    out.Field("bumping", _bumpLeft > 0);
}

void FlyingReward::Update() {
    _age += Time::unscaledDeltaTime();
    Engine::Current().RequestFrameIn(0);
    auto* rect = gameObject().transformAs<RectTransform>();
    float t = std::clamp((_age - delay) / seconds, 0.0f, 1.0f);
    if (rect) {
        float s = Smooth(t);
        // A quadratic arc through `bend`, shrinking a little into the counter.
        Vec2 p = from * ((1 - s) * (1 - s)) + bend * (2 * s * (1 - s)) + to * (s * s);
        rect->SetAnchoredPosition(p);
        // Hidden until the delay is over, then shrinking from full size to 0.65 at the counter.
        float size = _age < delay ? 0 : 1 - 0.35f * s;
        rect->SetLocalScale({size, size, 1});
    }
    if (t < 1) return;
    if (landed) landed();
    // Cleared so that another Update before the object is gone cannot count the share twice.
    landed = nullptr;
    Destroy(gameObject());
}

Vec2 RewardFlights::From(const std::string& path) {
    GameObject* object = Engine::Current().world().Find(path);
    if (Graphic* g = object ? object->GetComponent<Graphic>() : nullptr) return g->ScreenRect().Center();
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
}

void RewardFlights::Fly(Counter counter, Vec2 fromScreen, int amount, bool granted) {
    const CounterParts parts = PartsOf(counter);
    FlyTo(counter, parts.label, parts.icon, fromScreen, amount, granted);
}

bool RewardFlights::FlyTo(Counter counter, const std::string& labelPath, const std::string& iconPath,
                          Vec2 fromScreen, int amount, bool granted) {
    World& world = Engine::Current().world();
    const CounterParts parts = PartsOf(counter);
    GameObject* label = world.Find(labelPath);
    GameObject* layer = world.Find("Canvas/Pop");
    float scale = ScreenKit::CanvasScale();
    // Tested before Expect, so a false result leaves the counter untouched and the caller can set
    // the label itself, as PopCoinWallet does.
    if (!label || !label->activeInHierarchy() || !layer || amount <= 0 || scale <= 0) return false;
    auto* counted = label->GetComponent<FlightCounter>();
    if (!counted) {
        counted = &label->AddComponent<FlightCounter>();
        counted->value = [counter] { return ValueOf(counter); };
    }
    counted->Expect(amount, granted);
    // The label may go while pictures fly: the callback then skips the count but still plays the
    // sound.
    Ref<FlightCounter> target(counted);

    const Vec2 from = ScreenKit::ToCanvas(fromScreen, scale), to = ScreenKit::ToCanvas(From(iconPath), scale);
    // Coins come in a handful of pictures; points and items one picture each.
    const int pictures = counter == Counter::Coins ? std::clamp(amount / 100, 3, 10) : std::clamp(amount, 1, 10);
    const AudioClipPtr landing = ScreenSound::Load("Music/CoinShort");
    // 250 coins make 3 pictures worth 83, 83 and 84; 25 stamina make 10, nine worth 2 and the last
    // 7.
    for (int i = 0; i < pictures; ++i) {
        // Each picture carries its share; the last one the rest.
        const int share = i + 1 < pictures ? amount / pictures : amount - (amount / pictures) * (pictures - 1);
        Image& picture =
            UiFactory::Picture(*layer, "RewardFlight", parts.picture, {0.5f, 0.5f}, from, kIconSize);
        picture.raycastTarget = false;
        picture.transform().SetLocalScale({0, 0, 1});
        auto& flight = picture.gameObject().AddComponent<FlyingReward>();
        // Six different start points before they repeat: picture 0 is shifted by (-40, 0), picture
        // 1 by (0, 30).
        flight.from = from + Vec2{static_cast<float>((i % 3) - 1) * 40, static_cast<float>((i % 2) * 30)};
        flight.to = to;
        // Out to the side first, so the pictures fan out before they gather.
        flight.bend = (from + to) * 0.5f + Vec2{(i % 2 ? 1.0f : -1.0f) * (180 + 25.0f * static_cast<float>(i)), 0};
        // Reduced motion: the same flight in half the time.
        const GameSettings& settings = GameSettings::Instance();
        // The tenth picture waits 0.63 s before MotionSeconds adjusts it, so the landings come one
        // after another.
        flight.delay = settings.MotionSeconds(kStagger * static_cast<float>(i));
        flight.seconds = settings.MotionSeconds(kSeconds);
        flight.landed = [target, share, landing] {
            if (FlightCounter* c = target.Get()) c->Land(share);
            ScreenSound::Play(landing);
        };
    }
    return true;
}

}  // namespace bw
