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
#include <string>
#include <utility>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Gives a test its own temporary folder and a preferences path inside it. The path is only
// computed here; the file appears when a store or raw connection opens it. dir is declared before
// file because file's initialiser uses it, and file stays assignable so that a test can point it
// at another folder.
class SqlitePreferencesTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    std::filesystem::path file = dir / kPreferencesFileName;

    // Expects opening file to fail with a message naming it and containing reason.
    void ExpectOpenFails(const std::string& reason) {
        // The store is a local of the try block, so one that opens by mistake is closed again
        // before the helper returns, and ADD_FAILURE records the failure without stopping the
        // calling test.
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
        // The child's exit code tells the outcomes apart: 0 for a refusal, 1 for a store that
        // opened, 2 when root could not be given up. The regex is matched against the child's
        // stderr, which is why the message is printed there. Groups are dropped before the user
        // id, since after setuid the process would no longer have the right to change them. The
        // parent keeps its own rights.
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
                    std::fprintf(stderr, "%s\n", error.what());
                    // _Exit leaves at once, without running the exit handlers and static
                    // destructors that the child shares with the test process.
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
    // Opening creates a missing database, which the foreign-database cases rely on. EXPECT is used
    // because the ASSERT macros return from the function and so do not compile in a constructor.
    explicit RawConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    // Closing also rolls back a transaction still open. A temporary such as
    // RawConnection(file).Exec(...) is closed at the end of its statement, so the next line finds
    // the file released.
    ~RawConnection() { sqlite3_close(db_); }
    // A copy would hold the same handle and close it a second time.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

  private:
    sqlite3* db_ = nullptr;
};

// The inner scope closes the first store before the second opens; two stores open on one file at
// once would be refused.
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
    // SIGKILL cannot be caught, so neither the store's destructor nor a closing checkpoint runs in
    // the child. Whatever the parent reads afterwards must have left the process during the Set
    // calls themselves.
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
    // Because 131 is odd, the sequence passes through all 256 byte values, 16 times over: 7, 138,
    // 13 and so on. Zero bytes and high bytes are thus included, which a comparison that stopped
    // at a terminator would miss.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xff);
    testing::WriteFile(file, garbage);

    ExpectOpenFails("file is not a database");
    EXPECT_EQ(testing::ReadFile(file), garbage);
    // A WAL beside the file would mean that the refused open had started to work on it as a
    // database.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

TEST_F(SqlitePreferencesTest, UncreatableFileInReadOnlyFolderIsRefused) {
    const std::filesystem::path readOnly = dir / "read-only";
    std::filesystem::create_directory(readOnly);
    // The child may no longer be the folder's owner, so group and others need search permission on
    // the parent folder to reach the inner one. Otherwise the open would fail on the way there and
    // not on creating the file.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
    // Nobody gets a write bit here: the folder can be entered, but no file can be created in it.
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_exec);
    file = readOnly / kPreferencesFileName;
    ExpectRefusedWithoutRoot(
        "preferences store .*read-only/prefs.sqlite3: cannot create the file in .*read-only \\(Permission "
        "denied\\)");
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

// Both passes use the same file. The store is closed before the raw connection switches the
// journal mode, because SQLite cannot leave or enter WAL mode while another connection is using
// the database.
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
            // The uncommitted row gives the lock holder real work in progress. After the rollback
            // the key must be absent, which shows that the refused open did not cause it to be
            // committed.
            other.Exec("INSERT INTO prefs(key, kind, text) VALUES('pending', 2, 'uncommitted')");
            ExpectOpenFails("database is locked");
            other.Exec("ROLLBACK");
        }
        // The raw connection's scope has ended by now, so this open meets no lock and must find
        // the value saved before the refusal.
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
    // Only the version number changes, so setting it back to 1 makes the store readable again and
    // proves that the refusal left the rows alone. Both raw connections are temporaries, closed
    // before the store opens.
    RawConnection(file).Exec("PRAGMA user_version=2");
    ExpectOpenFails("written by a newer version (schema 2");
    RawConnection(file).Exec("PRAGMA user_version=1");
    EXPECT_EQ(SqlitePreferences(file).GetString("SettingsData"), "from the future");
}

