#pragma once

#include <functional>
#include <string>

namespace platform {

struct Program {
    /// Names the folder of the local stores.
    std::string name;
    std::string title;
    int windowWidth = 1280;
    int windowHeight = 720;
    /// Called once `Application::current()` exists, before the first frame.
    std::function<void()> start;
    /// Called after the last frame, even after an error, while the application still exists.
    std::function<void()> stop;
    /// Called in place of `stop` where the game ends at once, as when its display is taken away, before the
    /// stores are written: from within a frame, so it must tear nothing down and must not use the display.
    std::function<void()> save;
};

/// Runs a program in a window until it exits, its window is closed or the process is told to end.
/// Gives the exit status; the cause of a failure has then been written to standard error.
int runApplication(const Program& program);

} // namespace platform
