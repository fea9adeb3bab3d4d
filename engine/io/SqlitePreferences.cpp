#include "engine/io/SqlitePreferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <string>

#include "engine/io/FileLock.h"

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 200;
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// Resets a statement after each use so its read lock and bindings never outlive the call.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the view outlives the step, the statement is reset before the call returns.
    // A null pointer would bind SQL NULL, so an empty view binds "" instead.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string Quoted(std::string_view key) {
    // Built by appending: g++ 12 -O3 warns falsely (-Wrestrict) about "'" + std::string(key).
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '\'').append(key).append(1, '\'');
    return quoted;
}

// "preferences store FILE: WHAT: SQLite's message (the OS error, when the file system refused)".
std::string Describe(const std::filesystem::path& file, sqlite3* db, std::string_view what) {
    std::string message = "preferences store " + file.string() + ": ";
    if (!what.empty()) message.append(what).append(": ");
    if (db == nullptr) return message + "out of memory";
    message += sqlite3_errmsg(db);
    const int primary = sqlite3_errcode(db) & 0xff;
    const int osError = sqlite3_system_errno(db);
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && osError != 0) {
        message.append(" (").append(std::strerror(osError)).append(")");
    }
    return message;
}

std::string Duration(std::chrono::milliseconds wait) {
    const auto ms = wait.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file, std::chrono::milliseconds lockWait)
    : file_(std::move(file)) {
    // SQLite reports an uncreatable file with the errno of its read-only retry (ENOENT), so say why here.
    std::error_code ignored;
    if (!std::filesystem::exists(file_, ignored)) {
        const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            throw PreferencesError("preferences store " + file_.string() + ": cannot create the file in " +
                                   folder.string() + " (" + std::strerror(errno) + ")");
        }
    }
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        PreferencesError error(Describe(file_, db_, ""));
        Close();
        throw error;
    }
    try {
        // SQLite has created the file by now; nothing is read before the lock is held.
        lock_ = std::make_unique<FileLock>(file_, lockWait);
        Configure();
    } catch (const FileLockError& error) {
        Close();
        if (!error.heldElsewhere())
            throw PreferencesError("preferences store " + file_.string() + ": " + error.what());
        throw PreferencesError("the game is already running with this data folder: its preferences store " +
                               file_.string() + " stayed in use for " + Duration(lockWait) +
                               "; close the other copy of the game first");
    } catch (...) {
        Close();
        throw;
    }
}

SqlitePreferences::~SqlitePreferences() {
    Close();
}

void SqlitePreferences::Configure() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the checks pass, closing must not write either: a WAL that a killed run left stays as it
    // is, unmerged. Without one, closing merges nothing and removes the WAL files reading made.
    std::error_code noWal;
    const bool walLeftBehind = std::filesystem::file_size(file_.string() + "-wal", noWal) > 0 && !noWal;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, walLeftBehind ? 1 : 0, nullptr);
    try {
        CheckStore();
    } catch (const PreferencesError&) {
        if (!DamagedDatabase()) throw;
        return RecoverDamaged(sqlite3_errmsg(db_));
    }
    if (const std::string damage = IntegrityFailure(); !damage.empty()) return RecoverDamaged(damage);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Exec("PRAGMA journal_mode=WAL", "");
    // Each commit reaches the disk before the call returns: a power cut keeps every save the game made.
    Exec("PRAGMA synchronous=FULL", "");
    MigrateSchema();
    select_ = Prepare("SELECT kind, text, num FROM prefs WHERE key = ?1");
    upsert_ = Prepare(
        "INSERT INTO prefs(key, kind, text, num) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text, num = excluded.num");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
    keys_ = Prepare("SELECT key FROM prefs ORDER BY key");
}

void SqlitePreferences::CheckStore() {
    const std::string kept = "; the file was left as it is";
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw PreferencesError(
            "preferences store " + file_.string() +
            ": the file is read-only, so the game could save nothing; allow writing to it" + kept);
    }
    // The first statement reads the header, so a file that is not a database fails here.
    const int version = std::stoi(QueryText("PRAGMA user_version"));
    if (version > kSchemaVersion) {
        throw PreferencesError("preferences store " + file_.string() +
                               ": written by a newer version (schema " + std::to_string(version) +
                               ", this build reads up to " + std::to_string(kSchemaVersion) + ")" + kept);
    }
    const std::string tables =
        QueryText("SELECT coalesce(group_concat(name, ', '), '') FROM sqlite_master WHERE type = 'table'");
    // Version 0 is a new file, which has no tables yet; version 1 holds the prefs table alone.
    const bool ours = tables == (version == 0 ? "" : "prefs");
    if (!ours) {
        throw PreferencesError(
            "preferences store " + file_.string() +
            ": not the game's preferences but another program's database (tables: " + tables + ")" + kept);
    }
}

