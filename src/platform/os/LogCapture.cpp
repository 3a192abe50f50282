/*
 * Collects log entries in memory: construction attaches the object to the global log, Record
 * appends a copy of each entry handed to it, and one mutex guards every access to the list.
 */
#include "platform/os/LogCapture.h"

#include <algorithm>

namespace bw {

LogCapture::LogCapture() { Log::Get().Attach(this); }

LogCapture::~LogCapture() { Log::Get().Detach(this); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

// Must not lock here: Count takes the same non-recursive mutex.
bool LogCapture::Contains(std::string_view substring) const { return Count(substring) > 0; }

int LogCapture::Count(std::string_view substring) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.text.find(substring) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void LogCapture::Record(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

}  // namespace bw
