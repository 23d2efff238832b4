#include "harness/TemporaryFolder.h"
#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Application.h"
#include "platform/system/DisplayWatch.h"
#include "platform/system/MainLoop.h"
#include "support/GameCopy.h"
#include "support/OwnDisplay.h"

#include <array>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <thread>
#include <unistd.h>
// Last, for the names that it defines.
#include <X11/Xlib.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* TITLE = "Display loss test";
/// Set in the copy of this program that runs the game.
constexpr const char* CHILD_VARIABLE = "DISPLAY_LOSS_TEST_CHILD";
/// Set in the copy of this program whose second thread is refused a request.
constexpr const char* REFUSED_VARIABLE = "DISPLAY_LOSS_TEST_REFUSED";
/// Where its second thread says that it carried on after the refusal.
constexpr int CARRIED_ON = 3;

/// A copy of this test with the variable `role` set, on a display of its own, whose errors go to a file and
/// which sends one byte to the descriptor `signal` when it has come to the point that the test waits for.
struct WatchedCopy {
    WatchedCopy(const char* role, int signal)
        : game(copyOfThisTest(role, folder.path(), display, false, {{errorFile, 2}, {channel[1], signal}})) {
        close(errorFile);
        close(channel[1]);
    }
    WatchedCopy(const WatchedCopy&) = delete;
    ~WatchedCopy() { close(channel[0]); }

    bool started() const { return !display.name().empty() && game.id() > 0; }
    /// Whether the copy sent its byte within ten seconds.
    bool signals() const { return arrives(channel[0], std::chrono::seconds(10)); }

    VirtualDisplay display;
    const TemporaryFolder folder;
    const fs::path errors = folder.path() / "errors.txt";

private:
    static std::array<int, 2> openChannel() {
        std::array<int, 2> ends{-1, -1};
        EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
        return ends;
    }

    const std::array<int, 2> channel = openChannel();
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);

public:
    Process game;
};

TEST(DisplayLoss, AWindowDestroyedOrADisplayEndedUnderTheGameEndsItAsAQuitWithALine) {
    if (std::getenv(CHILD_VARIABLE))
        playUntilEnded(TITLE);
    const struct {
        const char* what;
        void (*takeAway)(VirtualDisplay&);
        /// After the display's name, if it begins with one.
        const char* line;
    } cases[] = {
        {"its window destroyed, as xdotool windowclose does",
         [](VirtualDisplay& display) { EXPECT_TRUE(display.destroyWindow(TITLE)); },
         "The game's window was destroyed by another program, so the game ends; what it held is saved\n"},
        {"its display server ended", [](VirtualDisplay& display) { display.end(); },
         " was lost, so the game ends; what it held is saved\n"},
    };
    for (const auto& [what, takeAway, line] : cases) {
        SCOPED_TRACE(what);
        WatchedCopy copy(CHILD_VARIABLE, PLAYING);
        ASSERT_TRUE(copy.started()) << "Xvfb or the copy did not start; ./test installs Xvfb";
        ASSERT_TRUE(copy.signals()) << "the game did not start";
        ASSERT_TRUE(copy.display.showsWindowWithin(TITLE, std::chrono::seconds(10)));

        takeAway(copy.display);
        expectEndsUnasked(copy.game);
        const std::string said = readFile(copy.errors);
        EXPECT_THAT(said, testing::EndsWith(line));
        EXPECT_THAT(said, testing::Not(testing::ContainsRegex("Sanitizer|runtime error")));
        // The change that only the end could write.
        EXPECT_EQ(LocalStore(copy.folder.path() / "game/profile.json").get("deaths").toShortString(), "3");
    }
}

/// Watches the display on this thread while another one, on a connection of its own, draws on to a window
/// that it has destroyed, and then ends as the main loop does after a frame.
[[noreturn]] void refuseOnAnotherThread() {
    DisplayWatch watch;
    std::thread drawing([] {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            std::_Exit(2);
        const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(display, gone);
        XMapWindow(display, gone);
        XSync(display, False);
        const char carriedOn = 1;
        if (write(CARRIED_ON, &carriedOn, 1) == 1)
            close(CARRIED_ON);
        XCloseDisplay(display);
    });
    drawing.join();
    watch.endForRefusal();
    std::_Exit(0);
}

TEST(DisplayLoss, ARefusalOnAnotherThreadEndsTheGameFromItsOwnThread) {
    if (std::getenv(REFUSED_VARIABLE))
        refuseOnAnotherThread();
    WatchedCopy copy(REFUSED_VARIABLE, CARRIED_ON);
    ASSERT_TRUE(copy.started()) << "Xvfb or the copy did not start; ./test installs Xvfb";
    // The thread that was refused is not ended under the others, nor does the library end the process.
    EXPECT_TRUE(copy.signals()) << "the refused thread did not carry on";
    expectEndsUnasked(copy.game);
    // One line, and no word of the library's own.
    EXPECT_THAT(
        readFile(copy.errors),
        testing::MatchesRegex("[^\n]*: The game's window was destroyed by another program, so the game "
                              "ends\n"));
}

} // namespace
} // namespace platform