bool SqlitePreferences::DamagedDatabase() const {
    const int primary = sqlite3_errcode(db_) & 0xff;
    if (primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) return false;
    // Only our own kind of file is taken apart: one that still starts as a database, or one the disk
    // wiped to zeros. Anything else may be somebody's data under our name, and stays as it is.
    std::ifstream in(file_, std::ios::binary);
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, 16 bytes
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    if (in.gcount() == static_cast<std::streamsize>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0)
        return true;
    if (in.gcount() == 0) return false;
    in.clear();
    in.seekg(0);
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (std::any_of(buffer, buffer + got, [](char c) { return c != 0; })) return false;
        if (!in) break;
    }
    return true;
}

std::string SqlitePreferences::IntegrityFailure() {
    // The full check, not quick_check: a damaged key (an index out of order) passes the quick one and
    // would hide a record from its reader. The store is small, so it costs little at open.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &statement, nullptr) != SQLITE_OK) Fail("");
    const int rc = sqlite3_step(statement);
    std::string result;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text != nullptr ? text : "";
    }
    sqlite3_finalize(statement);
    // The check writes "*** in database main ***\nPage 4: ..."; the log gets it on one line.
    std::replace(result.begin(), result.end(), '\n', ' ');
    if (rc == SQLITE_ROW) return result == "ok" ? "" : result;
    if ((sqlite3_errcode(db_) & 0xff) == SQLITE_CORRUPT) return sqlite3_errmsg(db_);
    Fail("");
}

std::vector<SqlitePreferences::Row> SqlitePreferences::ReadableRows() {
    // A damaged page stops a scan: reading from both ends gets the rows on either side of it.
    std::map<std::string, Row> rows;
    for (const char* sql : {"SELECT key, kind, text, num FROM prefs ORDER BY key",
                            "SELECT key, kind, text, num FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Row row;
            const auto* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            row.key.assign(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            row.kind = sqlite3_column_int(statement, 1);
            if (sqlite3_column_type(statement, 2) != SQLITE_NULL) {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 2));
                row.text = std::string(text != nullptr ? text : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
            }
            if (sqlite3_column_type(statement, 3) != SQLITE_NULL) row.num = sqlite3_column_int64(statement, 3);
            rows.try_emplace(row.key, std::move(row));
        }
        sqlite3_finalize(statement);
    }
    std::vector<Row> out;
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    return out;
}

std::filesystem::path SqlitePreferences::FreeAsideName() const {
    const std::string base = file_.string() + ".damaged";
    std::filesystem::path aside = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(aside, ignored) ||
                    std::filesystem::exists(aside.string() + "-wal", ignored);
         ++n) {
        aside = base + "." + std::to_string(n);
    }
    return aside;
}

void SqlitePreferences::RecoverDamaged(const std::string& damage) {
    const std::vector<Row> rows = ReadableRows();
    // The damaged file and its WAL go aside as they are: closing must not merge or change them.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const std::filesystem::path aside = FreeAsideName();
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        throw PreferencesError("preferences store " + file_.string() + ": the file is damaged (" + damage +
                               ") and cannot be moved aside to " + aside.string() + " (" + error.message() +
                               "); the file was left as it is");
    }
    const std::string wal = file_.string() + "-wal";
    if (std::filesystem::exists(wal, error)) std::filesystem::rename(wal, aside.string() + "-wal", error);
    std::filesystem::remove(file_.string() + "-shm", error);  // an index of the WAL, rebuilt by readers

    // The damaged file's lock is held until the fresh file has its own.
    std::unique_ptr<FileLock> damagedLock = std::move(lock_);
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) Fail("cannot create a fresh store");
    lock_ = std::make_unique<FileLock>(file_, std::chrono::milliseconds(0));
    damagedLock.reset();
    Configure();

    Exec("BEGIN IMMEDIATE", "");
    try {
        for (const Row& row : rows) {
            StatementUse use(upsert_);
            const bool bound = BindText(upsert_, 1, row.key) == SQLITE_OK &&
                               sqlite3_bind_int(upsert_, 2, row.kind) == SQLITE_OK &&
                               (row.text ? BindText(upsert_, 3, *row.text) : sqlite3_bind_null(upsert_, 3)) ==
                                   SQLITE_OK &&
                               (row.num ? sqlite3_bind_int64(upsert_, 4, *row.num) : sqlite3_bind_null(upsert_, 4)) ==
                                   SQLITE_OK;
            if (!bound || sqlite3_step(upsert_) != SQLITE_DONE) Fail("cannot copy " + Quoted(row.key));
        }
        Exec("COMMIT", "");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    recovery_ = "preferences store " + file_.string() + ": the file was damaged (" + damage +
                "); it is kept as " + aside.string() + " and the " + std::to_string(rows.size()) +
                " keys that could be read were copied into a fresh store";
}

