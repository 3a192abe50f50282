#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

// The player preferences: int, float and string values by key, kept in one SQLite file.
// Every value is loaded at opening, so reads are memory lookups (the stamina timer reads
// each frame). Writes change memory at once and join a pending set that Flush commits in
// one transaction; WAL with synchronous=FULL makes a flushed value survive a crash or a
// power cut. Safe to call from any thread: the window flushes from SDL's event watch when
// the app goes to the background, which on mobile runs on the system's thread.
class PrefsStore {
public:
    // Opens or creates the store. A file that is not a database, is cut short, carries
    // unknown format numbers, fails the full integrity check, holds a row that does not
    // match its checksum (over key, kind and value) or holds another schema is
    // renamed to "<name>.corrupt-<YYYYMMDD-HHMMSS>[-n]" (with its -wal and -shm), never
    // deleted; an empty store beside a backup with values goes to "<name>.empty-...". Then a
    // sound backup takes the missing store's place, else an empty store starts. Returns
    // nullptr only when no usable store can be opened for writing; `error` then says why.
    //
    // A store this call creates (no file, no backup to restore) holds nothing yet but the
    // first-run defaults that every start writes again. With NewStoreSync::Deferred its
    // commits stay atomic but do not wait for the disk until EndDeferredSync, so a fresh
    // profile's first screen does not wait on a dozen syncs. A store that already existed
    // always syncs at once.
    enum class NewStoreSync { Immediate, Deferred };
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, std::string& error,
                                            NewStoreSync newStoreSync = NewStoreSync::Immediate);

    ~PrefsStore();  // commits what is still pending, as a clean quit must
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key holds one kind; asking for another kind gives the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    // Each write replaces the key's value and kind.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t PendingCount() const;

    // Runs `write` so that every Set and Delete it makes becomes pending at once when it
    // returns: no Flush, from this thread or another, ever commits only part of them. Reads
    // inside see the new values. A nested call joins the outer one. When `write` throws out
    // of the outermost call, memory goes back to what it was before and nothing of it
    // becomes pending. Another thread's group waits until this one has ended.
    void Together(const std::function<void()>& write);

    // Commits the pending set in one transaction. On failure the transaction is rolled back,
    // the disk keeps its previous state, the pending set is kept for the next Flush, the
    // error is logged and it returns false. Nothing pending: true without touching the disk.
    bool Flush();

    // Makes everything committed so far durable (the journal, the file and its folder are
    // synced) and every later flush waits for the disk again. Call it before the player can
    // change anything; the destructor calls it too. False when a sync failed (logged).
    bool EndDeferredSync();
    bool syncDeferred() const;

    nlohmann::json Dump() const;  // key -> number or string
    // What the file holds: the committed values, without the pending ones.
    nlohmann::json DumpFlushed() const;

    const std::filesystem::path& File() const { return _file; }
    bool RecoveredFromCorruption() const { return !_movedAside.empty(); }
    // The store was damaged, missing or empty and its last good copy "<name>.bak" was put in
    // its place. The backup is taken with SQLite's online backup after a successful flush (at
    // most every few seconds, at once after DeleteAll) and at closing, written beside, synced
    // and renamed over the old one.
    bool RestoredFromBackup() const { return _restoredFromBackup; }
    const std::filesystem::path& MovedAsidePath() const { return _movedAside; }

    // Caps the database at its current page count, so a flush that needs more room fails
    // the way a full disk makes it fail (SQLITE_FULL, part-way through the transaction).
    // Works for root too, unlike a read-only file.
    void SimulateDiskFullForTests(bool full);
    // From here on nothing reaches the disk, not even at closing: the store is left the
    // way a killed process leaves it.
    void SimulateKillForTests();

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using CachedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;  // look up by string_view without building a string
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    PrefsStore(std::filesystem::path file, Database db, std::filesystem::path movedAside);
    bool Load(std::string& error);
    // The value of a row of the prefs table, or nullopt when it has none of its kind.
    static std::optional<Value> RowValue(sqlite3_stmt* row);
    bool WritePending();
    bool WriteBackup();
    bool EndDeferredSyncLocked();
    size_t PendingCountLocked() const { return _pending.size() + (_pendingDeleteAll ? 1 : 0); }
    void Set(std::string_view key, Value value);
    bool InOwnGroupLocked() const;
    void RememberBeforeGroupLocked(std::string_view key);
    void BeginGroup();
    void EndGroup(bool keep);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path _file;
    Database _db;
    // Prepared at the first flush and kept: a save's flush binds them once per key.
    // Declared after the database, so they are finalized before it closes.
    CachedStatement _upsert, _erase;
    std::filesystem::path _movedAside;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> _values;
    std::map<std::string, std::optional<Value>, std::less<>> _pending;  // nullopt = delete the key
    bool _pendingDeleteAll = false;
    // The open group: its writes wait here until it ends, so a flush never sees half of them.
    std::map<std::string, std::optional<Value>, std::less<>> _staged;
    bool _stagedDeleteAll = false;
    std::map<std::string, std::optional<Value>, std::less<>> _beforeGroup;  // first touch in the group
    std::thread::id _groupOwner;
    int _groupDepth = 0;
    std::condition_variable _groupEnded;
    std::optional<long long> _normalMaxPageCount;
    bool _restoredFromBackup = false;
    bool _checksums = true;  // false while an older table form could not be moved over
    bool _killed = false;
    bool _syncDeferred = false;
    bool _backupDue = false;
    std::chrono::steady_clock::time_point _lastBackup = std::chrono::steady_clock::now();
    mutable std::mutex _mutex;
};

}  // namespace bw
