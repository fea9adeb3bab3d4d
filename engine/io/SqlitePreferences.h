#pragma once
// Preferences kept in a SQLite database file. Every change is written through in its own transaction
// (WAL journal, synchronous=NORMAL), so a killed process loses nothing that was set.
// Main thread only: one connection, no locks.

#include <filesystem>

#include "engine/io/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// File name of the store inside the data directory.
inline constexpr const char* kPreferencesFileName = "prefs.sqlite3";

class SqlitePreferences final : public Preferences {
  public:
    // Opens the store at file, creating the file (not its directory) when absent. Throws PreferencesError
    // naming the file when it cannot be opened (not a database, locked, not creatable, newer schema) and
    // leaves an existing file exactly as it was.
    explicit SqlitePreferences(std::filesystem::path file);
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

  private:
    void Configure();
    void MigrateSchema();
    void Exec(const char* sql, const char* what);
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(std::string_view what) const;
    void Close() noexcept;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

}  // namespace engine
