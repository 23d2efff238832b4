/*
 * Checks how a save that fails is explained to the player and when that explanation goes away.
 * examineSaveTrouble turns a store folder, an error text and, where there is one, a lock into a
 * kind, a cause and an advice; SaveWatch holds such a trouble from one update to the next. Time in
 * the SaveWatch tests is the number handed to update, and the result is true where the trouble
 * appears or goes and false where nothing changes. The states of the drive are made on small tmpfs
 * mounts, or faked by swapping a call in a shared table.
 */
#include "platform/storage/SaveTrouble.h"

#include "harness/Harness.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"
#include "support/Allocations.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/mount.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Kind = SaveTroubleKind;

// The first two cases pass an empty error, so that the folder alone must give the answer. The
// others make the folder, so that only the words at the end of the error tell them apart.
TEST(SaveTrouble, TellsWhatStandsInTheWayFromTheFolderAndElseFromTheFailure) {
    const TemporaryFolder folder;
    const fs::path stores = folder.path() / "game";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* error;
        Kind kind;
        const char* advice;
    } cases[] = {
        {"a folder that is gone", [] {}, "", Kind::FolderGone, "The save folder is gone: put it back."},
        {"a file in the folder's place", [&] { writeFile(stores, ""); }, "", Kind::FolderGone,
         "The save folder is gone: put it back."},
        {"a drive that drops", [&] { fs::create_directories(stores); },
         "Cannot write /x/profile.json.tmp: Transport endpoint is not connected", Kind::Unreachable,
         "The drive cannot be reached: connect it again."},
        {"a quota used up", [&] { fs::create_directories(stores); },
         "Cannot write /x/profile.json.tmp: Disk quota exceeded", Kind::DriveFull,
         "The drive is full: make room on it."},
        {"nothing to be seen", [&] { fs::create_directories(stores); }, "Cannot write /x: Bad address",
         Kind::Unknown, "The drive refuses to write."},
    };
    for (const auto& [what, make, error, kind, advice] : cases) {
        // Clears what the last case left: the file of the second case would otherwise stand where
        // the third makes its folder.
        fs::remove_all(stores);
        make();
        const SaveTrouble trouble = examineSaveTrouble(stores, error, nullptr, 300);
        EXPECT_EQ(trouble.kind, kind) << what;
        EXPECT_EQ(trouble.advice, advice) << what;
        // The cause is the error as it was handed in, and stays empty where that was empty.
        EXPECT_EQ(trouble.cause, error) << what;
    }
}

TEST(SaveTrouble, NamesWhatKeepsTheLockFromBeingTaken) {
    const TemporaryFolder folder;
    // The folder inside keeps running.lock from being empty, and a folder that holds something is
    // not taken away by a plain remove.
    fs::create_directories(folder.path() / "running.lock/someone's");
    StoreLock lock(folder.path());
    const SaveTrouble trouble = examineSaveTrouble(folder.path(), "Cannot write", &lock, 300);
    EXPECT_EQ(trouble.kind, Kind::LockNotHeld);
    EXPECT_EQ(trouble.advice, "Remove running.lock from the save folder.");

    fs::remove_all(folder.path() / "running.lock");
    // The same lock object is asked again. "Cannot write" names no reason, so Unknown is what
    // remains once the lock is out of the way.
    EXPECT_EQ(examineSaveTrouble(folder.path(), "Cannot write", &lock, 300).kind, Kind::Unknown)
        << "the lock is taken again once it can be";
}

