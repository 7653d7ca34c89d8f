/*
 * Checks that saved preferences outlast restarts, damaged files, locks, lost rights, a full disk
 * and a killed process. A test typically sets values, ends the world, changes the files from
 * outside through SQLite or plain file calls, and starts a new world to see what is read back.
 * Trouble that would spoil the test's own process is staged in a forked child, which reports
 * through a pipe. Two rules recur: what the file holds wins over what was merely set before it
 * could be read, and a file that is set aside stays as it was found.
 */
#include "engine/platform/preferences.h"

#include <cfloat>
#include <climits>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/assets.h"
#include "engine/platform/files.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

namespace fs = std::filesystem;

// Gives the tests their own way into the file that the store uses. Tests that replace or edit it
// end the world first, so that the store has let go of it and does not write its own values over
// the change.
class PreferencesTest : public WorldTest {
protected:
    /// Keeps every other connection from writing, as a second copy of the game might.
    std::shared_ptr<sqlite3> Lock(const char* sql) const {
        // The connection lives as long as the returned pointer. A test that keeps the pointer
        // holds the lock, because closing rolls back the open transaction; one that drops it has
        // simply run a statement.
        sqlite3* database = nullptr;
        sqlite3_open(file.c_str(), &database);
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        return {database, sqlite3_close};
    }

    /// What the menu does for a player it does not know yet.
    static void ProposeAsTheMenuDoes() {
        Preferences::SetString("PlayerName", "Proposed");
        // Before the save is read this sees 0 and so sets 50, a guess that must give way to the
        // coins in the file.
        Preferences::SetInt("Coin", Preferences::GetInt("Coin") + 50);
        Preferences::SetInt("TotalExp", 10);
    }

    const fs::path file = dataFolder.Path() / "preferences.db";
    // SQLite keeps its write-ahead log under the database's name with this ending. It is built
    // from `file`, which therefore has to be declared first.
    const fs::path log = file.string() + "-wal";
};

/// The log that another program leaves beside its database when it is killed: one that would make a file its own.
std::string AnotherDatabasesLog(const fs::path& folder) {
    const fs::path other = folder / "other.db";
    // The child leaves by `_exit` without closing the database, since closing the last connection
    // would fold the log into the file and delete it. Its exit status is SQLite's result, so 0
    // means that the log was really written.
    if (const pid_t killed = fork(); killed == 0) {
        sqlite3* database = nullptr;
        sqlite3_open(other.c_str(), &database);
        const int done = sqlite3_exec(database,
                                      "PRAGMA journal_mode = WAL; CREATE TABLE accounts (name TEXT, balance INTEGER);"
                                      "INSERT INTO accounts VALUES ('x', 1)",
                                      nullptr, nullptr, nullptr);
        _exit(done);
    } else {
        int status = 0;
        waitpid(killed, &status, 0);
        EXPECT_EQ(status, 0);
    }
    return ReadFile(other.string() + "-wal").value_or("");
}

TEST_F(PreferencesTest, KeepsValuesAndTheirTypesAcrossRuns) {
    // Serves as both key and value: the quote would end the statement early if names were pasted
    // into the SQL instead of bound.
    const std::string name = "Ёж 名前'); DROP TABLE preferences; --";
    Preferences::SetInt("Coin", -2147483647);
    Preferences::SetFloat("field of view", 90);
    Preferences::SetString(name, name);
    Preferences::Flush();
    // The values so far are saved by the flush and the step; the two below have just the restart
    // to save them.
    Step();
    Preferences::SetString("digits", "42");
    Preferences::SetString("empty", "");
    Restart();

    EXPECT_EQ(Preferences::GetInt("Coin"), -2147483647);
    EXPECT_EQ(Preferences::GetFloat("field of view"), 90);
    EXPECT_EQ(Preferences::GetString(name), name);
    EXPECT_EQ(Preferences::GetString("digits"), "42");
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_TRUE(Preferences::Has("empty"));
    EXPECT_FALSE(Preferences::Has("coin"));
}

