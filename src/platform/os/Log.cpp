/*
 * Sends each entry to stderr, the log file, the attached captures and a bounded list of recent
 * entries. Write and WriteQuietly both end in WriteEntry, which does all of this under one mutex,
 * so entries from different threads keep the same order everywhere. The same mutex guards the
 * settings and the file, whose running byte count decides when RotateLocked swaps it.
 */
#include "platform/os/Log.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "platform/os/LogCapture.h"

namespace bw {

namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    // The XDG rules say relative values are invalid and must be ignored.
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

Log& Log::Get() {
    static Log instance;
    return instance;
}

char Log::LevelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return 'W';
        case LogLevel::Error:
            return 'E';
        case LogLevel::Info:
            break;
    }
    return 'I';
}

void Log::Write(LogLevel level, std::string_view text) { WriteEntry(level, text, true); }

void Log::WriteQuietly(LogLevel level, std::string_view text) { WriteEntry(level, text, false); }

void Log::WriteEntry(LogLevel level, std::string_view text, bool mayEcho) {
    LogEntry entry{level, std::string(text)};
    std::lock_guard lock(_mutex);
    if (_echo && mayEcho && level >= _echoFrom) std::cerr << '[' << LevelLetter(level) << "] " << text << '\n';
    if (_file.is_open()) {
        std::string_view line = text.substr(0, MaxLineBytes);
        _file << '[' << LevelLetter(level) << "] " << line;
        if (line.size() < text.size()) _file << " ... (" << text.size() << " bytes)";
        _file << '\n';
        _file.flush();  // the last lines before a crash are the ones that matter
        // The 32 is a rounded-up allowance for what surrounds the text: a cut 70000-byte entry
        // adds 4 bytes of prefix, 18 of size note and a newline, 23 in all.
        _fileBytes += line.size() + 32;
        if (_fileBytes > MaxFileBytes) RotateLocked();
    }
    // Runs with _mutex held, so Record must not write to the log: the mutex is not recursive and
    // the thread would block on itself.
    for (LogCapture* capture : _captures) capture->Record(entry);
    if (_recent.size() == RecentCapacity) _recent.pop_front();
    _recent.push_back(std::move(entry));
}

// Moves the full log to "<name>.1" (replacing the older one) and starts a new file.
void Log::RotateLocked() {
    // The caller must already hold _mutex.
    _file.close();
    std::error_code ec;
    std::filesystem::rename(_path, std::filesystem::path(_path.string() + ".1"), ec);
    // After a failed rename the full file is still at _path, so it is emptied to keep the size
    // limit; otherwise append mode creates a new one.
    _file.open(_path, std::ios::out | (ec ? std::ios::trunc : std::ios::app) | std::ios::binary);
    _fileBytes = 0;
}

bool Log::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    {
        std::lock_guard lock(_mutex);
        if (_file.is_open()) _file.close();
        _path = file;
        std::error_code sizeError;
        auto size = std::filesystem::file_size(file, sizeError);
        // A file that does not exist yet has no size and counts as 0; one left over the limit by
        // an earlier run is rotated before anything is added.
        _fileBytes = sizeError ? 0 : static_cast<size_t>(size);
        if (_fileBytes > MaxFileBytes) {
            _file.open(file, std::ios::out | std::ios::app | std::ios::binary);
            RotateLocked();
        } else {
            _file.open(file, std::ios::out | std::ios::app | std::ios::binary);
        }
        if (_file.is_open()) return true;
    }
    // Stands outside the locked block because Write takes _mutex itself.
    Write(LogLevel::Error, "cannot open the log file " + file.string() +
                               (ec ? " (" + ec.message() + ")" : std::string()) + "; logging to stderr only");
    return false;
}

void Log::CloseFile() {
    std::lock_guard lock(_mutex);
    if (_file.is_open()) _file.close();
}

void Log::SetEcho(bool toStderr) {
    std::lock_guard lock(_mutex);
    _echo = toStderr;
}

void Log::SetEchoLevel(LogLevel lowest) {
    std::lock_guard lock(_mutex);
    _echoFrom = lowest;
}

bool Log::Echoes() const {
    std::lock_guard lock(_mutex);
    return _echo;
}

std::vector<LogEntry> Log::Recent(size_t max) const {
    std::lock_guard lock(_mutex);
    size_t count = std::min(max, _recent.size());
    // With 300 entries held and max 200, the copy starts at index 100.
    return {_recent.end() - static_cast<std::ptrdiff_t>(count), _recent.end()};
}

void Log::ClearRecent() {
    std::lock_guard lock(_mutex);
    _recent.clear();
}

std::filesystem::path Log::DefaultStateFolder(const std::filesystem::path& dataFolder) {
    if (auto state = AbsoluteFromEnvironment("XDG_STATE_HOME"); !state.empty()) return state / "brickwave";
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / ".local/state/brickwave";
    return dataFolder;
}

void Log::Attach(LogCapture* capture) {
    std::lock_guard lock(_mutex);
    _captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
    std::lock_guard lock(_mutex);
    // Taking the lock waits for a write in progress, so no thread is still calling the capture
    // once this returns and it may be destroyed.
    std::erase(_captures, capture);
}

}  // namespace bw
