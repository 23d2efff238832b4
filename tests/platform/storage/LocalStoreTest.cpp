/*
 * Runs the file-backed store against a real file system and checks what is left on disk and what
 * is said on stderr. A test prepares a file, opens a LocalStore on it, changes the store or the
 * file behind its back, flushes, and then reads the result as bytes or through a fresh LocalStore.
 * Cases that lower limits, change signals or might hang run in the child process of a death test,
 * so that their effects end with it. The replace hook, the clock and the time resolution outlive a
 * store, so a test that sets one puts it back before it ends.
 */
#include "platform/storage/LocalStore.h"

#include "harness/Harness.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Clock.h"
#include "support/Allocations.h"
#include "support/Permissions.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <span>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Only the folder is made here; the two files are just names until a test or a store writes them.
// The folder is declared first because the other members are built from its path. The second name
// is the one that the first file set aside gets; further ones end in ".2", ".3" and so on.
struct LocalStoreTest : testing::Test {
    TemporaryFolder folder;
    fs::path file = folder.path() / "profile.json";
    fs::path aside = folder.path() / "profile.json.corrupt";
};

/// Writes the text over the file in place, as `cp` does: the same file, truncated and written again.
void writeInPlace(const fs::path& file, std::string_view text) {
    // Without O_CREAT the file has to exist already, or the write below fails its check. As the
    // file is kept, so is its inode, and a store can tell the change only by size, times or
    // content.
    const int descriptor = open(file.c_str(), O_WRONLY | O_TRUNC);
    EXPECT_EQ(write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(descriptor);
}

/// Lets this process write no file beyond a size. Trying to sends it SIGXFSZ.
void limitFileSize(rlim_t size) {
    // The hard limit is lowered along with the soft one, and an unprivileged process cannot raise
    // it again. Call this only in the child of a death test, or later tests could not write their
    // files either.
    const rlimit limit{size, size};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(LocalStoreTest, ChangesOutliveTheApplicationWithoutAFlush) {
    // None of these three folders exists yet, so the first save has to make them all.
    const fs::path stores = folder.path() / "not/made/yet";
    {
        Harness first({.storeFolder = stores});
        // This handle shares its array with the store. The 7 added to it below, after the flush,
        // never passes through set(), so it reaches the file only if the store looks at the value
        // itself when the harness goes away. A store that only noted calls to set() would leave an
        // empty array in the file.
        const Value games = ValueArray();
        LocalStore::open("profile")->set("games", games);
        EXPECT_TRUE(LocalStore::open("profile")->flush());
        games.array().emplace_back(7);
        // A store that is opened and never given anything must leave no file, which is checked at
        // the end.
        LocalStore::open("stats");
        // A name that would lead out of the store folder is refused with an exception rather than
        // opened.
        EXPECT_THROW(LocalStore::open("../profile"), Error);
    }
    Harness second({.storeFolder = stores});
    EXPECT_EQ(LocalStore::open("profile")->get("games").as<std::vector<int>>(), std::vector{7});
    EXPECT_FALSE(fs::exists(stores / "stats.json"));
}

TEST_F(LocalStoreTest, EveryUnreadableFileIsSetAsideUnderANameOfItsOwn) {
    // One entry for each way to fail: cut off, empty, binary, a whole object followed by a NUL and
    // more, a top level that is no object, a number beyond the range of a double, and nesting deep
    // enough to exhaust the stack of a parser that recurses without a limit. The s suffix matters
    // where there is a NUL, as a plain literal would end at it.
    const std::string damaged[] = {R"({"games":[{"id")",
                                   "",
                                   "\x89PNG\0\xFF"s,
                                   "{}\0junk"s,
                                   "[1]",
                                   R"({"a":1e999})",
                                   "{\"a\":" + std::string(100'000, '[')};
    // The same path is damaged anew in each round, so the names set aside pile up: index 0 gives
    // "profile.json.corrupt", index 1 gives "profile.json.corrupt.2" and index 6 gives
    // "profile.json.corrupt.7". The store has to start empty and still be able to save in each
    // round.
    for (std::size_t index = 0; index < std::size(damaged); ++index) {
        writeFile(file, damaged[index]);
        testing::internal::CaptureStderr();
        LocalStore store(file);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.empty());
        store.set("fresh", true);
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(LocalStore(file).has("fresh"));
        // One line, which says where the file is and what a program writing it may have left.
        const std::string kept =
            index == 0 ? aside.string() : aside.string() + "." + std::to_string(index + 1);
        EXPECT_THAT(said, testing::HasSubstr("a program may still have been writing it. It is kept as " +
                                             kept + ", where such a program finishes it"))
            << said;
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    }
    // Compared only after the last round, so that a later file which took the name of an earlier
    // one would show.
    EXPECT_EQ(readFile(aside), damaged[0]);
    for (std::size_t index = 1; index < std::size(damaged); ++index)
        EXPECT_EQ(readFile(aside.string() + "." + std::to_string(index + 1)), damaged[index]);
}

TEST_F(LocalStoreTest, AFileIsCopiedAsideOnceAndStaysInUse) {
    writeFile(file, R"({"games":3,"settings":[]})");
    LocalStore(file).copyAside();
    LocalStore store(file);
    // The first copy, made through another store, already has the same bytes. This second call
    // must therefore add no ".2", or each start of the program would leave one more copy.
    store.copyAside();
    store.erase("games");
    EXPECT_TRUE(store.flush());

    EXPECT_EQ(readFile(aside), R"({"games":3,"settings":[]})");
    EXPECT_FALSE(fs::exists(aside.string() + ".2"));
    EXPECT_EQ(readFile(file), "{\"settings\":[]}\n");
}

TEST_F(LocalStoreTest, AFailedFlushIsReportedAndCanBeRepeated) {
    // A regular file in the place of the parent folder makes the save fail for root too, which a
    // folder without write permission would not.
    writeFile(folder.path() / "blocked", "a file where the folder should be");
    LocalStore store(folder.path() / "blocked/profile.json");
    store.set("deaths", 3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(store.error(), testing::HasSubstr("blocked/profile.json"));
    // Said once for as long as it lasts.
    store.set("deaths", 4);
    EXPECT_FALSE(store.flush());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr("Not saved: "));

    // With the obstacle gone, the same store saves without another set(): it still holds the 4
    // from the second attempt, as a failed flush must not count the change as written.
    fs::remove(folder.path() / "blocked");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(LocalStore(folder.path() / "blocked/profile.json").get("deaths"), 4);
}

TEST_F(LocalStoreTest, AFailedFlushNamesTheFileThatFailed) {
    // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG instead of ending the
    // process. The 10,000 characters do not fit in 4,000 bytes, so flush() has to return false,
    // which the child turns into exit code 0. The pattern expects the temporary file to be named,
    // as that is the one whose write failed.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            limitFileSize(4'000);
            LocalStore store(file);
            store.set("deaths", std::string(10'000, 'x'));
            std::_Exit(store.flush() ? 1 : 0);
        },
        testing::ExitedWithCode(0),
        "Not saved: Cannot write .+/profile.json.tmp: File too large. Play goes on");
    // The part that was written went to the temporary name, so the store's own name must not have
    // appeared at all.
    EXPECT_FALSE(fs::exists(file));
}

// Four flushes in a row: false is saved, the long text fails, false again succeeds because the
// file holds it already, and another long text fails. The third must not count as a recovery, or
// the fourth would print a second line. The child exits with 0 only if all four results and the
// single line are right, and it repeats the text on the real stderr for the pattern to match.
TEST_F(LocalStoreTest, AFailedSaveIsSaidOnceThoughWhatIsHeldComesBackToWhatTheFileHoldsBetween) {
    // As a setting toggled on a full drive: the flush between the failures has nothing to write.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            LocalStore store(file);
            store.set("muted", false);
            const bool first = store.flush();
            limitFileSize(4'000);
            // The death test holds stderr already: what is said goes to a file of its own.
            const fs::path lines = folder.path() / "said";
            const int kept = dup(STDERR_FILENO);
            dup2(open(lines.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDERR_FILENO);
            store.set("muted", std::string(10'000, 'x'));
            const bool large = store.flush();
            store.set("muted", false);
            const bool same = store.flush();
            store.set("muted", std::string(10'000, 'y'));
            const bool again = store.flush();
            dup2(kept, STDERR_FILENO);
            const std::string said = readFile(lines);
            std::fputs(said.c_str(), stderr);
            std::_Exit(first && !large && same && !again && std::ranges::count(said, '\n') == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Not saved: ");
}

/// A kind of file that is no regular file, and how to make one of it at a path.
struct NodeKind {
    const char* name;
    // Gets a path where nothing exists yet and leaves a node of its kind there. It is called again
    // for each round, after the folder has been emptied.
    std::function<void(const fs::path& path)> make;
};

// Leaves a stale socket behind: bind() makes the node in the file system, and closing the
// descriptor does not remove it.
void makeSocket(const fs::path& path) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address has a fixed array for the path. The length must be strictly less than its size,
    // since strcpy also writes the terminating NUL.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    close(listener);
}

/// The kinds that any user can make. A device, which only root may make, is tested on its own.
const NodeKind NO_REGULAR_FILES[] = {
    {"a named pipe", [](const fs::path& path) { mkfifo(path.c_str(), 0600); }},
    {"a socket", makeSocket},
    {"the null device, by a link", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
};

/// A second door to the null device.
const NodeKind DEVICE = {"a device",
                         [](const fs::path& path) { mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)); }};

// Declared ahead so that the test for any user and the one for root can run the same checks on
// different lists of nodes.
void expectStaleTemporaryFilesReplaced(const fs::path& root, std::span<const NodeKind> nodes);
void expectNoRegularFileLeftAlone(const fs::path& root, const fs::path& file,
                                  std::span<const NodeKind> nodes);

TEST_F(LocalStoreTest, AStaleTemporaryFileOfAnyKindIsReplacedAndNothingBeyondItIsWritten) {
    expectStaleTemporaryFilesReplaced(folder.path(), NO_REGULAR_FILES);
}

TEST_F(LocalStoreTest, WhatIsNoRegularFileIsNeitherReadRenamedNorReplaced) {
    expectNoRegularFileLeftAlone(folder.path(), file, NO_REGULAR_FILES);
}

TEST_F(LocalStoreTest, ADeviceIsNeitherReadNorReplacedAtTheStoresNameOrTheTemporaryOne) {
    // mknod() for a device fails for other users, and without the node the checks below would have
    // nothing to test.
    if (geteuid() != 0)
        GTEST_SKIP() << "Only root may make a device node";
    expectStaleTemporaryFilesReplaced(folder.path(), std::span(&DEVICE, 1));
    expectNoRegularFileLeftAlone(folder.path(), file, std::span(&DEVICE, 1));
}

// Puts a node where the store wants to write a temporary file, saves in a child process, and
// checks that the save went through, that the file outside still has its text, and that the
// damaged original is kept whole.
void expectStaleTemporaryFilesReplaced(const fs::path& root, std::span<const NodeKind> nodes) {
    const fs::path stores = root / "stores";
    const fs::path outside = root / "outside.json";
    // Copied so that three more kinds can be added. Their lambdas refer to the local path outside,
    // so the list must not outlive this call. Opening the temporary name for writing without
    // removing it first would overwrite the outside file, both through the symbolic link and
    // through the hard link.
    std::vector<NodeKind> kinds(nodes.begin(), nodes.end());
    kinds.push_back({"a link to a file outside",
                     [&](const fs::path& temporary) { fs::create_symlink(outside, temporary); }});
    kinds.push_back({"a hard link to a file outside",
                     [&](const fs::path& temporary) { fs::create_hard_link(outside, temporary); }});
    kinds.push_back({"a folder that holds a file",
                     [](const fs::path& temporary) { writeFile(temporary / "someone's", "kept"); }});
    // The temporary file of the store, and that of a copy of a damaged store, which is kept aside under a
    // second name and so leaves whatever has that name as it is.
    for (const char* temporaryName : {"profile.json.tmp", "profile.json.corrupt.tmp"}) {
        // True for the name that a save writes through, false for the one that a byte-for-byte
        // copy of the damaged file would use. What is expected of the node afterwards is opposite
        // for the two.
        const bool written = std::string_view(temporaryName) == "profile.json.tmp";
        for (const auto& [name, make] : kinds) {
            fs::remove_all(stores);
            fs::create_directories(stores);
            writeFile(outside, "outside");
            // The key twice makes the store keep the original aside and still read it, so one run
            // covers both the setting aside and the save.
            writeFile(stores / "profile.json", R"({"games":[1],"games":[2]})");
            make(stores / temporaryName);
            // Run in a child because a save that opened the pipe for writing would block for want
            // of a reader. The alarm then kills the child, and a death by signal is no exit with
            // code 0. The pattern asks for a message only where a folder with contents was in the
            // way.
            EXPECT_EXIT(
                {
                    // A write that waited on the pipe would end here.
                    alarm(10);
                    LocalStore store(stores / "profile.json");
                    store.set("deaths", 2);
                    std::_Exit(store.flush() ? 0 : 1);
                },
                testing::ExitedWithCode(0),
                written && std::string_view(name) == "a folder that holds a file"
                    ? "is kept as .+/"s + temporaryName + ".corrupt. .*move it or remove it"
                    : ""s)
                << temporaryName << ", " << name;
            EXPECT_EQ(readFile(outside), "outside") << temporaryName << ", " << name;
            EXPECT_EQ(LocalStore(stores / "profile.json").get("deaths"), 2) << temporaryName << ", " << name;
            EXPECT_EQ(readFile(stores / "profile.json.corrupt"), R"({"games":[1],"games":[2]})")
                << temporaryName << ", " << name;
            EXPECT_FALSE(fs::is_symlink(stores / "profile.json")) << temporaryName << ", " << name;
            // The save renames its temporary file into place, so where written is true the name
            // must be gone; where it is false the node must still be there. symlink_status() looks
            // at the node itself, so that a link counts whatever it leads to.
            EXPECT_NE(fs::exists(fs::symlink_status(stores / temporaryName)), written)
                << temporaryName << ", " << name;
            // A folder with something in it may hold a user's files, so it is moved to
            // "profile.json.tmp.corrupt" rather than deleted, and its contents are looked for
            // there.
            if (written && std::string_view(name) == "a folder that holds a file") {
                EXPECT_EQ(readFile(stores / (temporaryName + ".corrupt"s) / "someone's"), "kept")
                    << temporaryName;
            }
        }
    }
}

TEST_F(LocalStoreTest, AFilePutInPlaceOfTheOneReadIsTakenInAndWhatWouldBeLostIsKeptAside) {
    const fs::path stores = folder.path() / "stores";
    const fs::path profile = stores / "profile.json";
    const std::string theirs = R"({"deaths":99,"settings":"theirs","extra":true})";
    // Each change runs after the store has read the file and has a change of its own to save. The
    // third member is the content expected after the flush, the last the bytes expected aside;
    // without a value, nothing may be kept aside.
    const struct {
        const char* name;
        std::function<void()> change;
        const char* written;
        std::optional<std::string> keptAside = std::nullopt;
    } cases[] = {
        {"restored from a backup",
         [&] {
             fs::remove_all(stores);
             writeFile(profile, theirs);
         },
         R"({"deaths":2,"settings":"theirs","extra":true})", theirs},
        {"replaced by another file",
         [&] {
             writeFile(stores / "new", theirs);
             fs::rename(stores / "new", profile);
         },
         R"({"deaths":2,"settings":"theirs","extra":true})", theirs},
        {"edited in place", [&] { writeInPlace(profile, theirs); },
         R"({"deaths":2,"settings":"theirs","extra":true})", theirs},
        {"swapped for a link to another store",
         [&] {
             writeFile(folder.path() / "other.json", theirs);
             fs::remove(profile);
             fs::create_symlink(folder.path() / "other.json", profile);
         },
         R"({"deaths":2,"settings":"theirs","extra":true})", theirs},
        // Not the game's own, it is kept aside all the same.
        {"replaced by one that loses nothing",
         [&] {
             writeFile(stores / "new", R"({"deaths":1,"settings":"theirs"})");
             fs::rename(stores / "new", profile);
         },
         R"({"deaths":2,"settings":"theirs"})", R"({"deaths":1,"settings":"theirs"})"},
        {"replaced by a damaged one, written a minute ago",
         [&] {
             writeFile(stores / "new", R"({"deaths":)");
             // The age makes the broken file count as settled. One written just now might still be
             // growing, and the store would wait for it instead of saving at once.
             fs::last_write_time(stores / "new",
                                 fs::last_write_time(stores / "new") - std::chrono::minutes(1));
             fs::rename(stores / "new", profile);
         },
         R"({"deaths":2,"settings":"mine"})", R"({"deaths":)"},
        {"removed", [&] { fs::remove(profile); }, R"({"deaths":2,"settings":"mine"})"},
    };
    // The store reads deaths 1 and settings "mine", then sets deaths to 2. If the file then says
    // deaths 99, settings "theirs" and extra true, the property changed here wins and the others
    // come from the file: deaths 2, settings "theirs", extra true. Where the new file cannot be
    // parsed or is gone, what the store held is written instead.
    for (const auto& [name, change, written, keptAside] : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(stores);
        writeFile(profile, R"({"deaths":1,"settings":"mine"})");
        LocalStore store(profile);
        store.set("deaths", 2);
        change();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.flush()) << name;
        const std::string said = testing::internal::GetCapturedStderr();
        // After the swap for a link the save has to go through it, so the content is looked for in
        // the link's target.
        EXPECT_EQ(readFile(fs::is_symlink(profile) ? folder.path() / "other.json" : profile),
                  std::string(written) + "\n")
            << name;
        // The store in memory must have taken the foreign value too, not just the file. Otherwise
        // the second save below would put "mine" back.
        EXPECT_EQ(store.get("settings"), parseJson(written)["settings"]) << name;
        if (keptAside) {
            // In the case of the link too, the copy is looked for beside the name the store was
            // opened with, and not beside other.json.
            EXPECT_EQ(readFile(stores / "profile.json.corrupt"), *keptAside) << name;
            if (std::string_view(name) == "replaced by one that loses nothing") {
                EXPECT_THAT(said,
                            testing::HasSubstr("nothing of either is lost. The file as it came is kept as " +
                                               profile.string() + ".corrupt"))
                    << name;
            } else {
                EXPECT_THAT(said, testing::HasSubstr("put it back as " + profile.string())) << name;
                EXPECT_THAT(said, testing::Not(testing::HasSubstr("nothing of either is lost"))) << name;
            }
        } else {
            EXPECT_FALSE(fs::exists(stores / "profile.json.corrupt")) << name;
        }
        if (std::string_view(name) != "removed") {
            EXPECT_THAT(said, testing::HasSubstr("profile.json was replaced")) << name;
        }
        // What is written now is the file read.
        store.set("deaths", 3);
        EXPECT_TRUE(store.flush()) << name;
        EXPECT_EQ(LocalStore(profile).get("settings"), parseJson(written)["settings"]) << name;
    }
}

// Here the store has nothing left to save when the file changes, so a flush that returned early
// for want of changes of its own would miss it. A foreign file has to be merged in, and a missing
// file or folder written again from memory.
TEST_F(LocalStoreTest, AFileReplacedRemovedOrMovedAwaySinceTheLastSaveIsTakenInOrWrittenAgainByAFlush) {
    const fs::path stores = folder.path() / "stores";
    const fs::path profile = stores / "profile.json";
    const fs::path backup = folder.path() / "backup";
    const struct {
        const char* name;
        std::function<void()> change;
        const char* written;
    } cases[] = {
        {"restored by a rename",
         [&] {
             writeFile(stores / "new", R"({"games":[2]})");
             fs::rename(stores / "new", profile);
         },
         R"({"games":[2,1]})"},
        {"copied over in place",
         [&] { fs::copy_file(backup / "profile.json", profile, fs::copy_options::overwrite_existing); },
         R"({"games":[2,1]})"},
        {"removed", [&] { fs::remove(profile); }, R"({"games":[1]})"},
        {"its folder removed", [&] { fs::remove_all(stores); }, R"({"games":[1]})"},
        {"its folder moved away and a backup put in its place",
         [&] {
             // The store's folder still exists, but under another name. A store that held on to
             // the folder itself rather than its path would save into "moved" and leave the backup
             // in its place untouched.
             fs::rename(stores, folder.path() / "moved");
             fs::rename(backup, stores);
         },
         R"({"games":[2,1]})"},
    };
    for (const auto& [name, change, written] : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(stores);
        writeFile(backup / "profile.json", R"({"games":[2]})");
        {
            LocalStore store(profile);
            // As the saved games are merged, each kept.
            store.setMerge("games", [&](const Value& theirs) {
                // Gets what the file holds and returns what both should hold afterwards. With [2]
                // in the file and 1 from the game the result is [2,1]; without a merge function
                // one side would replace the other.
                ValueArray both = theirs.array();
                both.push_back(1);
                return Value(both);
            });
            store.set("games", ValueArray{1});
            ASSERT_TRUE(store.flush()) << name;
            change();
            testing::internal::CaptureStderr();
            // Nothing of the game's own has changed since.
            EXPECT_TRUE(store.flush()) << name;
            testing::internal::GetCapturedStderr();
        }
        // Read once the store has been destroyed, so that anything it still wrote at its end is
        // part of the result.
        EXPECT_EQ(readFile(profile), std::string(written) + "\n") << name;
    }
}

// Uses the replace hook to put a foreign file under the name at the last moment before the store's
// own gets there, or at the first moment after. Either way the foreign bytes must be found
// afterwards under the name for files kept aside.
TEST_F(LocalStoreTest, AFilePutInPlaceWhileASaveIsWrittenIsKeptAside) {
    const fs::path elsewhere = folder.path() / "elsewhere/kept.json";
    const std::string theirs = R"({"deaths":99})";
    const auto read = [&] { writeFile(file, R"({"deaths":1})"); };
    const struct {
        const char* name;
        std::function<void()> before;
        // Where the file is in the end, and so where another is put in its place.
        fs::path end;
        // Whether that is just after the new file is in place rather than just before.
        bool placed = false;
    } cases[] = {
        {"a file read before", read, file},
        {"no file yet", [] {}, file},
        {"a link",
         [&] {
             writeFile(elsewhere, R"({"deaths":1})");
             fs::create_symlink(elsewhere, file);
         },
         elsewhere},
        {"a file read before, replaced just after the save", read, file, true},
    };
    for (const auto& [name, before, end, placed] : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(elsewhere.parent_path());
        before();
        LocalStore store(file);
        store.set("deaths", 2);
        bool put = false;
        setReplaceHook([&](const fs::path& written, bool inPlace) {
            // The hook can be called for other paths, for both moments and again by the second
            // save. The flag lets it act once, at the moment that the case asks for.
            if (put || inPlace != placed || written != end)
                return;
            put = true;
            // Written without the folder's lock, which the save holds.
            const int descriptor = open((folder.path() / "restored").c_str(), O_WRONLY | O_CREAT, 0600);
            EXPECT_EQ(write(descriptor, theirs.data(), theirs.size()), static_cast<ssize_t>(theirs.size()));
            close(descriptor);
            // The rename puts a complete file with another inode under the name in one step, so
            // the store never sees it half written.
            fs::rename(folder.path() / "restored", end);
        });
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.flush()) << name;
        // Put in place before, the foreign file is moved out of the way and the store's 2 is read.
        // Put in place after, it has replaced the saved file, so 99 is read until the next save.
        EXPECT_EQ(LocalStore(file).get("deaths"), placed ? 99 : 2) << name;
        // Put in place just after, it is found by the next save.
        store.set("deaths", 3);
        EXPECT_TRUE(store.flush()) << name;
        // The hook refers to variables of this round, so it must be cleared before they go out of
        // scope.
        setReplaceHook(nullptr);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(LocalStore(file).get("deaths"), 3) << name;
        EXPECT_EQ(fs::is_symlink(file), end != file) << name;
        // Kept aside exactly once: the second save must not keep it again under ".2", and no
        // temporary file may remain.
        EXPECT_EQ(readFile(end.string() + ".corrupt"), theirs) << name;
        EXPECT_FALSE(fs::exists(end.string() + ".corrupt.2")) << name;
        EXPECT_FALSE(fs::exists(end.string() + ".tmp")) << name;
        EXPECT_THAT(said, testing::HasSubstr("kept as " + end.string() + ".corrupt")) << name;
        EXPECT_THAT(said, testing::HasSubstr("put it back as " + end.string())) << name;
    }
}

TEST_F(LocalStoreTest, AnEditInPlaceJustAfterTheNewFileTookItsPlaceIsTakenInByTheNextSave) {
    LocalStore store(file);
    store.set("deaths", 2);
    // As cp writes a backup over the file in the moment after the save put its own in place, and before the
    // save looked at what has the name.
    const std::string backup = R"({"deaths":9,"restored":true})";
    // Acts only once the new file has the name. Writing in place keeps the inode that the store
    // has just put there, so the store cannot take whatever it finds under the name afterwards for
    // its own work.
    setReplaceHook([&](const fs::path& written, bool placed) {
        if (!placed || written != file)
            return;
        writeInPlace(file, backup);
    });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.flush());
    // Cleared before the second save, which would otherwise have its result overwritten in the
    // same way.
    setReplaceHook(nullptr);
    store.set("deaths", 3);
    EXPECT_TRUE(store.flush());
    const std::string said = testing::internal::GetCapturedStderr();

    const LocalStore saved(file);
    // The 3 was set by the game after the edit and wins over the 9 of the backup, while the key
    // that only the backup has is taken over.
    EXPECT_EQ(saved.get("deaths"), 3);
    EXPECT_EQ(saved.get("restored"), true);
    EXPECT_EQ(readFile(aside), backup);
    EXPECT_THAT(said, testing::HasSubstr("kept as " + aside.string()));
}

TEST_F(LocalStoreTest, AnEditInPlaceWhileASaveIsWrittenIsKeptAsideThoughItKeepsTheFileAndItsSize) {
    writeFile(file, R"({"deaths":1})");
    LocalStore store(file);
    store.set("deaths", 2);
    setReplaceHook([&](const fs::path& written, bool placed) {
        if (placed || written != file)
            return;
        // As `cp backup/profile.json profile.json` writes it, a moment after the game read it.
        const int descriptor = open(file.c_str(), O_WRONLY | O_TRUNC);
        // The 12 bytes are as many as in {"deaths":1}, and the inode stays the same too, so
        // neither tells the store that anything happened.
        EXPECT_EQ(write(descriptor, R"({"deaths":9})", 12), 12);
        // Sets the modification time a second ahead and leaves the access time alone. The change
        // then shows in the time however coarse the clock of the file system is.
        const timespec later[] = {{0, UTIME_OMIT}, {time(nullptr) + 1, 0}};
        futimens(descriptor, later);
        close(descriptor);
    });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.flush());
    setReplaceHook(nullptr);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(readFile(file), "{\"deaths\":2}\n");
    EXPECT_EQ(readFile(aside), R"({"deaths":9})");
    EXPECT_THAT(said, testing::HasSubstr("kept as " + aside.string()));
}

TEST_F(LocalStoreTest, AFileStillBeingWrittenWhenASaveHappensIsWaitedForAndKeptAsideWholeOnce) {
    // With 10 bytes on either side of the 4,000 spaces this is 4,020 bytes. The half of 2,010 ends
    // among the spaces, inside the open array, and so cannot be parsed.
    const std::string backup = R"({"games":[)" + std::string(4'000, ' ') + R"("backup"]})";
    const struct {
        const char* name;
        // As `cp` writes, truncated and then a part; as `rsync --inplace` does, opened and not yet written.
        bool truncated;
        std::size_t before;
        // Whether the writer keeps the file open, or opens it again by name for the rest, as some sync
        // programs and scripts do.
        bool reopens;
        const char* said;
    } cases[] = {
        {"half written", true, backup.size() / 2, false,
         "nothing of either is lost. The file as it came is kept as "},
        {"half written, the rest by another open", true, backup.size() / 2, true,
         "nothing of either is lost. The file as it came is kept as "},
        {"opened, written after the save", false, 0, false,
         " in place as the game saved it: what it writes is kept as "},
    };
    for (const auto& [name, truncated, before, reopens, line] : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        writeFile(file, R"({"deaths":1})");
        LocalStore store(file);
        // Without O_TRUNC the old content stays readable while the descriptor is open, so nothing
        // in the file itself shows that a writer is about to begin.
        int writer = open(file.c_str(), O_WRONLY | (truncated ? O_TRUNC : 0));
        ASSERT_EQ(write(writer, backup.data(), before), static_cast<ssize_t>(before));
        if (reopens)
            close(writer);
        store.set("deaths", 2);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.flush()) << name;
        // Neither written over nor kept aside half done: the save waits with what the game holds.
        EXPECT_EQ(store.isWaiting(), before > 0) << name;
        EXPECT_NE(fs::exists(aside), before > 0) << name;
        EXPECT_TRUE(store.finishWaiting(LockedFolder::Refuse)) << name;
        // Opened by name, the rest goes to whatever file is there now. Had the save replaced the
        // half-written file in the meantime, the rest would be appended to the store's own JSON.
        if (reopens)
            writer = open(file.c_str(), O_WRONLY | O_APPEND);
        // In the case without a wait, this descriptor still leads to the old file, which is now
        // the one aside. It collects the whole backup only because it is the same file and not a
        // copy of its bytes.
        EXPECT_EQ(write(writer, backup.data() + before, backup.size() - before),
                  static_cast<ssize_t>(backup.size() - before));
        close(writer);
        EXPECT_TRUE(store.finishWaiting(LockedFolder::Refuse)) << name;
        store.set("deaths", 3);
        EXPECT_TRUE(store.flush()) << name;
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(store.isWaiting()) << name;
        EXPECT_EQ(readFile(aside), backup) << name;
        EXPECT_FALSE(fs::exists(aside.string() + ".2")) << name;
        EXPECT_EQ(LocalStore(file).get("deaths"), 3) << name;
        // Only a file that was waited for and then read whole is merged. In the other case the
        // backup arrives after the save and is just kept.
        if (before > 0) {
            EXPECT_EQ(LocalStore(file).get("games"), parseJson(backup)["games"]) << name;
        }
        EXPECT_THAT(said, testing::HasSubstr(line + aside.string())) << name;
        EXPECT_EQ(std::ranges::count(said, '\n'), before > 0 ? 2 : 1) << said;
    }
}

TEST_F(LocalStoreTest, AFileThatIsWrittenWithoutEndIsWaitedForNoLongerThanTheLongestWait) {
    // A clock that moves only when the test moves it, so that the limit can be reached without
    // really waiting.
    struct : Clock {
        double elapsed = 0;
        double elapsedTime() const override { return elapsed; }
        double currentTime() const override { return 0; }
    } clock;
    setApplicationClock(clock);
    writeFile(file, R"({"deaths":1})");
    LocalStore store(file);
    writeInPlace(file, R"({"games":[1,)");
    store.set("deaths", 2);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.flush());
    clock.elapsed += LocalStore::SETTLE_LIMIT / 2;
    // Writes again halfway through. If a change of the file restarted the limit, only half of it
    // would have passed at the second check, and the store would still be waiting there. The limit
    // therefore counts from the start of the wait.
    writeInPlace(file, R"({"games":[1,2,)");
    EXPECT_TRUE(store.finishWaiting(LockedFolder::Refuse));
    EXPECT_TRUE(store.isWaiting());
    clock.elapsed += LocalStore::SETTLE_LIMIT / 2;
    EXPECT_TRUE(store.finishWaiting(LockedFolder::Refuse));
    const std::string said = testing::internal::GetCapturedStderr();
    // The fake clock is a local variable, so the system clock has to be back before the test
    // returns.
    setApplicationClock(systemClock());
    EXPECT_FALSE(store.isWaiting());
    EXPECT_EQ(readFile(aside), R"({"games":[1,2,)");
    EXPECT_EQ(LocalStore(file).get("deaths"), 2);
    EXPECT_THAT(said, testing::HasSubstr("Another program is writing " + file.string()));
    EXPECT_THAT(said, testing::HasSubstr("a program may still be writing. It is kept as " + aside.string() +
                                         ", and the game's own is saved, where such a program finishes it"));
}

// A broken file with an old modification time has no writer left to wait for. It is set aside in
// the first flush, and the message tells how to mend it instead of saying that a program may
// finish it.
TEST_F(LocalStoreTest, AFileThatDoesNotReadAndHasSettledIsKeptAsideWithWhatToDo) {
    const struct {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"left half written", R"({"games":[1,)", "close the game, mend it and put it back as "},
        {"with the marks of a merge conflict",
         "<<<<<<< Updated upstream\n{\"games\":[1]}\n=======\n{\"games\":[2]}\n>>>>>>> Stashed changes\n",
         "It holds the marks of a merge conflict (<<<<<<<), which no program finishes. To have what it "
         "holds, "
         "close the game, keep one side of each conflict, remove the marks and put it back as "},
    };
    for (const auto& [name, text, line] : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        writeFile(file, R"({"deaths":1})");
        LocalStore store(file);
        // Written after the store has read the good file, so that the flush finds the damage and
        // not the opening.
        writeInPlace(file, text);
        // Written a minute ago, as by a program that has ended since.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::minutes(1));
        store.set("deaths", 2);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.flush()) << name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.isWaiting()) << name;
        EXPECT_EQ(readFile(aside), text) << name;
        EXPECT_EQ(LocalStore(file).get("deaths"), 2) << name;
        EXPECT_THAT(said, testing::HasSubstr(line + file.string())) << name;
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("may still"))) << name;
        EXPECT_THAT(said, testing::Not(testing::HasSubstr("once it is whole"))) << name;
    }
}