TEST_F(PreferencesTest, NumbersThatAToolStoredAreReadAsNumbersWithinTheirRange) {
    // Makes the store create its table, into which the raw connection then inserts.
    Preferences::SetInt("Coin", 1);
    world.reset();
    Lock("INSERT OR REPLACE INTO preferences VALUES ('past', 3000000000), ('below', -3000000000), ('digits', '123'),"
         "('negative digits', '-45'), ('many digits', '99999999999999999999999'), ('not digits', '12 apples'),"
         "('huge', 1e300), ('half', 2.5), ('whole', 7)");
    Restart();
    // Fallbacks that no stored number here equals, so they show up just where the text is not a
    // number. The others are clamped or cut: 3000000000 reads as INT_MAX, 1e300 as FLT_MAX, and
    // 2.5 as the int 2.
    constexpr int kNoInt = -1;
    constexpr float kNoFloat = -1;
    const struct {
        const char* key;
        int asInt;
        float asFloat;
    } numbers[] = {{"past", INT_MAX, float(INT_MAX)},
                   {"below", INT_MIN, float(INT_MIN)},
                   {"digits", 123, 123},
                   {"negative digits", -45, -45},
                   {"many digits", INT_MAX, 1e23f},
                   {"not digits", kNoInt, kNoFloat},
                   {"huge", INT_MAX, FLT_MAX},
                   {"half", 2, 2.5f},
                   {"whole", 7, 7}};
    for (const auto& number : numbers) {
        EXPECT_EQ(Preferences::GetInt(number.key, kNoInt), number.asInt) << number.key;
        EXPECT_EQ(Preferences::GetFloat(number.key, kNoFloat), number.asFloat) << number.key;
    }
    // Text that reads as a number is added to as one, 123 + 1 = 124, while the value already
    // clamped to INT_MAX must stay there instead of wrapping to a negative number.
    Preferences::AddInt("digits", 1);
    Preferences::AddInt("past", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("digits"), 124);
    EXPECT_EQ(Preferences::GetInt("past"), INT_MAX);
}

TEST_F(PreferencesTest, SetsEachDamagedFileAsideUntouchedAndReportsIt) {
    // Enough keys for the third damage, at bytes 9000 to 13999, to fall inside the file and beyond
    // its header, so that the file still looks like a database at its start.
    for (int i = 0; i < 2000; ++i)
        Preferences::SetInt("key " + std::to_string(i), i);
    world.reset();
    const std::string whole = *ReadFile(file);
    const std::string damages[] = {"These are not preferences at all.", whole.substr(0, whole.size() / 2),
                                   std::string(whole).replace(9000, 5000, 5000, 'x')};
    int number = 0;
    for (const std::string& damaged : damages) {
        // From the second round on a world is running, and it has to close the file before the
        // damage is written.
        world.reset();
        ASSERT_EQ(WriteFileWhole(file, damaged), "");
        Restart();
        EXPECT_FALSE(Preferences::Has("key 1"));
        EXPECT_EQ(TakeErrors(), 1);
        // The number grows with each file set aside, so an earlier one is not replaced. The
        // comparison is made inside EXPECT_TRUE to keep a failure from printing whole files.
        EXPECT_TRUE(ReadFile(file.string() + ".damaged-" + std::to_string(++number)) == damaged);

        Preferences::SetInt("Coin", number);
        Restart();
        EXPECT_EQ(Preferences::GetInt("Coin"), number);
    }
}

TEST_F(PreferencesTest, ReportsAFailedWriteOnceAndTriesAgain) {
    Preferences::SetInt("Coin", 1);
    Step();
    {
        // Takes the write lock alone. By the schedule of the full-disk test below, tries come 1 s
        // and 3 s after the first failure: the one at 1 s still meets the lock and must not be
        // reported again.
        const auto lock = Lock("BEGIN IMMEDIATE");
        Preferences::SetInt("Coin", 2);
        Run(2.5f);
        EXPECT_EQ(TakeErrors(), 1);
        EXPECT_EQ(Preferences::GetInt("Coin"), 2);
    }
    // 2.5 + 1.1 = 3.6 s, just past the try at 3 s, which now finds the lock gone.
    Run(1.1f);
    const auto lock = Lock("BEGIN IMMEDIATE"); // so that it cannot be the restart that saves
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 2);
}

