#include "platform/storage/StoreLock.h"

#include "harness/TemporaryFolder.h"
#include "platform/core/Error.h"
#include "support/Errors.h"
#include "support/Permissions.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace platform {
namespace {

TEST(StoreLock, KeepsAFolderToOneHolderAtATime) {
    const TemporaryFolder folder;
    const auto stores = folder.path() / "tolva";
    std::optional<StoreLock> first(std::in_place, stores);
    EXPECT_EQ(errorOf([&] { StoreLock second(stores); }),
              "Another copy is already running with the stores in " + stores.string());
    StoreLock elsewhere(folder.path() / "other");

    first.reset();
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
    StoreLock mine(folder.path());
}

TEST(StoreLock, ThatCannotBeMadeIsSaidWithWhatToDoAndForbidsWriting) {
    testing::internal::CaptureStderr();
    StoreLock nowhere("/proc/no-such-folder");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, testing::HasSubstr("Cannot lock /proc/no-such-folder/running.lock: No such file"));
    EXPECT_THAT(said, testing::HasSubstr("remove /proc/no-such-folder/running.lock"));
    EXPECT_THAT(nowhere.whyNotHeld().value_or("held"),
                testing::StartsWith("Cannot lock /proc/no-such-folder"));
}

namespace fs = std::filesystem;

TEST(StoreLock, WhateverTheLockFileIsTwoCopiesNeverBothWrite) {
    const struct {
        const char* name;
        std::function<void(const fs::path&file)> before, during;
    } cases[] = {
        {"a file", [](const fs::path&) {}, [](const fs::path&) {}},
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }, [](const fs::path&) {}},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         [](const fs::path&) {}},
        {"a file that may not be opened", [](const fs::path& file) { close(creat(file.c_str(), 0)); },
         [](const fs::path&) {}},
        {"deleted while the first runs", [](const fs::path&) {},
         [](const fs::path& file) { fs::remove(file); }},
        {"replaced while the first runs", [](const fs::path&) {},
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file);
         }},
    };
    const TemporaryFolder folder;
    for (const auto& [name, before, during] : cases) {
        const fs::path stores = folder.path() / name;
        EXPECT_EXIT(
            {
                heedFilePermissions();
                fs::create_directories(stores);
                const fs::path file = stores / "running.lock";
                before(file);
                StoreLock first(stores);
                during(file);
                std::optional<StoreLock> second;
                try {
                    second.emplace(stores);
                } catch (const Error&) {
                }
                const bool firstWrites = !first.whyNotHeld();
                const bool secondWrites = second && !second->whyNotHeld();
                std::_Exit(firstWrites && secondWrites ? 1 : 0);
            },
            testing::ExitedWithCode(0), "")
            << name;
    }
}

TEST(StoreLock, InAFolderThatMayNotBeWrittenNamesTheRealReason) {
    const TemporaryFolder folder;
    EXPECT_EXIT(
        {
            heedFilePermissions();
            fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
            StoreLock lock(folder.path());
            std::_Exit(lock.whyNotHeld() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Cannot lock .+/running.lock: Permission denied");
    fs::permissions(folder.path(), fs::perms::owner_all);
}

TEST(StoreLock, ThatWasDeletedIsTakenAgainWhileNoOtherCopyHasIt) {
    const TemporaryFolder folder;
    StoreLock first(folder.path());
    fs::remove(folder.path() / "running.lock");
    EXPECT_EQ(first.whyNotHeld(), std::nullopt);
    EXPECT_TRUE(fs::exists(folder.path() / "running.lock"));
    EXPECT_THROW(StoreLock second(folder.path()), Error);
}

} // namespace
} // namespace platform
