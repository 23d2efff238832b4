#include "platform/storage/StoreLock.h"

#include "harness/TemporaryFolder.h"
#include "platform/core/Error.h"
#include "support/Errors.h"

#include <csignal>
#include <gmock/gmock.h>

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

TEST(StoreLock, ThatCannotBeMadeIsSaidAndBlocksNothing) {
    testing::internal::CaptureStderr();
    StoreLock nowhere("/proc/no-such-folder");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Cannot lock /proc/no-such-folder"));
}

} // namespace
} // namespace platform