/// Makes the times of every file as coarse as on FAT or exFAT while it lives. The resolution is much longer
/// than their 2 s, so that no test ever straddles two of its steps.
struct CoarseTimes {
    // The factors are 64 bits wide because their product, 1,000,000,000,000,000, does not fit into
    // an int.
    CoarseTimes() { setTimeResolution(std::int64_t{1'000'000} * 1'000'000'000); }
    // The destructor of a copy would restore the fine resolution while the first object still
    // needs the coarse one.
    CoarseTimes(const CoarseTimes&) = delete;
    // As a destructor it also runs when a failed ASSERT leaves the test early, so that later tests
    // do not inherit the coarse times.
    ~CoarseTimes() { setTimeResolution(1); }
};

TEST_F(LocalStoreTest, WhereTimesAreCoarseAFileOfTheSameSizeWrittenInPlaceJustAfterASaveIsSeen) {
    const CoarseTimes coarse;
    // The 13 bytes are as many as in the saved {"deaths":2} with its line break. With inode, size
    // and coarse times all equal, only the content differs.
    const std::string backup = "{\"deaths\":9}\n";
    const struct {
        const char* name;
        // What the game changes before its next save, if anything, as at a quit.
        std::optional<int> deaths;
        int written;
        bool keptAside;
    } cases[] = {{"a change of the game's own, then a save", 3, 3, true},
                 {"nothing more, then the save at the end", std::nullopt, 9, false},
                 {"a prepared set, as a win writes it", std::nullopt, 9, false}};
    // With deaths set to 3, both sides have changed the same property, so the game's value is
    // saved and the backup kept aside. With nothing changed by the game there is no conflict, and
    // the 9 is simply taken over.
    for (const auto& [name, deaths, written, keptAside] : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        writeFile(file, R"({"deaths":1})");
        LocalStore store(file);
        store.set("deaths", 2);
        ASSERT_TRUE(store.flush()) << name;
        const bool prepared = std::string_view(name) == "a prepared set, as a win writes it";
        // Made ready before the foreign write, so the prepared bytes are out of date by the time
        // they are used. Written as they are, they would put deaths back to 2.
        if (prepared)
            store.prepareSet("won", true);
        // As `cp backup/profile.json profile.json` writes it, within the second of the save.
        const int descriptor = open(file.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_EQ(write(descriptor, backup.data(), backup.size()), static_cast<ssize_t>(backup.size()));
        close(descriptor);
        ASSERT_EQ(readFile(file).size(), backup.size());
        if (deaths)
            store.set("deaths", *deaths);
        testing::internal::CaptureStderr();
        if (prepared) {
            EXPECT_TRUE(store.setAndFlush("won", true)) << name;
        } else {
            EXPECT_TRUE(store.flush()) << name;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LocalStore(file).get("deaths"), written) << name;
        EXPECT_THAT(said, testing::HasSubstr("was replaced or changed while the game ran")) << name;
        // Where a copy is expected, it has to exist and match. Where none is, both no file and an
        // exact copy pass, and only a file with other bytes fails.
        EXPECT_EQ(fs::exists(aside) && readFile(aside) == backup, keptAside || fs::exists(aside)) << name;
        if (keptAside) {
            EXPECT_EQ(readFile(aside), backup) << name;
        }
    }
    // Where nothing else wrote it, a prepared set still allocates nothing.
    fs::remove_all(folder.path());
    // The coarse times still apply here, so whatever the store does to notice a foreign write has
    // to work without allocating as well.
    fs::create_directories(folder.path());
    LocalStore store(file);
    store.set("deaths", 2);
    ASSERT_TRUE(store.flush());
    store.prepareSet("won", true);
    EXPECT_EQ(allocationsOf([&] { EXPECT_TRUE(store.setAndFlush("won", true)); }), 0U);
}

TEST_F(LocalStoreTest, WhereTimesAreCoarseAnEditInPlaceOfTheSameSizeWhileASaveIsWrittenIsKeptAside) {
    const CoarseTimes coarse;
    LocalStore store(file);
    store.set("deaths", 1);
    ASSERT_TRUE(store.flush());
    store.set("deaths", 2);
    // Within the second of the save, so that the file keeps its inode, its size and its times.
    const std::string backup = "{\"deaths\":9}\n";
    // Acts while the store's new file is still under its temporary name, so the bytes of the
    // backup are about to be replaced and would be lost unless the store looks at the content once
    // more.
    setReplaceHook([&](const fs::path& written, bool placed) {
        if (placed || written != file)
            return;
        writeInPlace(file, backup);
    });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.flush());
    setReplaceHook(nullptr);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(readFile(file), "{\"deaths\":2}\n");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readFile(aside), backup);
    EXPECT_THAT(said, testing::HasSubstr("kept as " + aside.string()));
}

// Replacing the name itself would turn the link into a regular file and leave the target at 1. The
// store has to follow the links to their end and replace the file there, which is why the value is
// read back from the target.
TEST_F(LocalStoreTest, ASaveWritesThroughLinks) {
    const fs::path target = folder.path() / "elsewhere/kept.json";
    const struct {
        const char* name;
        std::function<void()> link;
    } cases[] = {
        {"relative", [&] { fs::create_symlink("elsewhere/kept.json", file); }},
        {"absolute", [&] { fs::create_symlink(target, file); }},
        {"to a link",
         [&] {
             fs::create_symlink(target, folder.path() / "middle.json");
             fs::create_symlink("middle.json", file);
         }},
    };
    for (const auto& [name, link] : cases) {
        writeFile(target, R"({"deaths":1})");
        link();
        LocalStore store(file);
        EXPECT_EQ(store.get("deaths"), 1) << name;
        store.set("deaths", 2);
        EXPECT_TRUE(store.flush()) << name;
        EXPECT_TRUE(fs::is_symlink(file)) << name;
        EXPECT_EQ(LocalStore(target).get("deaths"), 2) << name;
        fs::remove(file);
        // Only the last case makes this link. For the others remove() finds nothing, which is no
        // error.
        fs::remove(folder.path() / "middle.json");
    }
}

// Runs each change twice, once with a plain set and flush and once with a prepared set, and
// compares the bytes of the two files. The prepared way is only a shortcut, so anything that makes
// its bytes out of date must lead to the same result as the long way.
TEST_F(LocalStoreTest, APreparedSetWritesWhatASetAndAFlushWouldWhateverChangedMeanwhile) {
    // What changes between the set being made ready and written, as the store and its file are then.
    const struct {
        const char* name;
        std::function<void(LocalStore&, Value& games, Value& record, const fs::path&)> change;
        const char* written = "won";
    } cases[] = {
        {"nothing", [](LocalStore&, Value&, Value&, const fs::path&) {}},
        {"another property, flushed",
         [](LocalStore& store, Value&, Value&, const fs::path&) {
             store.set("deaths", 3);
             store.flush();
         }},
        {"the property itself",
         [](LocalStore& store, Value&, Value&, const fs::path&) { store.set("won", false); }},
        {"a property erased",
         [](LocalStore& store, Value&, Value&, const fs::path&) { store.erase("deaths"); }},
        {"a value within a property",
         [](LocalStore&, Value& games, Value&, const fs::path&) { games.array().emplace_back(8); }},
        {"the order of the properties",
         [](LocalStore& store, Value&, Value&, const fs::path&) {
             // The values end up the same as before but the property moves to the end, so a check
             // that compares values by key alone would wrongly keep the prepared bytes.
             const Value deaths = store.get("deaths");
             store.erase("deaths");
             store.set("deaths", deaths);
         }},
        {"the order of the keys within a property",
         [](LocalStore&, Value&, Value& record, const fs::path&) {
             // Changes only the order, from best and worst to worst and best. The next number case
             // is as easy to miss, as -0.0 compares equal to 0 although its sign differs.
             record.map().erase("best");
             record.map().set("best", 0);
         }},
        {"a number that is zero turned negative",
         [](LocalStore&, Value&, Value& record, const fs::path&) { record.set("best", -0.0); }},
        {"the file, now behind a link",
         [](LocalStore&, Value&, Value&, const fs::path& file) {
             // The old content stays reachable under the same name, now through a link. A
             // destination worked out when the set was made ready would replace the link.
             fs::rename(file, fs::path(file).concat(".kept"));
             fs::create_symlink(file.filename().concat(".kept"), file);
         }},
        {"the file, removed", [](LocalStore&, Value&, Value&, const fs::path& file) { fs::remove(file); }},
        {"nothing, but another property is written", [](LocalStore&, Value&, Value&, const fs::path&) {},
         "lost"},
    };
    for (const auto& [name, change, written] : cases) {
        SCOPED_TRACE(name);
        std::string bytes[2];
        for (const bool prepared : {false, true}) {
            const fs::path path = folder.path() / name / (prepared ? "prepared.json" : "plain.json");
            fs::create_directories(path.parent_path());
            LocalStore store(path);
            Value games = ValueArray{Value(7)};
            store.set("deaths", 1);
            store.set("games", games);
            Value record = ValueMap{{"best", 0}, {"worst", 2}};
            store.set("record", record);
            ASSERT_TRUE(store.flush());
            // Done before the change, so that the change has something to invalidate.
            if (prepared)
                store.prepareSet("won", true);
            change(store, games, record, path);
            if (prepared) {
                // Zero allocations are demanded only where the prepared bytes are still good:
                // nothing has changed, or a flush has renewed them since. Elsewhere the store may
                // build its text again.
                const auto allocations =
                    allocationsOf([&] { EXPECT_TRUE(store.setAndFlush(written, true)); });
                // A flush makes the set ready again.
                if (std::string_view(name) == "nothing" ||
                    std::string_view(name) == "another property, flushed") {
                    EXPECT_EQ(allocations, 0U);
                }
            } else {
                store.set(written, true);
                EXPECT_TRUE(store.flush());
            }
            // Whoever holds a property still shares it with the store.
            EXPECT_EQ(&store.get("games").array(), &games.array());
            EXPECT_EQ(&store.get("record").map(), &record.map());
            bytes[prepared] = readFile(path);
            EXPECT_EQ(LocalStore(path).get(written), true);
        }
        EXPECT_EQ(bytes[true], bytes[false]);
    }
}

TEST_F(LocalStoreTest, ALinkToAMissingOrUnreadableFileStaysALinkAndItsTargetIsWritten) {
    const fs::path target = folder.path() / "elsewhere/kept.json";
    const fs::path targetAside = folder.path() / "elsewhere/kept.json.corrupt";
    const struct {
        const char* name;
        std::function<void()> make;
        fs::file_type kept;
    } cases[] = {
        {"missing", [] {}, fs::file_type::not_found},
        {"damaged", [&] { writeFile(target, R"({"deaths":)"); }, fs::file_type::regular},
    };
    // Made once for both cases: emptying the other folder leaves the link alone. In the first case
    // even the folder that it leads into is missing, so the save has to make that too.
    fs::create_symlink("elsewhere/kept.json", file);
    for (const auto& [name, make, kept] : cases) {
        fs::remove_all(folder.path() / "elsewhere");
        make();
        LocalStore store(file);
        EXPECT_TRUE(store.empty()) << name;
        store.set("deaths", 2);
        EXPECT_TRUE(store.flush()) << name;
        EXPECT_TRUE(fs::is_symlink(file)) << name;
        EXPECT_EQ(LocalStore(target).get("deaths"), 2) << name;
        // The damaged file is kept beside the target, where it was, and the last check makes sure
        // that nothing appears beside the link. In the case where the target was missing there is
        // nothing to keep.
        EXPECT_EQ(fs::symlink_status(targetAside).type(), kept) << name;
        if (kept == fs::file_type::regular) {
            EXPECT_EQ(readFile(targetAside), R"({"deaths":)") << name;
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(aside))) << name;
    }
}

