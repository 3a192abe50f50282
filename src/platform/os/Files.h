#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Files inside the game's data folder, addressed by paths relative to it. A path that is
// absolute, climbs out of the folder with ".." or passes through a symbolic link inside the
// folder is refused (logged, treated as absent).
class Files {
public:
    explicit Files(std::filesystem::path dataFolder);
    ~Files();  // ends a deferred sync
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    // "" and "." name the data folder itself.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    bool Exists(std::string_view relative) const;
    std::optional<std::string> ReadText(
        std::string_view relative) const;  // nullopt when missing or unreadable

    // Writes a temporary file beside the target, syncs it, renames it over the target and
    // syncs the folder, so a crash leaves either the old or the new content. Creates the
    // folders. On failure the old file is untouched, the failure is logged, and it returns false.
    bool WriteTextAtomic(std::string_view relative, std::string_view text);

    // From here until EndDeferredSync, WriteTextAtomic still replaces files whole but does
    // not wait for the disk; it remembers what it wrote. Only for the first-run defaults a
    // fresh profile writes before its first frame, which the next start would write again.
    void DeferSync();
    // Syncs every file and folder written since DeferSync; later writes sync at once again.
    // False when a sync failed (logged). Call it before the player can change anything.
    bool EndDeferredSync();
    bool syncDeferred() const;

    bool Delete(std::string_view relative);  // true when the file is gone afterwards
    // Deletes the temporary files WriteTextAtomic leaves beside `relative` when it is killed
    // part-way. Only for a folder no other process writes (the instance lock is held).
    void RemoveTemporaries(std::string_view relative);
    // Names of the regular files in a folder ending in `extension` ("json" or ".json";
    // empty = all), sorted. A missing folder lists nothing.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;
    bool CreateDirectories(std::string_view relative);
    // Renames a damaged file to "<name>.bad-<YYYYMMDD-HHMMSS>[-n]" beside it, keeping it for
    // inspection; `newName` receives the new file name.
    bool MoveAside(std::string_view relative, std::string& newName);

    // $XDG_DATA_HOME/brickwave, else $HOME/.local/share/brickwave, else <tmp>/brickwave.
    // The folder is not created here.
    static std::filesystem::path DefaultDataFolder();
    // Where rebuildable files go: $XDG_CACHE_HOME/brickwave, else ~/.cache/brickwave.
    static std::filesystem::path DefaultCacheFolder();

    // "<file>.<tag>-<YYYYMMDD-HHMMSS>" with "-2", "-3"... added until neither it nor
    // it + each of `companionSuffixes` exists.
    static std::filesystem::path FreeAsidePath(const std::filesystem::path& file, std::string_view tag,
                                               const std::vector<std::string>& companionSuffixes = {});

private:
    // A write made while the sync is deferred; false when it must sync now.
    bool RememberUnsynced(const std::filesystem::path& target);

    std::filesystem::path _dataFolder;
    mutable std::mutex _deferredMutex;
    bool _syncDeferred = false;
    std::set<std::filesystem::path> _unsynced;  // written files and their folders
};

}  // namespace bw
