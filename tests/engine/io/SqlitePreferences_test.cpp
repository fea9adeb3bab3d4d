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
#include <functional>
#include <map>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Each test gets its own empty folder from dir, and file names a store in it that does not exist
// until something opens it. The stores and connections are locals of the tests, so they close
// before the fixture goes and dir removes the folder.
class SqlitePreferencesTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    // Members are initialised in order of declaration, so this has to stay below dir. It is not
    // const because one test points it into a subfolder, and the helpers read it at the time they
    // are called.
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

    // Expects opening file to fail with a message matching regex, in a child process: root ignores
    // file and folder permissions, so the child gives root up first.
    void ExpectRefusedWithoutRoot(const std::string& regex) {
        // The child has to end with code 0 and print a message that matches, so 1 (the store
        // opened) and 2 (root could not be dropped) both fail the test. Groups go first and the
        // user id last, since without root the process may no longer change its groups. The drop
        // happens in a child because the test process could not take root back.
        EXPECT_EXIT(
            {
                if (geteuid() == 0 &&
                    (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                    std::fprintf(stderr, "cannot drop root\n");
                    std::_Exit(2);
                }
                try {
                    SqlitePreferences prefs(file);
                } catch (const PreferencesError& error) {
                    // stderr is not held back in a buffer, so the message gets out although _Exit
                    // runs no exit handlers.
                    std::fprintf(stderr, "%s\n", error.what());
                    std::_Exit(0);
                }
                std::_Exit(1);
            },
            ::testing::ExitedWithCode(0), regex);
    }
};

