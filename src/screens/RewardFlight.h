#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Text;

// On a counter's label (the top bar's coins and stamina, an item button's
// count): while a reward flies to it, the label shows the count it had when the
// flight began plus what has landed, never more than the profile holds, so it
// counts up as the pictures land and bumps at each landing. Once the last one
// lands the label shows the profile's count again.
class FlightCounter : public Component {
public:
    static constexpr float kBumpSeconds = 0.22f;
    static constexpr float kBumpScale = 0.3f;

    std::function<int()> value;  // the count the profile holds

    // `granted`: the profile holds the amount already (else it comes while the pictures fly).
    void Expect(int amount, bool granted);
    void Land(int amount);
    int inFlight() const { return _inFlight; }
    void LateUpdate() override;
    void Inspect(FieldList& out) const override;

private:
    int _inFlight = 0;
    int _shown = 0;  // the count the flights started from, and what has landed since
    float _bumpLeft = 0;
};

// One picture of a reward on its way: from where the reward was won along an
// arc to its counter, in real time (rewards also fly while the game is paused).
class FlyingReward : public Component {
public:
    Vec2 from, to, bend;  // canvas units from the screen's middle
    float delay = 0, seconds = 0.6f;
    std::function<void()> landed;

    void Update() override;

private:
    float _age = 0;
};

// Answers "show this reward flying to its counter": a few pictures fly from a
// point of the screen to their counter (the top bar's coins or stamina on the
// menus, an item button's count in a level), which counts up as they land, with
// a sound. Where that counter does not show, nothing flies.
struct RewardFlights {
    enum class Counter { Coins, Stamina, DestroyItem, ChangeItem };
    static constexpr float kSeconds = 0.6f;
    static constexpr float kStagger = 0.07f;

    static void Fly(Counter counter, Vec2 fromScreen, int amount, bool granted = true);
    // The same to another label of the same count (`labelPath`, the pictures
    // landing on `iconPath`). False when nothing flies.
    static bool FlyTo(Counter counter, const std::string& labelPath, const std::string& iconPath,
                      Vec2 fromScreen, int amount, bool granted = true);
    // The middle of the picture at `path` on the screen, else the screen's middle.
    static Vec2 From(const std::string& path);
};

}  // namespace bw
