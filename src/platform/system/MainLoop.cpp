#include "platform/system/MainLoop.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/Speakers.h"
#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/gpu/Screen.h"
#include "platform/storage/StoreLock.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/DisplayWatch.h"
#include "platform/system/Environment.h"
#include "platform/system/FramePacer.h"
#include "platform/system/GlWindow.h"
#include "platform/system/InputTranslation.h"

#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <random>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

constexpr double FRAME_TIME = 1000 / Stage::FRAME_RATE;
/// Locked to the display, the clock runs a little ahead: it then only steps in when a swap does not wait.
constexpr double LOCKED_FRAME_TIME = FRAME_TIME * 0.998;
/// A resize has all artwork drawn anew, so a dragged window edge must rest this long first.
constexpr double RESIZE_DELAY = 150;
/// Meanwhile the frames of the old size are shown with their own shape, for at most this many.
constexpr int MAX_SIZE_WAIT = 2 * static_cast<int>(Stage::FRAME_RATE);

std::atomic<bool> endRequested = false;
/// While a message window waits, the game has neither read nor written anything, so a signal ends it at
/// once: SDL shows the window from a child process and waits for that without end, whatever interrupts it.
std::atomic<bool> showingMessage = false;
std::atomic<pid_t> messageParent = 0;

void onSignal(int) {
    // Stored before the other is read, as `showMessage` does the reverse: one of the two sees the other.
    endRequested = true;
    if (showingMessage)
        _exit(EXIT_FAILURE);
}

/// In a child that shows a message window: it goes when the process that waits for it goes, however that
/// ends, since the window would otherwise stay up with no one to read its answer.
void onFork() {
    if (!showingMessage)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != messageParent)
        _exit(EXIT_FAILURE);
}

void handleSignals() {
    endRequested = false;
    static std::once_flag forks;
    std::call_once(forks, [] { pthread_atfork(nullptr, nullptr, onFork); });
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
                  "a signal handler may only use lock-free atomics");
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
    // A write beyond the user's limits then fails like any other.
    std::signal(SIGXFSZ, SIG_IGN);
}

/// A failure that has been said already.
struct Reported final : std::exception {};

/// Says on the screen, in the desktop's own small window, what has already been said on standard error. Where
/// there is no display, it shows nothing. Returns once the player has closed it; a signal meanwhile ends the
/// process with a failure.
void showMessage(const std::string& title, const std::string& message, Uint32 kind) {
    // Without a display SDL would still try a helper program, which may say its own words on standard error.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return;
    // The window does not wrap its lines, so each sentence takes one.
    std::string lines;
    for (std::size_t index = 0; index < message.size(); ++index)
        lines += message[index] == ' ' && index > 0 && message[index - 1] == '.' ? '\n' : message[index];
    messageParent = getpid();
    showingMessage = true;
    // One that came before is not left waiting behind the window.
    if (endRequested)
        _exit(EXIT_FAILURE);
    // Whatever SDL could not show is said already.
    SDL_ShowSimpleMessageBox(kind, title.c_str(), lines.c_str(), nullptr);
    showingMessage = false;
    SDL_ClearError();
}

/// Takes the lock of the stores. A copy that cannot run, or cannot know whether it runs alone, says so on
/// the screen as well.
StoreLock& lockStores(std::optional<StoreLock>& lock, const std::filesystem::path& folder,
                      const std::string& title) {
    try {
        lock.emplace(folder);
    } catch (const Error& error) {
        report(error.what());
        showMessage(title, error.what(), SDL_MESSAGEBOX_ERROR);
        throw Reported();
    }
    if (const auto failure = lock->whyNotHeld())
        showMessage(title, *failure, SDL_MESSAGEBOX_WARNING);
    return *lock;
}

/// An application on this machine's window, speakers and clock.
class MainLoop {
public:
    MainLoop(const Program& program, DisplayWatch& display)
        : _display(display), _storeFolder(storeFolderFollowingLinks(userDataFolder() / program.name)),
          _storeLock(lockStores(_heldLock, _storeFolder, program.title)),
          _window(GlWindow::Kind::Visible, program.title, program.windowWidth, program.windowHeight),
          _application({.window = _window,
                        .clock = _clock,
                        .screen = _screen,
                        .mixer = _mixer,
                        .seed = std::random_device{}(),
                        .storeFolder = _storeFolder,
                        .storeLock = &_storeLock},
                       _window.width(), _window.height()) {
        // Where the display goes, nothing is torn down: what is in memory is written, and the lock let go.
        _display.setSave([this, ready = program.save] {
            bool saved = true;
            try {
                if (ready)
                    ready();
            } catch (const std::exception& error) {
                report(error.what());
                saved = false;
            }
            // No window can say it now.
            if (const auto unsaved = _application.saveStoresAtEnd()) {
                report(*unsaved);
                saved = false;
            }
            _heldLock.reset();
            return saved;
        });
    }
    MainLoop(const MainLoop&) = delete;
    ~MainLoop() { _display.setSave(nullptr); }

