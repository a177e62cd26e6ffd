#include "platform/storage/preferences.h"

#include <cmath>
#include <csignal>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/files.h"
#include "tests/platform/fixtures/disk_fault.h"
#include "tests/platform/fixtures/log_capture.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::DiskFault;
using testing_support::TempFolder;

TEST(Preferences, KeepWhatWasSavedAndNothingElse) {
    const TempFolder folder;
    const std::string odd("a\0'; DROP", 9);
    Preferences preferences;
    preferences.Open(folder / "new/prefs");
    preferences.SetInt("int", -7);
    preferences.SetDouble("whole", 3);
    preferences.SetDouble("nan", std::nan(""));
    preferences.SetString(odd, odd);
    preferences.SetString("", "");
    preferences.SetInt("gone", 1);
    ASSERT_TRUE(preferences.Save());
    preferences.DeleteKey("gone");
    ASSERT_TRUE(preferences.Save());
    preferences.SetInt("unsaved", 1);

    preferences.Open(folder / "new/prefs");
    EXPECT_THAT(preferences.KeysStartingWith(""), ElementsAre("", odd, "int", "nan", "whole"));
    EXPECT_EQ(preferences.GetInt("int"), -7);
    EXPECT_EQ(preferences.GetDouble("whole"), 3);
    EXPECT_EQ(preferences.GetInt("whole", 9), 9);
    EXPECT_TRUE(std::isnan(preferences.GetDouble("nan")));
    EXPECT_EQ(preferences.GetString(odd), odd);
    EXPECT_EQ(preferences.GetString("", "fallback"), "");
}

TEST(Preferences, RecoverFromADamagedFileAndFromAFailedSave) {
    const TempFolder folder;
    const testing_support::LogCapture log;
    files::Write(folder / "prefs", std::string(500, 'x'));
    files::Write(folder / "prefs-wal", "journal");
    files::Write(folder / "prefs.damaged-shm", "from an earlier one");
    Preferences preferences;
    preferences.Open(folder / "prefs");
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr(folder / "prefs")));
    EXPECT_THAT(files::List(folder.Path()), ElementsAre(folder / "prefs.damaged"));
    preferences.SetInt("a", 1);
    const DiskFault fault(0);
    EXPECT_FALSE(preferences.Save());
    EXPECT_TRUE(preferences.Save());
    preferences.Open(folder / "prefs");
    EXPECT_EQ(preferences.GetInt("a"), 1);
}

TEST(Preferences, SavesReachTheFileThatThePathNamesAndOutliveTheProcess) {
    const TempFolder folder;
    const files::Path file = folder / "prefs";
    Preferences preferences;
    preferences.Open(file);
    preferences.SetInt("first", 1);
    ASSERT_TRUE(preferences.Save());

    files::Remove(file);
    preferences.SetInt("after removal", 2);
    ASSERT_TRUE(preferences.Save());
    Preferences other;
    other.Open(folder / "other");
    other.SetInt("other", 3);
    ASSERT_TRUE(other.Save());
    other.Open();
    files::Move(folder / "other", file);
    preferences.SetInt("after replacement", 4);
    ASSERT_TRUE(preferences.Save());

    preferences.Open();
    EXPECT_THAT(files::List(folder.Path()), ElementsAre(file));
    preferences.Open(file);
    EXPECT_THAT(preferences.KeysStartingWith(""), ElementsAre("after replacement", "other"));

    const auto saveAndDie = [&] {
        preferences.SetInt("unclosed", 5);
        std::_Exit(preferences.Save() ? 0 : 1);
    };
    EXPECT_EXIT(saveAndDie(), testing::ExitedWithCode(0), "");
    preferences.Open(file);
    EXPECT_EQ(preferences.GetInt("unclosed"), 5);
}

// A closed file of the store that holds 5000 coins.
files::Path SavedCoins(const TempFolder& folder) {
    const files::Path file = folder / "prefs";
    Preferences preferences;
    preferences.Open(file);
    preferences.SetInt("coins", 5000);
    EXPECT_TRUE(preferences.Save());
    return file;
}

// The pages of a new file are the schema, the rows and the index of the keys, which a save looks through and a
// reading does not.
void ZeroIndex(const files::Path& file) {
    constexpr size_t kPage = 4096;
    std::string bytes = files::Read(file);
    ASSERT_EQ(bytes.size(), 3 * kPage);
    files::Write(file, bytes.replace(2 * kPage, kPage, kPage, '\0'));
}

