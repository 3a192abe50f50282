#include "platform/store/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/os/Debug.h"
#include "platform/os/DiskWait.h"
#include "platform/os/Files.h"
#include "platform/os/StorageSync.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

// These numbers are stored in the kind column, so renumbering them would make existing stores
// misread.
enum class Kind { Int = 1, Float = 2, String = 3 };

constexpr int BusyTimeoutMs = 200;
// WITHOUT ROWID keeps each key and its row in one b-tree, so a damaged index can never
// show one key twice or hide a saved value behind an old one. `sum` is each row's checksum
// over its key, kind and value: SQLite's own checks pass a changed byte inside a row.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
    "fvalue REAL, svalue TEXT, sum INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* SelectRows = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";
// A backup is taken after a successful flush at most this often, and always at closing.
constexpr auto BackupInterval = std::chrono::seconds(5);
// Length of the fixed header that begins a SQLite database; a non-empty file shorter than this is
// judged damaged.
constexpr size_t HeaderSize = 100;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Returns null when the SQL does not compile; the error stays on the connection for the caller to
// read.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    return Statement(statement);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A NULL column gives an empty string. The text is fetched before its length because that call may
// convert the value, and the byte count keeps text with embedded zero bytes whole.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// FNV-1a over the row's parts, each with its length, so no two rows share a byte stream.
class RowSum {
public:
    RowSum& Add(const void* data, size_t size) {
        Byte(size);
        auto bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
        return *this;
    }
    template <typename T>
    RowSum& AddValue(T value) {
        return Add(&value, sizeof value);
    }
    sqlite3_int64 Value() const { return static_cast<sqlite3_int64>(_hash); }

private:
    void Byte(size_t size) {
        for (int i = 0; i < 8; ++i) _hash = (_hash ^ ((size >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    }
    unsigned long long _hash = 0xcbf29ce484222325ull;
};

// The checksum of a row as SQLite holds it: the key, the kind and whichever value columns
// are not NULL (an int as 64 bits, a float as the bits of its double, a text as its bytes).
sqlite3_int64 ChecksumOfRow(sqlite3_stmt* row) {
    auto addText = [row](RowSum& sum, int column) -> RowSum& {
        const unsigned char* text = sqlite3_column_text(row, column);
        return sum.Add(text, text ? static_cast<size_t>(sqlite3_column_bytes(row, column)) : 0);
    };
    RowSum sum;
    addText(sum, 0).AddValue(sqlite3_column_int64(row, 1));
    for (int column = 2; column <= 4; ++column) {
        int type = sqlite3_column_type(row, column);
        sum.AddValue(type);
        if (type == SQLITE_INTEGER) sum.AddValue(sqlite3_column_int64(row, column));
        if (type == SQLITE_FLOAT) sum.AddValue(sqlite3_column_double(row, column));
        if (type == SQLITE_TEXT) addText(sum, column);
    }
    return sum.Value();
}

// What a look at an existing file found.
struct Verdict {
    // Damaged lets Open move the file aside and go on, while Unavailable makes it fail and leave
    // the file where it is.
    enum { Sound, Damaged, Unavailable } outcome = Sound;
    std::string reason;
    int code = SQLITE_OK;
};

// The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// = 11 = SQLITE_CORRUPT, which is damage. SQLITE_IOERR_READ is 266 and gives 10, which is not, so
// a failing disk does not condemn the file.
bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Reads the connection's latest error, so it has to come right after the failing call, before
// other work on that connection.
Verdict FailedStep(sqlite3* db, const std::string& step) {
    int code = sqlite3_extended_errcode(db);
    std::string reason = step + ": " + sqlite3_errmsg(db);
    return {IsDamageCode(code) ? Verdict::Damaged : Verdict::Unavailable, reason, code};
}

Verdict CheckIntegrity(sqlite3* db) {
    // The full check: the quick one passes a key index that disagrees with its table.
    Statement check = Prepare(db, "PRAGMA integrity_check");
    if (!check) return FailedStep(db, "integrity check");
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return FailedStep(db, "integrity check");
    // A sound database gives the single row "ok"; otherwise the rows describe problems, and the
    // first one goes into the reason.
    std::string first = ColumnText(check.get(), 0);
    std::replace(first.begin(), first.end(), '\n', ' ');  // keep the log entry on one line
    if (first != "ok") return {Verdict::Damaged, "integrity check failed: " + first};
    return {};
}

Verdict CheckSchema(sqlite3* db) {
    Statement tables = Prepare(
        db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!tables) return FailedStep(db, "reading the schema");
    bool hasPrefs = false;
    while (sqlite3_step(tables.get()) == SQLITE_ROW) {
        std::string name = ColumnText(tables.get(), 0);
        if (name != "prefs") return {Verdict::Damaged, "foreign schema: unexpected table \"" + name + "\""};
        hasPrefs = true;
    }
    if (!hasPrefs) return {};  // an empty database; the table is created on opening

    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int primaryKey;
    };
    // Stores from before the checksums end after svalue; the opening adds the column.
    static const Column expected[] = {{"key", "TEXT", 0, 1},       {"kind", "INTEGER", 1, 0},
                                      {"ivalue", "INTEGER", 0, 0}, {"fvalue", "REAL", 0, 0},
                                      {"svalue", "TEXT", 0, 0},    {"sum", "INTEGER", 1, 0}};
    Statement info = Prepare(db, "PRAGMA table_info(prefs)");
    if (!info) return FailedStep(db, "reading the schema");
    size_t index = 0;
    int rc;
    for (; (rc = sqlite3_step(info.get())) == SQLITE_ROW; ++index) {
        const bool matches =
            index < std::size(expected) &&
            sqlite3_stricmp(ColumnText(info.get(), 1).c_str(), expected[index].name) == 0 &&
            sqlite3_stricmp(ColumnText(info.get(), 2).c_str(), expected[index].type) == 0 &&
            // The key of a WITHOUT ROWID table is NOT NULL by itself.
            (sqlite3_column_int(info.get(), 3) == expected[index].notNull || expected[index].primaryKey) &&
            sqlite3_column_int(info.get(), 5) == expected[index].primaryKey;
        if (!matches) break;
    }
    if (rc != SQLITE_DONE || index < std::size(expected) - 1)
        return {Verdict::Damaged, "foreign schema: table prefs has other columns"};
    return {};
}

bool HasChecksums(sqlite3* db) {
    Statement info = Prepare(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name = 'sum'");
    return info && sqlite3_step(info.get()) == SQLITE_ROW && sqlite3_column_int(info.get(), 0) == 1;
}

// Every row against its checksum: a changed byte in a key or a value is damage, never a
// value that quietly disappears or changes.
Verdict CheckRows(sqlite3* db) {
    if (!HasChecksums(db)) return {};
    Statement rows = Prepare(db, "SELECT key, kind, ivalue, fvalue, svalue, sum FROM prefs");
    if (!rows) return FailedStep(db, "reading the rows");
    long long damaged = 0, count = 0;
    int rc;
    for (; (rc = sqlite3_step(rows.get())) == SQLITE_ROW; ++count)
        if (sqlite3_column_type(rows.get(), 5) != SQLITE_INTEGER ||
            sqlite3_column_int64(rows.get(), 5) != ChecksumOfRow(rows.get()))
            ++damaged;
    if (rc != SQLITE_DONE) return FailedStep(db, "reading the rows");
    if (damaged > 0)
        return {Verdict::Damaged, std::to_string(damaged) + " of " + std::to_string(count) +
                                      " rows do not match their checksums"};
    return {};
}

// What SQLite itself accepts too readily: a file cut short reads its missing tail as zeros,
// and unknown format numbers in the header open read-only or not at all.
Verdict CheckHeader(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) return {};  // an empty file is an empty database
    std::ifstream in(file, std::ios::binary);
    unsigned char header[HeaderSize] = {};
    in.read(reinterpret_cast<char*>(header), HeaderSize);
    if (in.gcount() != static_cast<std::streamsize>(HeaderSize) ||
        std::memcmp(header, "SQLite format 3", 16) != 0)
        return {Verdict::Damaged, "not a database (header)"};
    // The page size is big-endian: bytes 0x10 0x00 give 4096. 65536 does not fit in two bytes and
    // is stored as 1.
    const unsigned pageSize = header[16] << 8 | header[17];
    const unsigned long long bytesPerPage = pageSize == 1 ? 65536 : pageSize;
    // The last test accepts powers of two: 4096 & 4095 is 0, while 5000 & 4999 is 4992.
    const bool pageSizeValid =
        bytesPerPage >= 512 && bytesPerPage <= 65536 && (bytesPerPage & (bytesPerPage - 1)) == 0;
    const unsigned schemaFormat = header[44] << 24 | header[45] << 16 | header[46] << 8 | header[47];
    if (!pageSizeValid || header[18] < 1 || header[18] > 2 || header[19] < 1 || header[19] > 2 ||
        schemaFormat > 4)
        return {Verdict::Damaged, "unknown format numbers in the header"};
    // A database consists of whole pages: with 4096-byte pages, a file of 10000 bytes leaves 10000
    // % 4096 = 1808 and is rejected.
    if (size % bytesPerPage != 0)
        return {Verdict::Damaged, "the file is cut short (" + std::to_string(size) + " bytes)"};
    return {};
}

Verdict CheckWith(const fs::path& file, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) return FailedStep(raw, "opening");
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    Verdict verdict = CheckIntegrity(raw);
    if (verdict.outcome == Verdict::Sound) verdict = CheckSchema(raw);
    return verdict.outcome == Verdict::Sound ? CheckRows(raw) : verdict;
}

// Looks at an existing file without changing it, so that a file moved aside keeps every
// byte. Only a hot rollback journal needs a writing connection, to roll itself back.
Verdict CheckExisting(const fs::path& file) {
    if (Verdict header = CheckHeader(file); header.outcome != Verdict::Sound) return header;
    Verdict verdict = CheckWith(file, SQLITE_OPEN_READONLY);
    // The mask strips the extended part: SQLITE_READONLY_ROLLBACK is 776, and 776 & 0xff = 8 =
    // SQLITE_READONLY. Other failures are returned as they are, without trying a writing
    // connection.
    if (verdict.outcome == Verdict::Unavailable && (verdict.code & 0xff) == SQLITE_READONLY)
        verdict = CheckWith(file, SQLITE_OPEN_READWRITE);
    return verdict;
}

// A path that cannot be examined counts as absent, since the error is dropped instead of thrown.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Appends to the whole name, as SQLite does for its journals: prefs.db becomes prefs.db-wal.
fs::path Companion(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// Renames the file and its journal companions to one free "<tag>" name; empty on failure.
fs::path MoveAside(const fs::path& file, std::string& error, std::string_view tag = "corrupt") {
    fs::path aside = Files::FreeAsidePath(file, tag, {"-wal", "-shm"});
    // The -wal can hold committed changes not yet copied into the main file, so the kept copy is
    // complete only with it, under the matching new name.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = Companion(file, suffix);
        if (!Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, Companion(aside, suffix), ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return {};
        }
    }
    return aside;
}

fs::path BackupOf(const fs::path& file) { return Companion(file, ".bak"); }

// Rows in a sound store's table; 0 when it has no table yet; nothing when the file could
// not be read (a failing disk must not make a full store look empty).
std::optional<long long> RowCount(const fs::path& file) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) return std::nullopt;
    Statement table =
        Prepare(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (!table || sqlite3_step(table.get()) != SQLITE_ROW) return std::nullopt;
    // A database without the table counts as empty; the row query below would not compile and
    // would make it look unreadable.
    if (sqlite3_column_int64(table.get(), 0) == 0) return 0;
    Statement count = Prepare(raw, "SELECT count(*) FROM prefs");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(count.get(), 0);
}

