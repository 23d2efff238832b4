#include "harness/TemporaryFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/MainLoop.h"
#include "support/OwnDisplay.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* TITLE = "Message window test";
/// Set in the copy of this program that shows the window.
constexpr const char* CHILD_VARIABLE = "MESSAGE_WINDOW_TEST_CHILD";

/// Every file under a folder with its bytes.
std::map<fs::path, std::string> contentOf(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_symlink())
            files[entry.path()] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[entry.path()] = readFile(entry.path());
    }
    return files;
}

TEST(MessageWindow, ASignalEndsACopyWhoseWindowWaitsAtOnceAndItWritesNothing) {
    if (std::getenv(CHILD_VARIABLE)) {
        // Would it get past its window, it would start, and save.
        const auto start = [] { LocalStore::open("profile")->set("started", true); };
        std::_Exit(runApplication(
            {.name = "game", .title = TITLE, .windowWidth = 32, .windowHeight = 32, .start = start}));
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; ./test installs it";
    const TemporaryFolder folder;
    const fs::path stores = folder.path() / "game";
    fs::create_directories(stores);
    writeFile(stores / "profile.json", R"({"games":[]})");

    const struct {
        const char* copy;
        int number;
        /// As a terminal sends Ctrl-C: to the copy and to whatever it started.
        bool toItsGroup;
    } cases[] = {
        {"beside another", SIGTERM, false}, {"beside another", SIGINT, false},
        {"beside another", SIGINT, true},   {"beside another", SIGHUP, false},
        {"unable to lock", SIGTERM, false}, {"unable to lock", SIGINT, true},
    };
    for (const auto& [copy, number, toItsGroup] : cases) {
        const std::string what =
            std::string(copy) + ", " + strsignal(number) + (toItsGroup ? " to its group" : "");
        // One left by a case before would be taken for this one's.
        ASSERT_TRUE(display.showsWindowWithin(TITLE, std::chrono::seconds(10), false)) << what;
        fs::remove_all(stores / "running.lock");
        std::optional<StoreLock> otherCopy;
        // A folder that holds something is a lock file that the copy can neither use nor clear away.
        if (copy == std::string("unable to lock")) {
            fs::create_directories(stores / "running.lock");
            writeFile(stores / "running.lock/someone's", "kept");
        } else {
            otherCopy.emplace(stores);
        }
        const auto before = contentOf(stores);

        Process game = copyOfThisTest(CHILD_VARIABLE, folder.path(), display, true);
        ASSERT_GT(game.id(), 0) << what;
        ASSERT_TRUE(display.showsWindowWithin(TITLE, std::chrono::seconds(30))) << what;

        const auto sent = Clock::now();
        kill(toItsGroup ? -game.id() : game.id(), number);
        const auto status = game.waitFor(std::chrono::seconds(1));
        EXPECT_TRUE(status) << what << ": still running a second later";
        if (!status)
            continue;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << what << ": status " << *status;
        EXPECT_TRUE(display.showsWindowWithin(TITLE, std::chrono::seconds(1) - (Clock::now() - sent), false))
            << what << ": its window stays";
        EXPECT_EQ(contentOf(stores), before) << what;
    }
}

} // namespace
} // namespace platform
