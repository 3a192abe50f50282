/*
 * Turns paths relative to the data folder into real ones and reads, replaces, lists, deletes and
 * renames files there, reporting failures through the log and return values. The member functions
 * that take a relative path pass it through Resolve first, and a refused path ends the call as if
 * nothing were there. A write goes to a temporary file that is renamed over its target, with a
 * sync of the file before and of the folder after. Between DeferSync and EndDeferredSync those
 * syncs are skipped and the paths collected in a mutex-guarded set, which EndDeferredSync then
 * works through. The static functions pick the default folders and free names without needing an
 * instance.
 */
#include "platform/os/Files.h"

#include <fcntl.h>
#ifdef __ANDROID__
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/os/Debug.h"
#include "platform/os/DiskWait.h"
#include "platform/os/StorageSync.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

// Read this before any other system call, since errno keeps just the latest failure.
std::string ErrnoText() { return std::strerror(errno); }

// Owns one descriptor and closes it on scope exit, so the early returns below leak nothing. It
// cannot be copied, because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    // Callers that must know whether the close succeeded call this themselves, as the destructor
    // drops the result. The field is reset to -1, so the destructor's later call does nothing and
    // returns true.
    bool Close() {
        if (_fd < 0) return true;
        int result = ::close(_fd);
        _fd = -1;
        return result == 0;
    }

private:
    int _fd;
};

// write may accept less than it was given: if 4096 of 10000 bytes go through, the view shrinks to
// the remaining 5904 and the loop goes on. An interrupted call is repeated. Empty text succeeds
// without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes a rename in the folder durable: syncing a file covers its content, not the folder entry
// that names it. The timer starts after the open, so only the sync counts as waiting for the disk.
bool SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DiskWait::Scope wait;
    return fd.Valid() && ::fsync(fd.Get()) == 0;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The result takes 15 characters and a terminator, such as "20260105-101500", so 32 bytes are
    // ample. Its fixed width makes names sort by time.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Gives an empty path when the variable is unset, empty or relative; a relative one would make the
// folder depend on the working directory.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

Files::Files(fs::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

Files::~Files() { EndDeferredSync(); }

// Works on the normalised path, so "a/../b" becomes "b" and is accepted, while "a/../../b" becomes
// "../b" and is refused. After normalising, a ".." that climbs out can stand only at the front, so
// testing the first part is enough.
std::optional<fs::path> Files::Resolve(std::string_view relative) const {
    fs::path path(relative);
    fs::path normal = path.lexically_normal();
    bool escapes = !normal.empty() && *normal.begin() == "..";
    // An embedded NUL is refused because system calls stop at it and would open a shorter path
    // than the one checked here.
    if (relative.find('\0') != std::string_view::npos || path.has_root_name() || path.has_root_directory() ||
        escapes) {
        std::string shown(relative);
        std::replace(shown.begin(), shown.end(), '\0', '?');
        Debug::LogError("refused a file path outside the data folder: \"" + shown + "\"");
        return std::nullopt;
    }
    if (normal.empty() || normal == ".") return _dataFolder;
    // A link inside the folder could lead a write anywhere: no part of the path may be one.
    fs::path walked = _dataFolder;
    // The walk begins below the data folder, which may itself be a link. Parts that do not exist
    // yet are not links, so paths for new files pass.
    for (const fs::path& part : normal) {
        walked /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(walked, ec))) {
            Debug::LogError("refused a file path through a symbolic link in the data folder: " +
                            walked.string());
            return std::nullopt;
        }
    }
    return _dataFolder / normal;
}

