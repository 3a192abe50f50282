#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WallClock.h"

namespace bw {

// Answers "when does the next stamina point come, and has a new day begun?".
// Every frame while stamina is below the maximum it counts the stamina clock
// ("GetStrTime") down into "Countdown" and grants whole periods, also those that
// passed while the game was closed. Init (called once by the start-up) checks
// the day and, on the day already seen, waits for its end to raise the daily flag.
// A component of the start-up scene, beside the profile.
class TimeManager : public Component {
public:
    void Update() override;
    void Init();
    void Inspect(FieldList& out) const override;

    int64_t timeSpan = 0;  // ticks of 100 ns: the last difference computed
    LocalDateTime lastStaminaTime;

private:
    void GetStr();
    Coroutine AcrossDayCheck();
    // The stamina clock moment; an unreadable stored text restarts it from now.
    int64_t StaminaClockTicks(int64_t nowTicks);

    int64_t _resetSecondTotal = 0;
};

}  // namespace bw