// Puts a node under the store's name, directly or behind a link, and demands that the save fails
// and the node stays. The given file must lie below root, which is emptied for each round.
void expectNoRegularFileLeftAlone(const fs::path& root, const fs::path& file,
                                  std::span<const NodeKind> nodes) {
    const fs::path target = root / "elsewhere/node";
    std::vector<NodeKind> kinds(nodes.begin(), nodes.end());
    // The folder has something in it, so it is also no target that a rename could silently
    // replace.
    kinds.push_back({"a folder", [](const fs::path& path) { fs::create_directories(path / "inside"); }});
    for (const auto& [name, make] : kinds) {
        for (const bool linked : {true, false}) {
            fs::remove_all(root);
            fs::create_directories(root / "elsewhere");
            make(target);
            ASSERT_TRUE(fs::exists(fs::symlink_status(target))) << name;
            if (linked)
                fs::create_symlink("elsewhere/node", file);
            else
                fs::rename(target, file);
            const fs::path node = linked ? target : file;
            const bool fileIsLink = fs::is_symlink(file);
            const fs::path end = endOfLinks(file);
            const fs::file_type kind = fs::symlink_status(node).type();
            struct stat before {};
            // lstat() does not follow links, so for the link to the null device the link itself is
            // compared. The same inode before and after shows that the node was not removed and
            // made again, which the kind alone would not.
            lstat(node.c_str(), &before);

            testing::internal::CaptureStderr();
            LocalStore store(file);
            store.set("deaths", 2);
            EXPECT_FALSE(store.flush()) << name;
            // Named where the links end.
            EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(end.string())) << name;

            struct stat after {};
            lstat(node.c_str(), &after);
            EXPECT_EQ(fs::symlink_status(node).type(), kind) << name;
            EXPECT_EQ(after.st_ino, before.st_ino) << name;
            EXPECT_EQ(fs::is_symlink(file), fileIsLink) << name;
            EXPECT_FALSE(fs::exists(fs::symlink_status(node.string() + ".corrupt"))) << name;
        }
    }
}