bool Files::Exists(std::string_view relative) const {
    auto path = Resolve(relative);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

std::optional<std::string> Files::ReadText(std::string_view relative) const {
    auto path = Resolve(relative);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open shows in the state of `in`. An empty file sets the fail bit on `text` instead,
    // so it comes back as an empty string and not as nullopt.
    if (!in.good() && !in.eof()) {
        Debug::LogError("cannot read " + path->string());
        return std::nullopt;
    }
    return std::move(text).str();
}

// The order is what protects the old file: write, sync, close, then rename. Renaming before the
// sync could leave the target's name on content that a power cut loses.
bool Files::WriteTextAtomic(std::string_view relative, std::string_view text) {
    auto target = Resolve(relative);
    if (!target) return false;
    // "saves/" has no file name, and "" or "." resolves to the data folder itself, whose temporary
    // file would land outside it.
    if (target->filename().empty() || *target == _dataFolder) {
        Debug::LogError("cannot write a file without a name: \"" + std::string(relative) + "\"");
        return false;
    }
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) {
        Debug::LogError("cannot create the folder " + target->parent_path().string() + ": " + ec.message());
        return false;
    }
    // Process id and counter together keep two threads or two processes from sharing a temporary
    // name. It lies in the target's own folder because rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    fs::path temp = *target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    auto fail = [&](const std::string& what) {
        // Taken first, because unlink can overwrite errno.
        std::string reason = ErrnoText();
        ::unlink(temp.c_str());
        Debug::LogError("cannot write " + target->string() + " (" + what + ": " + reason +
                        "); the previous file is kept");
        return false;
    };
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.Valid()) return fail("create a temporary file");
    if (!WriteAll(fd.Get(), text)) return fail("write");
    // Asked once and kept, so that the file sync and the folder sync below follow the same
    // decision even if another thread ends the deferral in between.
    const bool deferred = RememberUnsynced(*target);
    if (!deferred)
        if (DiskWait::Scope wait; ::fsync(fd.Get()) != 0) return fail("sync");
    // Closed by hand because a close can still report a failed write, which must stop the rename.
    if (!fd.Close()) return fail("close");
    if (::rename(temp.c_str(), target->c_str()) != 0) return fail("replace");
    if (!deferred && !SyncFolder(target->parent_path())) {
        // The new content is in place; only its durability across a power cut is in doubt.
        Debug::LogWarning("cannot sync the folder of " + target->string() + ": " + ErrnoText());
    }
    StorageSync::Request();
    return true;
}

void Files::DeferSync() {
    std::lock_guard lock(_deferredMutex);
    _syncDeferred = true;
}

bool Files::syncDeferred() const {
    std::lock_guard lock(_deferredMutex);
    return _syncDeferred;
}

// Tests the flag and records the paths under one lock, so EndDeferredSync cannot slip in between.
// The set drops repeats: ten files in one folder leave eleven entries.
bool Files::RememberUnsynced(const fs::path& target) {
    std::lock_guard lock(_deferredMutex);
    if (!_syncDeferred) return false;
    _unsynced.insert(target);
    _unsynced.insert(target.parent_path());
    return true;
}

// Takes the set out under the lock and syncs after releasing it, so other threads' writes do not
// block on the disk. A second call, such as the destructor's, finds an empty set and returns true.
bool Files::EndDeferredSync() {
    std::set<fs::path> unsynced;
    {
        std::lock_guard lock(_deferredMutex);
        _syncDeferred = false;
        unsynced.swap(_unsynced);
    }
    bool synced = true;
    // Files before folders: a folder entry must not name content the disk has not got.
    for (bool folders : {false, true}) {
        for (const fs::path& path : unsynced) {
            std::error_code ec;
            const bool isFolder = fs::is_directory(path, ec);
            // Each pass handles one kind. Paths deleted since they were written are skipped and do
            // not count as failures.
            if (isFolder != folders || (!isFolder && !fs::exists(path, ec))) continue;
            FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (isFolder ? O_DIRECTORY : 0)));
            DiskWait::Scope wait;
            if (fd.Valid() && ::fsync(fd.Get()) == 0) continue;
            synced = false;
            Debug::LogError("cannot sync " + path.string() + ": " + ErrnoText());
        }
    }
    return synced;
}

void Files::RemoveTemporaries(std::string_view relative) {
    auto target = Resolve(relative);
    if (!target) return;
    // For "save.json" this matches names like "save.json.tmp-812-0", the form WriteTextAtomic
    // gives its temporary files.
    const std::string prefix = target->filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(target->parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        // Kept apart from `ec`, which ends the loop: one file that cannot be removed does not stop
        // the rest.
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (removeError)
            Debug::LogWarning("cannot remove the unfinished " + it->path().string() + ": " +
                              removeError.message());
        else
            Debug::Log("removed the unfinished write " + it->path().string());
    }
}

