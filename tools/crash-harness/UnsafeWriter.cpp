// unsafe-writer: a deliberately careless writer of the game's preferences file, for the crash harness's
// own test only. It says a save is done before writing it, and writes by emptying the file and putting
// a fresh image in, in small pieces, with no journal and no flush: a kill can find the old save gone
// and the new one half there. The harness must fail against it.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Base64.h"

namespace {

void Put(sqlite3* db, const char* key, const std::string& text) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, text, num) VALUES(?1, 2, ?2, NULL)", -1,
                       &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

long StoredRound(const std::string& file) {
    sqlite3* db = nullptr;
    long round = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT text FROM prefs WHERE key = 'firebase_user_id'", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            round = text ? std::strtol(std::string(text).substr(0, 8).c_str(), nullptr, 16) : 0;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: unsafe-writer DATA_DIR\n");
        return 2;
    }
    const std::string file = std::string(argv[1]) + "/data/prefs.sqlite3";
    std::fprintf(stderr, "crash-mark ready\n");
    // Carries on from the round the file holds; a file it cannot read starts the count again.
    for (long round = StoredRound(file) + 1;; ++round) {
        const long cash = round * 10;
        char id[40];
        std::snprintf(id, sizeof id, "%08lx-0000-4000-8000-%012lx", round, round);
        std::fprintf(stderr, "crash-mark saved %ld %ld\n", round, cash);

        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, "
                     "num INTEGER) WITHOUT ROWID; PRAGMA user_version=1",
                     nullptr, nullptr, nullptr);
        Put(db, "ProgressData", engine::Base64Encode(nlohmann::json{{"totalCash", cash}}.dump()));
        Put(db, "SettingsData", engine::Base64Encode(nlohmann::json::object().dump()));
        Put(db, "firebase_user_id", id);
        Put(db, "DUZAdvertData", engine::Base64Encode(std::string(3000, 'x')));
        sqlite3_int64 size = 0;
        unsigned char* image = sqlite3_serialize(db, "main", &size, 0);
        sqlite3_close(db);

        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (sqlite3_int64 at = 0; fd >= 0 && at < size; at += 64) {
            const auto piece = static_cast<std::size_t>(size - at < 64 ? size - at : 64);
            if (::write(fd, image + at, piece) < 0) break;
            ::usleep(100);  // a slow disk: the kills land inside a write as often as between them
        }
        if (fd >= 0) ::close(fd);
        sqlite3_free(image);
    }
}