TEST_F(LocalStoreTest, AFileThatMayNotBeReadIsLeftAsItIs) {
    writeFile(file, R"({"games":[1]})");
    // Without any permission the content cannot be known, so it must neither count as damaged nor
    // be overwritten. The child exits with 2 if the store does not hold the new value, with 1 if
    // the flush claims success, and with 0 if the value is held but not saved.
    fs::permissions(file, fs::perms::none);
    EXPECT_EXIT(
        {
            heedFilePermissions();
            LocalStore store(file);
            store.set("games", ValueArray());
            std::_Exit(store.empty() && !store.has("games") ? 2 : store.flush() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "profile.json is left as it is.+Permission denied");
    // Reading has to be allowed again before the next line can compare the content.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(readFile(file), R"({"games":[1]})");
    EXPECT_FALSE(fs::exists(aside));
}

TEST_F(LocalStoreTest, AKeyTwiceInOneObjectIsNamedAndTheFileKeptAside) {
    const std::string original = R"({"games":[{"id":"A"}],"settings":[],"games":[{"id":"B"}]})";
    writeFile(file, original);
    testing::internal::CaptureStderr();
    LocalStore store(file);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("the key \"games\" twice"));
    // Of the two values the last one wins, so the record "A" would be lost with the next save.
    // That is why the original is already aside before any flush, and why the flush must leave it
    // as it is.
    EXPECT_EQ(store.get("games").array().front()["id"], "B");
    EXPECT_EQ(readFile(aside), original);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(aside), original);
}

