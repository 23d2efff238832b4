/*
 * Runs the game in a window and turns the time between shown frames into figures for the report.
 * `playInWindow` has a callback run after each buffer swap, and `Spectator` counts such calls: the
 * first dates the first picture, the following ones measure the start until the menu has been
 * there for 60 frames, and the next 600 are played with simulated keys. The last of them asks the
 * application to exit, and `print` works out the results from the totals.
 */
#include "budgets/Measurements.h"
#include "budgets/Probes.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/input/InputRouter.h"
#include "platform/system/MainLoop.h"
#include "tolva/data/Content.h"

#include <utility>

namespace budgets {
namespace {

using namespace platform;

constexpr int MENU_FRAMES = 60;
constexpr int PLAY_FRAMES = 600;

/// Follows the program from one shown frame to the next, plays a little, and ends it.
class Spectator {
public:
    void onFrameShown() {
        const Usage now = Usage::now();
        // The first difference is taken against an empty `_lastFrame` and means nothing, so that
        // frame uses `processAge` instead.
        const Usage frame = now - std::exchange(_lastFrame, now);
        if (!_firstPicture)
            _firstPicture = processAge();
        else if (_menuFrames < MENU_FRAMES)
            watchStart(frame);
        else if (!isDone())
            play(frame);
    }

    bool isDone() const { return _playFrames == PLAY_FRAMES; }

    void print(Report& report) const {
        report.heading("The main loop in a window, in real time");
        report.atMost("from the start to the first picture", *_firstPicture / 1000, 0.3, "s");
        report.atMost("from there to the menu, beyond the splash second and fades", _delay / 1000, 0.35, "s");
        report.note("the game's own CPU time in that stretch", _startWork / 1000, "s");
        // Rounding forgives a hair: 600 frames in 10,050 ms are 59.7 a second and count as 60,
        // while 10,100 ms give 59.4 and count as 59.
        report.atLeast("frames a second in play, to the nearest", std::round(1000 * PLAY_FRAMES / _playTime),
                       60);
        report.note("time from frame to frame, 99th percentile", _intervals.quantile(0.99), "ms");
        report.atMost("CPU a frame on all threads, mean", _processTime / PLAY_FRAMES, 50, "ms");
        report.atMost("peak memory", peakMemory(), MEMORY_BUDGET, "MiB");
    }

private:
    /// Whatever a frame takes beyond its share of a second holds the menu up.
    void watchStart(const Usage& frame) {
        _delay += std::max(frame.wallTime - Harness::FRAME_TIME, 0.0);
        _startWork += frame.ownTime;
        if (kiv::ViewManager::currentScene() && kiv::ViewManager::getController("mainMenu"))
            ++_menuFrames;
        // Overwritten until the last menu frame, so what stays is the baseline that `play`
        // subtracts.
        _processTimeAtMenu = processTime();
    }

    /// She leaves the menu by running, and then runs to and fro and jumps.
    void play(const Usage& frame) {
        constexpr int TURN_FRAMES = 40;
        // Frames 0 to 39 run right, 40 to 79 run left with UP held, and so on. The old direction
        // is let go before the new one is pressed.
        if (_playFrames % TURN_FRAMES == 0) {
            const bool right = _playFrames / TURN_FRAMES % 2 == 0;
            setKey(right ? Key::LEFT : Key::RIGHT, false);
            setKey(right ? Key::RIGHT : Key::LEFT, true);
            setKey(Key::UP, !right);
        }
        _intervals.add(frame.wallTime);
        _playTime += frame.wallTime;
        _processTime = processTime() - _processTimeAtMenu;
        if (++_playFrames == PLAY_FRAMES)
            Application::current().exit();
    }

    static void setKey(int key, bool down) {
        Application::current().stage().input().key(
            {down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, key});
    }

    Usage _lastFrame;
    std::optional<double> _firstPicture;
    double _delay = 0;
    double _startWork = 0;
    int _menuFrames = 0;
    double _processTimeAtMenu = 0;

    int _playFrames = 0;
    double _playTime = 0;
    double _processTime = 0;
    Samples _intervals;
};

} // namespace

void playInWindow(const std::function<void()>& onFrameShown) {
    const TemporaryFolder stores;
    // Has to be set before the application starts, so that it looks for its data in the temporary
    // folder.
    setenv("XDG_DATA_HOME", stores.path().c_str(), 1);

    afterEachSwap(onFrameShown);
    runApplication(
        {.name = "tolva", .title = "Tolva", .start = tolva::Content::start, .stop = tolva::Content::stop});
    afterEachSwap(nullptr);
}

void measureWindow(Report& report) {
    watchInWindow<Spectator>(report);
}

} // namespace budgets
