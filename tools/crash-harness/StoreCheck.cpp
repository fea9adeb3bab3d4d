/*
 * Judges a preferences database left behind by a killed writer. CheckStore opens it through
 * Database and runs SQLite's integrity check, whose complaints go into integrity. If the writer
 * had reported a save, it then reads the stored records and puts the first shortfall into lost.
 * Without a reported save, nothing can count as lost.
 */
#include "tools/crash-harness/StoreCheck.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/Base64.h"

namespace crash {
namespace {

class Database {
  public:
    explicit Database(const std::filesystem::path& file) {
        // Without the create flag a missing database is an error instead of a new empty one. Write
        // access lets SQLite recover from a journal the killed writer left.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // SQLite leaves the handle null only when it could not allocate one. Otherwise a
            // failed open still yields a handle, which the destructor closes.
            error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
            return;
        }
        // Closing the last connection would normally fold a write-ahead log into the database and
        // delete it; this leaves the log in place.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Waits up to a second for a lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 1000);
    }
    ~Database() { sqlite3_close_v2(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& error() const { return error_; }

    // Every line of the full check joined; "ok" for a sound file.
    std::string Integrity() {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db_);
        std::string result;
        int rc = 0;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!result.empty()) result += "; ";
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result += text ? text : "";
        }
        // A check that breaks off appends its error, so even after an "ok" row the result no
        // longer equals "ok".
        if (rc != SQLITE_DONE) result += std::string(result.empty() ? "" : "; ") + sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return result;
    }

    // The text stored under key, nullopt when absent or not text.
    std::optional<std::string> Text(const char* key) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT text FROM prefs WHERE key = ?1 AND kind = 2", -1, &statement,
                               nullptr) != SQLITE_OK)
            return std::nullopt;
        // SQLite keeps only the pointer here, so key must stay valid until the statement is
        // finalized below.
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        std::optional<std::string> text;
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
            // An empty value can come back as a null pointer, hence the fallback. The explicit
            // length keeps any zero bytes inside the value.
            text.emplace(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        return text;
    }

  private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

// The JSON of a record as the game stores it (Base64 of compact JSON); null when it does not read.
nlohmann::json Record(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    try {
        return nlohmann::json::parse(engine::Base64Decode(*text));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The writers number their rounds in the first group of the analytics id they store.
std::optional<long> RoundOfId(const std::optional<std::string>& id) {
    // Expects the 36 characters of a UUID and reads the first eight as hexadecimal: "0000002a" is
    // round 42. Text that does not start with a number gives nullopt.
    if (!id || id->size() != 36) return std::nullopt;
    try {
        return std::stol(id->substr(0, 8), nullptr, 16);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

StoreVerdict CheckStore(const std::filesystem::path& file, const Marks& reported) {
    StoreVerdict verdict;
    std::error_code ignored;
    // The error_code overload does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(file, ignored)) {
        if (reported.round) verdict.lost = "the preferences file is gone";
        return verdict;
    }
    Database db(file);
    if (!db.error().empty()) {
        verdict.integrity = "cannot open: " + db.error();
        if (reported.round) verdict.lost = "the file does not open";
        return verdict;
    }
    // Damage does not end the check, so a verdict can carry both an integrity complaint and a lost
    // save.
    if (const std::string integrity = db.Integrity(); integrity != "ok") verdict.integrity = integrity;
    if (!reported.round) return verdict;

    // A save after the reported one may have completed before the kill cut its mark: more is fine.
    const nlohmann::json progress = Record(db.Text("ProgressData"));
    const nlohmann::json* cash = progress.is_object() && progress.contains("totalCash") ? &progress["totalCash"] : nullptr;
    // With 150 reported, a stored 150 or 200 passes and 100 is a loss, so the writer's cash must
    // never fall between rounds. Reading reported.cash relies on it being set whenever round is.
    if (!cash || !cash->is_number_integer() || cash->get<long>() < *reported.cash) {
        verdict.lost = "ProgressData holds " + (cash ? cash->dump() : std::string("no cash")) + ", the save of round " +
                       std::to_string(*reported.round) + " held " + std::to_string(*reported.cash);
    } else if (const std::optional<long> round = RoundOfId(db.Text("firebase_user_id"));
               !round || *round < *reported.round) {
        // The round must likewise be no older than the reported one: after a report of 7, a stored
        // 7 or 8 passes and 6 does not.
        verdict.lost = "firebase_user_id is from round " + (round ? std::to_string(*round) : std::string("none")) +
                       ", the last reported is " + std::to_string(*reported.round);
    } else if (!Record(db.Text("SettingsData")).is_object()) {
        verdict.lost = "SettingsData does not read";
    } else if (!db.Text("DUZAdvertData")) {
        // Only presence as text is required here; the content is not decoded.
        verdict.lost = "DUZAdvertData is missing";
    }
    return verdict;
}

}  // namespace crash