TEST_F(LocalStoreTest, AFileOfManySmallValuesIsSetAsideAndTheNextSaveGoesThrough) {
    // One object here and 999,999 in the loop make 1,000,000. The text is only 3,000,011 bytes,
    // far below the largest file size, so it is the number of values that gets the file refused
    // and not its length.
    std::string records = R"({"games":[{})";
    for (int record = 1; record < 1'000'000; ++record)
        records += ",{}";
    writeFile(file, records + "]}");
    LocalStore store(file);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(fs::file_size(aside), records.size() + 2);
    store.set("games", ValueArray{ValueMap{}});
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(file), "{\"games\":[{}]}\n");
}

TEST_F(LocalStoreTest, AStoreOfManyRealSavedGamesReadsAndSavesAgain) {
    // The smallest record that the game writes, that of a game saved as it starts, costs the most for its
    // size.
    const std::string record =
        R"({"id":"0b6f3c52-9d1e-4a7b-8f20-5c3e1d9a7b64","lastSaved":1730000000000,"created":1730000000000,)"
        R"("playCount":0,"type":null,"lastCheckPointID":null,"objectStates":{},"elapsedTime":0,"deaths":0,)"
        R"("currentCheckPointDeaths":0})";
    // About 2 MiB of records, a counterpart to the refused file above: a limit on the number of
    // values must still let this through.
    const std::size_t count = (2 << 20) / record.size();
    std::string text = R"({"settings":[{"volume":0.9,"muted":false},{"volume":0.2,"muted":true}],"games":[)";
    for (std::size_t index = 0; index < count; ++index)
        text += (index ? "," : "") + record;
    writeFile(file, text + "]}");
    LocalStore store(file);
    ASSERT_EQ(store.get("games").array().size(), count);
    EXPECT_FALSE(fs::exists(aside));
    const Value games = store.get("games");
    games.array().pop_back();
    store.set("games", games);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(LocalStore(file).get("games").array().size(), count - 1);
}

