/*
 * Opens a SQLite file, creates the table if it is absent, and keeps one prepared upsert that Write
 * rebinds and runs for each row. No transaction is opened, so each successful step commits by
 * itself. The table must exist before the upsert is prepared, because preparing resolves its
 * columns.
 */
#include "bench/anchors/SqliteUpsert.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

namespace {
constexpr int kKindString = 2;  // the tag our store gives a text row
}

SqliteUpsert::SqliteUpsert(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which must be closed; its message is copied
        // first, since closing frees it.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        throw std::runtime_error("anchor store " + file.string() + ": " + message);
    }
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
             "text TEXT, num INTEGER) WITHOUT ROWID");
        if (sqlite3_prepare_v3(db_,
                               "INSERT INTO prefs(key, kind, text, num) VALUES(?1, ?2, ?3, ?4) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, text = excluded.text, "
                               "num = excluded.num",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
            Fail("cannot prepare the upsert");
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteUpsert::~SqliteUpsert() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

void SqliteUpsert::Write(std::string_view key, std::string_view text) {
    // SQLITE_STATIC makes SQLite read the caller's bytes in place, so they must stay valid through
    // the step. A failed bind short-circuits the chain and nothing is executed.
    const bool written =
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_bind_int(upsert_, 2, kKindString) == SQLITE_OK &&
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_bind_null(upsert_, 4) == SQLITE_OK && sqlite3_step(upsert_) == SQLITE_DONE;
    // Needed after failure too: a stepped statement must be reset before it can be bound again.
    sqlite3_reset(upsert_);
    if (!written) Fail("cannot write a row");
}

void SqliteUpsert::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void SqliteUpsert::Fail(const char* what) const {
    throw std::runtime_error(std::string("anchor store: ") + what + ": " + sqlite3_errmsg(db_));
}

}  // namespace bench
