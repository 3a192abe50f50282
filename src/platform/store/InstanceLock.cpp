#include "platform/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace bw {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataFolder,
                                                    std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    std::filesystem::path file = dataFolder / FileName;
    // Each open makes its own open file description, so a second Acquire in this process
    // conflicts with the first just as another process would.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK ? "another Brickwave is already running on " + dataFolder.string()
                                      : "cannot lock " + file.string() + ": " + std::strerror(reason);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(_fd); }

}  // namespace bw