bool SyncPath(const fs::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    // The close comes first in the condition so that it runs even when fsync failed; success needs
    // both.
    return ::close(fd) == 0 && synced;
}

// Syncs `temp`, renames it over `target` and syncs the folder: a crash leaves one or the other.
bool Publish(const fs::path& temp, const fs::path& target) {
    std::error_code ec;
    // The contents must be on disk before the name points to them, or a power cut could leave
    // target incomplete. Callers keep temp beside target, so the rename stays within one folder
    // and replaces target in one step.
    if (!SyncPath(temp, O_RDONLY)) return false;
    fs::rename(temp, target, ec);
    if (ec) return false;
    // The rename has already taken effect, so the result of this sync does not change the answer.
    SyncPath(target.has_parent_path() ? target.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY);
    return true;
}

// Puts a sound backup with at least one value in place of a missing store.
bool RestoreFromBackup(const fs::path& file) {
    fs::path backup = BackupOf(file);
    // An unreadable backup has no row count, and value_or(0) treats it like an empty one: neither
    // is restored.
    if (!Exists(backup) || CheckExisting(backup).outcome != Verdict::Sound ||
        RowCount(backup).value_or(0) == 0)
        return false;
    // The store is copied, not moved, so the backup stays. The separate name means a crash during
    // the copy leaves no half-written store under the real one.
    fs::path temp = Companion(file, ".restoring");
    std::error_code ec;
    fs::copy_file(backup, temp, fs::copy_options::overwrite_existing, ec);
    if (ec || !Publish(temp, file)) {
        Debug::LogError("cannot restore the preferences store " + file.string() + " from " + backup.string());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Stores written before the table had its present form: the older rowid form (a separate
// key index) and the form before checksums.
bool NeedsMigration(sqlite3* db) {
    Statement sql = Prepare(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (!sql || sqlite3_step(sql.get()) != SQLITE_ROW) return false;
    std::string text = ColumnText(sql.get(), 0);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text.find("WITHOUT ROWID") == std::string::npos || !HasChecksums(db);
}

// Moves the rows of an older table into the present form, each with its checksum, in one
// transaction: a failure or a kill leaves the older table as it was.
bool Migrate(sqlite3* db) {
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    auto rollback = [db] {
        Exec(db, "ROLLBACK");
        return false;
    };
    if (!Exec(db,
              "CREATE TABLE prefs_next(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
              "fvalue REAL, svalue TEXT, sum INTEGER NOT NULL) WITHOUT ROWID"))
        return rollback();
    // In rowid order in a rowid table, so the last row of a key twice wins, as it did.
    const bool rowid = Prepare(db, "SELECT rowid FROM prefs LIMIT 0") != nullptr;
    if (!Exec(
            db,
            rowid
                ? "INSERT OR REPLACE INTO prefs_next SELECT key, kind, ivalue, fvalue, svalue, 0 "
                  "FROM prefs ORDER BY rowid"
                : "INSERT OR REPLACE INTO prefs_next SELECT key, kind, ivalue, fvalue, svalue, 0 FROM prefs"))
        return rollback();
    // The checksums of the rows as the new table holds them.
    std::vector<std::pair<std::string, sqlite3_int64>> sums;
    {
        Statement rows = Prepare(db, "SELECT key, kind, ivalue, fvalue, svalue FROM prefs_next");
        if (!rows) return rollback();
        int rc;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
            sums.emplace_back(ColumnText(rows.get(), 0), ChecksumOfRow(rows.get()));
        if (rc != SQLITE_DONE) return rollback();
    }
    Statement update = Prepare(db, "UPDATE prefs_next SET sum = ?1 WHERE key = ?2");
    if (!update) return rollback();
    for (const auto& [key, sum] : sums) {
        sqlite3_reset(update.get());
        sqlite3_bind_int64(update.get(), 1, sum);
        sqlite3_bind_text(update.get(), 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(update.get()) != SQLITE_DONE) return rollback();
    }
    if (!Exec(db, "DROP TABLE prefs") || !Exec(db, "ALTER TABLE prefs_next RENAME TO prefs") ||
        !Exec(db, "COMMIT"))
        return rollback();
    return true;
}

}  // namespace

// sqlite3_close_v2 tolerates statements that are still open and frees the connection once the last
// is finalized, so _db and the cached statements may be destroyed in either order.
void PrefsStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file, std::string& error,
                                             NewStoreSync newStoreSync) {
    fs::path movedAside;
    std::string damage;
    if (Exists(file) || Exists(Companion(file, "-wal"))) {
        Verdict verdict =
            Exists(file) ? CheckExisting(file) : Verdict{Verdict::Damaged, "a journal without its database"};
        if (verdict.outcome == Verdict::Unavailable) {
            error = "cannot open the preferences store " + file.string() + ": " + verdict.reason;
            return nullptr;
        }
        if (verdict.outcome == Verdict::Damaged) {
            movedAside = MoveAside(file, error);
            if (movedAside.empty()) {
                error = "the preferences store " + file.string() + " is damaged (" + verdict.reason +
                        ") and " + error;
                return nullptr;
            }
            damage = "is damaged (" + verdict.reason + "); kept it as " + movedAside.string();
        } else if (RowCount(file) == 0 && Exists(BackupOf(file)) &&
                   RowCount(BackupOf(file)).value_or(0) > 0) {
            // An empty store beside a backup holding values lost them by accident (a clean
            // reset flushes, and its backup is empty too).
            movedAside = MoveAside(file, error, "empty");
            if (movedAside.empty()) return nullptr;
            damage = "is empty; kept it as " + movedAside.string();
        }
    }
    bool restored = !Exists(file) && RestoreFromBackup(file);
    if (restored)
        Debug::LogWarning("the preferences store " + file.string() + " " +
                          (damage.empty() ? "is missing" : damage) +
                          " and was restored from its last good copy " + BackupOf(file).string());
    else if (!damage.empty())
        Debug::LogError("the preferences store " + file.string() + " " + damage +
                        " and started an empty store");

    const bool deferSync = newStoreSync == NewStoreSync::Deferred && !Exists(file);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    auto fail = [&](const std::string& step) {
        error = "cannot " + step + " the preferences store " + file.string() + ": " +
                (raw ? sqlite3_errmsg(raw) : "out of memory");
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail("open");
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = "the preferences store " + file.string() + " can only be read, so nothing could be saved";
        return nullptr;
    }
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    // Set before the journal mode: turning a new file to WAL is itself a synced transaction.
    if (!Exec(raw, deferSync ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL") ||
        !Exec(raw, "PRAGMA journal_mode=WAL"))
        return fail("configure");
    if (NeedsMigration(raw) && !Migrate(raw)) {
        std::string reason = sqlite3_errmsg(raw);
        if (!sqlite3_get_autocommit(raw)) Exec(raw, "ROLLBACK");
        // The older form stays usable (written without checksums); the move is tried
        // again at the next opening.
        Debug::LogWarning("the preferences store " + file.string() +
                          " keeps its older table form: " + reason);
    }
    if (!Exec(raw, CreateTable)) return fail("create");

    const bool checksums = HasChecksums(raw);
    std::unique_ptr<PrefsStore> store(new PrefsStore(file, std::move(db), std::move(movedAside)));
    store->_checksums = checksums;
    store->_restoredFromBackup = restored;
    store->_syncDeferred = deferSync;
    if (!store->Load(error)) return nullptr;
    // Stores from before backups existed get their first one now.
    if (!Exists(BackupOf(file)) && !store->_values.empty()) store->WriteBackup();
    return store;
}

PrefsStore::PrefsStore(fs::path file, Database db, fs::path movedAside)
    : _file(std::move(file)), _db(std::move(db)), _movedAside(std::move(movedAside)) {}

PrefsStore::~PrefsStore() {
    if (_killed) return;
    // PendingCount and Flush lock the mutex themselves and it is not recursive, so they must be
    // done before the lock below is taken.
    if (PendingCount() > 0 && !Flush())
        Debug::LogError("closing the preferences store with " + std::to_string(PendingCount()) +
                        " changes that may not be on disk");
    std::lock_guard lock(_mutex);
    // Still due when the last flushes fell within BackupInterval of the previous copy, or when
    // that copy failed.
    if (_backupDue) WriteBackup();
    EndDeferredSyncLocked();
}

bool PrefsStore::syncDeferred() const {
    std::lock_guard lock(_mutex);
    return _syncDeferred;
}

bool PrefsStore::EndDeferredSync() {
    std::lock_guard lock(_mutex);
    return EndDeferredSyncLocked();
}

bool PrefsStore::EndDeferredSyncLocked() {
    if (!_syncDeferred || _killed) return true;
    _syncDeferred = false;
    DiskWait::Scope wait;
    // Later commits sync themselves from here on; the calls below catch up on those made while
    // syncing was off.
    bool synced = Exec(_db.get(), "PRAGMA synchronous=FULL");
    // The journal holds every commit not yet copied back, the file the ones that were.
    for (const fs::path& path : {Companion(_file, "-wal"), _file})
        if (Exists(path)) synced = SyncPath(path, O_RDONLY) && synced;
    // Syncing the folder makes the names of the new files durable. SyncPath stands before "&&
    // synced" here and above so that it runs even after an earlier sync failed.
    synced =
        SyncPath(_file.has_parent_path() ? _file.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY) &&
        synced;
    if (!synced)
        Debug::LogError("cannot make the new preferences store " + _file.string() +
                        " durable; its first values may not survive a power cut");
    return synced;
}

// Copies through SQLite's backup interface because recent commits may still be in the -wal, where
// a plain copy of the main file would miss them. It reads the database, not memory, so pending and
// staged changes are not in the copy.
bool PrefsStore::WriteBackup() {
    const fs::path backup = BackupOf(_file);
    const fs::path temp = Companion(backup, ".tmp");
    std::error_code ec;
    // A temp file left by an interrupted run would otherwise be opened as the target.
    fs::remove(temp, ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database target(raw);
    sqlite3_backup* copy = rc == SQLITE_OK ? sqlite3_backup_init(raw, "main", _db.get(), "main") : nullptr;
    if (copy) {
        rc = sqlite3_backup_step(copy, -1);
        // The step reports a complete copy as SQLITE_DONE, not SQLITE_OK. The finish call stands
        // first because it has to release the copy whether or not the step succeeded.
        rc = sqlite3_backup_finish(copy) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    // Read before reset closes the connection, which in turn happens before Publish syncs and
    // renames the file.
    std::string reason = raw ? sqlite3_errmsg(raw) : "out of memory";
    target.reset();
    if (!copy || rc != SQLITE_OK || !Publish(temp, backup)) {
        fs::remove(temp, ec);
        Debug::LogWarning("cannot update the backup " + backup.string() + " (" + reason +
                          "); the earlier backup is kept");
        return false;
    }
    // Reached on success only, so a failed backup stays due.
    _backupDue = false;
    _lastBackup = std::chrono::steady_clock::now();
    return true;
}

// The column numbers follow the SELECT lists in Load and DumpFlushed. A value that does not fit is
// refused, not bent: kind 1 with ivalue 3000000000 is beyond the int range and yields nothing
// instead of a wrapped number.
std::optional<PrefsStore::Value> PrefsStore::RowValue(sqlite3_stmt* row) {
    int kind = sqlite3_column_int(row, 1);
    sqlite3_int64 integer = sqlite3_column_int64(row, 2);
    if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
        integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max())
        return static_cast<int>(integer);
    if (kind == static_cast<int>(Kind::Float) && sqlite3_column_type(row, 3) != SQLITE_NULL)
        return static_cast<float>(sqlite3_column_double(row, 3));
    if (kind == static_cast<int>(Kind::String) && sqlite3_column_type(row, 4) != SQLITE_NULL)
        return ColumnText(row, 4);
    return std::nullopt;
}

bool PrefsStore::Load(std::string& error) {
    Statement rows = Prepare(_db.get(), SelectRows);
    if (!rows) {
        error = "cannot read the preferences store " + _file.string() + ": " + sqlite3_errmsg(_db.get());
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = ColumnText(rows.get(), 0);
        if (std::optional<Value> value = RowValue(rows.get()))
            _values.emplace(std::move(key), std::move(*value));
        else
            // Left on disk untouched; only a later write of the same key replaces it.
            Debug::LogWarning("preference \"" + key + "\" in " + _file.string() +
                              " has no readable value of its kind and is ignored");
    }
    if (rc != SQLITE_DONE) {
        error = "cannot read the preferences store " + _file.string() + ": " + sqlite3_errmsg(_db.get());
        return false;
    }
    return true;
}

// Null when the key is missing or holds another kind, so GetInt on a stored string gives the
// default. The pointer leads into _values, so the getters copy the value before they release the
// mutex.
template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(_mutex);
    const int* value = Find<int>(key);
    return value ? *value : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(_mutex);
    const float* value = Find<float>(key);
    return value ? *value : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(_mutex);
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(def);
}

// True whatever the kind, so a getter of another kind can still return its default for this key.
bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void PrefsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(_mutex);
    // Memory holds the last value written; when it is not pending it is the committed
    // one, and when it is pending the pending set already holds it. Either way the
    // disk ends up the same without this write, so a save that repeats most of its
    // values (the positions of a saved board) commits only what changed.
    auto held = _values.find(key);
    // Variants are equal only when they hold the same kind, so 1 followed by 1.0f counts as a
    // change.
    if (held != _values.end() && held->second == value) return;
    // Must see the old value, so it comes before _values changes.
    RememberBeforeGroupLocked(key);
    if (held != _values.end())
        held->second = value;
    else
        _values.emplace(std::string(key), value);
    // A group's changes wait in _staged, out of Flush's reach, until the outermost group ends.
    auto& target = InOwnGroupLocked() ? _staged : _pending;
    target.insert_or_assign(std::string(key), std::move(value));
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    RememberBeforeGroupLocked(key);
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
    auto& target = InOwnGroupLocked() ? _staged : _pending;
    // An empty value stands for a delete. It is recorded even when memory lacks the key, because
    // the table may hold a row that Load ignored as unreadable.
    target.insert_or_assign(std::string(key), std::nullopt);
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    // Lets a failed group bring the values back; outside a group this does nothing.
    for (const auto& [key, value] : _values) RememberBeforeGroupLocked(key);
    _values.clear();
    if (InOwnGroupLocked()) {
        // Earlier changes no longer matter once the table is emptied, and the flag makes that
        // happen before values set afterwards are written.
        _staged.clear();
        _stagedDeleteAll = true;
    } else {
        _pending.clear();
        _pendingDeleteAll = true;
    }
}

// Writes from other threads fail this test while a group is open and go straight to _pending.
bool PrefsStore::InOwnGroupLocked() const {
    return _groupDepth > 0 && _groupOwner == std::this_thread::get_id();
}

// The first change of a key in a group decides: when 1 becomes 2 and then 3, the remembered value
// is 1. A key that did not exist is remembered as empty, which EndGroup turns into an erase.
void PrefsStore::RememberBeforeGroupLocked(std::string_view key) {
    if (!InOwnGroupLocked() || _beforeGroup.find(key) != _beforeGroup.end()) return;
    auto it = _values.find(key);
    _beforeGroup.emplace(std::string(key), it == _values.end() ? std::nullopt : std::optional(it->second));
}

// The writes reach _pending as one set, so a flush cannot commit half of them. If the outermost
// write throws, the changed keys get their earlier values back and the exception goes on to the
// caller.
void PrefsStore::Together(const std::function<void()>& write) {
    BeginGroup();
    try {
        write();
    } catch (...) {
        EndGroup(false);
        throw;
    }
    EndGroup(true);
}

void PrefsStore::BeginGroup() {
    std::unique_lock lock(_mutex);
    // Groups of different threads take turns, while the owning thread may nest them and just
    // raises the depth.
    _groupEnded.wait(lock, [this] { return _groupDepth == 0 || InOwnGroupLocked(); });
    if (_groupDepth++ == 0) _groupOwner = std::this_thread::get_id();
}

void PrefsStore::EndGroup(bool keep) {
    {
        std::lock_guard lock(_mutex);
        // An inner group changes nothing but the depth; the outermost one decides whether the
        // changes are kept.
        if (--_groupDepth > 0) return;
        if (keep) {
            // A delete-all in the group voids what was pending before it, so this has to precede
            // the merge.
            if (_stagedDeleteAll) {
                _pending.clear();
                _pendingDeleteAll = true;
            }
            // With _pending {a:1, b:2} and _staged {b:3}, the merge moves a over and leaves b:2
            // behind. After the swap _pending is {a:1, b:3}, and the leftover is cleared below.
            _staged.merge(_pending);  // keeps the group's value where both hold a key
            _pending.swap(_staged);
        } else {
            // Undoing concerns _values alone, since the group's changes have not reached _pending.
            for (auto& [key, value] : _beforeGroup) {
                if (value)
                    _values.insert_or_assign(key, std::move(*value));
                else
                    _values.erase(key);
            }
        }
        _staged.clear();
        _stagedDeleteAll = false;
        _beforeGroup.clear();
        _groupOwner = {};
    }
    _groupEnded.notify_all();
}

size_t PrefsStore::PendingCount() const {
    std::lock_guard lock(_mutex);
    return PendingCountLocked();
}

bool PrefsStore::Flush() {
    std::lock_guard lock(_mutex);
    if (PendingCountLocked() == 0 || _killed) return true;
    DiskWait::Scope wait;  // the commit and the backup wait for the disk (synchronous=FULL)
    sqlite3* db = _db.get();
    if (Exec(db, "BEGIN IMMEDIATE") && WritePending() && Exec(db, "COMMIT")) {
        const bool emptied = _pendingDeleteAll;
        _pending.clear();
        _pendingDeleteAll = false;
        _backupDue = true;
        // A reset is copied at once, so a crash cannot bring the old values back.
        if (emptied || std::chrono::steady_clock::now() - _lastBackup >= BackupInterval) WriteBackup();
        StorageSync::Request();
        return true;
    }
    std::string reason = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    // A failed sync may still have left the values on disk; keeping them pending is right
    // either way, since writing them again is harmless.
    Debug::LogError("cannot save " + std::to_string(PendingCountLocked()) + " preference changes to " +
                    _file.string() + ": " + reason +
                    "; they may not be on disk and stay pending for the next flush");
    return false;
}

namespace {

// The checksum of the row a value is written as (what ChecksumOfRow reads back).
sqlite3_int64 ChecksumOfValue(std::string_view key, const std::variant<int, float, std::string>& value) {
    RowSum sum;
    sum.Add(key.data(), key.size()).AddValue(static_cast<sqlite3_int64>(value.index() + 1));
    auto column = [&](int type, auto&& add) {
        sum.AddValue(type);
        add();
    };
    const int* integer = std::get_if<int>(&value);
    const float* real = std::get_if<float>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    column(integer ? SQLITE_INTEGER : SQLITE_NULL, [&] {
        if (integer) sum.AddValue(static_cast<sqlite3_int64>(*integer));
    });
    // SQLite keeps a NaN as NULL.
    const bool number = real && !std::isnan(*real);
    column(number ? SQLITE_FLOAT : SQLITE_NULL, [&] {
        if (number) sum.AddValue(static_cast<double>(*real));
    });
    column(text ? SQLITE_TEXT : SQLITE_NULL, [&] {
        if (text) sum.Add(text->data(), text->size());
    });
    return sum.Value();
}

}  // namespace

bool PrefsStore::WritePending() {
    sqlite3* db = _db.get();
    if (_pendingDeleteAll && !Exec(db, "DELETE FROM prefs")) return false;
    if (!_upsert)
        _upsert.reset(
            Prepare(db, _checksums ? "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue, sum) "
                                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
                                   : "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) "
                                     "VALUES(?1, ?2, ?3, ?4, ?5)")
                .release());
    if (!_erase) _erase.reset(Prepare(db, "DELETE FROM prefs WHERE key = ?1").release());
    if (!_upsert || !_erase) return false;
    for (const auto& [key, value] : _pending) {
        sqlite3_stmt* statement = value ? _upsert.get() : _erase.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* integer = value ? std::get_if<int>(&*value) : nullptr) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int(statement, 3, *integer);
        } else if (const float* real = value ? std::get_if<float>(&*value) : nullptr) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
            sqlite3_bind_double(statement, 4, *real);
        } else if (const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr) {
            sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
            sqlite3_bind_text(statement, 5, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        }
        if (value && _checksums) sqlite3_bind_int64(statement, 6, ChecksumOfValue(key, *value));
        if (sqlite3_step(statement) != SQLITE_DONE) return false;  // the next flush resets it
    }
    // Nothing stays bound to the pending keys, which go when the commit succeeds.
    for (sqlite3_stmt* statement : {_upsert.get(), _erase.get()}) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    return true;
}