TEST_F(LocalStoreTest, AFileThatWouldBeTooLargeWhenWrittenAgainIsSetAside) {
    // A number written short comes back at full length.
    const std::string numbers = ",\"n\":[" + std::string("1e15,1e15,1e15,1e15,1e15") + "]}";
    const std::string text =
        R"({"big":")" + std::string(LocalStore::MAX_FILE_SIZE - 10 - numbers.size(), 'x') + '"' + numbers;
    writeFile(file, text);
    LocalStore store(file);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(fs::file_size(aside), text.size());
}

TEST_F(LocalStoreTest, AFolderThatAnotherProgramHoldsLockedDelaysTheSaveButNoFrame) {
    writeFile(file, R"({"deaths":1})");
    Harness harness({.storeFolder = folder.path()});
    const auto store = LocalStore::open("profile");
    store->set("deaths", 2);
    {
        // A lock from flock() belongs to the open file description, so this second open of the
        // folder blocks the store just as another process would, and closing it gives the lock up.
        const int other = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
        flock(other, LOCK_EX);
        // A save put off by the lock is no failure: the flush returns true, and isWaiting() tells
        // that the file is not written yet. A step with the lock still held has to return and
        // leave the file alone; the first one after it is released writes it.
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(store->isWaiting());
        harness.step();
        EXPECT_EQ(readFile(file), R"({"deaths":1})");
        close(other);
    }
    harness.step();
    EXPECT_FALSE(store->isWaiting());
    EXPECT_EQ(LocalStore(file).get("deaths"), 2);
}

