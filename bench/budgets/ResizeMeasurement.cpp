#include "budgets/Measurements.h"
#include "budgets/Probes.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/input/InputRouter.h"

#include <SDL.h>
#include <random>
#include <utility>

namespace budgets {
namespace {

using namespace platform;

/// Long enough for the window manager to answer and for the game to take the new size, and well beyond the
/// main loop's wait for a dragged edge to rest.
constexpr int FRAMES_AFTER_CHANGE = 90;
/// Long enough for the fade into play to end, and for the level that it hands over to load.
constexpr int FRAMES_TO_SETTLE = 180;
constexpr int RANDOM_RESIZES = 60;

struct Size {
    int width, height;
};

/// Between the smallest and the largest size that the budget speaks of, and of several shapes. The last is
/// the size at which the memory held afterwards is measured.
constexpr Size SIZES[] = {{640, 360}, {1920, 1080}, {960, 540}, {1600, 900},
                          {700, 700}, {1366, 768},  {800, 450}, {1280, 720}};

/// Plays while the window goes to full screen and back, and is then resized many times.
class Resizer {
public:
    void onFrameShown() {
        const double now = Usage::now().wallTime;
        const double frame = now - std::exchange(_lastFrame, now);
        if (!isPlaying()) {
            _framesInPlay = 0;
            return;
        }
        if (++_framesInPlay < FRAMES_TO_SETTLE)
            return;
        _longest = std::max(_longest, frame);
        if (++_framesSinceChange < _framesToWait)
            return;
        next();
    }

    bool isDone() const { return _done; }

    void print(Report& report) const {
        report.heading("Switching to full screen and back, and resizing, in real time");
        report.atMost("the longest frame after a switch to full screen or back", _afterSwitch, FRAME_BUDGET,
                      "ms");
        report.atMost("the longest frame after a resize", _afterResize, FRAME_BUDGET, "ms");
        report.atMost("held at 1280 x 720 after " + std::to_string(std::size(SIZES)) + " resizes",
                      _heldAfterSizes, RESIZED_MEMORY_BUDGET, "MiB");
        report.atMost("and after " + std::to_string(RANDOM_RESIZES) + " random ones more", _heldAfterAll,
                      RESIZED_MEMORY_BUDGET, "MiB");
        report.note("peak memory during the resizes", peakMemory(), "MiB");
    }

private:
    static constexpr double FRAME_BUDGET = 100;

    /// She leaves the menu by running, and then stands, so that no fall and new start of the level comes
    /// into what is measured.
    bool isPlaying() {
        auto& input = Application::current().stage().input();
        if (kiv::ViewManager::getController("mainMenu")) {
            input.key({KeyboardEvent::KEY_DOWN, Key::RIGHT});
            _running = true;
        } else if (std::exchange(_running, false)) {
            input.key({KeyboardEvent::KEY_UP, Key::RIGHT});
        }
        return kiv::ViewManager::getController("play") && !kiv::ViewManager::getController("mainMenu");
    }

    /// Takes the longest frame since the last change, and makes the next one.
    void next() {
        const int step = _step++;
        const double longest = std::exchange(_longest, 0);
        if (step > 0 && step <= 2)
            _afterSwitch = std::max(_afterSwitch, longest);
        else if (step > 2)
            _afterResize = std::max(_afterResize, longest);
        // The last of the sizes, and the size after the random ones, is the one that the budget is set for.
        constexpr int FIRST_RANDOM = 2 + static_cast<int>(std::size(SIZES));
        constexpr int LAST = FIRST_RANDOM + RANDOM_RESIZES + 1;
        if (step == FIRST_RANDOM)
            _heldAfterSizes = residentMemory();
        else if (step == LAST)
            _heldAfterAll = residentMemory();

        _framesSinceChange = 0;
        _framesToWait = FRAMES_AFTER_CHANGE;
        if (step < 2)
            pressKey(Key::F);
        else if (step < FIRST_RANDOM)
            resize(SIZES[step - 2]);
        else if (step < FIRST_RANDOM + RANDOM_RESIZES) {
            // Some come before the last has been drawn, as when an edge is dragged.
            resize({std::uniform_int_distribution(640, 1920)(_random),
                    std::uniform_int_distribution(360, 1080)(_random)});
            _framesToWait = std::uniform_int_distribution(1, FRAMES_AFTER_CHANGE)(_random);
        } else if (step < LAST) {
            resize(SIZES[std::size(SIZES) - 1]);
        } else {
            _done = true;
            Application::current().exit();
        }
    }

    static void pressKey(int key) {
        auto& input = Application::current().stage().input();
        input.key({KeyboardEvent::KEY_DOWN, key});
        input.key({KeyboardEvent::KEY_UP, key});
    }

    static void resize(Size size) { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.width, size.height); }

    bool _running = false;
    double _lastFrame = 0;
    int _framesInPlay = 0;
    int _framesSinceChange = 0;
    int _framesToWait = FRAMES_AFTER_CHANGE;
    int _step = 0;
    bool _done = false;
    double _longest = 0;
    double _afterSwitch = 0;
    double _afterResize = 0;
    double _heldAfterSizes = 0;
    double _heldAfterAll = 0;
    std::mt19937 _random{778};
};

} // namespace

void measureResizes(Report& report) {
    watchInWindow<Resizer>(report);
}

} // namespace budgets