// A file whose damage shows only when it is written, or that is not laid out as this store writes it, would fail
// every save for ever. It is set aside, and every value that could be read goes to a fresh file.
TEST(Preferences, AFileThatNoSaveCanChangeIsSetAsideWithNoValueLost) {
    const auto run = [](const char* sql) {
        return [sql](const files::Path& file) {
            sqlite3* database = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
            sqlite3_close(database);
        };
    };
    struct Case {
        const char* what;
        std::function<void(const files::Path&)> change;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"a damaged index", ZeroIndex, {"coins", "level", "stars"}},
        {"a view",
         run("ALTER TABLE preferences RENAME TO kept; CREATE VIEW preferences AS SELECT * FROM kept"),
         {"coins", "level", "stars"}},
        {"a trigger that refuses changes",
         run("CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'no'); END"),
         {"coins", "level", "stars"}},
        {"keys that are whole numbers",
         run("DROP TABLE preferences; CREATE TABLE preferences (key INTEGER PRIMARY KEY, value);"
             "INSERT INTO preferences VALUES (7, 5000)"),
         {"7", "level", "stars"}},
        {"other columns",
         run("DROP TABLE preferences; CREATE TABLE preferences (a); INSERT INTO preferences VALUES (1)"),
         {"level", "stars"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const TempFolder folder;
        const files::Path file = SavedCoins(folder);
        ASSERT_NO_FATAL_FAILURE(test.change(file));

        const testing_support::LogCapture log;
        Preferences preferences;
        preferences.Open(file);
        preferences.SetInt("stars", 3);
        EXPECT_TRUE(preferences.Save());
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr(file)));
        preferences.SetInt("level", 2);
        EXPECT_TRUE(preferences.Save());
        preferences.Open(file);
        EXPECT_THAT(preferences.KeysStartingWith(""), testing::ElementsAreArray(test.kept));
        EXPECT_TRUE(files::IsFile(folder / "prefs.damaged"));
        EXPECT_THAT(log.problems, testing::SizeIs(1));
    }
}

// The process ends at each step of putting a fresh file in the place of a damaged one: no value is lost, and the
// next save finishes the work.
TEST(Preferences, ReplacingADamagedFileLosesNoValueWhereverItStops) {
    for (int step = 0;; ++step) {
        SCOPED_TRACE(step);
        const TempFolder folder;
        const files::Path file = SavedCoins(folder);
        ASSERT_NO_FATAL_FAILURE(ZeroIndex(file));
        const pid_t child = fork();
        if (child == 0) {
            Preferences preferences;
            preferences.Open(file);
            preferences.SetInt("stars", 3);
            const DiskFault fault(step, DiskFault::Kind::Die);
            preferences.Save();
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        Preferences preferences;
        preferences.Open(file);
        EXPECT_EQ(preferences.GetInt("coins"), 5000);
        preferences.SetInt("level", 2);
        EXPECT_TRUE(preferences.Save());
        preferences.Open(file);
        EXPECT_EQ(preferences.GetInt("coins"), 5000);
        EXPECT_EQ(preferences.GetInt("level"), 2);
        if (WEXITSTATUS(status) == 0) {
            EXPECT_EQ(preferences.GetInt("stars"), 3);
            break;
        }
        ASSERT_EQ(WEXITSTATUS(status), DiskFault::kDeathStatus);
    }
}

// A connection that has made the changes and leaves them in the journal when it closes, as any does while another
// is open.
sqlite3* Journaling(const files::Path& file, const char* sql) {
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    return database;
}

// A file that could not be read as it was opened and is found damaged as a save reads it is set aside with its
// journal, which holds changes that the file does not, and the values set meanwhile go to a fresh file.
TEST(Preferences, AFileFoundDamagedAsASaveReadsItKeepsItsJournal) {
    const TempFolder folder;
    const files::Path file = SavedCoins(folder);
    // SQLite cannot open the file while the place of its journal is taken.
    files::MakeFolder(folder / "prefs-wal");
    const testing_support::LogCapture log;
    Preferences preferences;
    preferences.Open(file);
    files::RemoveFolder(folder / "prefs-wal");
    sqlite3* other = Journaling(file,
                                "INSERT INTO preferences VALUES (CAST('gems' AS BLOB), 7);"
                                "ALTER TABLE preferences RENAME TO kept; CREATE TABLE preferences (a)");
    preferences.SetInt("stars", 3);
    EXPECT_TRUE(preferences.Save());
    sqlite3_close(other);
    EXPECT_THAT(log.problems, testing::SizeIs(2));
    preferences.Open(file);
    EXPECT_THAT(preferences.KeysStartingWith(""), ElementsAre("stars"));

    sqlite3* aside = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.damaged").c_str(), &aside), SQLITE_OK);
    sqlite3_stmt* gems = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(aside, "SELECT value FROM kept WHERE key = CAST('gems' AS BLOB)", -1, &gems, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(aside);
    EXPECT_EQ(sqlite3_step(gems), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(gems, 0), 7);
    sqlite3_finalize(gems);
    sqlite3_close(aside);
}

// The damaged file's journal outlives its closing, as it does while another connection is open, and holds values
// that its file does not. Putting a fresh file in its place fails at each step in turn: the values read stay in the
// file that the path names, and the next save finishes the work.
TEST(Preferences, ReplacingADamagedFileWithAJournalLosesNoValueWhereverItFails) {
    for (int step = 0;; ++step) {
        SCOPED_TRACE(step);
        const TempFolder folder;
        const files::Path file = SavedCoins(folder);
        sqlite3* other =
            Journaling(file,
                       "INSERT INTO preferences VALUES (CAST('gems' AS BLOB), 7);"
                       "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'no'); END");

        Preferences preferences;
        preferences.Open(file);
        ASSERT_EQ(preferences.GetInt("gems"), 7);
        preferences.SetInt("stars", 3);
        bool struck = false;
        {
            const DiskFault fault(step);
            const bool saved = preferences.Save();
            struck = fault.Struck();
            EXPECT_NE(saved, struck);
        }
        sqlite3_close(other);
        preferences.SetInt("level", 2);
        EXPECT_TRUE(preferences.Save());
        preferences.Open(file);
        EXPECT_THAT(preferences.KeysStartingWith(""), ElementsAre("coins", "gems", "level", "stars"));
        if (!struck) break;
    }
}

// A file that could not be read as it was opened is read before a save writes to it, and what it holds stands: the
// values set meanwhile were made without it.
TEST(Preferences, AFileThatCouldNotBeReadIsNotWrittenOver) {
    const TempFolder folder;
    const files::Path file = folder / "prefs";
    Preferences preferences;
    preferences.Open(file);
    preferences.SetInt("coins", 5000);
    ASSERT_TRUE(preferences.Save());
    preferences.Open();
    // SQLite cannot open the file while the place of its journal is taken.
    files::MakeFolder(folder / "prefs-wal");
    const testing_support::LogCapture log;
    preferences.Open(file);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr(file)));
    preferences.SetInt("coins", 50);
    preferences.SetInt("level", 2);
    EXPECT_FALSE(preferences.Save());

    files::RemoveFolder(folder / "prefs-wal");
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(preferences.GetInt("coins"), 5000);
    preferences.Open(file);
    EXPECT_EQ(preferences.GetInt("coins"), 5000);
    EXPECT_EQ(preferences.GetInt("level"), 2);
}