// The file and the WAL beside it, byte for byte. The -shm file is left out: an index of the WAL
// that every reader rebuilds, holding nothing of the player's.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
    // Keyed by file name, so two snapshots compare equal whatever order the directory lists its
    // entries in, and a file that was added or removed shows up as a difference too.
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
    // The database header stores the page size big-endian in bytes 16 and 17: 0x10 0x00 gives 16
    // << 8 = 4096. The casts to unsigned char keep a byte of 0x80 or more from turning negative.
    const std::size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // Checked before writing, so a database too small to have the page fails the test and stays
    // unchanged.
    ASSERT_GT(bytes.size(), pageSize * page);
    // Pages are numbered from 1, so with 4096-byte pages, page 5 starts at 4096 * 4 = 16384. The
    // 64 bytes overwritten there cover the page's b-tree header and the start of its cell
    // pointers, without which its rows cannot be located.
    for (std::size_t i = 0; i < 64; ++i) bytes[pageSize * (page - 1) + i] = static_cast<char>(0xA5);
    testing::WriteFile(file, bytes);
}

// Each case builds its file through make, takes a snapshot of the folder, expects the open to fail
// and compares the folder with the snapshot. The builders capture file by reference and run inside
// the loop, after the previous case's files are gone.
TEST_F(SqlitePreferencesTest, StoresThatMustNotBeWrittenAreRefusedUntouched) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Writes 300 values of 400 bytes, about 120 kB, so the store spans many pages. The inner scope
    // closes it before the journal mode is changed.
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
             // The version matches the one this build writes, so the version number alone must not
             // be taken as proof of ownership; the tables have to be looked at as well.
             RawConnection other(file);
             other.Exec("CREATE TABLE notes(text TEXT)");
             other.Exec("PRAGMA user_version=1");
         },
         "another program's database (tables: notes)"},
        {"newer, rollback journal",
         [&] {
             // The database header records whether the file uses WAL, so an open that switched
             // modes before checking the version would change bytes in the file and fail the
             // comparison.
             ourStore("PRAGMA journal_mode=DELETE");
             RawConnection(file).Exec("PRAGMA user_version=2");
         },
         "written by a newer version (schema 2, this build reads up to 1); the file was left as it is"},
        // A killed run left its last writes in the WAL; they stay there, unmerged.
        {"newer, with a WAL",
         [&] {
             // The raw connection closes while the store is still open, so it is not the last one
             // out and does not fold the WAL into the database. The kill then keeps the store from
             // doing so.
             EXPECT_EXIT(
                 {
                     SqlitePreferences prefs(file);
                     prefs.SetString("ProgressData", "only in the WAL");
                     RawConnection(file).Exec("PRAGMA user_version=2");
                     std::raise(SIGKILL);
                 },
                 ::testing::KilledBySignal(SIGKILL), "");
             // Guards the case itself: with an empty WAL there would be nothing that a careless
             // open could merge.
             ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
         },
         "written by a newer version (schema 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A WAL left over from the previous case would sit beside a database it does not belong
        // to. Removing a file that does not exist is no error here; it just returns false.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        c.make();
        const auto before = FilesIn(dir.Path());
        ExpectOpenFails(c.reason);
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing the whole contents of
        // the files.
        EXPECT_TRUE(FilesIn(dir.Path()) == before) << "the store or a file beside it changed";
    }
}

// Replaces the first byte of the first place text appears in the file, as one flipped bit on a disk.
void DamageByte(const std::filesystem::path& file, std::string_view text, char replacement) {
    // The store must be closed first, so that the text is in the database file and not just in its
    // WAL. With 'z', "ProgressData" becomes "zrogressData", which sorts after "SettingsData"
    // although its row still stands before it.
    std::string bytes = testing::ReadFile(file);
    const std::size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    bytes[at] = replacement;
    testing::WriteFile(file, bytes);
}