TEST_F(LocalStoreTest, AFileToBeKeptAsideWaitsForALockedFolderAndTheSaveWaitsWithIt) {
    const std::string original = R"({"deaths":1,"deaths":2})";
    writeFile(file, original);
    // The key twice means that opening the store already wants to put the file aside, which needs
    // the folder's lock. Until that is free, the original must stay untouched and the save must
    // wait too, or it would overwrite the only copy. Once the lock is gone, one call does both.
    EXPECT_EXIT(
        {
            // Waiting for the other program's lock would end here.
            alarm(20);
            const int other = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
            flock(other, LOCK_EX);
            LocalStore store(file);
            store.set("deaths", 3);
            const bool kept = store.flush() && store.isWaiting();
            const bool untouched = !fs::exists(aside) && readFile(file) == original;
            close(other);
            const bool saved = store.finishWaiting(LockedFolder::Refuse) && !store.isWaiting();
            std::_Exit(kept && untouched && saved ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(aside), original);
    EXPECT_EQ(LocalStore(file).get("deaths"), 3);
}

TEST_F(LocalStoreTest, ACopyThatMayNotWriteKeepsEveryFileAsItIs) {
    // A folder of that name that holds something can be neither locked nor taken away.
    writeFile(folder.path() / "running.lock/someone's", "kept");
    testing::internal::CaptureStderr();
    // The lock cannot be taken, and the store that is given it may therefore write nothing at all.
    StoreLock lock(folder.path());
    // One text that cannot be read and one with a key twice: either would be set aside by a store
    // that may write.
    const std::string damaged[] = {R"({"games":[)", R"({"games":[1],"games":[2]})"};
    for (const std::string& bytes : damaged) {
        writeFile(file, bytes);
        {
            LocalStore store(file, &lock);
            store.copyAside();
            store.set("deaths", 2);
            EXPECT_FALSE(store.flush());
        }
        EXPECT_EQ(readFile(file), bytes);
        // Lists the whole folder, so that a copy, a temporary file or anything else left behind
        // would show, whatever its name.
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename());
        EXPECT_THAT(names, testing::UnorderedElementsAre("profile.json", "running.lock")) << bytes;
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(LocalStoreTest, WhatIsWrittenAtTheLargestSizeReadsBackAndNothingLargerIsWritten) {
    // The file holds {"big":"…"} and a line break around the text.
    const std::size_t room = LocalStore::MAX_FILE_SIZE - std::string(R"({"big":""})").size() - 1;
    LocalStore store(file);
    store.set("big", std::string(room, 'x'));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(fs::file_size(file), LocalStore::MAX_FILE_SIZE);
    EXPECT_EQ(LocalStore(file).get("big").text().size(), room);

    // Each pass over so much text takes seconds under the sanitizers, so the file is not read again.
    store.set("big", std::string(room + 1, 'x'));
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(store.error(), testing::HasSubstr("profile.json: It would be larger than the 32 MiB"));
    // The refused save had one byte too many. The file has to be the earlier one in full, as the
    // size is checked before anything is replaced.
    EXPECT_EQ(fs::file_size(file), LocalStore::MAX_FILE_SIZE);
}

TEST_F(LocalStoreTest, SurvivesAWriterKilledInTheMiddleOfAFlush) {
    writeFile(file, R"({"record":"old"})");
    const auto writeUntilKilled = [&](rlim_t bytes) {
        // SIGKILL in the handler ends the process in the middle of the write, where no handler or
        // destructor can tidy up.
        std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
        limitFileSize(bytes);
        LocalStore store(file);
        store.set("record", std::string(10'000, 'n'));
        store.flush();
    };
    // The new file takes 11 bytes before the text, 10,000 of text, 2 after it and a line break:
    // 10,014. The limits stop the writer at the first byte, in the middle and just before the line
    // break, so even a file that is whole but for its last byte must not have replaced the old
    // one.
    for (const rlim_t bytes : {0, 5'000, 10'013}) {
        EXPECT_EXIT(writeUntilKilled(bytes), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(LocalStore(file).get("record"), "old") << "killed after " << bytes << " bytes";
    }

    // Whatever the killed writers left beside the file must not stop the next save.
    LocalStore store(file);
    store.set("record", "new");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(LocalStore(file).get("record"), "new");
}

TEST_F(LocalStoreTest, AFileKeptAsideTakesNoRoomOfItsOwnSoThatTheSaveStillGoesThroughOnANearlyFullDisk) {
    const std::string original = R"({"games":")" + std::string(5'000, 'x') + "\"}";
    writeFile(file, original);
    const auto flushOnANearlyFullDisk = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // The original is 5,012 bytes, so copying it would run into this limit. It can only be
        // kept by giving the same file a second name, while the 3 bytes of the new content fit
        // easily.
        limitFileSize(1'000);
        LocalStore store(file);
        store.copyAside();
        store.erase("games");
        std::_Exit(store.flush() ? 0 : 1);
    };
    EXPECT_EXIT(flushOnANearlyFullDisk(), testing::ExitedWithCode(0),
                "Kept a copy of the file as it was as ");
    EXPECT_EQ(readFile(file), "{}\n");
    EXPECT_EQ(readFile(aside), original);
}

} // namespace
} // namespace platform