/// A small drive of its own, mounted for the test. Mounting needs root.
class SmallDrive {
public:
    explicit SmallDrive(const fs::path& folder, const std::string& options) : _folder(folder) {
        fs::create_directories(folder);
        // A mount that fails does not throw but is remembered, so that a test can skip itself and
        // the destructor leaves the folder alone.
        _mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    // A copy would unmount the same folder a second time.
    SmallDrive(const SmallDrive&) = delete;
    // MNT_DETACH takes the drive out of the folder tree even while a file on it is still open.
    // Declared after the TemporaryFolder, the drive goes before the folder it is mounted in.
    ~SmallDrive() {
        if (_mounted)
            umount2(_folder.c_str(), MNT_DETACH);
    }

    bool mounted() const { return _mounted; }
    // MS_REMOUNT changes the drive that is mounted already, where a plain mount would lay a
    // second, empty one over it.
    bool makeReadOnly() {
        return mount("tmpfs", _folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    /// Writes a file until the drive has no room left for it.
    void fill(const fs::path& file) const {
        std::ofstream out(file, std::ios::binary);
        const std::string block(4096, 'x');
        // The flush hands each block to the drive at once; left in the stream's buffer, it would
        // not show that the room has run out. With size=256k, at most 64 blocks of 4096 bytes fit.
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }

private:
    fs::path _folder;
    bool _mounted = false;
};

TEST(SaveTrouble, TellsAFullDriveFromOneWithoutFreeFilesAndFromAReadOnlyOne) {
    const TemporaryFolder folder;
    {
        SmallDrive drive(folder.path() / "full", "size=256k");
        if (!drive.mounted())
            GTEST_SKIP() << "mounting a drive of its own needs root";
        drive.fill(folder.path() / "full/filler");
        // With no error text and no lock, the kind can only come from the drive itself. Once the
        // filler is removed, the same call finds nothing.
        EXPECT_EQ(examineSaveTrouble(folder.path() / "full", "", nullptr, 300).kind, Kind::DriveFull);
        fs::remove(folder.path() / "full/filler");
        EXPECT_EQ(examineSaveTrouble(folder.path() / "full", "", nullptr, 300).kind, Kind::Unknown);
    }
    {
        SmallDrive drive(folder.path() / "files", "size=1m,nr_inodes=4");
        // Until no more can be made.
        for (int number = 0; number < 8; ++number) {
            // Creations beyond the limit are expected to fail, and this overload reports them
            // without throwing. Folders use up inodes but hardly any of the 1 MB, so the drive is
            // out of files and not of bytes.
            std::error_code ignored;
            fs::create_directory(folder.path() / ("files/" + std::to_string(number)), ignored);
        }
        const SaveTrouble trouble = examineSaveTrouble(folder.path() / "files", "", nullptr, 300);
        EXPECT_EQ(trouble.kind, Kind::NoFreeFiles);
        EXPECT_EQ(trouble.advice, "The drive can hold no more files: remove some.");
    }
    {
        SmallDrive drive(folder.path() / "read-only", "size=256k");
        ASSERT_TRUE(drive.makeReadOnly());
        const SaveTrouble trouble = examineSaveTrouble(folder.path() / "read-only", "", nullptr, 300);
        EXPECT_EQ(trouble.kind, Kind::ReadOnly);
        EXPECT_EQ(trouble.advice, "The drive is read-only: make it writable.");
    }
}

TEST(SaveTrouble, AStoreOnADriveWithoutFreeInodesSaysSoWithTheFilesToMove) {
    const TemporaryFolder folder;
    SmallDrive drive(folder.path() / "drive", "size=1m,nr_inodes=8");
    if (!drive.mounted())
        GTEST_SKIP() << "mounting a drive of its own needs root";
    const fs::path file = folder.path() / "drive/profile.json";
    const fs::path kept = file.string() + ".corrupt";
    // Made while there are inodes left, so that the message has a file to name. Its 13 bytes are
    // told as 1 KB below.
    writeFile(kept, R"({"games":[1]})");
    LocalStore store(file);
    store.set("muted", false);
    ASSERT_TRUE(store.flush());
    // Until no more can be made, with room for bytes to spare.
    for (int number = 0; number < 16; ++number) {
        std::error_code ignored;
        fs::create_directory(folder.path() / ("drive/" + std::to_string(number)), ignored);
    }
    store.set("muted", true);
    testing::internal::CaptureStderr();
    // The store's file exists already, yet saving it needs another file for a while, and there is
    // no inode for that.
    EXPECT_FALSE(store.flush());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("no room for another file on the drive of " + file.string() +
                                         ", which has no free inodes left"));
    EXPECT_THAT(said, testing::HasSubstr("move " + kept.string() + " (1 KB) elsewhere"));
    // A new store reads the file from the drive: the failed flush has left the old value whole.
    EXPECT_EQ(LocalStore(file).get("muted"), Value(false));
}

TEST(SaveWatch, KeepsTheTroubleWhileTheDriveIsFullThoughNothingIsLeftToWriteAndLetsItGoOnceThereIsRoom) {
    const TemporaryFolder folder;
    SmallDrive drive(folder.path() / "drive", "size=256k");
    if (!drive.mounted())
        GTEST_SKIP() << "mounting a drive of its own needs root";
    Harness harness({.storeFolder = folder.path() / "drive"});
    const auto store = LocalStore::open("profile");
    const SaveWatch::Stores stores{{"profile", store}};
    SaveWatch watch(harness.storeFolder(), nullptr);
    store->set("muted", false);
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(watch.update(stores, 0));

    drive.fill(folder.path() / "drive/filler");
    store->set("muted", true);
    EXPECT_FALSE(store->flush());
    // This look at time 10 is the one from which the retry intervals below are counted.
    EXPECT_TRUE(watch.update(stores, 10));
    ASSERT_TRUE(watch.trouble());
    EXPECT_EQ(watch.trouble()->kind, Kind::DriveFull);

    // Toggled back, what is held is what the file holds, and the flush has nothing to write.
    store->set("muted", false);
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(watch.update(stores, 10 + SaveWatch::RETRY_INTERVAL));
    EXPECT_TRUE(watch.trouble()) << "the drive is still full";

    fs::remove(folder.path() / "drive/filler");
    // Only 10 after the last look, at 10 + RETRY_INTERVAL, so the room just made is not noticed
    // yet. The next update comes a whole interval after that look.
    EXPECT_FALSE(watch.update(stores, 20 + SaveWatch::RETRY_INTERVAL))
        << "looked at again only after a while";
    EXPECT_TRUE(watch.update(stores, 10 + 2 * SaveWatch::RETRY_INTERVAL));
    EXPECT_FALSE(watch.trouble());

    drive.fill(folder.path() / "drive/filler");
    store->set("muted", true);
    EXPECT_FALSE(store->flush());
    // The store says its failure only once, so that this one looks like the last, which is looked at again
    // with the next try.
    EXPECT_TRUE(watch.update(stores, 10 + 3 * SaveWatch::RETRY_INTERVAL)) << "a new failure";
    EXPECT_TRUE(watch.trouble());
    fs::remove(folder.path() / "drive/filler");
    // No flush is called after the filler is gone: it is through this update that the held value
    // reaches the file.
    EXPECT_TRUE(watch.update(stores, 10 + 4 * SaveWatch::RETRY_INTERVAL));
    EXPECT_FALSE(watch.trouble());
    EXPECT_EQ(LocalStore(harness.storeFolder() / "profile.json").get("muted"), Value(true))
        << "what was held is written once there is room";
}

/// Makes every new file fail to be made, as on a drive that has just filled up, for as long as it lives.
struct NoNewFiles {
    static int open(const char* path, int flags, mode_t mode) {
        // Only calls that may create a file fail; existing files can still be opened for reading.
        if ((flags & O_CREAT) != 0) {
            errno = ENOSPC;
            return -1;
        }
        // Goes to the system's table, as fileCalls() would lead back into this function without
        // end.
        return systemFileCalls().open(path, flags, mode);
    }
    NoNewFiles() { fileCalls().open = open; }
    NoNewFiles(const NoNewFiles&) = delete;
    // Puts the whole shared table back, so two of these must not live at once: the first to go
    // would end the other's effect.
    ~NoNewFiles() { fileCalls() = systemFileCalls(); }
};

TEST(SaveWatch, LetsAFailureGoOnceWhatIsHeldIsInTheFileAndThenLooksAtNothing) {
    const TemporaryFolder folder;
    Harness harness({.storeFolder = folder.path()});
    const auto store = LocalStore::open("profile");
    const SaveWatch::Stores stores{{"profile", store}};
    SaveWatch watch(harness.storeFolder(), nullptr);
    store->set("muted", false);
    ASSERT_TRUE(store->flush());
    {
        const NoNewFiles full;
        store->set("muted", true);
        EXPECT_FALSE(store->flush());
        EXPECT_TRUE(watch.update(stores, 0));
        EXPECT_TRUE(watch.trouble());
        // Toggled back, what is held is what the file holds: nothing is left unsaved.
        store->set("muted", false);
        // Succeeds while no file can be made, which shows that a flush without changes creates
        // none.
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(store->error(), "");
    }
    EXPECT_TRUE(watch.update(stores, SaveWatch::RETRY_INTERVAL));
    EXPECT_FALSE(watch.trouble());
    // Twenty seconds of frames, each of which looks at the stores.
    const auto allocations = allocationsOf([&] {
        // 1200 frames of 1000 / 60 ms make 20,000 ms. A path or a text built in a quiet frame
        // would show up in the count.
        for (int frame = 1; frame <= 1200; ++frame)
            EXPECT_FALSE(watch.update(stores, SaveWatch::RETRY_INTERVAL + frame * 1000.0 / 60));
    });
    EXPECT_EQ(allocations, 0U);
}

} // namespace
} // namespace platform
