/*
 * Starts this test program a second time as a real game, on a compositor or X display that the
 * test owns, and checks how the game plays, what it prints and how it ends. The variables handed
 * to the copy choose the display and mark it as the child, which then plays instead of testing.
 * Displays are declared before the copies that use them, so they are destroyed after them.
 */
#include "harness/TemporaryFolder.h"
#include "platform/display/Stage.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Application.h"
#include "platform/system/MainLoop.h"
#include "support/GameCopy.h"
#include "support/OwnCompositor.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Set in the copy of this program that runs the game.
constexpr const char* CHILD_VARIABLE = "DESKTOP_TEST_CHILD";
constexpr const char* TITLE = "Desktop test";
[[noreturn]] void runGame() {
    playUntilEnded(TITLE);
}

TEST(Wayland, TheCompositorsEndIsTheDisplaysEndAndAStartSaysNothing) {
    // Must come before anything else in the test: the copy runs this same body, and would
    // otherwise start a compositor and further copies of its own. `runGame` does not return.
    if (std::getenv(CHILD_VARIABLE))
        runGame();
    // SIGKILL gives the compositor no chance to close its connections in order, while SIGTERM
    // does. The game has to report both in the same words.
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        WaylandCompositor compositor(WaylandCompositor::Kind::InAWindow);
        if (compositor.name().empty())
            GTEST_SKIP() << "weston or Xvfb did not start; ./test installs them";
        auto variables = compositor.variables();
        variables["SDL_VIDEODRIVER"] = "wayland";
        GameCopy copy(CHILD_VARIABLE, variables);
        // The game has to be playing before the compositor goes, or a failed start would be taken
        // for a lost display.
        ASSERT_TRUE(copy.plays()) << copy.said();

        compositor.end(signal);
        expectEndsUnasked(copy.game);
        // One line, with no word of the libraries' own, also of the window's frame at the start.
        EXPECT_THAT(copy.said(),
                    testing::MatchesRegex("[^\n]*: The connection to the display wayland-test was "
                                          "lost, so the game ends; what it held is saved\n"));
        EXPECT_TRUE(copy.saved());
    }
}

TEST(Wayland, ACompositorWithoutASeatIsLeftForXOrNamedInALine) {
    if (std::getenv(CHILD_VARIABLE))
        runGame();
    WaylandCompositor compositor(WaylandCompositor::Kind::Headless);
    if (compositor.name().empty())
        GTEST_SKIP() << "weston did not start; ./test installs it";
    const std::string line =
        ": The Wayland compositor wayland-test offers no seat (no keyboard, pointer or touch "
        "screen), so the game ";
    // Each driver is tried first without an X display, where the game can only end with the line,
    // and then with one. There, a Wayland asked for by name is answered with the line, while an
    // unnamed one is left for X in silence.
    for (const char* driver : {"wayland", ""}) {
        SCOPED_TRACE(std::string("SDL_VIDEODRIVER=") + driver);
        auto variables = compositor.variables();
        variables["SDL_VIDEODRIVER"] = driver;
        {
            // The block ends this copy before DISPLAY joins the variables for the next one.
            GameCopy copy(CHILD_VARIABLE, variables);
            expectEndsUnasked(copy.game);
            EXPECT_THAT(copy.said(),
                        testing::EndsWith(
                            line + "cannot start there. Set DISPLAY to an X display to play on that\n"));
        }
        VirtualDisplay display;
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; ./test installs it";
        variables["DISPLAY"] = display.name();
        GameCopy copy(CHILD_VARIABLE, variables);
        EXPECT_TRUE(copy.plays()) << copy.said();
        if (*driver)
            EXPECT_THAT(copy.said(), testing::EndsWith(line + "starts on x11\n"));
        else
            EXPECT_EQ(copy.said(), "");
    }
}

