/*
 * Checks that the stores in one folder are written by one copy of the game at a time. A StoreLock
 * takes running.lock in the folder, and a LocalStore that points to the lock writes, waits,
 * refuses or saves beside its file, depending on the state of the lock. The constructor throws
 * where another copy holds the lock; for other obstacles it returns, and whyNotHeld() gives the
 * reason. Each lock is declared before its stores, so that it outlives them. Tests that kill a
 * process or take permissions away do so in the child of an EXPECT_EXIT, whose exit code and
 * stderr carry the result.
 */
#include "platform/storage/StoreLock.h"

#include "harness/TemporaryFolder.h"
#include "platform/core/Error.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Clock.h"
#include "support/Errors.h"
#include "support/Permissions.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace platform {
namespace {

TEST(StoreLock, KeepsAFolderToOneHolderAtATime) {
    const TemporaryFolder folder;
    const auto stores = folder.path() / "tolva";
    // An optional, so that the lock can be released in the middle of the test. The folder does not
    // exist yet: the lock makes it.
    std::optional<StoreLock> first(std::in_place, stores);
    EXPECT_EQ(errorOf([&] { StoreLock second(stores); }),
              "Another copy is already running with the stores in " + stores.string() +
                  ". Go on playing in that one, or close it and start again");
    StoreLock elsewhere(folder.path() / "other");

    first.reset();
    // Not throwing is the check: the released lock can be taken again at once.
    StoreLock again(stores);
}

TEST(StoreLock, OfAKilledProcessBlocksNothing) {
    const TemporaryFolder folder;
    EXPECT_EXIT(
        {
            StoreLock held(folder.path());
            raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    // SIGKILL lets no destructor run, so nothing in the child gave the lock back. It must end with
    // the process, whatever file is left in the folder.
    StoreLock mine(folder.path());
}

namespace fs = std::filesystem;

TEST(StoreLock, InAFolderThatCannotBeMadeSaysSoOnceWithWhatToDoAndForbidsWriting) {
    const TemporaryFolder folder;
    const fs::path data = folder.path() / "share";
    const struct {
        const char* name;
        std::function<void()> make;
        std::string why;
    } cases[] = {
        {"a file", [&] { writeFile(data, ""); }, data.string() + " is a file, not a folder"},
        {"a dangling link", [&] { fs::create_symlink("/media/unmounted", data); },
         data.string() + " is a link to /media/unmounted, which is not there"},
        {"where nothing may be made", [] {}, "No such file or directory"},
    };
    for (const auto& [name, make, why] : cases) {
        // Removes a link itself and not what it leads to, so that the next case starts with
        // nothing at this path.
        fs::remove_all(data);
        make();
        // Folders cannot be made in /proc even by root, so this case fails the same way for
        // whoever runs the test.
        const fs::path stores = std::string_view(name) == "where nothing may be made"
                                    ? fs::path("/proc/no-such-folder/tolva")
                                    : data / "tolva";
        // Starts before the lock is made, so that a message from the constructor counts toward the
        // single line allowed below.
        testing::internal::CaptureStderr();
        StoreLock lock(stores);
        LocalStore store(stores / "profile.json", &lock);
        // Gives both flushes something to write; without a change a flush could succeed by doing
        // nothing.
        store.set("deaths", 1);
        EXPECT_FALSE(store.flush()) << name;
        EXPECT_FALSE(store.flush()) << name;
        // Where the lock is held there is no reason to give, and "held" then appears in the
        // failure message.
        EXPECT_THAT(lock.whyNotHeld().value_or("held"),
                    testing::StartsWith("The data folder " + stores.string()))
            << name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_THAT(said,
                    testing::HasSubstr("The data folder " + stores.string() + " cannot be made: " + why))
            << name;
        EXPECT_THAT(said,
                    testing::HasSubstr(", and the game saves again at its next save; or set XDG_DATA_HOME "
                                       "to a folder of your own and start again"))
            << name;
        // One line in all for the constructor, two flushes and the question why: the reason is not
        // repeated at each save.
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << name << ": " << said;
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("Another copy"))) << name;
    }
}

TEST(StoreLock, WhateverTheLockFileIsTwoCopiesNeverBothWrite) {
    const TemporaryFolder folder;
    const fs::path outside = folder.path() / "outside";
    const struct {
        const char* name;
        // The first prepares the path of running.lock before a copy has started, the second
        // changes it while the first copy holds the lock.
        std::function<void(const fs::path&file)> before, during;
    } cases[] = {
        {"a file", [](const fs::path&) {}, [](const fs::path&) {}},
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }, [](const fs::path&) {}},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         [](const fs::path&) {}},
        {"a file that may not be opened", [](const fs::path& file) { close(creat(file.c_str(), 0)); },
         [](const fs::path&) {}},
        {"a pipe that may only be read", [](const fs::path& file) { mkfifo(file.c_str(), 0444); },
         [](const fs::path&) {}},
        {"deleted while the first runs", [](const fs::path&) {},
         [](const fs::path& file) { fs::remove(file); }},
        {"replaced while the first runs", [](const fs::path&) {},
         [](const fs::path& file) {
             // The file has to go first, since no folder can be made where a file stands.
             fs::remove(file);
             fs::create_directories(file);
         }},
        {"a link to no file, outside", [&](const fs::path& file) { fs::create_symlink(outside, file); },
         [](const fs::path&) {}},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
         [](const fs::path&) {}},
        {"a folder that holds a file", [](const fs::path& file) { writeFile(file / "someone's", "kept"); },
         [](const fs::path&) {}},
    };
    for (const auto& [name, before, during] : cases) {
        // A folder for each case, so that what one leaves cannot change the next. The last one is
        // used again after the loop.
        const fs::path stores = folder.path() / name;
        // The child answers with its exit code: 1 if both copies may write, 2 if one may while
        // running.lock is still a link, and 0 otherwise. An alarm that goes off ends the child by
        // a signal, which fails the case too.
        EXPECT_EXIT(
            {
                // An open that waited for ever would end here.
                alarm(10);
                heedFilePermissions();
                fs::create_directories(stores);
                const fs::path file = stores / "running.lock";
                before(file);
                StoreLock first(stores);
                during(file);
                std::optional<StoreLock> second;
                try {
                    // The second copy may be turned away in two ways: by a throw, which leaves the
                    // optional empty, or by a lock that is made but not held.
                    second.emplace(stores);
                } catch (const Error&) {
                }
                const bool firstWrites = !first.whyNotHeld();
                const bool secondWrites = second && !second->whyNotHeld();
                // What a copy writes through is a file of its own.
                const bool linked = fs::is_symlink(file) && (firstWrites || secondWrites);
                std::_Exit(firstWrites && secondWrites ? 1 : linked ? 2 : 0);
            },
            testing::ExitedWithCode(0), "")
            << name;
        // Opening a dangling link with O_CREAT makes the file it points to, so a file here would
        // mean that the lock had been followed out of its folder.
        EXPECT_FALSE(fs::exists(outside)) << name;
    }
    // What cannot be taken away is named once, with what to do.
    EXPECT_EXIT(
        {
            StoreLock lock(folder.path() / "a folder that holds a file");
            lock.whyNotHeld();
            std::_Exit(lock.whyNotHeld() ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "^[^\n]+/running\\.lock is a folder, which no copy of the game makes, and it cannot be removed: "
        "[^\n]+\\. Nothing is saved\\. Remove [^\n]+/running\\.lock, and start again\n$");
}

TEST(StoreLock, InAFolderThatMayNotBeWrittenNamesTheRealReason) {
    const TemporaryFolder folder;
    // The owner may read and enter the folder but not write in it, so running.lock cannot be
    // created. The reason expected is the system's own, and not that another copy is running.
    EXPECT_EXIT(
        {
            heedFilePermissions();
            fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
            StoreLock lock(folder.path());
            std::_Exit(lock.whyNotHeld() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Cannot lock .+/running.lock: Permission denied");
    // Gives write permission back to the owner, without which nothing in the folder could be
    // removed.
    fs::permissions(folder.path(), fs::perms::owner_all);
}

TEST(StoreLock, ThatWasDeletedIsTakenAgainWhileNoOtherCopyHasIt) {
    const TemporaryFolder folder;
    StoreLock first(folder.path());
    fs::remove(folder.path() / "running.lock");
    // Asking is enough to take the lock again: the answer comes from a new look at the folder, and
    // the file is back afterwards.
    EXPECT_EQ(first.whyNotHeld(), std::nullopt);
    EXPECT_TRUE(fs::exists(folder.path() / "running.lock"));
    // The file alone would prove little; that a second lock is refused shows that the new file is
    // held.
    EXPECT_THROW(StoreLock second(folder.path()), Error);
    // As a restore with --delete or a swapped folder leaves it, and then within the next frame.
    for (const bool swapped : {false, true}) {
        if (swapped) {
            // The lock file moves along with the folder, so the first copy still has its old file
            // open while the folder at the path is new and empty.
            fs::rename(folder.path(), folder.path().string() + ".moved");
            fs::create_directories(folder.path());
        } else {
            fs::remove(folder.path() / "running.lock");
        }
        first.keep();
        EXPECT_THROW(StoreLock second(folder.path()), Error) << swapped;
    }
    // The moved folder lies beside the temporary one, not in it, and is therefore removed here.
    fs::remove_all(folder.path().string() + ".moved");
}

TEST(StoreLock, AFolderFoundThroughALinkKeepsItsStoresWhereTheLinkLedWhenItIsChangedToLeadElsewhere) {
    // XDG_DATA_HOME=a with a -> one, and then a -> two, the stores of another player.
    const TemporaryFolder folder;
    const fs::path link = folder.path() / "a";
    fs::create_directories(folder.path() / "one");
    fs::create_symlink("one", link);
    writeFile(folder.path() / "two/tolva/profile.json", R"({"games":["theirs"]})");
    // The link is followed once, before the lock is made, so the lock and the store are both given
    // the path below "one". With link / "tolva" they would change folders as soon as the link did.
    const fs::path stores = storeFolderFollowingLinks(link / "tolva");
    StoreLock lock(stores);
    LocalStore store(stores / "profile.json", &lock);
    store.set("games", ValueArray{"mine"});
    ASSERT_TRUE(store.flush());

    fs::create_symlink("two", folder.path() / "b");
    // A rename replaces the link in one step, so there is no moment without one. Creating a link
    // over an existing name would fail.
    fs::rename(folder.path() / "b", link);
    lock.keep();
    store.set("muted", true);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(folder.path() / "two/tolva/profile.json"), R"({"games":["theirs"]})");
    // Not even a lock file may appear in the other player's folder, though the path through the
    // link now leads there.
    EXPECT_FALSE(fs::exists(folder.path() / "two/tolva/running.lock"));
    EXPECT_EQ(LocalStore(folder.path() / "one/tolva/profile.json").get("muted"), Value(true));
    EXPECT_EQ(LocalStore(folder.path() / "one/tolva/profile.json").get("games"), parseJson(R"(["mine"])"));
    // A folder without links is the folder itself.
    EXPECT_EQ(storeFolderFollowingLinks(folder.path() / "two/tolva"), folder.path() / "two/tolva");
}

/// A clock that moves only when told to.
struct SteppedClock final : Clock {
    // Moved forward by the test, in the unit of StoreLock::FOLDER_WAIT.
    double elapsed = 0;
    double elapsedTime() const override { return elapsed; }
    double currentTime() const override { return systemClock().currentTime(); }
};

TEST(StoreLock, WaitsAMomentBeforeItMakesAFolderThatHasGoneAgainSoThatARestoreInTwoStepsIsTakenIn) {
    const TemporaryFolder folder;
    const fs::path stores = folder.path() / "tolva";
    const fs::path backup = folder.path() / "backup";
    SteppedClock clock;
    // The clock is set for the whole application and lives in this test. The inner block ends the
    // lock and the store before the system's clock is put back.
    setApplicationClock(clock);
    {
        StoreLock lock(stores);
        LocalStore store(stores / "profile.json", &lock);
        store.set("games", ValueArray{1});
        ASSERT_TRUE(store.flush());
        writeFile(backup / "profile.json", R"({"games":[2]})");

        // mv tolva tolva.old
        fs::rename(stores, folder.path() / "tolva.old");
        lock.keep();
        store.set("muted", true);
        // True here means that nothing has failed, not that the value is in the file: the store
        // holds it and waits for the folder.
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.isWaiting());
        // Half the wait is too short for the folder to be made again, so the path is still free
        // for the backup.
        clock.elapsed += StoreLock::FOLDER_WAIT / 2;
        lock.keep();
        EXPECT_FALSE(fs::exists(stores));
        // cp -a backup tolva, which puts it one level down where the folder is there again.
        fs::copy(backup, fs::exists(stores) ? stores / "backup" : stores, fs::copy_options::recursive);
        lock.keep();
        // The folder is back and locked again after keep(), so the wait can end with the held
        // change written.
        EXPECT_TRUE(store.finishWaiting(LockedFolder::Refuse));
        EXPECT_FALSE(store.isWaiting());
        EXPECT_FALSE(fs::exists(stores / "backup"));
        EXPECT_TRUE(fs::exists(stores / "running.lock"));
        // The backup is taken in, with what the game changed meanwhile.
        EXPECT_EQ(LocalStore(stores / "profile.json").get("games"), parseJson("[2]"));
        // "games" was saved as [1] and not changed since, so the [2] of the backup stands. "muted"
        // was changed while the folder was gone, so the store's value is added to it.
        EXPECT_EQ(LocalStore(stores / "profile.json").get("muted"), Value(true));
        EXPECT_THROW(StoreLock second(stores), Error);

        // Where nothing comes in its place, it is made again after a moment.
        const auto removeAndSave = [&](bool muted) {
            // Leaves the store with a change that has nowhere to go: the folder is gone, keep()
            // has noticed it, and the flush begins to wait.
            fs::remove_all(stores);
            lock.keep();
            store.set("muted", muted);
            EXPECT_TRUE(store.flush());
        };
        removeAndSave(false);
        EXPECT_FALSE(fs::exists(stores));
        // A full wait this time. With nothing in its place, the folder is made anew, and the store
        // is written into it.
        clock.elapsed += StoreLock::FOLDER_WAIT;
        lock.keep();
        EXPECT_TRUE(store.finishWaiting(LockedFolder::Refuse));
        EXPECT_EQ(LocalStore(stores / "profile.json").get("muted"), Value(false));
        EXPECT_THROW(StoreLock second(stores), Error);

        // At the end, nothing waits.
        removeAndSave(true);
        // The clock has not moved since the folder went: with LockedFolder::Ignore the change is
        // written without the wait.
        EXPECT_TRUE(store.finishWaiting(LockedFolder::Ignore));
        EXPECT_FALSE(store.isWaiting());
        EXPECT_EQ(LocalStore(stores / "profile.json").get("muted"), Value(true));
    }
    setApplicationClock(systemClock());
}

/// Makes a store whose games are merged by the item, as the saved games are by id.
std::unique_ptr<LocalStore> gamesStore(const fs::path& file, StoreLock& lock) {
    auto store = std::make_unique<LocalStore>(file, &lock);
    // The capture keeps a plain pointer, since the unique_ptr of this function is moved out on
    // return. The store itself stays where it is, so the pointer holds as long as the store does.
    store->setMerge("games", [store = store.get()](const Value& theirs) {
        // Starts from the store's own games and appends those of theirs it does not have. Own
        // ["a", "b"] and theirs ["a", "c"] give ["a", "b", "c"]: nothing is lost or doubled, and
        // the own order stays.
        ValueArray both = store->get("games").array();
        for (const Value& game : theirs.array()) {
            if (std::ranges::find(both, game) == both.end())
                both.push_back(game);
        }
        return Value(both);
    });
    return store;
}

TEST(StoreLock, ACopyWhoseLockAnotherTookKeepsItsGamesBesideTheStoreForTheOtherToTakeIn) {
    const TemporaryFolder folder;
    const fs::path profile = folder.path() / "profile.json";
    const fs::path kept = folder.path() / "profile.json.from-another-copy";
    StoreLock firstLock(folder.path());
    const auto first = gamesStore(profile, firstLock);
    first->set("games", ValueArray{"first's"});
    ASSERT_TRUE(first->flush());
    // Removed by a restore, and taken by a second copy before the first has looked.
    fs::remove(folder.path() / "running.lock");
    // The first copy still has the deleted file open, but that no longer guards the path: this
    // lock is taken on a new file, so no error is thrown.
    StoreLock secondLock(folder.path());
    const auto second = gamesStore(profile, secondLock);
    second->set("games", ValueArray{"first's", "second's"});
    ASSERT_TRUE(second->flush());

    testing::internal::CaptureStderr();
    first->set("games", ValueArray{"first's", "first's later"});
    // True, since the games are on the drive, though in the file beside the store and not in the
    // store's own.
    EXPECT_TRUE(first->flush());
    first->set("games", ValueArray{"first's", "first's later", "first's last"});
    EXPECT_TRUE(first->flush());
    EXPECT_FALSE(firstLock.whyNotHeld() == std::nullopt);
    std::string said = testing::internal::GetCapturedStderr();
    // What the second copy saved is untouched, and the kept file holds the newest list of the
    // first copy, not one file for each flush.
    EXPECT_EQ(LocalStore(profile).get("games"), Value(ValueArray{"first's", "second's"}));
    EXPECT_EQ(LocalStore(kept).get("games"), Value(ValueArray{"first's", "first's later", "first's last"}));
    EXPECT_THAT(said,
                testing::HasSubstr("Another copy has taken " + (folder.path() / "running.lock").string()));
    EXPECT_THAT(said, testing::HasSubstr("is kept in " + kept.string()));
    // Two lines for both flushes and the question why: the second flush adds none.
    EXPECT_EQ(std::ranges::count(said, '\n'), 2) << said;

    testing::internal::CaptureStderr();
    // The second copy has changed nothing since its last save, and its flush still looks for a
    // kept file. The first of these calls merges it; the next must find nothing more to take in or
    // to say.
    EXPECT_TRUE(second->flush());
    EXPECT_TRUE(second->flush());
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LocalStore(profile).get("games"),
              Value(ValueArray{"first's", "second's", "first's later", "first's last"}));
    EXPECT_THAT(said,
                testing::HasSubstr("Another copy of the game ran on these stores at the same time and kept "
                                   "what it could not save in " +
                                   kept.string()));
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    // Kept aside once taken in, so that it is not taken in again.
    EXPECT_THAT(said, testing::HasSubstr("The file it kept is kept as " + profile.string() + ".corrupt"));
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(LocalStore(profile.string() + ".corrupt").get("games"),
              Value(ValueArray{"first's", "first's later", "first's last"}));
}

TEST(StoreLock, ACopyWhoseLockAnotherTookAndThatCannotKeepItsGamesBesideTheStoreSaysSoOnce) {
    const TemporaryFolder folder;
    const fs::path profile = folder.path() / "profile.json";
    StoreLock firstLock(folder.path());
    const auto first = gamesStore(profile, firstLock);
    fs::remove(folder.path() / "running.lock");
    StoreLock secondLock(folder.path());
    // A drive with no room left stands for every write that fails: the games are larger than the limit, and
    // what is said is not.
    const std::string game(5'000, 'g');
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit alone, so that it can be lifted again.
    const auto limitFileSize = [](std::optional<rlim_t> size) {
        rlimit limit{};
        // Reads the present limits first, so that the hard one is set back as it was. An
        // unprivileged process could not raise it again.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = size.value_or(limit.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // One game of 5,000 bytes cannot fit into 4,000, so neither flush can write its file.
    limitFileSize(4'000);

    testing::internal::CaptureStderr();
    first->set("games", ValueArray{game});
    EXPECT_FALSE(first->flush());
    first->set("games", ValueArray{game, "later"});
    EXPECT_FALSE(first->flush());
    limitFileSize(std::nullopt);
    const std::string failed = testing::internal::GetCapturedStderr();
    // Two lines for two failed flushes, although the games changed in between: the second failure
    // is not told anew in full.
    EXPECT_EQ(std::ranges::count(failed, '\n'), 2) << failed;
    EXPECT_THAT(failed, testing::HasSubstr("Not saved: "));

    testing::internal::CaptureStderr();
    // Nothing is set again before this flush: the games that could not be written are still held
    // and now reach the kept file, "later" included.
    EXPECT_TRUE(first->flush()) << first->error();
    const std::string kept = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LocalStore(folder.path() / "profile.json.from-another-copy").get("games"),
              Value(ValueArray{game, "later"}));
    EXPECT_EQ(std::ranges::count(kept, '\n'), 1) << kept;
}

TEST(StoreLock, ThatFailsForAnotherReasonThanAnotherCopySaysWhyOnceAndIsTriedAgainAtEachSave) {
    const TemporaryFolder folder;
    // The expression puts the flushes before `saved`, so that an earlier failure does not keep
    // them from running. The pattern spans the whole stderr from ^ to $ and allows two lines: one
    // for the two refused saves together, and one when the folder can be written again. The child
    // exits with 0 only if the file then holds 2, the value set while writing was forbidden.
    EXPECT_EXIT(
        {
            heedFilePermissions();
            const fs::path stores = folder.path() / "tolva";
            StoreLock lock(stores);
            LocalStore store(stores / "profile.json", &lock);
            store.set("deaths", 1);
            bool saved = store.flush();
            // As `chmod 000`, or a folder given to another owner, leaves it for this user.
            fs::permissions(stores, fs::perms::none);
            store.set("deaths", 2);
            saved = !store.flush() && !store.flush() && saved;
            fs::permissions(stores, fs::perms::owner_all);
            saved = store.flush() && saved;
            std::_Exit(saved && LocalStore(stores / "profile.json").get("deaths") == Value(2) ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "^[^\n]+: Cannot lock [^\n]+/running\\.lock: Permission denied\\. Nothing is saved until it can "
        "be\\. "
        "This user may not write [^\n]+\\. Give it back to this user \\(as with chown and chmod u\\+rwx "
        "[^\n]+\\), and "
        "the game "
        "saves again at its next save\n[^\n]+: The stores in [^\n]+ can be written again, and the game saves "
        "into "
        "them\n$");
}

} // namespace
} // namespace platform
