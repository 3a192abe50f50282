#pragma once

#include <cstdint>

namespace bw {

// Real time for a window loop: the high-resolution counter since the clock was
// made, and a sleep that gives the processor back.
class FrameClock {
public:
    FrameClock();

    // Seconds since construction.
    double Seconds() const;
    // Sleeps about this long; nothing for zero or less.
    static void Sleep(double seconds);

private:
    uint64_t _start;
    double _frequency;
};

}  // namespace bw
