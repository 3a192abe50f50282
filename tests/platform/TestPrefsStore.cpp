/*
 * Tests a key-value store that answers from memory and commits to an SQLite file when it is
 * flushed or closed. Many tests write through the store and then look at the same file through
 * RawDatabase, which sees only committed data. Others damage, remove or age the file between two
 * openings and check whether the next one keeps the values, restores them from the .bak copy or
 * starts empty with the old file set aside. The -wal and -shm files are handled explicitly,
 * because committed data can sit in the journal until a checkpoint moves it into the main file.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/DiskWait.h"
#include "platform/os/LogCapture.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Gives the exact bytes for comparison. A file that cannot be opened reads as an empty string, not
// as an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A second, independent connection: what a crash right now would leave on disk.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) {
        // Opened without the create flag, so looking at a missing store does not bring one into
        // being.
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawDatabase() { sqlite3_close_v2(_db); }

    // Returns the value as text whatever its kind, or nullopt when the key has no row. A row fills
    // only the column of its own kind, so coalesce finds the one that is not NULL, and an integer
    // 4 comes back as "4".
    std::optional<std::string> Value(const std::string& key) const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT coalesce(ivalue, fvalue, svalue) FROM prefs WHERE key = ?1", -1,
                           &statement, nullptr);
        // The explicit length lets a key contain a null byte, and SQLITE_TRANSIENT makes SQLite
        // take its own copy of the text.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return value;
    }

    int RowCount() const {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT count(*) FROM prefs", -1, &statement, nullptr);
        // A failed query gives -1, so a missing table is not mistaken for an empty one.
        int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    sqlite3* _db = nullptr;
};

class PrefsStoreTest : public ::testing::Test {
protected:
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. On
    // failure the test gets a null pointer along with the reported reason.
    std::unique_ptr<PrefsStore> OpenStore() {
        std::string error;
        auto store = PrefsStore::Open(_file, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Declared before _file, which is built from its path.
    test::TempDir _dir;
    fs::path _file = _dir.path() / "prefs.db";
};

TEST_F(PrefsStoreTest, ValuesSurviveAReopenWithTheirKinds) {
    {
        auto store = OpenStore();
        store->SetInt("PlayerCoin", 1250);
        store->SetFloat("Volume", 0.75f);
        store->SetString("RestartTime", "2024-05-01");
        store->SetInt("Gone", 7);
        // Set and deleted before any flush, so the two changes meet in the pending set and the
        // deletion must win.
        store->DeleteKey("Gone");
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->RecoveredFromCorruption());
    EXPECT_EQ(store->GetInt("PlayerCoin"), 1250);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetString("RestartTime"), "2024-05-01");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Gone", -1), -1);
    // A key has one kind: asking for another gives the default.
    EXPECT_EQ(store->GetInt("RestartTime", 42), 42);
    EXPECT_EQ(store->GetString("PlayerCoin", "none"), "none");
    EXPECT_FLOAT_EQ(store->GetFloat("PlayerCoin", 2.5f), 2.5f);
}

TEST_F(PrefsStoreTest, AWriteReplacesTheKindOfItsKey) {
    auto store = OpenStore();
    store->SetString("Strength", "five");
    // Both writes are pending together and the later kind must win. If the row kept its string
    // kind, the reopened store would answer GetInt with the default instead of 5.
    store->SetInt("Strength", 5);
    ASSERT_TRUE(store->Flush());
    // Closed first, so the value is read by a new store from the file and not from this one's
    // memory.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("Strength"), 5);
}

TEST_F(PrefsStoreTest, WritesReachTheDiskOnlyWhenFlushed) {
    auto store = OpenStore();
    RawDatabase disk(_file);
    store->SetInt("Strength", 4);
    store->SetString("GetStrTime", "t");
    EXPECT_EQ(store->GetInt("Strength"), 4) << "reads see unflushed writes";
    EXPECT_EQ(store->PendingCount(), 2u);
    // Zero and not -1: the table already exists, and only the rows are waiting.
    EXPECT_EQ(disk.RowCount(), 0);

    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(disk.Value("Strength"), "4");
    EXPECT_EQ(disk.Value("GetStrTime"), "t");
    EXPECT_TRUE(store->Flush()) << "nothing pending";
}

TEST_F(PrefsStoreTest, ClosingCommitsPendingWrites) {
    auto store = OpenStore();
    store->SetInt("ItemChangeNum", 3);
    // There is no Flush here; destroying the store has to commit the value by itself.
    store.reset();
    EXPECT_EQ(RawDatabase(_file).Value("ItemChangeNum"), "3");
}

TEST_F(PrefsStoreTest, AFlushedValueSurvivesAProcessThatDiesWithoutClosing) {
    for (bool sharedMemoryLost : {false, true}) {
        SCOPED_TRACE(sharedMemoryLost ? "-shm lost too" : "-shm kept");
        test::TempDir dir;
        fs::path file = dir.path() / "prefs.db";
        // The child opens the store itself, because an SQLite connection must not be carried
        // across a fork.
        pid_t child = fork();
        if (child == 0) {
            std::string error;
            auto store = PrefsStore::Open(file, error);
            store->SetInt("PlayerCoin", 77);
            store->Flush();
            store->SetInt("PlayerCoin", 78);  // never flushed
            _exit(0);                         // no destructor, no checkpoint: the value lives in the WAL
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Closing the last connection normally removes the journal, so its presence shows that the
        // child really left without a close.
        ASSERT_TRUE(fs::exists(file.string() + "-wal"));
        // The -shm file is only an index into the journal. SQLite rebuilds it, so losing it must
        // not cost a committed value.
        if (sharedMemoryLost) fs::remove(file.string() + "-shm");

        std::string error;
        auto store = PrefsStore::Open(file, error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_FALSE(store->RecoveredFromCorruption());
        // The flushed 77 is expected; the later 78 existed only in the child's memory.
        EXPECT_EQ(store->GetInt("PlayerCoin"), 77);
    }
}

// The monkey's kill: what the file holds is what the next start reads, and a killed
// store commits nothing more, not even what its closing would.
TEST_F(PrefsStoreTest, ASimulatedKillKeepsOnlyWhatWasFlushed) {
    auto store = OpenStore();
    store->SetInt("PlayerCoin", 77);
    store->SetString("GetStrTime", "t");
    ASSERT_TRUE(store->Flush());
    store->SetInt("PlayerCoin", 78);
    store->DeleteKey("GetStrTime");
    // The new coin value and the deletion are still pending, so the flushed view shows neither of
    // them.
    EXPECT_EQ(store->DumpFlushed(), (nlohmann::json{{"PlayerCoin", 77}, {"GetStrTime", "t"}}));

    // From here on neither the explicit flush nor the one made on closing may reach the file.
    store->SimulateKillForTests();
    store->SetInt("Strength", 5);
    store->Flush();
    store.reset();
    EXPECT_EQ(OpenStore()->Dump(), (nlohmann::json{{"PlayerCoin", 77}, {"GetStrTime", "t"}}));
}

// The window flushes from the system's thread when the app goes to the background,
// while the game may still be writing on the main loop: no write may be lost.
TEST_F(PrefsStoreTest, AFlushFromAnotherThreadLosesNoConcurrentWrite) {
    {
        auto store = OpenStore();
        std::atomic<bool> done{false};
        std::thread background([&] {
            while (!done) store->Flush();
        });
        for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i % 50), i);
        done = true;
        // The thread must have ended before the block destroys the store it uses. Changes it did
        // not get to are committed by the closing.
        background.join();
    }
    auto reopened = OpenStore();
    // Key k is last written in the final round of fifty, where i runs from 1950 to 1999, so key0
    // ends at 1950 and key49 at 1999.
    for (int k = 0; k < 50; ++k) EXPECT_EQ(reopened->GetInt("key" + std::to_string(k)), 1950 + k);
}

TEST_F(PrefsStoreTest, AGroupBecomesPendingOnlyWhenItEnds) {
    auto store = OpenStore();
    RawDatabase disk(_file);
    store->Together([&] {
        store->SetInt("Strength", 3);
        store->Together([&] { store->SetString("GetStrTime", "t1"); });  // joins the outer group
        EXPECT_EQ(store->GetInt("Strength"), 3) << "reads inside see the new values";
        EXPECT_EQ(store->PendingCount(), 0u);
        // Nothing is pending while the group is open, so the flush succeeds without committing
        // anything.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(disk.RowCount(), 0) << "a flush inside the group commits none of it";
    });
    // Both keys count once the outer group ends, including the one written in the nested group.
    EXPECT_EQ(store->PendingCount(), 2u);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(disk.Value("Strength"), "3");
    EXPECT_EQ(disk.Value("GetStrTime"), "t1");
}

// A write of the value memory already holds is dropped; whatever path led memory
// there (a change undone, a failed flush, a rolled-back group, a delete), the disk
// must still end up holding what memory says.
TEST_F(PrefsStoreTest, AWriteOfTheHeldValueNeverKeepsAChangeFromTheDisk) {
    auto store = OpenStore();
    RawDatabase disk(_file);
    store->SetInt("Lv", 1);
    store->SetString("Sprite", "row");
    ASSERT_TRUE(store->Flush());

    store->SetInt("Lv", 1);
    store->SetString("Sprite", "row");
    EXPECT_EQ(store->PendingCount(), 0u) << "a save that repeats the stored values commits nothing";

    // The second write matches what the disk holds but not what is pending. Were it dropped by
    // comparison with the disk alone, the pending 2 would be committed.
    store->SetInt("Lv", 2);
    store->SetInt("Lv", 1);  // back to the committed value while the change is pending
    store->DeleteKey("Sprite");
    // The same trap with a deletion: the old text must replace the pending delete, or the row
    // would vanish.
    store->SetString("Sprite", "row");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(disk.Value("Lv"), "1");
    EXPECT_EQ(disk.Value("Sprite"), "row");

    store->SetInt("Lv", 3);
    // A text of this size needs new pages in the file, so the flush runs out of space and its
    // transaction fails.
    store->SetString("Big", std::string(200'000, 'x'));
    store->SimulateDiskFullForTests(true);
    EXPECT_FALSE(store->Flush());
    // Memory already says 3 while the disk still says 1, so dropping this write is right only if
    // the failed change stays pending.
    store->SetInt("Lv", 3);  // the same value again while the failed change waits
    store->SimulateDiskFullForTests(false);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(disk.Value("Lv"), "3");

    // The group fails after setting 4, so memory must return to 3 before the next write is
    // compared with it.
    EXPECT_THROW(store->Together([&] {
        store->SetInt("Lv", 4);
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    store->SetInt("Lv", 3);
    store->SetFloat("Sprite", 3.0f);  // another kind is another value
    store->DeleteAll();
    // The value equals the one held before DeleteAll, yet it must be written again, as the
    // deletion removed its row. It is the only row left afterwards.
    store->SetInt("Lv", 3);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(disk.Value("Lv"), "3");
    EXPECT_EQ(disk.RowCount(), 1);
    // A second store reads the file while the first is still open, so what was committed is
    // compared with memory as a whole.
    EXPECT_EQ(OpenStore()->Dump(), store->Dump());
}

TEST_F(PrefsStoreTest, AGroupThatThrowsLeavesMemoryAndThePendingSetAsTheyWere) {
    auto store = OpenStore();
    store->SetInt("PlayerCoin", 100);
    store->SetInt("ItemChangeNum", 2);
    ASSERT_TRUE(store->Flush());
    store->SetInt("Strength", 4);  // pending before the group: stays pending
    EXPECT_THROW(store->Together([&] {
        store->SetInt("PlayerCoin", 200);
        store->DeleteKey("ItemChangeNum");
        store->SetString("Fresh", "x");
        // Even a full wipe inside the group has to be undone, together with the overwrite, the
        // delete and the new key before it.
        store->DeleteAll();
        throw std::runtime_error("reward refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->Dump(),
              nlohmann::json::parse(R"({"PlayerCoin": 100, "ItemChangeNum": 2, "Strength": 4})"));
    // Only Strength remains pending, the change made before the group began.
    EXPECT_EQ(store->PendingCount(), 1u);
}

// Stamina and its clock must never be torn, not even by a flush from the system's thread
// in the middle of the game's writes.
TEST_F(PrefsStoreTest, AFlushFromAnotherThreadNeverCommitsHalfAGroup) {
    auto store = OpenStore();
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread background([&] {
        // The connection is opened inside the thread that uses it, so no handle is shared with the
        // main loop.
        RawDatabase disk(_file);
        while (!done) {
            store->Flush();
            // Only this thread flushes, so no flush can fall between the two reads. Before the
            // first commit both are nullopt and count as equal.
            if (disk.Value("Strength") != disk.Value("GetStrTime")) ++torn;
        }
    });
    for (int i = 0; i < 500; ++i) {
        store->Together([&] {
            store->SetInt("Strength", i);
            // Holds the same number as Strength in text form. Value returns text for either kind,
            // so the two compare equal exactly when they come from the same group.
            store->SetString("GetStrTime", std::to_string(i));
        });
    }
    done = true;
    background.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheDiskAtTheNextFlush) {
    auto store = OpenStore();
    store->SetInt("Code1", 1);
    store->SetInt("Code2", 1);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    // Written after the wipe but before the flush, so the commit must clear the table first and
    // then add this row.
    store->SetInt("Code3", 1);
    EXPECT_FALSE(store->HasKey("Code1"));
    ASSERT_TRUE(store->Flush());

    RawDatabase disk(_file);
    EXPECT_EQ(disk.RowCount(), 1);
    EXPECT_EQ(disk.Value("Code3"), "1");
}

TEST_F(PrefsStoreTest, AFailedFlushKeepsThePendingSetAndTheDiskUnchanged) {
    auto store = OpenStore();
    store->SetInt("PlayerCoin", 100);
    ASSERT_TRUE(store->Flush());

    // The small write fits in free space; the large one needs new pages and fails part-way.
    store->SetInt("PlayerCoin", 200);
    store->SetString("GameProgress", std::string(200'000, 'x'));
    store->SimulateDiskFullForTests(true);
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    // Both changes are reported as unsaved, though the small one alone would have fitted, because
    // they share one transaction.
    EXPECT_TRUE(log.Contains("cannot save 2 preference changes"));
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetInt("PlayerCoin"), 200) << "memory keeps the new value";
    {
        RawDatabase disk(_file);
        EXPECT_EQ(disk.Value("PlayerCoin"), "100") << "the transaction was rolled back";
        EXPECT_EQ(disk.Value("GameProgress"), std::nullopt);
    }

    store->SimulateDiskFullForTests(false);
    // The retry needs no new writes: the pending set kept from the failed flush is enough to save
    // both values.
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    RawDatabase disk(_file);
    EXPECT_EQ(disk.Value("PlayerCoin"), "200");
    EXPECT_EQ(disk.Value("GameProgress")->size(), 200'000u);
}

TEST_F(PrefsStoreTest, KeysAndValuesAreStoredLiterally) {
    // Keys that would break SQL built by joining text, look like a parameter or a pattern, or go
    // beyond plain ASCII. The last one passes its length of 10 so that the null byte and what
    // follows it stay part of the key.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "x'); DROP TABLE prefs; --",    "?1", "%_*",
        "",     "体力",       std::string("nul\0inside", 10),
    };
    {
        auto store = OpenStore();
        // The index makes each value different, so a value filed under the wrong key would be
        // noticed.
        for (size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], keys[i] + "=" + std::to_string(i));
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(RawDatabase(_file).RowCount(), static_cast<int>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetString(keys[i]), keys[i] + "=" + std::to_string(i)) << "key #" << i;
}

// SQLite keeps a NaN as NULL: the row's checksum must say the same, or the store would be
// taken for damaged at the next opening.
TEST_F(PrefsStoreTest, AFloatSQLiteCannotHoldIsNoDamage) {
    {
        auto store = OpenStore();
        store->SetFloat("Volume", std::nanf(""));
        // An ordinary value beside the NaN shows that the rest of the store survives the
        // reopening.
        store->SetInt("PlayerCoin", 7);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->RecoveredFromCorruption());
    EXPECT_EQ(store->GetInt("PlayerCoin"), 7);
}

TEST_F(PrefsStoreTest, DumpGivesNumbersAndStrings) {
    auto store = OpenStore();
    store->SetInt("PlayerCoin", 5);
    store->SetFloat("Volume", 0.5f);
    store->SetString("TapLogin", "1");
    // The string "1" must stay a string and not turn into a number. The float 0.5 is exact in
    // binary, so it compares equal without a tolerance.
    EXPECT_EQ(store->Dump(), nlohmann::json::parse(R"({"PlayerCoin": 5, "Volume": 0.5, "TapLogin": "1"})"));
}

struct DamagedFile {
    const char* name;
    // Creates the damaged file at the given path. A plain function pointer is enough, as long as
    // the lambdas in the table capture nothing.
    void (*make)(const fs::path& file);
};

void WriteGarbage(const fs::path& file) {
    // The length is given explicitly, and the bytes lack the header that an SQLite file starts
    // with.
    WriteBytes(file, std::string("\x01\x02not a database at all\xff", 24));
}

void WriteGarbageWithJournal(const fs::path& file) {
    WriteGarbage(file);
    // A journal beside the garbage must be set aside along with it; left in place, it would sit
    // next to the new store.
    WriteBytes(file.string() + "-wal", "stale journal bytes");
}

// Builds a file with plain SQLite calls, for tables that the store itself would not create.
// Results are ignored, so the statement has to suit a file that does not yet hold the table.
void WriteTable(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A store as the game leaves it, with a few values committed and checkpointed.
void WriteSavedStore(const fs::path& file) {
    {
        std::string error;
        auto store = PrefsStore::Open(file, error);
        // Key i holds 60 copies of one letter, a for 0, b for 1 and so on, starting again at 26.
        // This gives the damage cases recognisable text to search for, such as the run of f under
        // key5.
        for (int i = 0; i < 40; ++i)
            store->SetString("key" + std::to_string(i), std::string(60, 'a' + i % 26));
        store->Flush();
    }
    // With the copy still there, the next opening could restore from it, and the cases that expect
    // an empty store would not see one.
    fs::remove(file.string() + ".bak");  // these cases are about the store alone
}

// Cuts bytes off the end. The count must not exceed the file size, since the subtraction is
// unsigned.
void Truncate(const fs::path& file, size_t bytes) { fs::resize_file(file, fs::file_size(file) - bytes); }

// Overwrites one byte counted from the start of the file. The offsets used below, 18 and 47, lie
// in the SQLite header, so the rows stay intact.
void SetHeaderByte(const fs::path& file, size_t offset, char value) {
    std::string bytes = ReadBytes(file);
    bytes[offset] = value;
    WriteBytes(file, bytes);
}

// The table form stores had before keys and rows shared one b-tree: a separate key index.
constexpr const char* OldFormTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue "
    "TEXT)";

// One changed byte in the key index of an old-form store: the quick check passes it.
void DamageOldFormIndex(const fs::path& file) {
    WriteTable(file, (std::string(OldFormTable) + "; INSERT INTO prefs VALUES('Coins', 1, 100, NULL, NULL);"
                                                  "INSERT INTO prefs VALUES('Strength', 1, 5, NULL, NULL)")
                         .c_str());
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* root = nullptr;
    // The primary key of the old form has an index of its own, the only one in this file. Its root
    // page tells where the second copy of the keys lies.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'", -1, &root, nullptr);
    sqlite3_step(root);
    int page = sqlite3_column_int(root, 0);
    sqlite3_finalize(root);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    // Pages are numbered from 1, so page 3 starts at byte 8192. Starting the search there passes
    // over the copy of the key in the table's own page.
    size_t at = bytes.find("Coins", static_cast<size_t>(page - 1) * 4096);
    // Turns Coins into Doins, which still sorts before Strength. The index stays in order and
    // merely disagrees with the row it points to.
    bytes[at] = 'D';
    WriteBytes(file, bytes);
}

// One byte of the file changed where SQLite's own checks cannot see it: inside a row, with
// the keys still in order.
void ChangeByte(const fs::path& file, const std::string& inside, size_t at, char value) {
    std::string bytes = ReadBytes(file);
    // Takes the first match in the file, so the text searched for should be distinctive; a text
    // that is missing fails the test instead of damaging something else.
    size_t where = bytes.find(inside);
    ASSERT_NE(where, std::string::npos) << inside;
    // For "key9" and offset 2 this gives kez9. As key9 is the last of the 40 keys in text order,
    // the larger name keeps the order and only the row's checksum no longer fits.
    bytes[where + at] = value;
    WriteBytes(file, bytes);
}

// The cases differ in what gives them away: a checksum that does not match its row, a length or
// header that is wrong, an index that disagrees with its table, or sound SQLite files whose tables
// are not the store's.
const DamagedFile damagedFiles[] = {
    {"a changed byte in a key", [](const fs::path& f) { WriteSavedStore(f), ChangeByte(f, "key9", 2, 'z'); }},
    {"a changed byte in a value",
     [](const fs::path& f) { WriteSavedStore(f), ChangeByte(f, std::string(60, 'f'), 30, 'g'); }},
    {"cut short by 1 byte", [](const fs::path& f) { WriteSavedStore(f), Truncate(f, 1); }},
    {"cut short by 100 bytes", [](const fs::path& f) { WriteSavedStore(f), Truncate(f, 100); }},
    {"write version 3", [](const fs::path& f) { WriteSavedStore(f), SetHeaderByte(f, 18, 3); }},
    {"schema format 127", [](const fs::path& f) { WriteSavedStore(f), SetHeaderByte(f, 47, 127); }},
    {"schema format 255", [](const fs::path& f) { WriteSavedStore(f), SetHeaderByte(f, 47, '\xff'); }},
    {"a damaged key index", DamageOldFormIndex},
    {"garbage bytes", WriteGarbage},
    {"garbage with its journal", WriteGarbageWithJournal},
    {"a foreign table",
     [](const fs::path& f) { WriteTable(f, "CREATE TABLE scores(id INTEGER, name TEXT)"); }},
    {"prefs with other columns",
     [](const fs::path& f) { WriteTable(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"); }},
    {"a valid header with a torn body",
     [](const fs::path& f) {
         WriteTable(f,
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
                    "fvalue REAL, svalue TEXT); INSERT INTO prefs VALUES('a', 1, 1, NULL, NULL)");
         std::string bytes = ReadBytes(f);
         // The first page keeps the header and the schema, so the file still looks like a store
         // until its rows are read.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = '\x5a';  // the second page onwards
         WriteBytes(f, bytes);
     }},
};

TEST_F(PrefsStoreTest, ADamagedFileIsKeptAsideByteForByteAndAnEmptyStoreStarts) {
    for (const DamagedFile& damaged : damagedFiles) {
        SCOPED_TRACE(damaged.name);
        test::TempDir dir;
        fs::path file = dir.path() / "prefs.db";
        damaged.make(file);
        // Read after the damage and before the opening, so it records exactly what the opening
        // finds.
        std::string original = ReadBytes(file);
        bool hadJournal = fs::exists(file.string() + "-wal");
        std::string journal = hadJournal ? ReadBytes(file.string() + "-wal") : "";

        LogCapture log;
        std::string error;
        auto store = PrefsStore::Open(file, error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(store->RecoveredFromCorruption());
        fs::path aside = store->MovedAsidePath();
        // The name carries eight digits, six digits and, where needed, one more number that keeps
        // it apart from an existing copy.
        EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                     std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)")))
            << aside;
        EXPECT_EQ(ReadBytes(aside), original);
        if (hadJournal) {
            // The journal follows under the new name with the same -wal ending, so the copy still
            // forms a pair that SQLite recognises.
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), journal);
        }
        EXPECT_TRUE(log.Contains(file.string()) && log.Contains(aside.string()));

        EXPECT_EQ(store->Dump(), nlohmann::json::object());
        // A write and a flush show that the replacement is a working store and not just an open
        // handle.
        store->SetInt("Strength", 5);
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(RawDatabase(file).Value("Strength"), "5");
    }
}

// Older table forms move over in one transaction and get their checksums on the way.
TEST_F(PrefsStoreTest, AnOlderStoreKeepsItsValuesWhenItsTableChangesForm) {
    // The first form keeps its keys in a separate index, the second already lacks it; neither has
    // the checksum column.
    const char* forms[] = {OldFormTable,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
                           "fvalue REAL, svalue TEXT) WITHOUT ROWID"};
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        // Clears what the previous round left. Otherwise creating the table would fail unnoticed
        // and the round would test the store already converted.
        fs::remove(_file);
        fs::remove(_file.string() + ".bak");
        // Kinds 1, 2 and 3 are integer, float and string, each with its value in the matching
        // column and NULL in the other two.
        WriteTable(_file, (std::string(form) +
                           "; INSERT INTO prefs VALUES('PlayerCoin', 1, 9999, NULL, NULL);"
                           "INSERT INTO prefs VALUES('Volume', 2, NULL, 0.25, NULL);"
                           "INSERT INTO prefs VALUES('RestartTime', 3, NULL, NULL, '2026-12-24 08:00:00')")
                              .c_str());
        {
            auto store = OpenStore();
            EXPECT_FALSE(store->RecoveredFromCorruption());
            EXPECT_EQ(store->GetInt("PlayerCoin"), 9999);
            EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
            EXPECT_EQ(store->GetString("RestartTime"), "2026-12-24 08:00:00");
        }
        // The store is closed by now, so this reads the table definition that the conversion left
        // in the file.
        sqlite3* db = nullptr;
        sqlite3_open(_file.c_str(), &db);
        sqlite3_stmt* sql = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'", -1, &sql, nullptr);
        ASSERT_EQ(sqlite3_step(sql), SQLITE_ROW);
        std::string table = reinterpret_cast<const char*>(sqlite3_column_text(sql, 0));
        EXPECT_NE(table.find("WITHOUT ROWID"), std::string::npos) << table;
        EXPECT_NE(table.find("sum INTEGER"), std::string::npos) << table;
        sqlite3_finalize(sql);
        sqlite3_close(db);
        // Without the copy, the second opening has to accept the converted rows on their own
        // merit.
        fs::remove(_file.string() + ".bak");
        auto again = OpenStore();
        EXPECT_FALSE(again->RecoveredFromCorruption()) << "the moved rows carry checksums that hold";
        EXPECT_EQ(again->GetFloat("Volume"), 0.25f);
    }
}

class PrefsBackupTest : public PrefsStoreTest {
protected:
    // Saves a value and closes, which leaves the last good copy beside the store.
    void SaveCoins(int coins) {
        auto store = OpenStore();
        store->SetInt("PlayerCoin", coins);
        ASSERT_TRUE(store->Flush());
    }
    fs::path Backup() const { return _file.string() + ".bak"; }
};

TEST_F(PrefsBackupTest, ClosingLeavesASoundCopyBesideTheStore) {
    SaveCoins(9999);
    ASSERT_TRUE(fs::exists(Backup()));
    EXPECT_EQ(RawDatabase(Backup()).Value("PlayerCoin"), "9999");
    // A leftover temporary would mean that the copy was not finished and moved into place.
    EXPECT_FALSE(fs::exists(Backup().string() + ".tmp"));
}

// A damaged, missing or emptied store never silently resets the player's progress.
TEST_F(PrefsBackupTest, ALostStoreIsRestoredFromItsLastGoodCopy) {
    struct Loss {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Loss losses[] = {
        {"damaged", WriteGarbage},
        {"missing", [](const fs::path& f) { fs::remove(f); }},
        {"emptied to 0 bytes", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"a changed byte in a key", [](const fs::path& f) { ChangeByte(f, "PlayerCoin", 9, 'x'); }},
        {"an empty table",
         [](const fs::path& f) {
             // This leaves a perfectly valid store without rows, so no damage check can notice the
             // loss; only the comparison with a copy that holds values can.
             fs::remove(f);
             WriteTable(f,
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, "
                        "fvalue REAL, svalue TEXT) WITHOUT ROWID");
         }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        // Saving again in each round makes a fresh store and copy, whatever the previous loss and
        // restoration left behind.
        SaveCoins(9999);
        loss.make(_file);
        // Any leftover journal goes as well, so the values can come back only from the copy.
        fs::remove(_file.string() + "-wal");
        fs::remove(_file.string() + "-shm");
        LogCapture log;
        auto store = OpenStore();
        EXPECT_TRUE(store->RestoredFromBackup());
        EXPECT_EQ(store->GetInt("PlayerCoin"), 9999);
        EXPECT_TRUE(log.Contains("restored from its last good copy"));
    }
}

TEST_F(PrefsBackupTest, AResetIsNotUndoneAndADamagedCopyIsNotRestored) {
    SaveCoins(9999);
    {
        auto store = OpenStore();
        store->DeleteAll();
        // Closing after this flush renews the copy, which then holds the emptied state instead of
        // the 9999 coins.
        ASSERT_TRUE(store->Flush());
    }
    // With the store gone, the copy is the only place from which the old coins could return.
    fs::remove(_file);
    EXPECT_FALSE(OpenStore()->RestoredFromBackup()) << "the reset was copied too";

    SaveCoins(9999);
    // Both files are spoiled, so the opening has nothing sound to restore and must start empty.
    WriteGarbage(Backup());
    WriteGarbage(_file);
    auto store = OpenStore();
    EXPECT_FALSE(store->RestoredFromBackup());
    EXPECT_EQ(store->Dump(), nlohmann::json::object());
}

TEST_F(PrefsStoreTest, AStoreThatCanOnlyBeReadIsRefusedWithAReason) {
    // The temporary store commits and closes at the end of this statement, before the permissions
    // change.
    OpenStore()->SetInt("PlayerCoin", 1);
    fs::permissions(_file, fs::perms::owner_read | fs::perms::group_read);
    if (::access(_file.c_str(), W_OK) == 0) GTEST_SKIP() << "root writes read-only files anyway";
    std::string error;
    // A store that cannot be written is refused outright; it is not treated as damaged and
    // replaced by an empty one.
    EXPECT_EQ(PrefsStore::Open(_file, error), nullptr);
    EXPECT_NE(error.find("can only be read"), std::string::npos) << error;
}

TEST_F(PrefsStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    std::vector<fs::path> asides;
    for (int round = 0; round < 3; ++round) {
        // Overwrites the store that the previous round created under the same name, with content
        // that tells the rounds apart.
        WriteBytes(_file, "broken #" + std::to_string(round));
        fs::remove(_file.string() + "-wal");
        fs::remove(_file.string() + "-shm");
        asides.push_back(OpenStore()->MovedAsidePath());
    }
    // Checked only after all rounds, so a later move that replaced an earlier copy would be
    // caught.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(ReadBytes(asides[round]), "broken #" + std::to_string(round));
}

TEST_F(PrefsStoreTest, OpeningFailsWithAReasonWhenNoStoreCanBeCreated) {
    // A plain file stands where a folder is needed, so creation fails even for root, whom
    // permissions would not stop.
    WriteBytes(_dir.path() / "plain-file", "x");
    std::string error;
    EXPECT_EQ(PrefsStore::Open(_dir.path() / "plain-file" / "prefs.db", error), nullptr);
    EXPECT_NE(error.find("prefs.db"), std::string::npos) << error;
}

// Only a store this opening creates may skip its syncs: an existing or restored one holds
// the player's progress.
TEST_F(PrefsBackupTest, OnlyANewStoreDefersItsSyncs) {
    struct Start {
        const char* name;
        // A std::function and not a plain pointer, because the preparations capture the fixture.
        std::function<void()> prepare;
        bool deferred;
    };
    const Start starts[] = {
        {"new", [] {}, true},
        {"existing", [this] { SaveCoins(9999); }, false},
        {"restored from its backup",
         [this] {
             SaveCoins(9999);
             // Only the store and its side files go. The .bak copy stays, so the opening restores
             // from it and must not count the result as new.
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(_file.string() + suffix);
         },
         false},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        // The copy is removed too, or the first case would be a restoration instead of a new
        // store.
        for (const char* suffix : {"", "-wal", "-shm", ".bak"}) fs::remove(_file.string() + suffix);
        start.prepare();
        std::string error;
        auto store = PrefsStore::Open(_file, error, PrefsStore::NewStoreSync::Deferred);
        ASSERT_NE(store, nullptr) << error;
        // A deferral here would leave restored or existing progress open to loss in a power cut,
        // while a new store has nothing to lose yet.
        EXPECT_EQ(store->syncDeferred(), start.deferred);
    }
}

// Deferring changes when a commit reaches the disk, never what it commits.
TEST_F(PrefsStoreTest, ADeferredStoreKeepsEveryCommitAndSyncsWhenTheDeferralEnds) {
    // The second round never calls EndDeferredSync and leaves it to the destructor to finish the
    // deferral.
    for (bool endedByHand : {true, false}) {
        SCOPED_TRACE(endedByHand ? "ended by hand" : "ended by closing");
        for (const char* suffix : {"", "-wal", "-shm", ".bak"}) fs::remove(_file.string() + suffix);
        {
            std::string error;
            auto store = PrefsStore::Open(_file, error, PrefsStore::NewStoreSync::Deferred);
            ASSERT_NE(store, nullptr) << error;
            store->SetInt("Strength", 5);
            ASSERT_TRUE(store->Flush());
            // A second connection already sees the value, so deferring holds back only the wait
            // for the disk and not the commit.
            EXPECT_EQ(RawDatabase(_file).Value("Strength"), "5") << "committed while deferred";
            if (endedByHand) {
                const double waited = DiskWait::Seconds();
                EXPECT_TRUE(store->EndDeferredSync());
                EXPECT_GT(DiskWait::Seconds(), waited) << "the end of the deferral waits for the disk";
                EXPECT_FALSE(store->syncDeferred());
                store->SetInt("PlayerCoin", 30);
                const double before = DiskWait::Seconds();
                ASSERT_TRUE(store->Flush());
                // The counter moves again on an ordinary flush, which shows that the store went
                // back to waiting for each commit.
                EXPECT_GT(DiskWait::Seconds(), before);
            }
        }
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("Strength"), 5);
        // PlayerCoin is written only in the round ended by hand; in the other one the key is
        // absent and GetInt returns its default of 0.
        EXPECT_EQ(store->GetInt("PlayerCoin"), endedByHand ? 30 : 0);
    }
}

}  // namespace
}  // namespace bw
