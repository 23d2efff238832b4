/*
 * Steps fades by hand, without a stage or an application, and compares the look of the target
 * sprite after each call. The order is always configure if needed, then `start()`, then `update()`
 * with seconds passed or `stop()` to end early.
 */
#include "kiv/ui/transitions/AlphaFadeTransition.h"
#include "kiv/ui/transitions/ColorFadeTransition.h"
#include "platform/display/Sprite.h"

#include <gmock/gmock.h>

namespace kiv {
namespace {

TEST(AlphaFadeTransition, WaitsOutItsDelayAndThenMovesByWholeSteps) {
    const struct {
        TransitionDirection direction;
        double duration, delay;
        // The first value is the alpha right after `start()`, and each further one follows an
        // update of 0.25 seconds. Fading out over 0.4 seconds gives 1 - 0.25 / 0.4 = 0.375 and
        // then 0. The update that uses up a delay already moves the fade by its whole step, so a
        // delay and a duration of 0.5 each take three updates, not four. A duration of zero or
        // less ends at the first update that moves.
        std::vector<double> alphas;
    } cases[] = {
        {TransitionDirection::In, 1, 0, {0, 0.25, 0.5, 0.75, 1}},
        {TransitionDirection::Out, 0.4, 0, {1, 0.375, 0}},
        {TransitionDirection::In, 0.5, 0.5, {0, 0, 0.5, 1}},
        {TransitionDirection::In, 0, 0.5, {0, 0, 1}},
        {TransitionDirection::Out, -1, 0, {1, 0}},
    };
    for (const auto& [direction, duration, delay, expected] : cases) {
        const auto target = std::make_shared<Sprite>();
        AlphaFadeTransition fade(target, direction);
        fade.configure(ValueMap{{"duration", duration}, {"delay", delay}});
        int completions = 0;
        const auto subscription = fade.subscribe(Event::COMPLETE, [&](Event&) { ++completions; });

        fade.start();
        std::vector<double> alphas{target->alpha()};
        // The limit ends the loop for a fade that never completes.
        while (!fade.complete() && alphas.size() < 10) {
            fade.update(0.25);
            alphas.push_back(target->alpha());
        }
        EXPECT_THAT(alphas, testing::Pointwise(testing::DoubleNear(1e-9), expected));
        EXPECT_EQ(completions, 1);
    }
}

TEST(AlphaFadeTransition, StoppedEarlyItAppliesItsFinalStateOnce) {
    const auto target = std::make_shared<Sprite>();
    AlphaFadeTransition fade(target, TransitionDirection::Out);
    fade.start();
    fade.stop();
    EXPECT_EQ(target->alpha(), 0);
    target->setAlpha(0.5);
    // A second stop must leave the target alone, since others may have changed it by then.
    fade.stop();
    EXPECT_EQ(target->alpha(), 0.5);
}

TEST(ColorFadeTransition, MovesBetweenTheTargetsOwnLookAndTheColour) {
    const auto target = std::make_shared<Sprite>();
    const auto tint = [&] {
        const ColorTransform& color = target->colorTransform();
        return std::vector{color.greenMultiplier, color.redOffset, color.greenOffset, color.blueOffset};
    };

    ColorFadeTransition out(target, TransitionDirection::Out);
    out.configure(ValueMap{{"color", 0x804020}});
    out.start();
    out.update(0.25);
    // The colour splits into red 128, green 64 and blue 32. With no duration given the fade lasts
    // one second, so a quarter of each offset is reached and the multiplier has lost a quarter.
    EXPECT_THAT(tint(), testing::ElementsAre(0.75, 32, 16, 8));
    out.stop();
    EXPECT_THAT(tint(), testing::ElementsAre(0, 128, 64, 32));

    ColorFadeTransition in(target, TransitionDirection::In);
    // No colour is configured here, so the fade starts from black, and it clears the offsets the
    // first fade left on the same target.
    in.start();
    EXPECT_THAT(tint(), testing::ElementsAre(0, 0, 0, 0));
    in.update(1);
    EXPECT_THAT(tint(), testing::ElementsAre(1, 0, 0, 0));
}

} // namespace
} // namespace kiv