TEST_F(SqlitePreferencesTest, ADamagedFileIsKeptAsideAndWhatReadsGoesOnInAFreshOne) {
    struct Case {
        const char* name;
        const char* journalMode;
        std::function<void()> damage;
        const char* reason;
        // False where the damage hits the key itself: no row named "ProgressData" is left to copy,
        // so the test makes no claim about its value.
        bool progressSurvives;
    };
    const Case cases[] = {
        // Keys out of order pass quick_check; a lookup of "ProgressData" would then find nothing.
        {"a key's first byte", "PRAGMA journal_mode=DELETE", [&] { DamageByte(file, "ProgressData", 'z'); },
         "row not in PRIMARY KEY order", false},
        {"a page in the table", "PRAGMA journal_mode=DELETE", [&] { DamagePage(file, 5); }, "damaged (",
         true},
        {"a page in the table, wal", "PRAGMA journal_mode=WAL", [&] { DamagePage(file, 5); }, "damaged (",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy set aside by the previous case has to go as well, or the check of the .damaged
        // file could read the wrong one.
        for (const char* name : {"", "-wal", "-shm", ".damaged", ".damaged-wal"})
            std::filesystem::remove(file.string() + name);
        {
            SqlitePreferences prefs(file);
            prefs.SetString("ProgressData", "the player's progress");
            // Spreads the table over many pages, so that page 5 belongs to it while most rows lie
            // elsewhere and can still be read.
            for (int i = 0; i < 300; ++i)
                prefs.SetString("LevelData" + std::to_string(i), std::string(400, 'p'));
            prefs.SetString("SettingsData", "the player's settings");
        }
        RawConnection(file).Exec(c.journalMode);
        c.damage();
        // Taken after the damage and before the store opens, since the open moves this file aside
        // and puts a fresh one in its place.
        const std::string damaged = testing::ReadFile(file);
        {
            SqlitePreferences prefs(file);
            EXPECT_THAT(prefs.Recovery(), HasSubstr("preferences store " + file.string() + ": the file was damaged"));
            EXPECT_THAT(prefs.Recovery(), HasSubstr(c.reason));
            EXPECT_THAT(prefs.Recovery(), HasSubstr("it is kept as " + file.string() + ".damaged and the "));
            EXPECT_EQ(testing::ReadFile(file.string() + ".damaged"), damaged) << "kept byte for byte";
            EXPECT_EQ(prefs.GetString("SettingsData"), "the player's settings");
            if (c.progressSurvives) {
                EXPECT_EQ(prefs.GetString("ProgressData"), "the player's progress");
            }
            // The store held 302 keys. The bound is well below that because the rows on a damaged
            // page may be lost.
            EXPECT_GT(prefs.Keys().size(), 100u) << "the rows that read were copied";
            prefs.SetString("after", "the fresh store takes writes");
        }
        // The scope above has closed the recovered store. An empty Recovery() on this second open
        // means that the rebuilt file is not reported as damaged again.
        SqlitePreferences reopened(file);
        EXPECT_EQ(reopened.Recovery(), "") << "the fresh store is sound";
        EXPECT_EQ(reopened.GetString("after"), "the fresh store takes writes");
    }
}

// A database too far gone for SQLite to open its table is still ours when it keeps the database header
// or was wiped to zeros: it goes aside like any damaged file, where garbage under our name is refused.
TEST_F(SqlitePreferencesTest, AFileWipedToZerosOrCutInItsFirstPageIsKeptAsideAsDamaged) {
    // Each function turns the bytes of a sound store into the damaged ones. Wiping keeps the size
    // but loses the header; cutting to 1500 bytes keeps the 100-byte header but not the whole
    // first page. No rows are expected back in either case, so the test checks just the kept copy
    // and the fresh store.
    const std::pair<const char*, std::function<std::string(const std::string&)>> cases[] = {
        {"wiped to zeros", [](const std::string& sound) { return std::string(sound.size(), '\0'); }},
        {"cut inside its first page", [](const std::string& sound) { return sound.substr(0, 1500); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        for (const char* suffix : {"", "-wal", "-shm", ".damaged", ".damaged-wal"})
            std::filesystem::remove(file.string() + suffix);
        {
            SqlitePreferences prefs(file);
            prefs.SetString("SettingsData", "the player's settings");
        }
        const std::string damaged = damage(testing::ReadFile(file));
        testing::WriteFile(file, damaged);
        SqlitePreferences prefs(file);
        EXPECT_THAT(prefs.Recovery(), HasSubstr("the file was damaged ("));
        EXPECT_THAT(prefs.Recovery(), HasSubstr("it is kept as " + file.string() + ".damaged"));
        EXPECT_EQ(testing::ReadFile(file.string() + ".damaged"), damaged) << "kept byte for byte";
        prefs.SetString("after", "the fresh store takes writes");
        EXPECT_EQ(prefs.GetString("after"), "the fresh store takes writes");
    }
}

// Counts the syncs of every file the default VFS opens: the flushes that make a commit durable.
class SyncCounter {
  public:
    SyncCounter() {
        base_ = sqlite3_vfs_find(nullptr);
        // Copying the whole struct keeps the base's other functions, such as those for deleting
        // files and checking access, in place; only opening is replaced.
        vfs_ = *base_;
        vfs_.zName = "cd-sync-counter";
        // SQLite allocates this many bytes for a file object, so the size must cover the wrapper
        // and the base's own file object behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(Wrapped)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &SyncCounter::Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite holds the address of vfs_, and pAppData points back at this object, so a copy would
    // refer to the wrong counter.
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    int syncs = 0;

  private:
    // The base VFS's file follows the wrapper's header; its methods are called through it.
    struct Wrapped {
        // Must stay the first member: SQLite passes a sqlite3_file pointer, which is cast back to
        // Wrapped.
        sqlite3_file header;
        SyncCounter* counter;
        sqlite3_io_methods methods;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<Wrapped*>(file);
        // The base is given its own VFS and not the copy, whose pAppData now points to the
        // counter.
        const int rc = self->base_->xOpen(self->base_, name, wrapped->inner(), flags, outFlags);
        // SQLite calls xClose after a failed open if pMethods is set. When the base leaves it null
        // there is nothing to close, and the wrapper has to say the same.
        if (wrapped->inner()->pMethods == nullptr) {
            file->pMethods = nullptr;
            return rc;
        }
        wrapped->counter = self;
        // Each file gets its own copy of the table, since the base may use different tables for
        // different files. The copy keeps iVersion, from which SQLite knows whether the
        // shared-memory and fetch methods may be called.
        wrapped->methods = *wrapped->inner()->pMethods;
        Forward(wrapped->methods);
        wrapped->header.pMethods = &wrapped->methods;
        return rc;
    }
    static sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<Wrapped*>(file)->inner(); }
    static void Forward(sqlite3_io_methods& m);

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

// The lambdas become plain function pointers and so cannot capture anything; the inner file and
// the counter are both found through the file argument.
void SyncCounter::Forward(sqlite3_io_methods& m) {
    // Every method passes the inner file on; xSync counts too.
    m.xClose = [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Inner(f)->pMethods->xRead(Inner(f), b, n, o); };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return Inner(f)->pMethods->xWrite(Inner(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); };
    m.xSync = [](sqlite3_file* f, int flags) {
        ++reinterpret_cast<Wrapped*>(f)->counter->syncs;
        return Inner(f)->pMethods->xSync(Inner(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xLock(Inner(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return Inner(f)->pMethods->xUnlock(Inner(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); };
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Inner(f)->pMethods->xFetch(Inner(f), o, n, out); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), o, p); };
}

TEST_F(SqlitePreferencesTest, EveryChangeIsFlushedToTheDiskBeforeItReturns) {
    // Declared before the store, so it is the default VFS when the store opens and is destroyed
    // after the store has closed.
    SyncCounter counter;
    SqlitePreferences prefs(file);
    for (int i = 1; i <= 10; ++i) {
        // Read after the store has opened and again for each change, so neither the syncs of
        // opening nor those of earlier changes can hide a missing one.
        const int before = counter.syncs;
        prefs.SetString("SettingsData", "change " + std::to_string(i));
        EXPECT_GT(counter.syncs, before) << "change " << i << " is only in the page cache";
    }
    const int before = counter.syncs;
    prefs.SetInt("mature_user", 1);
    prefs.DeleteKey("mature_user");
    EXPECT_GE(counter.syncs, before + 2);
}

TEST_F(SqlitePreferencesTest, ReadOnlyStoreIsRefused) {
    {
        SqlitePreferences prefs(file);
        prefs.SetString("ProgressData", "keep me");
    }
    // The file becomes readable by everyone and writable by no one, and others may pass through
    // the folder. The child can therefore read the store, and the refusal is about writing.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    ExpectRefusedWithoutRoot("prefs.sqlite3: the file is read-only, so the game could save nothing");
    // The owner's rights are restored so that the final open can succeed and show that the value
    // is intact.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(SqlitePreferences(file).GetString("ProgressData"), "keep me");
}

TEST_F(SqlitePreferencesTest, ASecondCopyOfTheGameWaitsThenSaysItIsRunning) {
    SqlitePreferences first(file);
    first.SetString("ProgressData", "first");
    try {
        // The short wait keeps the test fast, and the same 100 ms must appear in the message.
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
    // The lock is taken after the store has opened, so it is the write that fails and not the
    // open. Once it is released the same store object must write again, without being reopened.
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