TEST_F(PreferencesTest, NeverWritesOverProgressThatItCouldNotRead) {
    Preferences::SetInt("Coin", 5000);
    Restart();
    {
        const auto lock = Lock("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        // The file cannot be read, so this sets 0 + 50. Were that 50 saved once the lock is gone,
        // it would replace the 5000.
        Preferences::SetInt("Coin", Preferences::GetInt("Coin") + 50);
        EXPECT_EQ(TakeErrors(), 1);
    }
    Run(2);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 5000);
}

TEST_F(PreferencesTest, AnotherProgramsDatabaseIsSetAsideAndAnEmptyFileIsReported) {
    world.reset();
    Lock("CREATE TABLE accounts (name TEXT, balance INTEGER); INSERT INTO accounts VALUES ('x', 1)");
    const std::string foreign = *ReadFile(file);
    Restart();
    Preferences::SetInt("Coin", 3);
    EXPECT_EQ(TakeErrors(), 1);
    EXPECT_TRUE(ReadFile(file.string() + ".damaged-1") == foreign);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 3);

    world.reset();
    fs::remove(file);
    // SQLite takes an empty file for a new database without complaint, yet a save that has become
    // empty is a loss that the player should hear of.
    ASSERT_EQ(WriteFileWhole(file, ""), "");
    Restart();
    Preferences::SetInt("Coin", 4);
    EXPECT_EQ(TakeErrors(), 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 4);
    // The file now holds a real save, so a further start has nothing to report.
    EXPECT_EQ(TakeErrors(), 0);
}

TEST_F(PreferencesTest, ALogThatIsNotTheSavesIsSetAsideAsItWasFoundAndTheSaveIsReadWithoutIt) {
    const std::string strayLog = AnotherDatabasesLog(dataFolder.Path());
    ASSERT_GT(strayLog.size(), 0);
    Preferences::SetInt("Coin", 700);
    Preferences::SetString("PlayerName", "Tester");
    world.reset();
    // SQLite finds a log by its name alone, so it would play the other program's pages into the
    // save that lies beside it.
    ASSERT_EQ(WriteFileWhole(log, strayLog), "");
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 700);
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Tester");
    EXPECT_EQ(TakeErrors(), 1);
    EXPECT_TRUE(ReadFile(log.string() + ".damaged-1") == strayLog);
    Preferences::SetInt("Coin", 750);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 750);
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Tester");
    // The save itself was sound and must not be set aside along with the log.
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));

    // Beside an empty file, SQLite itself would delete it.
    world.reset();
    ASSERT_EQ(WriteFileWhole(file, ""), "");
    ASSERT_EQ(WriteFileWhole(log, strayLog), "");
    Restart();
    Preferences::SetInt("Coin", 5);
    EXPECT_EQ(TakeErrors(), 2) << "the empty file, and the log";
    EXPECT_TRUE(ReadFile(log.string() + ".damaged-2") == strayLog);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 5);
}

TEST_F(PreferencesTest, ASaveThatAToolHasTouchedOrALaterVersionHasAddedToStaysOurs) {
    // The first adds SQLite's own statistics table and the second a table unknown to the store;
    // neither makes the file another program's.
    const char* touches[] = {"ANALYZE", "CREATE TABLE achievements (name TEXT PRIMARY KEY, progress INTEGER)"};
    for (const char* touch : touches) {
        SCOPED_TRACE(touch);
        Preferences::SetInt("Coin", 700);
        world.reset();
        Lock(touch);
        Restart();
        EXPECT_EQ(Preferences::GetInt("Coin"), 700);
        Preferences::SetInt("Coin", 0);
        Restart();
        EXPECT_EQ(Preferences::GetInt("Coin"), 0);
        EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    }
}