bool Files::Delete(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    // Removing a missing file sets no error, so it counts as success. A folder that still has
    // entries does set one.
    fs::remove(*path, ec);
    if (ec) Debug::LogError("cannot delete " + path->string() + ": " + ec.message());
    return !ec;
}

std::vector<std::string> Files::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names;
    auto path = Resolve(folder);
    if (!path) return names;
    std::string wanted(extension);
    if (!wanted.empty() && wanted.front() != '.') wanted.insert(wanted.begin(), '.');
    std::error_code ec;
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Compares just the part from the last dot, case included. Asking for "json" therefore
        // leaves out "a.json.tmp-812-0" and "a.json.bad-20260105-101500".
        if (wanted.empty() || it->path().extension() == wanted)
            names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting gives callers a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder that already exists sets no error and counts as success.
bool Files::CreateDirectories(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec) Debug::LogError("cannot create the folder " + path->string() + ": " + ec.message());
    return !ec;
}

// Returns false for a missing file without logging more. `newName` is changed only on success.
bool Files::MoveAside(std::string_view relative, std::string& newName) {
    auto path = Resolve(relative);
    std::error_code ec;
    if (!path || !fs::exists(*path, ec)) return false;
    // The name must be free, because rename would silently replace a file already there.
    fs::path aside = FreeAsidePath(*path, "bad");
    fs::rename(*path, aside, ec);
    if (ec) {
        Debug::LogError("cannot move " + path->string() + " aside to " + aside.string() + ": " +
                        ec.message());
        return false;
    }
    newName = aside.filename().string();
    Debug::LogWarning("moved " + path->string() + " aside to " + aside.string());
    return true;
}

namespace {

// The game's folder under an XDG base folder, else under its usual place in
// the home folder, else in the temporary folder.
fs::path UserFolder(const char* xdgVariable, const char* underHome, const char* inTemp) {
    // With no usable XDG variable and HOME=/home/a, the cache folder becomes
    // /home/a/.cache/brickwave.
    if (auto base = AbsoluteFromEnvironment(xdgVariable); !base.empty()) return base / "brickwave";
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / underHome / "brickwave";
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path("/tmp") : temp) / inTemp;
}

#ifdef __ANDROID__
// A phone's app keeps its files in its own storage, which SDL asks the system for.
fs::path AppStorage() {
    fs::path folder;
    // SDL allocates the string, so it is freed once copied. On null the folder stays empty and the
    // callers fall back to UserFolder.
    if (char* pref = SDL_GetPrefPath("example", "brickwave")) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}
#endif

}  // namespace

fs::path Files::DefaultCacheFolder() {
#ifdef __ANDROID__
    // On Android the cache is a subfolder of what DefaultDataFolder returns.
    if (auto storage = AppStorage(); !storage.empty()) return storage / "cache";
#endif
    return UserFolder("XDG_CACHE_HOME", ".cache", "brickwave-cache");
}

fs::path Files::DefaultDataFolder() {
#ifdef __ANDROID__
    if (auto storage = AppStorage(); !storage.empty()) return storage;
#endif
    return UserFolder("XDG_DATA_HOME", ".local/share", "brickwave");
}

// Companions are files that share the main name plus a suffix and must be able to move with it.
// With the suffix "-wal", a candidate is rejected if either it or candidate + "-wal" exists.
fs::path Files::FreeAsidePath(const fs::path& file, std::string_view tag,
                              const std::vector<std::string>& companionSuffixes) {
    std::string base = file.string() + "." + std::string(tag) + "-" + LocalTimestamp();
    auto taken = [&](const std::string& candidate) {
        std::error_code ec;
        if (fs::exists(candidate, ec)) return true;
        return std::any_of(companionSuffixes.begin(), companionSuffixes.end(),
                           [&](const std::string& suffix) {
                               std::error_code companionError;
                               return fs::exists(candidate + suffix, companionError);
                           });
    };
    std::string candidate = base;
    // The timestamp counts whole seconds, so a second file set aside within the same second gets
    // "-2", the next "-3".
    for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace bw