// Shows memory, so changes that are still pending or staged are included.
nlohmann::json PrefsStore::Dump() const {
    std::lock_guard lock(_mutex);
    nlohmann::json dump = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        std::visit([&, &key = key](const auto& v) { dump[key] = v; }, value);
    return dump;
}

nlohmann::json PrefsStore::DumpFlushed() const {
    std::lock_guard lock(_mutex);
    nlohmann::json dump = nlohmann::json::object();
    Statement rows = Prepare(_db.get(), SelectRows);
    while (rows && sqlite3_step(rows.get()) == SQLITE_ROW)
        if (std::optional<Value> value = RowValue(rows.get()))
            std::visit([&](const auto& v) { dump[ColumnText(rows.get(), 0)] = v; }, *value);
    return dump;
}

// From here on Flush and EndDeferredSync report success without writing and the destructor skips
// its saving, so pending changes are lost as in a killed process.
void PrefsStore::SimulateKillForTests() {
    std::lock_guard lock(_mutex);
    _killed = true;
}

// Holds the page limit at the current size, so a write that needs a further page fails with
// SQLITE_FULL. The limit belongs to this connection and is not stored in the file.
void PrefsStore::SimulateDiskFullForTests(bool full) {
    std::lock_guard lock(_mutex);
    sqlite3* db = _db.get();
    auto pragmaValue = [db](const std::string& sql) -> long long {
        Statement statement = Prepare(db, sql.c_str());
        return statement && sqlite3_step(statement.get()) == SQLITE_ROW
                   ? sqlite3_column_int64(statement.get(), 0)
                   : 0;
    };
    // Recorded at the first call, before a limit is set here, so that a later call with false can
    // bring it back.
    if (!_normalMaxPageCount) _normalMaxPageCount = pragmaValue("PRAGMA max_page_count");
    long long limit = full ? pragmaValue("PRAGMA page_count") : *_normalMaxPageCount;
    pragmaValue("PRAGMA max_page_count = " + std::to_string(limit));
}

}  // namespace bw
