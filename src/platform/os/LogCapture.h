#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "platform/os/Log.h"

namespace bw {

// Records every log entry written while it is alive, from any thread. Several may be
// alive at once (nested); each sees the entries written during its own lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;  // a copy: other threads may still be writing
    bool Contains(std::string_view substring) const;
    int Count(std::string_view substring) const;  // entries whose text contains it
    void Clear();

private:
    friend class Log;
    void Record(const LogEntry& entry);

    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace bw