/// The names of the programs that the process has started and that still run.
std::vector<std::string> programsStartedBy(pid_t process) {
    // The files of /proc have no size, so they are read as streams.
    const auto read = [](const fs::path& file) {
        std::ifstream stream(file);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    std::vector<std::string> names;
    // The kernel lists children under the thread that started them, so looking at the main thread
    // alone could miss a program started by another.
    for (const auto& thread : fs::directory_iterator(fs::path("/proc") / std::to_string(process) / "task")) {
        std::istringstream children(read(thread.path() / "children"));
        // The file holds process ids parted by spaces: "412 415 " gives 412, then 415, and then
        // the failed read ends the loop. A name keeps the newline that ends `comm`, and is empty
        // if the child has gone in the meantime.
        for (pid_t child = 0; children >> child;)
            names.push_back(read(fs::path("/proc") / std::to_string(child) / "comm"));
    }
    return names;
}

TEST(Wayland, ASecondCopyShowsItsMessageWindowThere) {
    if (std::getenv(CHILD_VARIABLE))
        runGame();
    WaylandCompositor compositor(WaylandCompositor::Kind::InAWindow);
    if (compositor.name().empty())
        GTEST_SKIP() << "weston or Xvfb did not start; ./test installs them";
    const TemporaryFolder stores;
    // This test itself plays the other copy by holding the lock on "game" in the folder that
    // XDG_DATA_HOME names below. It is taken before the game starts and held until after it has
    // ended.
    const StoreLock otherCopy(stores.path() / "game");
    auto variables = compositor.variables();
    variables["XDG_DATA_HOME"] = stores.path().string();
    GameCopy copy(CHILD_VARIABLE, variables);
    // It waits for the player to close the window, which the desktop's dialog program shows.
    bool shown = false;
    for (int look = 0; look < 100 && !shown; ++look) {
        // The wait is also the pause between looks: 100 times 100 ms make the ten seconds. It
        // comes before the look because listing the threads throws once the process has left
        // /proc.
        ASSERT_FALSE(copy.game.waitFor(std::chrono::milliseconds(100))) << copy.said();
        shown = std::ranges::count(programsStartedBy(copy.game.id()), "zenity\n") > 0;
    }
    EXPECT_TRUE(shown) << "no dialog program ten seconds after the start";
    // Nobody is there to close the message window, so the signal ends the game's wait.
    kill(copy.game.id(), SIGTERM);
    expectEndsUnasked(copy.game);
    EXPECT_THAT(copy.said(),
                testing::MatchesRegex("[a-z_]+: Another copy is already running with the stores in "
                                      "[^\n]+. Go on playing in that one, or close it and start "
                                      "again\n"));
}

TEST(OpenGlEs, ADisplayWithoutGlxPlaysThroughEglAndOneWithoutADriverSaysWhatIsMissing) {
    if (std::getenv(CHILD_VARIABLE))
        runGame();
    const std::string advice =
        ". The game needs a driver for it, such as Mesa's: on Debian, libgl1-mesa-dri and "
        "libegl-mesa0\n";
    // `why` also decides what is expected: null means that the game plays. Without GLX but with a
    // driver, for example, Xvfb gets "-extension GLX" and the game must still start, through EGL.
    const struct {
        const char* what;
        bool glx;
        bool driver;
        /// What the line says after "Cannot open a window with OpenGL ES 2: ", or none where the game plays.
        const char* why;
    } cases[] = {
        {"without GLX", false, true, nullptr},
        {"without a driver", true, false,
         "The window system refused a request of the game .+, and through EGL: .+"},
        {"with neither", false, false, "GLX is not supported, and through EGL: .+"},
    };
    for (const auto& [what, glx, driver, why] : cases) {
        SCOPED_TRACE(what);
        VirtualDisplay display(glx ? std::vector<std::string>{}
                                   : std::vector<std::string>{"-extension", "GLX"});
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start; ./test installs it";
        // Fixes the game to the X display made here, so that a Wayland session of whoever runs the
        // tests cannot take it.
        std::map<std::string, std::string> variables{
            {"DISPLAY", display.name()}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};
        // Mesa looks for its drivers in this folder, so one that does not exist leaves it none,
        // even where they are installed.
        if (!driver)
            variables["LIBGL_DRIVERS_PATH"] = "/nonexistent";
        GameCopy copy(CHILD_VARIABLE, variables);
        if (!why) {
            EXPECT_TRUE(copy.plays()) << copy.said();
            continue;
        }
        expectEndsUnasked(copy.game);
        // Searches instead of matching the whole output, so other lines may come before. The
        // message must still begin a line, and the advice must be the last thing said.
        EXPECT_THAT(copy.said(),
                    testing::ContainsRegex(std::string("(^|\n)[a-z_]+: Cannot open a window with OpenGL ES "
                                                       "2: ") +
                                           why + advice + "$"));
    }
}

} // namespace
} // namespace platform
