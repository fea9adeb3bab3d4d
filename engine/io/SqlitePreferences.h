#pragma once
// Preferences kept in a SQLite database file. Every change is written through in its own transaction
// and flushed to the disk before the call returns (WAL journal, synchronous=FULL), so neither a killed
// process nor a power cut loses anything that was set.
// Main thread only: one connection. The open store holds an exclusive lock on its file, so a second
// copy of the game on the same data folder is refused at start instead of fighting over writes.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class FileLock;

// File name of the store inside the data directory.
inline constexpr const char* kPreferencesFileName = "prefs.sqlite3";

class SqlitePreferences final : public Preferences {
  public:
    // How long opening waits for another copy of the game to let go of the store.
    static constexpr std::chrono::milliseconds kDefaultLockWait{3000};

    // Opens the store at file, creating the file (not its directory) when absent. Throws PreferencesError
    // naming the file, and leaves an existing file exactly as it was, when it cannot be opened or is
    // refused: not creatable, not a database, another program's database, read-only, newer schema,
    // locked by SQLite, or still held by another copy of the game after lockWait ("already running").
    // A damaged database — one that fails the integrity check, or that SQLite finds corrupt while it
    // still starts with the database header or was wiped to zeros — is moved aside (with its WAL) to
    // "<file>.damaged" (".2", ... when taken), and every key that still reads is copied into a fresh
    // file; Recovery() says so.
    explicit SqlitePreferences(std::filesystem::path file,
                               std::chrono::milliseconds lockWait = kDefaultLockWait);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    // All operations throw PreferencesError when SQLite reports a failure (disk full, locked > 200 ms).
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::vector<std::string> Keys() const override;

    // The database file this store was opened on.
    const std::filesystem::path& File() const { return file_; }
    // What opening did with a damaged file, for the log; empty when the file was sound.
    const std::string& Recovery() const { return recovery_; }

  private:
    struct Row {
        std::string key;
        int kind = 0;
        std::optional<std::string> text;
        std::optional<std::int64_t> num;
    };

    void Configure();
    // Refuses a store that must not be written to; reads only.
    void CheckStore();
    // After a refusal: whether SQLite found the file damaged and it is still recognisably ours (the
    // database header, or all zeros), so that recovery may move it aside.
    bool DamagedDatabase() const;
    // The integrity check's first complaint; empty for a sound file.
    std::string IntegrityFailure();
    // Every row of a damaged file that still reads.
    std::vector<Row> ReadableRows();
    std::filesystem::path FreeAsideName() const;
    // Moves the damaged file aside and opens a fresh one holding the rows that read.
    void RecoverDamaged(const std::string& damage);
    void MigrateSchema();
    // The first column of the first row of sql, as text ("" without a row).
    std::string QueryText(const char* sql);
    void Exec(const char* sql, const char* what);
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(std::string_view what) const;
    void Close() noexcept;

    std::filesystem::path file_;
    std::string recovery_;
    std::unique_ptr<FileLock> lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

}  // namespace engine