std::string SqlitePreferences::QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) Fail("");
    const int rc = sqlite3_step(statement);
    std::string text;
    if (rc == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (value != nullptr)
            text.assign(value, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("");
    return text;
}

void SqlitePreferences::MigrateSchema() {
    // Taking the write lock at open means a store held by another writer fails now, not at the first set.
    Exec("BEGIN IMMEDIATE", "");
    try {
        // CheckStore accepted the version; the lock keeps other copies of the game from changing it.
        if (QueryText("PRAGMA user_version") == "0") {
            Exec(
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                "text TEXT, num INTEGER) WITHOUT ROWID",
                "cannot create the table");
            Exec("PRAGMA user_version=1", "cannot set the schema version");
        }
        Exec("COMMIT", "");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqlitePreferences::Exec(const char* sql, const char* what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(what);
}

sqlite3_stmt* SqlitePreferences::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail("cannot prepare a statement");
    }
    return statement;
}

void SqlitePreferences::Fail(std::string_view what) const {
    throw PreferencesError(Describe(file_, db_, what));
}

void SqlitePreferences::Close() noexcept {
    for (sqlite3_stmt* statement : {select_, upsert_, delete_, deleteAll_, keys_})
        sqlite3_finalize(statement);
    select_ = upsert_ = delete_ = deleteAll_ = keys_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    lock_.reset();  // after SQLite let go of the file: closing the lock's descriptor drops SQLite's locks
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view fallback) const {
    StatementUse use(select_);
    if (BindText(select_, 1, key) != SQLITE_OK) Fail("cannot read " + Quoted(key));
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return std::string(fallback);
    if (rc != SQLITE_ROW) Fail("cannot read " + Quoted(key));
    if (sqlite3_column_int(select_, 0) != kKindString) return std::string(fallback);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(select_, 1));
    const int size = sqlite3_column_bytes(select_, 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    StatementUse use(upsert_);
    if (BindText(upsert_, 1, key) != SQLITE_OK || sqlite3_bind_int(upsert_, 2, kKindString) != SQLITE_OK ||
        BindText(upsert_, 3, value) != SQLITE_OK || sqlite3_bind_null(upsert_, 4) != SQLITE_OK ||
        sqlite3_step(upsert_) != SQLITE_DONE) {
        Fail("cannot write " + Quoted(key));
    }
}

int SqlitePreferences::GetInt(std::string_view key, int fallback) const {
    StatementUse use(select_);
    if (BindText(select_, 1, key) != SQLITE_OK) Fail("cannot read " + Quoted(key));
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return fallback;
    if (rc != SQLITE_ROW) Fail("cannot read " + Quoted(key));
    if (sqlite3_column_int(select_, 0) != kKindInt) return fallback;
    const sqlite3_int64 number = sqlite3_column_int64(select_, 2);
    // Only SetInt writes this kind; a wider number was put there by hand and is not ours to truncate.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(number);
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    StatementUse use(upsert_);
    if (BindText(upsert_, 1, key) != SQLITE_OK || sqlite3_bind_int(upsert_, 2, kKindInt) != SQLITE_OK ||
        sqlite3_bind_null(upsert_, 3) != SQLITE_OK || sqlite3_bind_int64(upsert_, 4, value) != SQLITE_OK ||
        sqlite3_step(upsert_) != SQLITE_DONE) {
        Fail("cannot write " + Quoted(key));
    }
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    StatementUse use(select_);
    if (BindText(select_, 1, key) != SQLITE_OK) Fail("cannot read " + Quoted(key));
    const int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read " + Quoted(key));
    return rc == SQLITE_ROW;
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    StatementUse use(delete_);
    if (BindText(delete_, 1, key) != SQLITE_OK || sqlite3_step(delete_) != SQLITE_DONE) {
        Fail("cannot delete " + Quoted(key));
    }
}

void SqlitePreferences::DeleteAll() {
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) Fail("cannot delete all keys");
}

std::vector<std::string> SqlitePreferences::Keys() const {
    StatementUse use(keys_);
    std::vector<std::string> keys;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(keys_, 0));
        keys.emplace_back(text != nullptr ? text : "",
                          static_cast<std::size_t>(sqlite3_column_bytes(keys_, 0)));
    }
    if (rc != SQLITE_DONE) Fail("cannot list keys");
    return keys;
}

}  // namespace engine
