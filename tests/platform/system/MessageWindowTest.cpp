#include "harness/TemporaryFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/MainLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
// Last, for the names that it defines.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* TITLE = "Message window test";
/// Set in the copy of this program that shows the window.
constexpr const char* CHILD_VARIABLE = "MESSAGE_WINDOW_TEST_CHILD";

/// The milliseconds left until a time, none once it has passed.
int millisecondsUntil(Clock::time_point end) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

/// A process started from a list of words, with some variables of its own. It is ended with the test, and
/// with this process however that ends, which would otherwise leave it holding the output of the tests.
class Process {
public:
    /// `files` are opened by this process and become the given numbers in the new one.
    Process(std::vector<std::string> words, const std::map<std::string, std::string>& variables,
            bool ownGroup = false, const std::vector<std::pair<int, int>>& files = {})
        : _ownGroup(ownGroup) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            if (!variables.contains(entry.substr(0, entry.find('='))))
                environment.push_back(entry);
        }
        for (const auto& [name, value] : variables)
            environment.push_back(name + "=" + value);
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> result;
            for (auto& text : texts)
                result.push_back(text.data());
            result.push_back(nullptr);
            return result;
        };
        auto argv = pointers(words);
        auto envp = pointers(environment);
        const pid_t parent = getpid();
        _id = fork();
        if (_id == 0) {
            // Only calls that are safe between a fork and an exec.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            if (ownGroup)
                setpgid(0, 0);
            for (const auto& [file, number] : files) {
                // The same number keeps the flag that would close it.
                if (file == number ? fcntl(number, F_SETFD, 0) != 0 : dup2(file, number) != number)
                    _exit(127);
            }
            execvpe(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (_id < 0)
            _id = 0;
    }
    Process(const Process&) = delete;
    ~Process() {
        if (_id > 0 && !_status) {
            kill(_ownGroup ? -_id : _id, SIGKILL);
            waitpid(_id, nullptr, 0);
        }
    }

    pid_t id() const { return _id; }

    /// Its status once it has ended within the time, or nothing.
    std::optional<int> waitFor(Clock::duration limit) {
        if (_status || _id <= 0)
            return _status;
        const auto end = Clock::now() + limit;
        if (const int handle = static_cast<int>(syscall(SYS_pidfd_open, _id, 0)); handle >= 0) {
            pollfd ended{.fd = handle, .events = POLLIN, .revents = 0};
            while (poll(&ended, 1, millisecondsUntil(end)) < 0 && errno == EINTR) {
            }
            close(handle);
        }
        if (int status = 0; waitpid(_id, &status, WNOHANG) == _id)
            _status = status;
        return _status;
    }

private:
    bool _ownGroup;
    pid_t _id = 0;
    std::optional<int> _status;
};

/// Windows come and go as the display walks their tree: one that has gone is not there.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

/// A display of its own, on the first free number.
class VirtualDisplay {
public:
    VirtualDisplay() : _formerHandler(XSetErrorHandler(ignoreError)) {
        int channel[2];
        if (pipe2(channel, O_CLOEXEC) != 0)
            return;
        // What the server says would go into the tests' output, and keep it open for as long as it runs.
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        _server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen",
                                                 "0", "640x480x24"},
                        std::map<std::string, std::string>{}, false,
                        std::vector<std::pair<int, int>>{{nothing, 1}, {nothing, 2}, {channel[1], 3}});
        close(nothing);
        close(channel[1]);
        std::string number;
        char byte = 0;
        while (read(channel[0], &byte, 1) == 1 && byte != '\n')
            number += byte;
        close(channel[0]);
        if (!number.empty())
            _name = ":" + number;
        if (!_name.empty())
            _display = XOpenDisplay(_name.c_str());
        if (_display)
            XSelectInput(_display, DefaultRootWindow(_display), SubstructureNotifyMask);
        else
            _name.clear();
    }
    ~VirtualDisplay() {
        if (_display)
            XCloseDisplay(_display);
        XSetErrorHandler(_formerHandler);
    }

    /// Empty when the server could not be started.
    const std::string& name() const { return _name; }

    /// Whether a window with the title is shown, or with `shown` false is not, within the time. It looks
    /// again whenever a window comes, goes or is named.
    bool showsWindowWithin(const std::string& title, Clock::duration limit, bool shown = true) {
        const auto end = Clock::now() + limit;
        while (true) {
            for (XEvent event; XPending(_display);) {
                XNextEvent(_display, &event);
                // A window may be named after it is shown.
                if (event.type == CreateNotify)
                    XSelectInput(_display, event.xcreatewindow.window, PropertyChangeMask);
            }
            if (showsWindow(title) == shown)
                return true;
            if (XPending(_display))
                continue;
            const int left = millisecondsUntil(end);
            if (left == 0)
                return false;
            pollfd ready{.fd = ConnectionNumber(_display), .events = POLLIN, .revents = 0};
            poll(&ready, 1, left);
        }
    }

private:
    bool showsWindow(const std::string& title) {
        // The tree stays as it is while it is walked.
        XGrabServer(_display);
        const bool found = showsWindow(DefaultRootWindow(_display), title);
        XUngrabServer(_display);
        XSync(_display, False);
        return found;
    }

    bool showsWindow(::Window window, const std::string& title) {
        // The name's bytes, whichever encoding the window gave them: the title is plain ASCII.
        if (XTextProperty name{}; XGetWMName(_display, window, &name) && name.value) {
            const bool named = title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
            XFree(name.value);
            XWindowAttributes attributes{};
            if (named && XGetWindowAttributes(_display, window, &attributes) &&
                attributes.map_state == IsViewable)
                return true;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(_display, window, &root, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned index = 0; index < count && !found; ++index)
            found = showsWindow(children[index], title);
        if (children)
            XFree(children);
        return found;
    }

    XErrorHandler _formerHandler;
    /// Ended last, once nothing reads from it.
    std::optional<Process> _server;
    std::string _name;
    Display* _display = nullptr;
};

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

        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        Process game(
            {"/proc/self/exe", std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
            {{CHILD_VARIABLE, "1"},
             {"XDG_DATA_HOME", folder.path().string()},
             {"DISPLAY", display.name()},
             {"WAYLAND_DISPLAY", ""},
             {"SDL_VIDEODRIVER", "x11"},
             {"SDL_AUDIODRIVER", "dummy"}},
            true);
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
