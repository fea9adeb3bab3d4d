// What only the SQLite store does: survive a reopen and a kill, and refuse unreadable files untouched.
#include "engine/io/SqlitePreferences.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class SqlitePreferencesTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    std::filesystem::path file = dir / kPreferencesFileName;

    // Expects opening file to fail with a message naming it and containing reason.
    void ExpectOpenFails(const std::string& reason) {
        try {
            SqlitePreferences prefs(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const PreferencesError& error) {
            EXPECT_THAT(error.what(), HasSubstr("preferences store " + file.string() + ": "));
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
};

// A second connection, as another process holding the database would have.
class RawConnection {
  public:
    explicit RawConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopening) {
    {
        SqlitePreferences prefs(file);
        prefs.SetString("SettingsData", "abc");
        prefs.SetInt("mature_user", 1);
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
    }
    SqlitePreferences prefs(file);
    EXPECT_EQ(prefs.GetString("SettingsData"), "abc");
    EXPECT_EQ(prefs.GetInt("mature_user"), 1);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.File(), file);
}

TEST_F(SqlitePreferencesTest, KilledProcessLosesNothingThatWasSet) {
    EXPECT_EXIT(
        {
            SqlitePreferences prefs(file);
            prefs.SetString("ProgressData", "saved");
            prefs.SetInt("DUZTotalGamesLogged", 12);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    SqlitePreferences prefs(file);
    EXPECT_EQ(prefs.GetString("ProgressData"), "saved");
    EXPECT_EQ(prefs.GetInt("DUZTotalGamesLogged"), 12);
}

TEST_F(SqlitePreferencesTest, GarbageFileIsRefusedAndKept) {
    std::string garbage = "not a database, but the player's only copy of something\n";
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xff);
    testing::WriteFile(file, garbage);

    ExpectOpenFails("file is not a database");
    EXPECT_EQ(testing::ReadFile(file), garbage);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

TEST_F(SqlitePreferencesTest, UncreatableFileInReadOnlyFolderIsRefused) {
    const std::filesystem::path readOnly = dir / "read-only";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_exec);
    file = readOnly / kPreferencesFileName;
    // Root ignores folder permissions, so the attempt runs in a child that gives root up first.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                std::fprintf(stderr, "cannot drop root\n");
                std::_Exit(2);
            }
            try {
                SqlitePreferences prefs(file);
            } catch (const PreferencesError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                std::_Exit(0);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0),
        "preferences store .*read-only/prefs.sqlite3: cannot create the file in .*read-only \\(Permission "
        "denied\\)");
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

TEST_F(SqlitePreferencesTest, LockedDatabaseIsRefusedAndKept) {
    struct Case {
        const char* name;
        const char* journalMode;
    };
    // In WAL mode an exclusive transaction blocks writers; in rollback mode it blocks readers too.
    const Case cases[] = {{"wal", "PRAGMA journal_mode=WAL"},
                          {"rollback journal", "PRAGMA journal_mode=DELETE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SqlitePreferences prefs(file);
            prefs.SetString("ProgressData", "keep me");
        }
        {
            RawConnection other(file);
            other.Exec(c.journalMode);
            other.Exec("BEGIN EXCLUSIVE");
            other.Exec("INSERT INTO prefs(key, kind, text) VALUES('pending', 2, 'uncommitted')");
            ExpectOpenFails("database is locked");
            other.Exec("ROLLBACK");
        }
        SqlitePreferences prefs(file);
        EXPECT_EQ(prefs.GetString("ProgressData"), "keep me");
        EXPECT_FALSE(prefs.HasKey("pending"));
    }
}

TEST_F(SqlitePreferencesTest, NewerSchemaIsRefusedAndKept) {
    {
        SqlitePreferences prefs(file);
        prefs.SetString("SettingsData", "from the future");
    }
    RawConnection(file).Exec("PRAGMA user_version=2");
    ExpectOpenFails("written by a newer version (schema 2");
    RawConnection(file).Exec("PRAGMA user_version=1");
    EXPECT_EQ(SqlitePreferences(file).GetString("SettingsData"), "from the future");
}

TEST_F(SqlitePreferencesTest, WriteFailureNamesTheKey) {
    SqlitePreferences prefs(file);
    RawConnection other(file);
    other.Exec("BEGIN EXCLUSIVE");
    try {
        prefs.SetString("SettingsData", "blocked");
        ADD_FAILURE() << "write went through a held lock";
    } catch (const PreferencesError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr(file.string() + ": cannot write 'SettingsData': database is locked"));
    }
    other.Exec("ROLLBACK");
    prefs.SetString("SettingsData", "after");
    EXPECT_EQ(prefs.GetString("SettingsData"), "after");
}

}  // namespace
}  // namespace engine
