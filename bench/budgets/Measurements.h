#pragma once

#include "budgets/Report.h"
#include "platform/core/Error.h"
#include "routes/Trip.h"

#include <functional>

/// Each of these wants a process of its own, since it judges the process's memory or its start.
namespace budgets {

/// Replays a route with drawing on, and after a win the ending too.
void measureTrip(Report& report, const routes::Trip& trip);
/// Begins a leg drawn, and gives the peak of memory while its menu was shown over the level, which the game
/// shows too when a saved game is continued. The peak then starts again, since the harness enters the level
/// once more in a new play scene, a way that the game never takes.
double beginLegDrawn(const routes::Trip& trip, std::unique_ptr<tolva::GameHarness>& game);
/// Lets her die again and again at one checkpoint.
void measureDeaths(Report& report);
/// Runs the real main loop in a window and in real time: the start, and then some seconds of play.
void measureWindow(Report& report);
/// Runs the game in a window, with stores of its own, and calls the function after each frame that it shows.
void playInWindow(const std::function<void()>& onFrameShown);
/// Plays in a window with a watcher of each frame shown, which ends the game when it is done, and prints its
/// figures.
template <class Watcher>
void watchInWindow(Report& report) {
    Watcher watcher;
    playInWindow([&] { watcher.onFrameShown(); });
    if (!watcher.isDone())
        throw platform::Error("The game ended before it was measured");
    watcher.print(report);
}
/// Plays in a window that goes to full screen and back, and is then resized again and again.
void measureResizes(Report& report);
/// Adds up the program and its data.
void measureSize(Report& report);

/// The peak; software OpenGL's own floor is about 180 MiB.
inline constexpr double MEMORY_BUDGET = 215;
/// What stays resident at 1280 x 720 after any number of resizes.
inline constexpr double RESIZED_MEMORY_BUDGET = 250;

} // namespace budgets