TEST_F(PreferencesTest, ALockAtTheStartIsTriedAgainAndTheProgressReadOnceItIsFree) {
    Preferences::SetString("PlayerName", "Tester");
    Preferences::SetInt("Coin", 5000);
    world.reset();
    {
        // Keeps even readers out, unlike the plain write lock, so the new world starts without
        // having seen the save.
        const auto lock = Lock("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        Restart();
        EXPECT_FALSE(Preferences::IsSaving());
        EXPECT_EQ(TakeErrors(), 1);
        ProposeAsTheMenuDoes();
        Run(1.5f);
    }
    // The lock was let go at 1.5 s, after the try at 1 s had failed, so it is the next try, at 3
    // s, that reads the file.
    EXPECT_TRUE(RunUntil([] { return Preferences::IsSaving(); }, 3));
    EXPECT_EQ(Preferences::GetInt("Coin"), 5000);
    Restart();
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Tester");
    EXPECT_EQ(Preferences::GetInt("Coin"), 5000);
    EXPECT_EQ(Preferences::GetInt("TotalExp"), 10) << "what the file did not hold is kept";
}

TEST_F(PreferencesTest, ASaveThatAppearsLateIsReadBeforeAnythingIsWrittenToIt) {
    Preferences::SetString("PlayerName", "Tester");
    Preferences::SetInt("Coin", 700);
    world.reset();
    const LateSave save(dataFolder.Path(), config);
    Restart();
    EXPECT_FALSE(Preferences::IsSaving());
    EXPECT_EQ(TakeErrors(), 1);
    ProposeAsTheMenuDoes();
    Run(3);
    save.Arrive();
    // The pause between tries grows, so once the save is there the next try can be as far off as
    // the longest pause.
    EXPECT_TRUE(RunUntil([] { return Preferences::IsSaving(); }, kLongestRetryPause + 1));
    Restart();
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Tester");
    EXPECT_EQ(Preferences::GetInt("Coin"), 700);
    EXPECT_EQ(Preferences::GetInt("TotalExp"), 10) << "what the save did not hold is kept";
}

TEST_F(PreferencesTest, WhatWasEarnedAndBoughtBeforeALateSaveWasReadIsKeptOnTopOfIt) {
    Preferences::SetInt("Coin", 5000);
    Preferences::SetInt("weaponUnlockStateAK-47", 1);
    Preferences::SetInt("AK-47Level", 1);
    Preferences::SetInt("GearCount30", 7);
    world.reset();
    const LateSave save(dataFolder.Path(), config);
    Restart();
    // A match pays; a rifle is bought and another upgraded; the stocks that showed empty are refilled, and a grenade
    // is thrown.
    Preferences::AddInt("Coin", 500);
    Preferences::AddInt("Coin", -300);
    Preferences::SetInt("weaponUnlockStateM4", 1);
    Preferences::AddInt("Coin", -100);
    Preferences::AddInt("AK-47Level", 1);
    // Sets are guesses and additions are deeds: the file's 7 replaces this 2, and the grenade
    // thrown next is taken from it, which gives 6. The coins likewise become 5000 + 500 - 300 -
    // 100 = 5100.
    Preferences::SetInt("GearCount30", 2);
    Preferences::AddInt("GearCount30", -1);
    EXPECT_EQ(TakeErrors(), 1);
    Run(3);
    save.Arrive();
    EXPECT_TRUE(RunUntil([] { return Preferences::IsSaving(); }, kLongestRetryPause + 1));
    // The first round looks at the merged values in memory and the second at what a restart reads
    // back, so additions that were applied twice, or not saved, would show.
    for (int run = 0; run < 2; ++run, Restart()) {
        EXPECT_EQ(Preferences::GetInt("Coin"), 5100);
        EXPECT_EQ(Preferences::GetInt("weaponUnlockStateAK-47"), 1);
        EXPECT_EQ(Preferences::GetInt("weaponUnlockStateM4"), 1);
        EXPECT_EQ(Preferences::GetInt("AK-47Level"), 2);
        EXPECT_EQ(Preferences::GetInt("GearCount30"), 6);
    }
}

/// What a run saw of its store, from a process of its own, where the limits of the trouble can be set.
struct TroubledRun {
    // Whether the trouble could be set up; if not, the other fields say nothing. They are plain
    // values because the struct crosses the pipe as raw bytes.
    bool arranged = false;
    int coinsRead = -1;
    int reports = 0;
    // Starts as true so that a run that does not get as far as setting it fails its check.
    bool savingWhileTroubled = true;
    bool fileKept = false; ///< the file was as before while the trouble lasted
    int opens = 0;         ///< of the file while the trouble lasted, where the folder may be watched
    bool savingOnceClear = false;
};

/// How many times the file in `folder` has been opened since the last call, once `Watch` has been called.
class OpenCount {
public:
    // Watches the folder because its events carry the name of the file opened, which sets the
    // database apart from its log. Where watching is refused, reading fails too and the count
    // stays 0.
    void Watch(const fs::path& folder) {
        watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(watch_, folder.c_str(), IN_OPEN);
    }
    ~OpenCount() { close(watch_); }

    int Take() const {
        int opens = 0;
        // Events are read in place through a cast, which needs the buffer aligned for them.
        alignas(inotify_event) char events[4096];
        for (ssize_t read = 0; (read = ::read(watch_, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < read;) {
                const auto& event = *reinterpret_cast<const inotify_event*>(events + at);
                opens += event.len > 0 && std::string_view(event.name) == "preferences.db";
                // Events vary in length: the fixed part is followed by `len` bytes of name,
                // padding included.
                at += ssize_t(sizeof(inotify_event) + event.len);
            }
        return opens;
    }

private:
    int watch_ = -1;
};

/// Runs `troubled` in a child for `seconds`, which then plays on with the trouble gone (`clear`). False from
/// `troubled` means that the trouble cannot be arranged here.
TroubledRun RunTroubled(const WorldConfig& config, const std::function<bool()>& troubled,
                        const std::function<void()>& clear, float seconds = 3) {
    // The caller has ended its own world by now, so this is the file at rest, against which
    // `fileKept` is judged.
    const fs::path file = config.dataFolder / "preferences.db";
    const std::optional<std::string> before = ReadFile(file);
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        TroubledRun seen;
        OpenCount opens;
        // Comes before `troubled`, which may take away the right to look into the folder.
        opens.Watch(config.dataFolder);
        if ((seen.arranged = troubled())) {
            const int errorsBefore = Log::ErrorCount();
            World world(config);
            seen.coinsRead = Preferences::GetInt("Coin");
            for (int frame = 0; frame < int(seconds / Time::kPhysicsStep); ++frame) {
                // The value alternates between 50 and 51 above what was read, so each frame leaves
                // a change that is still to be saved.
                Preferences::SetInt("Coin", seen.coinsRead + 50 + frame % 2);
                world.Step(Time::kPhysicsStep);
            }
            // Ends on a fixed sum whatever the number of frames: with 700 read, the tests expect
            // 750 after the trouble has cleared.
            Preferences::SetInt("Coin", seen.coinsRead + 50);
            // Counted before `ReadFile` below, which opens the file itself.
            seen.opens = opens.Take();
            seen.reports = Log::ErrorCount() - errorsBefore;
            seen.savingWhileTroubled = Preferences::IsSaving();
            seen.fileKept = ReadFile(file) == before;
            clear();
            // The next try may be a whole pause away.
            for (int frame = 0; frame < int((kLongestRetryPause + 1) / Time::kPhysicsStep) && !Preferences::IsSaving();
                 ++frame)
                world.Step(Time::kPhysicsStep);
            seen.savingOnceClear = Preferences::IsSaving();
        }
        // Leaves without running the destructors of what `fork` copied from the parent; the
        // child's own world has already ended with its block.
        _exit(write(ends[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
    }
    // With this copy closed, the read below returns when the child dies without a report, instead
    // of waiting for good.
    close(ends[1]);
    TroubledRun seen;
    if (child < 0 || read(ends[0], &seen, sizeof seen) != sizeof seen)
        ADD_FAILURE() << "the troubled run did not report";
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return seen;
}

constexpr fs::perms kWriting = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

/// Takes away this process's right to write in `folder`, and the other rights `taken`: by its mode, and for the
/// superuser, whom modes do not stop, by giving up the rights that pass over them. True if nothing can be made there
/// now.
bool GiveUpWritingIn(const fs::path& folder, fs::perms taken = kWriting) {
    std::error_code error;
    fs::permissions(folder, taken | kWriting, fs::perm_options::remove, error);
    // Empty sets of capabilities leave the superuser bound by the folder's mode like any other
    // owner. This cannot be undone in the process, so it belongs in a child.
    if (geteuid() == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capset, &header, none) != 0)
            return false;
    }
    // Tries it out rather than trusting the calls above, since some file systems pay no heed to
    // modes.
    const fs::path probe = folder / "probe";
    if (const int made = open(probe.c_str(), O_CREAT | O_WRONLY, 0600); made >= 0) {
        close(made);
        unlink(probe.c_str());
        return false;
    }
    // A failure for another cause, such as a missing folder, is not the trouble that was asked
    // for.
    return errno == EACCES;
}

// Works without special rights, because an owner may change the mode of a folder even when shut
// out of it. The tests also call it in the parent, in case the child did not get as far as
// `clear`.
void MayWriteIn(const fs::path& folder) {
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
}

constexpr const char* kCannotOnlyRead = "a folder that only its owner may read cannot be arranged for this user";

TEST_F(PreferencesTest, AFullDiskKeepsTheProgressOnScreenIsTriedLessAndLessOftenAndSavesOnceThereIsRoom) {
    Preferences::SetInt("Coin", 700);
    world.reset();
    // No file may grow: so it is on a full disk, for a minute of changes.
    constexpr float kMinute = 60;
    const TroubledRun run = RunTroubled(
        config,
        [] {
            // Writing past the limit would otherwise end the process with this signal; ignored, it
            // becomes an error that the store can meet.
            signal(SIGXFSZ, SIG_IGN);
            // The hard limit stays unlimited, or `clear` could not raise the soft one again.
            const rlimit none{0, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &none) == 0;
        },
        [] {
            const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &any);
        },
        kMinute);
    EXPECT_EQ(run.coinsRead, 700);
    EXPECT_EQ(run.reports, 1);
    // Tries after 1, 3, 7, 15 and 31 s, which open the file once each; a try each second would open it some sixty
    // times.
    EXPECT_LE(run.opens, 12);
    EXPECT_FALSE(run.savingWhileTroubled);
    EXPECT_TRUE(run.fileKept);
    EXPECT_TRUE(run.savingOnceClear);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 750);
}

TEST_F(PreferencesTest, AFolderThatMayOnlyBeReadKeepsTheProgressAndSaysItIsNotSaved) {
    Preferences::SetInt("Coin", 700);
    world.reset();
    const TroubledRun run = RunTroubled(
        config, [&] { return GiveUpWritingIn(config.dataFolder); }, [] {});
    MayWriteIn(config.dataFolder);
    if (!run.arranged)
        GTEST_SKIP() << kCannotOnlyRead;
    EXPECT_EQ(run.coinsRead, 700);
    EXPECT_EQ(run.reports, 1);
    EXPECT_FALSE(run.savingWhileTroubled);
    EXPECT_TRUE(run.fileKept);
    // The trouble was not lifted while the child ran, so its changes are gone and the old 700
    // stands.
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 700);
}

