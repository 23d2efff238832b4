// After a change to the levels or to how things move, `route-finder find` mends these. See docs/routes.md.

#include "kiv/game/levels/Level.h"
#include "routes/Trip.h"
#include "tolva/data/Levels.h"
#include "tolva/models/IGameModel.h"
#include "tolva/models/entities/GameState.h"

#include <gmock/gmock.h>

namespace routes {
namespace {

using tolva::GameHarness;
using tolva::LevelStatus;

// Each of the two waits below gets this whole limit, 21600, to itself, so it bounds a wait that
// would not end and says nothing of how long the ending lasts.
constexpr int LONGEST_ENDING = 6 * 60 * 60;

/// Plays a new game to the win, and expects her to cross every checkpoint in turn without a death.
void climb(GameHarness& game, const Route& route) {
    // Raised just before each comparison, so the first crossing is held against checkPointID(1)
    // and the last against checkPointID(28). A checkpoint skipped or taken out of turn stops the
    // climb at that hop.
    int crossed = 0;
    for (const Hop& hop : route) {
        ASSERT_TRUE(play(game, hop.keys)) << "she died on the way to " << hop.stop;
        if (hop.crossesCheckPoint()) {
            ASSERT_EQ(game.currentGame().lastCheckPointID, checkPointID(++crossed));
        }
    }
    // The checks in the loop see only hops marked as crossings, so this count is what catches a
    // route with too few of them.
    EXPECT_EQ(crossed, 28);
    ASSERT_EQ(game.status(), LevelStatus::Won);
}

TEST(Climb, LeadsThroughTheEndingAndTheCreditsToTheMenu) {
    const Trip trip = Trip::ofClimb();
    const auto game = trip.begin();
    // An ASSERT inside climb returns from climb alone. Without this wrapper, the test would go on
    // to wait for an ending after a failed climb.
    ASSERT_NO_FATAL_FAILURE(climb(*game, trip.route()));

    press(*game, {});
    ASSERT_TRUE(game->stepUntil([&] { return game->hasView("endCredits"); }, LONGEST_ENDING));
    EXPECT_EQ(game->currentGame().deaths, 0);
    ASSERT_TRUE(game->stepUntil([&] { return game->hasView("mainMenu"); }, LONGEST_ENDING));
    EXPECT_FALSE(game->gameModel().floodModeLocked());
}

TEST(Climb, CanBeWonAheadOfTheFlood) {
    const Trip trip = Trip::ofClimb(Mode::Flood);
    const auto game = trip.begin();
    ASSERT_TRUE(game->currentGame().isFlood());
    climb(*game, trip.route());
}

class Leg : public testing::TestWithParam<int> {};

TEST_P(Leg, LeadsOnFromARespawnInBothModes) {
    for (const Mode mode : {Mode::Normal, Mode::Flood}) {
        const Trip trip = Trip::ofLeg(GetParam(), mode);
        const auto game = trip.begin();
        ASSERT_EQ(game->currentGame().isFlood(), mode == Mode::Flood);
        // A goal already met at the start would let the leg pass whatever its route does.
        ASSERT_FALSE(trip.isAchieved(*game));
        for (const Hop& hop : trip.route())
            ASSERT_TRUE(play(*game, hop.keys)) << trip.name() << ": she died on the way to " << hop.stop;
        EXPECT_TRUE(trip.isAchieved(*game)) << trip.name();
    }
}

// Range leaves out its upper end, so the + 1 brings in LAST_LEG itself.
INSTANTIATE_TEST_SUITE_P(Climb, Leg, testing::Range(0, LAST_LEG + 1));

TEST(SecretRoute, LeadsIntoTheCaveToTheBobbersAndOutByTheExit) {
    const Trip trip = Trip::ofSecret();
    const auto game = trip.begin();
    ASSERT_FALSE(game->gameModel().bobbersCollected());

    std::vector<std::string> visited;
    ASSERT_TRUE(play(*game, trip.route(), [&](Keys) {
        // An ID is added only when it differs from the last one, so a long stay in a level counts
        // once and a return to it counts again.
        if (game->hasLevel() && (visited.empty() || visited.back() != game->level().id()))
            visited.push_back(game->level().id());
    }));
    EXPECT_THAT(visited,
                testing::ElementsAre(tolva::Levels::MAIN, tolva::Levels::SECRET, tolva::Levels::MAIN));
    EXPECT_TRUE(game->gameModel().bobbersCollected());
}

TEST(Replay, StopsAtADeath) {
    const Trip trip = Trip::ofLeg(LAST_LEG);
    const auto game = trip.begin();
    EXPECT_FALSE(play(*game, parseRoute("over the edge | 0 | L600\n")));
    game->settle();
    EXPECT_FALSE(trip.isAchieved(*game));
}

TEST(RouteText, ReadsBackAsItWasWrittenAndRefusesWhatIsMalformed) {
    // The seven keys mix equal neighbours with single changes, so merging or losing one would
    // show. The second hop has neither window nor keys and must survive as well.
    const Route route = parseRoute(
        routeText({{"790 -116", 9, {{1}, {1}, {1, true}, {1}, {0}, {0, true}, {-1}}}, {"checkPoint1"}}));
    ASSERT_EQ(route.size(), 2U);
    EXPECT_EQ(route[0].stop, "790 -116");
    EXPECT_EQ(route[0].window, 9);
    EXPECT_EQ(route[0].keys, (std::vector<Keys>{{1}, {1}, {1, true}, {1}, {0}, {0, true}, {-1}}));
    EXPECT_TRUE(route[1].keys.empty());

    // In turn: a single field, two fields, an unknown letter, a letter without a count, a count of
    // zero, and a mark with no letter before it.
    for (const char* line :
         {"R20", "stop | R20", "stop | 0 | X20", "stop | 0 | R", "stop | 0 | R0", "stop | 0 | ^"})
        EXPECT_THROW(parseRoute(line), Error) << line;
}

} // namespace
} // namespace routes
