/*
 * Kills the player 500 times at one checkpoint and reports how long the reloads take and what they
 * leave behind. `measureDeaths` gets a running game from `beginLegDrawn`, turns filling off, and
 * warms up before it reads the heap and the GPU resource count. Then `dieAndReload` steps through
 * one death at a time, and the differences in both counts are judged after the last.
 */
#include "budgets/Measurements.h"
#include "budgets/Probes.h"
#include "kiv/game/objects/GameObject.h"
#include "kiv/game/physics/IPhysicsBehavior.h"
#include "kiv/game/physics/IPhysicsBody.h"
#include "platform/core/Error.h"
#include "tolva/models/entities/GameState.h"

namespace budgets {
namespace {

using namespace platform;
using tolva::GameHarness;

constexpr int DEATHS = 500;
/// The first deaths fill caches and pools.
constexpr int WARM_UP_DEATHS = 20;
constexpr int CHECK_POINT = 1;
constexpr int MAX_FRAMES_PER_DEATH = 600;

/// Gives the time of the two frames that do the work: one saves and unloads, the other loads and draws.
double dieAndReload(GameHarness& game) {
    // A level is present before she dies too, so the loop ends only once this count has also
    // risen.
    const int deaths = game.currentGame().deaths;
    game.movePlayerTo(game.playerPosition() + Point{0, -60});
    game.player().getBehaviorByType<kiv::IPhysicsBehavior>()->body()->setVelocity({0, 900});

    double time = 0;
    for (int frames = 0; frames < MAX_FRAMES_PER_DEATH; ++frames) {
        const bool hadLevel = game.hasLevel();
        const Usage before = Usage::now();
        game.step();
        // Only a frame in which the level vanishes or appears adds its time. The clock is read
        // before `finishDrawing`, so that wait stays out.
        if (game.hasLevel() != hadLevel)
            time += (Usage::now() - before).wallTime;
        finishDrawing();
        if (game.hasLevel() && game.currentGame().deaths > deaths) {
            game.settle();
            finishDrawing();
            return time;
        }
    }
    throw Error("She did not die");
}

} // namespace

void measureDeaths(Report& report) {
    std::unique_ptr<GameHarness> game;
    const double menuPeak = beginLegDrawn(routes::Trip::ofLeg(CHECK_POINT), game);
    setRasterizing(false);
    for (int death = 0; death < WARM_UP_DEATHS; ++death)
        dieAndReload(*game);

    // The array has its full size before the heap is read, and `Samples`, whose vector allocates
    // as it grows, is filled only after the second reading. Otherwise the bench would count its
    // own memory as growth.
    std::array<double, DEATHS> times{};
    const auto heapBefore = static_cast<double>(heapInUse());
    const int resourcesBefore = game->gpuResourceCount();
    for (double& time : times)
        time = dieAndReload(*game);
    const double growth = static_cast<double>(heapInUse()) - heapBefore;

    Samples reloads;
    for (const double time : times)
        reloads.add(time);
    report.heading("500 deaths in a row");
    report.atMost("reload with its save, median", reloads.median(), 30, "ms");
    report.atMost("reload with its save, longest", reloads.max(), 30, "ms");
    report.note("growth of the heap, the driver's included", growth / 1024, "KiB");
    // Rounding forgives less than half a MiB: 400 KiB gives 0 and passes, 600 KiB gives 1 and
    // misses. A heap that shrank passes too.
    report.atMost("the same in whole MiB", std::round(growth / (1 << 20)), 0, "MiB");
    report.atMost("growth in textures and buffers", game->gpuResourceCount() - resourcesBefore, 0);
    report.note("peak memory from the start to the menu over the level", menuPeak, "MiB");
    report.note("peak memory since the leg began", peakMemory(), "MiB");
    report.atMost("peak memory to that menu and since the leg began", std::max(menuPeak, peakMemory()),
                  MEMORY_BUDGET, "MiB");
}

} // namespace budgets