TEST_F(PreferencesTest, AFolderThatMayNotBeLookedIntoIsReadOnceItMayAndNeverWrittenOver) {
    Preferences::SetInt("Coin", 700);
    world.reset();
    const fs::path data = config.dataFolder;
    const TroubledRun run = RunTroubled(
        config, [&] { return GiveUpWritingIn(data, fs::perms::all); }, [&] { MayWriteIn(data); });
    MayWriteIn(data);
    if (!run.arranged)
        GTEST_SKIP() << kCannotOnlyRead;
    // The file is out of reach, so the child reads 0 and goes on to set 50. `fileKept` is not
    // checked, because the child cannot read the file to compare it.
    EXPECT_EQ(run.coinsRead, 0);
    EXPECT_EQ(run.reports, 1);
    EXPECT_FALSE(run.savingWhileTroubled);
    EXPECT_TRUE(run.savingOnceClear);
    Restart();
    EXPECT_EQ(Preferences::GetInt("Coin"), 700);
}

TEST_F(PreferencesTest, AFolderThatMayOnlyBeReadShowsWhatACrashLeftInTheLogAndSavesOverNothingNewer) {
    Preferences::SetInt("Coin", 700);
    world.reset();
    // The child saves 750 with its step and leaves by `_exit`, so the world is not closed and the
    // log is not folded into the file.
    if (const pid_t crashing = fork(); crashing == 0) {
        World crashed(config);
        Preferences::SetInt("Coin", 750);
        crashed.Step(Time::kPhysicsStep);
        _exit(0);
    } else {
        waitpid(crashing, nullptr, 0);
    }
    // The latest is in the log beside the file, and its shared-memory index is lost.
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0);
    // Without the index SQLite has to build a new one, for which it would normally write in the
    // folder that is about to be closed to it.
    fs::remove(file.string() + "-shm");

    const fs::path data = config.dataFolder;
    // Nor is there a temporary folder to read a copy in.
    const TroubledRun run = RunTroubled(
        config,
        [&] {
            setenv("TMPDIR", (data / "not there").c_str(), 1);
            return GiveUpWritingIn(data);
        },
        [&] { MayWriteIn(data); });
    MayWriteIn(data);
    if (!run.arranged)
        GTEST_SKIP() << kCannotOnlyRead;
    EXPECT_EQ(run.coinsRead, 750);
    EXPECT_FALSE(run.savingWhileTroubled);
    EXPECT_TRUE(run.fileKept);
    EXPECT_TRUE(run.savingOnceClear);
    Restart();
    // 750 from the log plus the child's 50; a store that had missed the log would have come to 700
    // + 50 = 750.
    EXPECT_EQ(Preferences::GetInt("Coin"), 800);
}