    /// Saves a last time, and says again what could not be kept, on standard error and on the screen.
    bool saveAtEnd(const std::string& title) {
        const auto unsaved = _application.saveStoresAtEnd();
        if (!unsaved)
            return true;
        report(*unsaved);
        showMessage(title, *unsaved, SDL_MESSAGEBOX_ERROR);
        return false;
    }

    void run() {
        // Whatever gets ready for a new size may take a few frames to do it, rather than stall one.
        _application.stage().setMaxSizeWait(MAX_SIZE_WAIT);
        _lockedToDisplay = _window.lockToDisplay(Stage::FRAME_RATE);
        double lastTime = _clock.elapsedTime();
        while (!_application.isExiting() && !endRequested) {
            const double time = _clock.elapsedTime();
            _speakers.update(time - lastTime);
            lastTime = time;
            runFrame();
            _display.endForRefusal();
            const double wait = _pacer.waitAfterFrame(_clock.elapsedTime(),
                                                      _lockedToDisplay ? LOCKED_FRAME_TIME : FRAME_TIME);
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
        }
    }

private:
    void runFrame() {
        // Each poll reads from the display first, and some of SDL's helpers then wait for a broken connection
        // without end.
        for (SDL_Event event;;) {
            endIfDisplayLost();
            if (!SDL_PollEvent(&event))
                break;
            handle(event);
        }
        const bool resizing = _resizeTime && _clock.elapsedTime() >= *_resizeTime;
        if (resizing)
            _application.resize(_window.width(), _window.height());
        _application.update(_window.width(), _window.height());
        if (resizing) {
            _resizeTime.reset();
            // However long that took, it was no rest in a drag.
            _lastSizeChange = _clock.elapsedTime();
        }
        _window.setHandCursor(_application.stage().input().wantsHandCursor());
        if (!_window.isMinimized()) {
            _application.draw(_window.width(), _window.height());
            _window.swap();
        }
        if (_window.hasLostContext())
            replaceContext();
    }

    void handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT)
            quit();
        else if (event.type == SDL_RENDER_DEVICE_RESET)
            replaceContext();
        else if (event.type == SDL_AUDIODEVICEADDED && !event.adevice.iscapture)
            _speakers.deviceAdded();
        else if (event.type == SDL_WINDOWEVENT)
            handle(event.window);
        _application.guard([&] {
            Stage& stage = _application.stage();
            translateInput(event, _window, stage.input(), stage.stageWidth(), stage.stageHeight());
        });
    }

    /// The window system asks the game to quit, also where its connection broke.
    void quit() {
        endIfDisplayLost();
        _application.exit();
    }

    /// Ends the game as the loss of an X display does, where the window system's library leaves that to it.
    void endIfDisplayLost() {
        if (const auto display = _window.lostDisplay())
            _display.endForLostDisplay(*display);
    }

    void handle(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const double time = _clock.elapsedTime();
            const bool dragged = time < _lastSizeChange + RESIZE_DELAY;
            _resizeTime = dragged ? time + RESIZE_DELAY : time;
            _lastSizeChange = time;
            break;
        }
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            _lockedToDisplay = _window.lockToDisplay(Stage::FRAME_RATE);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _application.setActive(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _application.setActive(false);
            break;
        default:
            break;
        }
    }

    void replaceContext() {
        _window.recreateContext();
        _screen.replaceDevice();
        _lockedToDisplay = _window.lockToDisplay(Stage::FRAME_RATE);
    }

    DisplayWatch& _display;
    const Clock& _clock = systemClock();
    std::filesystem::path _storeFolder;
    std::optional<StoreLock> _heldLock;
    /// Held before any store is read, so that no other copy writes over what this one saves.
    StoreLock& _storeLock;
    GlWindow _window;
    Screen _screen{GpuContext::Target::Window, true};
    Mixer _mixer;
    Speakers _speakers{_mixer};
    Application _application;
    FramePacer _pacer;
    bool _lockedToDisplay = false;
    double _lastSizeChange = 0;
    /// When the stage is to take the window's size.
    std::optional<double> _resizeTime;
};

bool succeeds(const std::function<void()>& action) {
    try {
        if (action)
            action();
        return true;
    } catch (const Reported&) {
        return false;
    } catch (const std::exception& error) {
        report(error.what());
        return false;
    }
}

/// Ends what is left of SDL, unless a sound device that does not answer was left behind: SDL would wait for
/// it.
void quitSdl() {
    if (!Speakers::leftDeviceBehind())
        SDL_Quit();
}

} // namespace

int runApplication(const Program& program) {
    handleSignals();
    // Outlives the video system, whose end talks to the display too.
    DisplayWatch display;
    std::optional<MainLoop> loop;
    bool succeeded = succeeds([&] { loop.emplace(program, display); });
    if (succeeded) {
        succeeded = succeeds(program.start) && succeeds([&] { loop->run(); });
        succeeded &= succeeds(program.stop);
        succeeded &= succeeds([&] {
            if (!loop->saveAtEnd(program.title))
                throw Reported();
        });
    }
    loop.reset();
    quitSdl();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace platform
