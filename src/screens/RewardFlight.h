#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bw {

class Text;

// On a counter's label (the top bar's coins and stamina): while a reward flies
// to it, the label shows the count without what is still in the air, so it
// counts up as the pictures land, and bumps at each landing. The profile has
// changed already; once the last picture lands the label shows it again.
class FlightCounter : public Component {
public:
    static constexpr float kBumpSeconds = 0.22f;
    static constexpr float kBumpScale = 0.3f;

    std::function<int()> value;  // the count the profile holds

    void Expect(int amount) { _inFlight += amount; }
    void Land(int amount);
    int inFlight() const { return _inFlight; }
    void LateUpdate() override;
    void Inspect(FieldList& out) const override;

private:
    int _inFlight = 0;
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

    static void Fly(Counter counter, Vec2 fromScreen, int amount);
    // The middle of the picture at `path` on the screen, else the screen's middle.
    static Vec2 From(const std::string& path);
};

}  // namespace bw
