#include "harness/TemporaryFolder.h"
#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Application.h"
#include "platform/system/DisplayWatch.h"
#include "platform/system/MainLoop.h"
#include "support/OwnDisplay.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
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
/// Where that copy says that it plays, with a change in memory that no flush has written yet.
constexpr int PLAYING = 3;
/// Set in the copy of this program whose second thread is refused a request.
constexpr const char* REFUSED_VARIABLE = "DISPLAY_LOSS_TEST_REFUSED";
/// Where its second thread says that it carried on after the refusal.
constexpr int CARRIED_ON = 3;

/// Runs a program in a window until the display ends it. It writes nothing itself before the end.
[[noreturn]] void runGame() {
    Subscription frames;
    bool said = false;
    const auto start = [&] {
        frames = Application::current().stage().subscribe(Event::ENTER_FRAME, [&](Event&) {
            if (std::exchange(said, true))
                return;
            LocalStore::open("profile")->set("deaths", 3);
            const char playing = 1;
            if (write(PLAYING, &playing, 1) == 1)
                close(PLAYING);
        });
    };
    std::_Exit(runApplication(
        {.name = "game", .title = TITLE, .windowWidth = 64, .windowHeight = 64, .start = start}));
}

/// Whether a byte comes on the descriptor within ten seconds.
bool arrives(int descriptor) {
    pollfd ready{.fd = descriptor, .events = POLLIN, .revents = 0};
    char byte = 0;
    return poll(&ready, 1, 10'000) == 1 && read(descriptor, &byte, 1) == 1;
}

TEST(DisplayLoss, AWindowDestroyedOrADisplayEndedUnderTheGameEndsItAsAQuitWithALine) {
    if (std::getenv(CHILD_VARIABLE))
        runGame();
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
        VirtualDisplay display;
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; ./test installs it";
        const TemporaryFolder folder;
        const fs::path errors = folder.path() / "errors.txt";
        const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        int channel[2];
        ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);

        Process game = copyOfThisTest(CHILD_VARIABLE, folder.path(), display, false,
                                      {{errorFile, 2}, {channel[1], PLAYING}});
        close(errorFile);
        close(channel[1]);
        ASSERT_GT(game.id(), 0);
        ASSERT_TRUE(arrives(channel[0])) << "the game did not start";
        close(channel[0]);
        ASSERT_TRUE(display.showsWindowWithin(TITLE, std::chrono::seconds(10)));

        takeAway(display);
        const auto status = game.waitFor(std::chrono::seconds(5));
        ASSERT_TRUE(status) << "still running five seconds later";
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), EXIT_FAILURE);
        const std::string said = readFile(errors);
        EXPECT_THAT(said, testing::EndsWith(line));
        EXPECT_THAT(said, testing::Not(testing::ContainsRegex("Sanitizer|runtime error")));
        // The change that only the end could write.
        EXPECT_EQ(LocalStore(folder.path() / "game/profile.json").get("deaths").toShortString(), "3");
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
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; ./test installs it";
    const TemporaryFolder folder;
    const fs::path errors = folder.path() / "errors.txt";
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    Process game = copyOfThisTest(REFUSED_VARIABLE, folder.path(), display, false,
                                  {{errorFile, 2}, {channel[1], CARRIED_ON}});
    close(errorFile);
    close(channel[1]);
    ASSERT_GT(game.id(), 0);
    // The thread that was refused is not ended under the others, nor does the library end the process.
    EXPECT_TRUE(arrives(channel[0])) << "the refused thread did not carry on";
    close(channel[0]);
    const auto status = game.waitFor(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running five seconds later";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), EXIT_FAILURE);
    // One line, and no word of the library's own.
    EXPECT_THAT(
        readFile(errors),
        testing::MatchesRegex("[^\n]*: The game's window was destroyed by another program, so the game "
                              "ends\n"));
}

} // namespace
} // namespace platform
