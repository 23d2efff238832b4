/*
 * Replays a route in a new game and records what each update shows, stopping at the first hop that
 * goes wrong.
 */
#include "route-finder/Trace.h"

#include "kiv/game/levels/Level.h"
#include "route-finder/Forecast.h"
#include "tolva/data/Levels.h"
#include "tolva/game/levelBehaviors/IFloodModeBehavior.h"
#include "tolva/models/entities/GameState.h"

namespace routes {
namespace {

void record(Trace& trace, const tolva::GameHarness& game, int hop, Keys keys) {
    if (!game.hasLevel())
        return;
    const Point position = game.playerPosition();
    trace.moments.push_back(
        {position + Point{0, Girl::FEET}, keys.jump, game.level().id() == tolva::Levels::SECRET, hop});

    const auto flood = game.level().getBehaviorByType<tolva::IFloodModeBehavior>();
    // The smaller the difference, the nearer the water: with the water at 700 and her at 650 it is
    // 50. It is measured from her position, not from her feet.
    if (flood && flood->waterPositionY() - position.y < trace.floodMargin.value_or(Stop::FAR)) {
        trace.floodMargin = flood->waterPositionY() - position.y;
        trace.wettestHop = hop;
    }
}

} // namespace

Trace trace(const Trip& trip, const Route& route) {
    Trace trace;
    const auto game = trip.begin();
    for (int index = 0; const Hop& hop : route) {
        if (!play(*game, hop.keys, [&](Keys keys) { record(trace, *game, index, keys); }))
            return trace;
        ++index;
        if (hop.crossesCheckPoint()) {
            if (game->currentGame().lastCheckPointID != hop.stop)
                return trace;
            // Set only once the game itself has noted the checkpoint. With crossings at indices 4
            // and 9 and a replay that breaks off at 7, it stays at 5.
            trace.soundHops = index;
        }
    }
    trace.isAchieved = trip.isAchieved(*game);
    return trace;
}

std::filesystem::path attemptFile(const Trip& trip) {
    return routesFolder() / "attempts" / trip.file().filename();
}

} // namespace routes
