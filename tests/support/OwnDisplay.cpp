/*
 * Starts child processes and a private X server, and watches the windows shown there. Process sets
 * up variables and descriptors around fork and exec, keeps the status once the child is reaped,
 * and kills a child that has not been reaped when it is destroyed. copyOfThisTest uses it to run
 * the current test again with a role variable set. VirtualDisplay uses it for Xvfb, then connects
 * as a client to search the window tree; that search needs an open connection, so `name` must not
 * be empty.
 */
#include "support/OwnDisplay.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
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

using Clock = std::chrono::steady_clock;

/// The milliseconds left until a time, none once it has passed.
int millisecondsUntil(Clock::time_point end) {
    // Rounded up, so that 0.4 ms left becomes 1 and a poll still waits, instead of being told that
    // the time is over.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

/// Windows come and go as the display walks their tree: one that has gone is not there.
int ignoreError(Display*, XErrorEvent*) {
    // Xlib's default handler would print the error and exit the test program.
    return 0;
}

XErrorHandler formerHandler = nullptr;

/// A window under `window` that has the title and is shown, or 0.
::Window findShownWindow(Display* display, ::Window window, const std::string& title) {
    // The name's bytes, whichever encoding the window gave them: the title is plain ASCII.
    if (XTextProperty name{}; XGetWMName(display, window, &name) && name.value) {
        const bool named = title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
        XFree(name.value);
        XWindowAttributes attributes{};
        // IsViewable means that the window and all its ancestors are mapped; one that merely
        // exists does not count.
        if (named && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    ::Window found = 0;
    for (unsigned index = 0; index < count && !found; ++index)
        found = findShownWindow(display, children[index], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

Process::Process(std::vector<std::string> words, const std::map<std::string, std::string>& variables,
                 bool ownGroup, const std::vector<std::pair<int, int>>& files)
    : _ownGroup(ownGroup) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        // A variable given replaces the inherited one: with DISPLAY given, an inherited DISPLAY=:0
        // is dropped here and the new entry is added below.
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
    // Built before the fork, since allocating in the child could wait for a lock that another
    // thread held at that moment.
    auto argv = pointers(words);
    auto envp = pointers(environment);
    const pid_t parent = getpid();
    _id = fork();
    if (_id == 0) {
        // Only calls that are safe between a fork and an exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the call above, no signal will come; the changed parent id
        // shows it.
        if (getppid() != parent)
            _exit(127);
        if (ownGroup)
            setpgid(0, 0);
        // dup2 leaves the close-on-exec flag off the new number, so that it survives the exec.
        // Pairs apply in order, so a file must not be a number that an earlier pair has replaced.
        for (const auto& [file, number] : files) {
            // The same number keeps the flag that would close it.
            if (file == number ? fcntl(number, F_SETFD, 0) != 0 : dup2(file, number) != number)
                _exit(127);
        }
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Zero stands for no process; waitFor and the destructor test for it.
    if (_id < 0)
        _id = 0;
}

Process::~Process() {
    if (_id > 0 && !_status) {
        // A negative id signals the whole group, so what the child started ends too. The wait that
        // follows leaves no zombie.
        kill(_ownGroup ? -_id : _id, SIGKILL);
        waitpid(_id, nullptr, 0);
    }
}

std::optional<int> Process::waitFor(Clock::duration limit) {
    // The id of a reaped child may be given to another process, so later calls get the status that
    // was kept.
    if (_status || _id <= 0)
        return _status;
    const auto end = Clock::now() + limit;
    // A pidfd becomes readable when its process ends, so poll can wait with a limit, which waitpid
    // does not offer. Where none can be opened, the status is looked up once without waiting.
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

bool arrives(int descriptor, std::chrono::milliseconds limit) {
    pollfd ready{.fd = descriptor, .events = POLLIN, .revents = 0};
    char byte = 0;
    // A channel closed at the other end wakes poll too, but read then returns 0, so just a real
    // byte counts.
    return poll(&ready, 1, static_cast<int>(limit.count())) == 1 && read(descriptor, &byte, 1) == 1;
}

void expectEndsUnasked(Process& process) {
    const auto status = process.waitFor(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running five seconds later";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), EXIT_FAILURE);
}

Process copyOfThisTest(const char* role, std::map<std::string, std::string> variables, bool ownGroup,
                       const std::vector<std::pair<int, int>>& files) {
    // Needs a running test: outside one, current_test_info returns null.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    variables[role] = "1";
    return Process(
        {"/proc/self/exe", std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
        variables, ownGroup, files);
}

Process copyOfThisTest(const char* role, const std::filesystem::path& dataFolder,
                       const VirtualDisplay& display, bool ownGroup,
                       const std::vector<std::pair<int, int>>& files) {
    return copyOfThisTest(role,
                          {{"XDG_DATA_HOME", dataFolder.string()},
                           {"DISPLAY", display.name()},
                           {"WAYLAND_DISPLAY", ""},
                           {"SDL_VIDEODRIVER", "x11"},
                           {"SDL_AUDIODRIVER", "dummy"}},
                          ownGroup, files);
}

VirtualDisplay::VirtualDisplay(const std::vector<std::string>& arguments) {
    formerHandler = XSetErrorHandler(ignoreError);
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return;
    // What the server says would go into the tests' output, and keep it open for as long as it runs.
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<std::string> words{"Xvfb", "-displayfd", "3", "-nolisten",
                                   "tcp",  "-screen",    "0", "640x480x24"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    _server.emplace(words, std::map<std::string, std::string>{}, false,
                    std::vector<std::pair<int, int>>{{nothing, 1}, {nothing, 2}, {channel[1], 3}});
    close(nothing);
    // With this end closed, a server that exits without a word ends the loop below by end of file.
    close(channel[1]);
    std::string number;
    char byte = 0;
    // The server writes its display number and a newline, so "99" gives the name ":99".
    while (read(channel[0], &byte, 1) == 1 && byte != '\n')
        number += byte;
    close(channel[0]);
    if (!number.empty())
        _name = ":" + number;
    if (!_name.empty())
        _display = XOpenDisplay(_name.c_str());
    // Events about the root's children are what wakes showsWindowWithin. Without a connection the
    // name is cleared, so that callers see the failure.
    if (_display)
        XSelectInput(_display, DefaultRootWindow(_display), SubstructureNotifyMask);
    else
        _name.clear();
}

VirtualDisplay::~VirtualDisplay() {
    if (_display)
        XCloseDisplay(_display);
    XSetErrorHandler(formerHandler);
}

bool VirtualDisplay::showsWindowWithin(const std::string& title, Clock::duration limit, bool shown) {
    const auto end = Clock::now() + limit;
    while (true) {
        for (XEvent event; XPending(_display);) {
            XNextEvent(_display, &event);
            // A window may be named after it is shown.
            if (event.type == CreateNotify)
                XSelectInput(_display, event.xcreatewindow.window, PropertyChangeMask);
        }
        if ((findWindow(title) != 0) == shown)
            return true;
        // The search talks to the server and may have read events into Xlib's own queue, where a
        // poll of the socket would not see them.
        if (XPending(_display))
            continue;
        // Tested after the search, so a limit of zero or less still looks once.
        const int left = millisecondsUntil(end);
        if (left == 0)
            return false;
        pollfd ready{.fd = ConnectionNumber(_display), .events = POLLIN, .revents = 0};
        poll(&ready, 1, left);
    }
}

bool VirtualDisplay::destroyWindow(const std::string& title) {
    const ::Window window = findWindow(title);
    if (window)
        XDestroyWindow(_display, window);
    // Returns once the server has handled the request, so a later search does not find the window
    // still there.
    XSync(_display, False);
    return window != 0;
}

void VirtualDisplay::end() {
    // This process's own connection would break too, and its library would end it.
    if (_display)
        XCloseDisplay(_display);
    _display = nullptr;
    if (_server) {
        kill(_server->id(), SIGTERM);
        _server->waitFor(std::chrono::seconds(10));
    }
}

unsigned long VirtualDisplay::findWindow(const std::string& title) {
    // The tree stays as it is while it is walked.
    XGrabServer(_display);
    const ::Window found = findShownWindow(_display, DefaultRootWindow(_display), title);
    XUngrabServer(_display);
    XSync(_display, False);
    return found;
}

} // namespace platform