// What the path names after a replacement is never read with the journal of the file that it replaced: neither after
// a save that fails at any step, nor once the store closes with nothing to save.
TEST(Preferences, AFileReplacedWhileOpenNeverTakesTheOldJournal) {
    const auto openAndReplace = [](const TempFolder& folder, Preferences& preferences) {
        preferences.Open(folder / "prefs");
        preferences.SetInt("old", 1);
        ASSERT_TRUE(preferences.Save());
        Preferences replacement;
        replacement.Open(folder / "replacement");
        replacement.SetInt("replacement", 2);
        ASSERT_TRUE(replacement.Save());
        replacement.Open();
        files::Move(folder / "replacement", folder / "prefs");
    };
    for (int step = 0;; ++step) {
        SCOPED_TRACE(step);
        const TempFolder folder;
        Preferences preferences;
        ASSERT_NO_FATAL_FAILURE(openAndReplace(folder, preferences));
        preferences.SetInt("new", 3);
        bool struck = false;
        {
            const DiskFault fault(step);
            const bool saved = preferences.Save();
            struck = fault.Struck();
            EXPECT_NE(saved, struck);
        }
        ASSERT_TRUE(preferences.Save());
        preferences.Open(folder / "prefs");
        EXPECT_THAT(preferences.KeysStartingWith(""), ElementsAre("new", "replacement"));
        if (!struck) break;
    }

    const TempFolder folder;
    Preferences preferences;
    ASSERT_NO_FATAL_FAILURE(openAndReplace(folder, preferences));
    preferences.Open(folder / "prefs");
    EXPECT_THAT(preferences.KeysStartingWith(""), ElementsAre("replacement"));
}

// Another process saves pairs of values, says which pair it has saved, and is killed at a point that moves through its
// next save from round to round, while this one saves to the same file. The file stays readable, with both values of
// one pair, none older than the last that was reported saved, and this process's value.
TEST(Preferences, AnotherProcessKilledInASaveLeavesTheFileWhole) {
    constexpr int kPause = 1000;  // microseconds between two saves, about as long as one
    const TempFolder folder;
    const files::Path file = folder / "prefs";
    const testing_support::LogCapture log;
    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE(round);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            Preferences theirs;
            theirs.Open(file);
            for (int32_t pair = theirs.GetInt("pair") + 1;; ++pair) {
                theirs.SetInt("pair", pair);
                theirs.SetString("pair again", std::to_string(pair));
                if (!theirs.Save() || write(report[1], &pair, sizeof pair) != sizeof pair) std::_Exit(1);
                usleep(kPause);
            }
        }
        close(report[1]);
        int32_t saved = 0;
        const auto heard = [&] { return read(report[0], &saved, sizeof saved) == sizeof saved; };
        ASSERT_TRUE(heard());
        Preferences ours;
        ours.Open(file);
        ours.SetInt("ours", round);
        EXPECT_TRUE(ours.Save());
        ours.Open();
        ASSERT_TRUE(heard());
        usleep(kPause + (round * 100) % (2 * kPause));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (heard()) {
        }
        close(report[0]);

        ours.Open(file);
        EXPECT_GE(ours.GetInt("pair"), saved);
        EXPECT_EQ(ours.GetString("pair again"), std::to_string(ours.GetInt("pair")));
        EXPECT_EQ(ours.GetInt("ours"), round);
    }
    EXPECT_THAT(log.problems, testing::IsEmpty());
    EXPECT_FALSE(files::IsFile(folder / "prefs.damaged"));
}

}  // namespace
}  // namespace tf
