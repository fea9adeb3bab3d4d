#pragma once
// The floor under a save: our preferences store's write done with raw sqlite3 calls and nothing else —
// the same table, WAL with synchronous=FULL, one prepared upsert committed on its own per write. A save
// of ours that costs much more than this anchor spends its time in our code, not in SQLite or the disk.

#include <filesystem>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class SqliteUpsert {
  public:
    // Creates (or opens) the file; throws std::runtime_error with SQLite's message on failure.
    explicit SqliteUpsert(const std::filesystem::path& file);
    ~SqliteUpsert();
    SqliteUpsert(const SqliteUpsert&) = delete;
    SqliteUpsert& operator=(const SqliteUpsert&) = delete;

    // One text row written and committed (reaching the disk before it returns).
    void Write(std::string_view key, std::string_view text);

  private:
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace bench
