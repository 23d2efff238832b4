/*
 * Judges the player at chosen heights and speeds and checks the resulting level status. Climb
 * builds a level with the status rule and a flood behavior that is active on request, places the
 * player and runs the rule by hand. The tests then read the returned verdict or the announced
 * changes.
 */
#include "kiv/game/levels/behaviors/LevelBehaviorBase.h"
#include "tolva/game/events/LevelStatusEvent.h"
#include "tolva/game/levelBehaviors/IFloodModeBehavior.h"
#include "tolva/game/levelBehaviors/StatusBehavior.h"
#include "tolva/rules/Rules.h"

namespace tolva {
namespace {

using enum LevelStatus;
using testing::ElementsAre;

constexpr double WATER_Y = 500;

// Water at a fixed height, so that a verdict depends on the player alone.
struct StillWater final : kiv::LevelBehaviorBase, virtual IFloodModeBehavior {
    using LevelBehaviorBase::LevelBehaviorBase;
    double waterPositionY() const override { return WATER_Y; }
};

struct Climb : Playground {
    explicit Climb(bool flooded = false)
        : Playground({.behaviors = {mainRule("status"), {"flood", typeOf<StillWater>(), {}, flooded}},
                      .placements = {{"player", "player", kiv::stateAt({0, 0})}}}) {}

    /// The verdict on an exact height and speed, before the physics has moved her on.
    LevelStatus judge(double y, double velocityY = 0) {
        // She is put PLAYER_HEIGHT below y, so that y itself is the height judged: -24000 is still
        // Active, -24001 is Won.
        movePlayer({0, y + PLAYER_HEIGHT}, {0, velocityY});
        rule.update(0);
        return rule.status();
    }

    StatusBehavior& rule = behaviorOf<StatusBehavior>(level());
};

TEST(LevelStatus, TestsTheFallThenTheHeightThenTheWater) {
    // At -24001 with a speed of 801 both the win and the fall apply, and Lost shows that the fall
    // is tested first.
    const struct {
        bool flooded;
        double y, velocityY;
        LevelStatus status;
    } cases[] = {
        {false, 0, 799.9, Active},        {false, 0, 801, Lost},    {false, 0, -900, Active},
        {false, -24000, 0, Active},       {false, -24001, 0, Won},  {false, -24001, 801, Lost},
        {true, WATER_Y - 0.5, 0, Active}, {true, WATER_Y, 0, Lost}, {false, WATER_Y, 0, Active},
    };
    for (const auto& [flooded, y, velocityY, status] : cases)
        EXPECT_EQ(Climb(flooded).judge(y, velocityY), status) << "at " << y << " falling " << velocityY;
}

TEST(LevelStatus, NothingIsFatalAfterTheWinAndEachChangeIsAnnouncedOnce) {
    Climb game(true);
    std::vector<LevelStatus> heard;
    const auto listening = game.level().subscribe(
        LevelStatusEvent::CHANGED, [&](LevelStatusEvent& event) { heard.push_back(event.status); });
    game.judge(-24001);
    // A speed of 900 would lose the level before the win; now the status stays Won until she
    // reaches the water.
    EXPECT_EQ(game.judge(-200, 900), Won);
    EXPECT_EQ(game.judge(WATER_Y, 900), Ended);
    // Back above the winning height, Ended must hold and nothing more may be announced.
    game.judge(-24001);
    EXPECT_THAT(heard, ElementsAre(Won, Ended));
}

TEST(LevelStatus, IgnoresWaterThatHasGoneAndAPlayerWhoHasLeft) {
    Climb game(true);
    game.level().deactivateBehavior("flood");
    EXPECT_EQ(game.judge(WATER_Y), Active);
    game.streamOutAndIn(game.player());
    EXPECT_EQ(game.judge(0, 900), Active);
}

} // namespace
} // namespace tolva