// A second connection, as another process holding the database would have.
class RawConnection {
  public:
    explicit RawConnection(const std::filesystem::path& file) {
        // This has to be EXPECT, because the ASSERT macros return from the function and cannot be
        // used in a constructor. SQLite creates the file if it is missing, which lets a test start
        // another program's database from nothing.
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    // Closing rolls back a transaction still open. If this is the last connection to a WAL
    // database, it also merges the WAL into the main file and deletes it.
    ~RawConnection() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Exec(const char* sql) {
        // A failure returns from Exec only; the calling test goes on, with the failure recorded.
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopening) {
    {
        // The inner scope closes this store before the next one opens; while it was open, a second
        // store on the file would be refused.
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
    // SIGKILL cannot be caught, so no destructor or final flush runs, and only what each Set had
    // already handed to the system can be found later. The system's file cache outlives the
    // process, so this covers a crash of the game, not a power cut.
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
    // 131 is odd, so the low byte takes all 256 values in every 256 steps, zero bytes included: 7,
    // 138, 13 and so on, 16 rounds in total. ReadFile must then return the same bytes, which also
    // rules out any text conversion.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xff);
    testing::WriteFile(file, garbage);

    ExpectOpenFails("file is not a database");
    EXPECT_EQ(testing::ReadFile(file), garbage);
    // A WAL here would mean that the refused open had still left something beside the player's
    // file.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

TEST_F(SqlitePreferencesTest, UncreatableFileInReadOnlyFolderIsRefused) {
    const std::filesystem::path readOnly = dir / "read-only";
    std::filesystem::create_directory(readOnly);
    // This replaces the mode instead of adding to it. The temp folder starts out open to its owner
    // alone, so without the execute bits the child that gave up root could not even reach the
    // subfolder, and the test would fail for the wrong reason.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_exec);
    // From here on the helper opens this path. The folder was made first and holds no store, so
    // the open has to create one.
    file = readOnly / kPreferencesFileName;
    ExpectRefusedWithoutRoot(
        "preferences store .*read-only/prefs.sqlite3: cannot create the file in .*read-only \\(Permission "
        "denied\\)");
    // Not even an empty file may be left behind by the failed attempt.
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
    // Both passes use the same file, so the second opens the store the first left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The store must be closed before the journal mode changes, because SQLite leaves WAL
            // mode only when no other connection is open.
            SqlitePreferences prefs(file);
            prefs.SetString("ProgressData", "keep me");
        }
        {
            RawConnection other(file);
            // The mode is set before BEGIN, since it cannot change inside a transaction.
            other.Exec(c.journalMode);
            other.Exec("BEGIN EXCLUSIVE");
            // The row goes straight into the store's table, so this statement has to follow any
            // change to the prefs columns. It stays uncommitted and must be gone after the
            // rollback.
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
    // The temporary connection closes at the end of this statement, so it holds no lock when the
    // store is opened next.
    RawConnection(file).Exec("PRAGMA user_version=2");
    ExpectOpenFails("written by a newer version (schema 2");
    // With the number put back the store opens again, which shows that the refusal rested on the
    // version alone and the data stayed whole.
    RawConnection(file).Exec("PRAGMA user_version=1");
    EXPECT_EQ(SqlitePreferences(file).GetString("SettingsData"), "from the future");
}

// The file and the WAL beside it, byte for byte. The -shm file is left out: an index of the WAL
// that every reader rebuilds, holding nothing of the player's.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
    // Keyed by name, so a file that appeared or vanished makes two snapshots differ just as
    // changed bytes do.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-shm")) files[name] = testing::ReadFile(entry.path());
    }
    return files;
}

// Overwrites a page of a closed database in the middle of its table, as a failing disk might.
void DamagePage(const std::filesystem::path& file, int page) {
    std::string bytes = testing::ReadFile(file);
    // SQLite keeps the page size in bytes 16 and 17 of the file, high byte first: 0x10 0x00 is 16
    // * 256 + 0 = 4096. The casts keep a byte of 0x80 or more from turning negative where char is
    // signed.
    const std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // Makes sure the page lies wholly inside the file before it is overwritten.
    ASSERT_GT(bytes.size(), pageSize * page);
    // Pages count from 1, so page 5 of 4096 bytes starts at 16384. The first 64 bytes take in the
    // page's own header, so SQLite cannot parse the page.
    for (std::size_t i = 0; i < 64; ++i) bytes[pageSize * (page - 1) + i] = static_cast<char>(0xA5);
    testing::WriteFile(file, bytes);
}

TEST_F(SqlitePreferencesTest, StoresThatMustNotBeWrittenAreRefusedUntouched) {
    struct Case {
        const char* name;
        // Builds the files of one case at file, after those of the case before are removed.
        std::function<void()> make;
        const char* reason;
    };
    // Leaves a closed store in the given journal mode. The 300 values of 400 characters come to
    // 120000 bytes, about 30 pages of 4096, so page 5 exists and is in use when a case damages it.
    const auto ourStore = [&](const char* journalMode) {
        {
            SqlitePreferences prefs(file);
            for (int i = 0; i < 300; ++i)
                prefs.SetString("LevelData" + std::to_string(i), std::string(400, 'p'));
        }
        RawConnection(file).Exec(journalMode);
    };
    const Case cases[] = {
        // Another program's database, in the rollback-journal mode SQLite starts files in.
        {"foreign", [&] { RawConnection(file).Exec("CREATE TABLE scores(name TEXT, points INTEGER)"); },
         "not the game's preferences but another program's database (tables: scores)"},
        {"foreign at version 1",
         [&] {
             RawConnection other(file);
             other.Exec("CREATE TABLE notes(text TEXT)");
             // The same number as our own schema, so the version alone cannot tell the two
             // programs apart and the tables have to be looked at.
             other.Exec("PRAGMA user_version=1");
         },
         "another program's database (tables: notes)"},
        {"newer, rollback journal",
         [&] {
             ourStore("PRAGMA journal_mode=DELETE");
             // Set after ourStore, because a store already marked as newer would not open to be
             // filled.
             RawConnection(file).Exec("PRAGMA user_version=2");
         },
         "written by a newer version (schema 2, this build reads up to 1); the file was left as it is"},
        {"damaged",
         [&] {
             ourStore("PRAGMA journal_mode=DELETE");
             // Damage comes last: by now the connections are closed and the WAL is merged, so the
             // main file holds the only copy of the page.
             DamagePage(file, 5);
         },
         "the file is damaged ("},
        {"damaged, wal",
         [&] {
             ourStore("PRAGMA journal_mode=WAL");
             DamagePage(file, 5);
         },
         "the file is damaged ("},
        // A killed run left its last writes in the WAL; they stay there, unmerged.
        {"newer, with a WAL",
         [&] {
             // The kill has to come while prefs is open, since a normal close would merge and
             // delete the WAL. The raw connection closes earlier, but it is not the last one, so
             // it merges nothing. The version 2 mark is in the WAL too.
             EXPECT_EXIT(
                 {
                     SqlitePreferences prefs(file);
                     prefs.SetString("ProgressData", "only in the WAL");
                     RawConnection(file).Exec("PRAGMA user_version=2");
                     std::raise(SIGKILL);
                 },
                 ::testing::KilledBySignal(SIGKILL), "");
             // Without this check a missing or empty WAL would quietly turn the case into a plain
             // newer store.
             ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
         },
         "written by a newer version (schema 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three go, so that a WAL from the last case is not left beside a new database.
        // Removing a file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        c.make();
        const auto before = FilesIn(dir.Path());
        ExpectOpenFails(c.reason);
        // Compared inside EXPECT_TRUE so that a failure does not print whole databases.
        EXPECT_TRUE(FilesIn(dir.Path()) == before) << "the store or a file beside it changed";
    }
}

TEST_F(SqlitePreferencesTest, ReadOnlyStoreIsRefused) {
    {
        SqlitePreferences prefs(file);
        prefs.SetString("ProgressData", "keep me");
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Others may pass through the folder, so the child can reach the file, and the owner may still
    // write in it. That leaves the file's own mode as the reason for the refusal.
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    ExpectRefusedWithoutRoot("prefs.sqlite3: the file is read-only, so the game could save nothing");
    // Write access comes back first, because the test process opens the store next and may not be
    // root.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(SqlitePreferences(file).GetString("ProgressData"), "keep me");
}

TEST_F(SqlitePreferencesTest, ASecondCopyOfTheGameWaitsThenSaysItIsRunning) {
    SqlitePreferences first(file);
    first.SetString("ProgressData", "first");
    try {
        // The short wait keeps the test quick, and the message has to report this same number.
        // first stays open throughout, so the wait cannot succeed.
        SqlitePreferences second(file, std::chrono::milliseconds(100));
        ADD_FAILURE() << "two stores open on one file";
    } catch (const PreferencesError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "the game is already running with this data folder: its preferences store " +
                      file.string() + " stayed in use for 100 ms; close the other copy of the game first");
    }
    first.SetString("ProgressData", "still the first's");  // the refused open took nothing from it
    EXPECT_EQ(first.GetString("ProgressData"), "still the first's");
}

TEST_F(SqlitePreferencesTest, WriteFailureNamesTheKey) {
    SqlitePreferences prefs(file);
    RawConnection other(file);
    // The lock is taken after the store has opened, so the constructor passes and the write is
    // what fails.
    other.Exec("BEGIN EXCLUSIVE");
    try {
        prefs.SetString("SettingsData", "blocked");
        ADD_FAILURE() << "write went through a held lock";
    } catch (const PreferencesError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr(file.string() + ": cannot write 'SettingsData': database is locked"));
    }
    other.Exec("ROLLBACK");
    // The same store object has to work again once the lock is gone, so a failed write must not
    // leave it stuck.
    prefs.SetString("SettingsData", "after");
    EXPECT_EQ(prefs.GetString("SettingsData"), "after");
}

}  // namespace
}  // namespace engine
