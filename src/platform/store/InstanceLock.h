#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace bw {

// Keeps a second game process off the same data folder: an exclusive flock on
// "<dataFolder>/brickwave.lock", held for the lifetime of this object. The kernel drops
// the lock when the process dies, so a crash leaves no stale lock behind.
class InstanceLock {
public:
    static constexpr const char* FileName = "brickwave.lock";

    // nullptr when the folder is already locked (by another process, or by another
    // InstanceLock in this one) or the lock file cannot be opened; `error` says which.
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& dataFolder, std::string& error);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace bw
