/*
 * Measures real time as performance-counter ticks since construction divided by ticks per second,
 * and sleeps in whole milliseconds.
 */
#include "platform/window/FrameClock.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace bw {

FrameClock::FrameClock()
    : _start(SDL_GetPerformanceCounter()), _frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FrameClock::Seconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) / _frequency;
}

void FrameClock::Sleep(double seconds) {
    if (seconds <= 0) return;
    // Rounds to the nearest millisecond: 0.0166 s sleeps 17 ms, 0.0004 s becomes a delay of 0.
    SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000)));
}

}  // namespace bw
