#pragma once

#include <functional>
#include <string>

namespace bw {

// Lines from a file descriptor (the driver's stdin) that a stop request can interrupt. A
// blocking read can miss a signal: it may land on another thread, or between the check of
// the stop flag and the read. This reader waits in short polls and asks `stopped` between
// them, so a stop is seen within a tenth of a second wherever the signal went.
class InputLines {
public:
    explicit InputLines(int fd) : _fd(fd) {}

    // The next line without its newline; false at the end of input, on a read error or when
    // `stopped` answers true. A last line without a newline is still returned.
    bool Next(std::string& line, const std::function<bool()>& stopped);

private:
    bool TakeBufferedLine(std::string& line);
    int _fd;
    std::string _buffer;
    bool _ended = false;
};

}  // namespace bw
