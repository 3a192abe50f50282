#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogCapture;

// The process-wide debug log. Every method may be called from any thread: the ad SDK's
// callbacks log from its worker thread while the main loop logs too.
// Lines on stderr and in the file read "[I] text", "[W] text", "[E] text".
// The file gets every entry; stderr those at or above the echo level.
class Log {
public:
    static constexpr size_t RecentCapacity = 1000;

    static Log& Get();

    void Write(LogLevel level, std::string_view text);
    // Into the file and the recent lines, never onto the terminal: for what the
    // libraries report (a missing sound card), which a player at a terminal need not read.
    void WriteQuietly(LogLevel level, std::string_view text);

    // The file never grows past this: a full file becomes "<name>.1" (one older file kept).
    static constexpr size_t MaxFileBytes = 8u << 20;
    // A longer entry is cut there in the file, with its full size noted.
    static constexpr size_t MaxLineBytes = 64u << 10;

    // Appends to the file, creating its folders. Returns false (and logs why) when it
    // cannot be opened; the log then goes on without a file.
    bool OpenFile(const std::filesystem::path& file);
    void CloseFile();
    void SetEcho(bool toStderr);
    bool Echoes() const;
    // Entries below `lowest` stay off stderr (the file and the captures still get them).
    void SetEchoLevel(LogLevel lowest);

    // The newest entries, oldest first, at most `max` of the last RecentCapacity.
    std::vector<LogEntry> Recent(size_t max = 200) const;
    void ClearRecent();

    // $XDG_STATE_HOME/brickwave, else $HOME/.local/state/brickwave, else dataFolder.
    static std::filesystem::path DefaultStateFolder(const std::filesystem::path& dataFolder);
    static constexpr const char* FileName = "brickwave.log";

    static char LevelLetter(LogLevel level);

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

private:
    friend class LogCapture;
    void WriteEntry(LogLevel level, std::string_view text, bool mayEcho);

    Log() = default;
    void Attach(LogCapture* capture);
    void Detach(LogCapture* capture);
    void RotateLocked();

    mutable std::mutex _mutex;
    std::deque<LogEntry> _recent;
    std::vector<LogCapture*> _captures;  // registered by LogCapture's own lifetime
    std::ofstream _file;
    std::filesystem::path _path;
    size_t _fileBytes = 0;
    bool _echo = true;
    LogLevel _echoFrom = LogLevel::Info;
};

}  // namespace bw