constexpr int kKeysPerFrame = 40;

// The number tells apart purchases that share a letter, such as 1 and 27. Forty such texts make
// some 12 KB a frame, enough to spread over several pages of the database, so that a half-saved
// frame can show.
std::string Receipt(int purchase) { return std::string(300, char('a' + purchase % 26)) + std::to_string(purchase); }

/// Tells `pipe` the number of each purchase whose frame has ended.
[[noreturn]] void BuyUntilKilled(const WorldConfig& config, int pipe) {
    World world(config);
    // Goes on from the stored count, so the rounds build on one another's file.
    for (int purchase = Preferences::GetInt("purchases") + 1;; ++purchase) {
        Preferences::SetInt("purchases", purchase);
        // Asks for a save in mid-frame, when the count is new and the receipts are still old; that
        // mixture must not reach the file as a state of its own.
        if (purchase % 7 == 0)
            Preferences::Flush();
        for (int key = 0; key < kKeysPerFrame; ++key)
            Preferences::SetString("receipt " + std::to_string(key), Receipt(purchase));
        world.Step(Time::kPhysicsStep);
        if (write(pipe, &purchase, sizeof purchase) < 0)
            _exit(1);
    }
}

TEST_F(PreferencesTest, AWriterKilledAgainAndAgainLeavesEachFrameWholeOrAbsent) {
    for (int round = 0; round < 40; ++round) {
        world.reset();
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(ends[0]);
            BuyUntilKilled(config, ends[1]);
        }
        // The writer then holds the last writing end, so the draining loop below ends once it is
        // dead.
        close(ends[1]);

        int confirmed = 0;
        // Waits for the first finished frame, so that the kill does not hit a writer that is still
        // starting.
        EXPECT_GT(read(ends[0], &confirmed, sizeof confirmed), 0);
        // From 0 to 39 * 311 = 12129 microseconds, so the kills land at different moments of the
        // writer's work.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 311));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        // Empties the pipe, which leaves `confirmed` at the last frame that the writer told of.
        while (read(ends[0], &confirmed, sizeof confirmed) > 0) {
        }
        close(ends[0]);

        Restart();
        const int stored = Preferences::GetInt("purchases");
        // One more than confirmed is right too: the kill may fall after a frame was saved and
        // before its number was sent.
        ASSERT_THAT(stored, testing::AnyOf(confirmed, confirmed + 1));
        for (int key = 0; key < kKeysPerFrame; ++key)
            ASSERT_EQ(Preferences::GetString("receipt " + std::to_string(key)), Receipt(stored));
    }
}

} // namespace
} // namespace Drevolt
