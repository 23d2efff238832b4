/*
 * Drives tweens by hand and through a manager that listens to the frames of a display object. The
 * first update places a tween at its start, and later ones add time. The manager listens while it
 * holds tweens, so the tests look at the listener as well as at the alpha. Step sizes are mostly
 * binary fractions, which lets positions be compared exactly.
 */
#include "harness/Harness.h"
#include "kiv/ui/Widgets.h"
#include "kiv/ui/tweens/AlphaTween.h"
#include "kiv/ui/tweens/GraphicTweenManager.h"
#include "kiv/ui/tweens/NumberTextTween.h"
#include "support/Allocations.h"
#include "support/Errors.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

// With duration 1 and steps of 0.375, the fourth update reaches 1.125 and so shows 0.125 of the
// second pass. A duration of zero or less jumps from 0 straight to 1, once for each loop.
TEST(Tween, StartsOnItsFirstUpdateAndCarriesTheExcessIntoTheNextPass) {
    const struct {
        double duration;
        int loops;
        std::vector<double> positions;
    } cases[] = {
        {1, 3, {0, 0.375, 0.75, 0.125, 0.5, 0.875, 0.25, 0.625, 1}},
        {0.75, 1, {0, 0.5, 1}},
        {0, 1, {0, 1}},
        {-1, 2, {0, 1, 1}},
    };
    for (const auto& [duration, loops, expected] : cases) {
        TweenBase tween(duration);
        tween.loops = loops;
        int completions = 0;
        const auto listening = tween.subscribe(Event::COMPLETE, [&](Event&) { ++completions; });
        std::vector<double> positions;
        // The limit of 20 ends the loop if completion is not announced.
        while (completions == 0 && positions.size() < 20) {
            tween.update(0.375);
            positions.push_back(tween.position());
        }
        EXPECT_EQ(positions, expected) << "duration " << duration;
        EXPECT_EQ(tween.currentLoop, loops);
    }
}

TEST(Tween, IsMadeFromATableEntry) {
    const auto box = makeBox("box");
    box->setAlpha(0.5);
    const ValueFunction square = [](const ValueArray& values) { return std::pow(values[0].as<double>(), 2); };
    // No start is given, so the box's own alpha of 0.5 serves. Halfway, the easing yields 0.25,
    // which makes 0.5 + 0.5 * 0.25 = 0.625.
    const auto fade = GraphicTweenManager::createGraphicTween(
        typeOf<AlphaTween>(), ValueMap{{"endAlpha", 1}, {"easing", square}}, box);
    fade->setPosition(0.5);
    EXPECT_EQ(box->alpha(), 0.625);
    fade->setPosition(1.5);
    EXPECT_EQ(box->alpha(), 1);

    EXPECT_EQ(errorOf([] { TweenManager::createTween(typeOf<TweenBase>(), {}); }),
              "Type does not have create method: [class kiv.TweenBase]");
}

TEST(Tween, CountsInStepsInATextField) {
    const struct {
        Value configuration;
        double position;
        const char* text;
    } cases[] = {
        {ValueMap{{"increment", 5}}, 0.37, "35"},
        {ValueMap{{"increment", 5}}, 0.38, "40"},
        {ValueMap{{"increment", 0}}, 0.125, "12.5"},
        {ValueMap{{"startNumber", 1}, {"endNumber", 21}, {"increment", 4}, {"format", "{0} left"}}, 0.5,
         "13 left"},
    };
    for (const auto& [configuration, position, text] : cases) {
        const auto label = makeLabel("label");
        NumberTextTween::create(configuration, label)->setPosition(position);
        EXPECT_EQ(label->text(), text);
    }
}

TEST(TweenManager, FollowsTheFramesOnlyWhileItHasWork) {
    Harness harness;
    const auto box = makeBox("box");
    GraphicTweenManager manager(box.get(), 0.125);
    manager.addDelayedTween(std::make_shared<AlphaTween>(box, 0.5, 0, 0.25), 0.25);

    // Each frame counts as 0.125. Two frames pass in the delay, the third puts the tween at its
    // start, and two more cover its 0.25.
    for (const double alpha : {1.0, 1.0, 0.5, 0.25, 0.0}) {
        EXPECT_TRUE(box->hasEventListener(Event::ENTER_FRAME));
        harness.step();
        EXPECT_EQ(box->alpha(), alpha);
    }
    EXPECT_FALSE(box->hasEventListener(Event::ENTER_FRAME));

    const auto endless = std::make_shared<AlphaTween>(box);
    endless->loops = 0;
    manager.add(endless);
    // Adding a tween again must not make it run at double speed. Twenty frames, the first of which
    // only starts it, make 2.375 passes, so two are complete.
    manager.add(endless);
    harness.step(10);
    EXPECT_EQ(allocationsOf([&] { harness.step(10); }), 0U);
    EXPECT_EQ(endless->currentLoop, 2);
    manager.removeByTarget(box.get());
    EXPECT_FALSE(box->hasEventListener(Event::ENTER_FRAME));
}

TEST(TweenManager, ThatHasReservedRoomTakesAndStepsATweenMadeAheadWithoutAllocating) {
    Harness harness;
    const auto box = makeBox("box");
    GraphicTweenManager manager(box.get(), 0.25);
    const auto fade = std::make_shared<AlphaTween>(box, 1, 0, 0.5);
    manager.reserve(1);
    EXPECT_FALSE(box->hasEventListener(Event::ENTER_FRAME));

    // Both the adding and the stepping are measured, so the room for the listener has to be there
    // beforehand too.
    EXPECT_EQ(allocationsOf([&] {
                  manager.add(fade);
                  harness.step(3);
              }),
              0U);
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_FALSE(box->hasEventListener(Event::ENTER_FRAME));
}

TEST(TweenManager, MayBeDroppedWhenATweenCompletes) {
    Harness harness;
    const auto box = makeBox("box");
    auto manager = std::make_shared<GraphicTweenManager>(box.get(), 0.5);
    manager->add(std::make_shared<TweenBase>());
    manager->add(std::make_shared<AlphaTween>(box));
    // The callback drops the last owner while the manager is still in the middle of its pass. The
    // plain tween was added first and completes in the third frame, so the alpha tween misses that
    // frame and stays at 0.5.
    const auto listening = manager->tweens()[0]->subscribe(Event::COMPLETE, [&](Event&) {
        manager->dispose();
        manager.reset();
    });

    harness.step(5);
    EXPECT_FALSE(manager);
    EXPECT_EQ(box->alpha(), 0.5);
}

} // namespace
} // namespace kiv
