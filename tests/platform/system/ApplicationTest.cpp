/*
 * Drives the platform's clock, random source, timers, error events and asset lookup through a
 * Harness that advances only when a test steps it. Nothing waits for real time, so listeners can
 * record what they see and the tests compare it with exact frame numbers and times. The
 * subscriptions are held in locals for as long as their listeners should count.
 */
#include "harness/Harness.h"
#include "platform/storage/Files.h"
#include "platform/system/DataFiles.h"
#include "platform/system/Environment.h"
#include "platform/system/Timer.h"
#include "support/Errors.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

using testing::ElementsAre;

TEST(Application, ClockAndRandomSourceRepeatFromOneRunToTheNext) {
    // Each run builds and drops its own Harness, so a repeated value can only come from the seed.
    // The clock counts milliseconds: 5000 plus two seconds makes 7000.
    const auto run = [](std::uint64_t seed) {
        Harness harness({.seed = seed, .startTime = 5000});
        harness.stepSeconds(2);
        EXPECT_EQ(currentTime(), 7000);
        return randomReal();
    };
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));
}

TEST(Application, ResizesWithinAFrameCountAsOneAndEmptyOnesAsNone) {
    Harness harness;
    std::vector<int> widths;
    const auto listening = harness.stage().subscribe(
        Event::RESIZE, [&](Event&) { widths.push_back(harness.stage().stageWidth()); });
    harness.resize(800, 600);
    harness.resize(900, 600);
    harness.step();
    harness.resize(0, 0);
    harness.step();
    EXPECT_THAT(widths, ElementsAre(900));
}

TEST(Application, AnErrorEndsItUnlessAListenerHandlesIt) {
    Harness harness;
    // This listener stays subscribed to the end, so the two frames stepped later throw again and
    // give two entries in `seen`.
    const auto failing = harness.stage().subscribe(Event::ENTER_FRAME, [](Event&) { throw Error("Oops"); });
    EXPECT_EQ(errorOf([&] { harness.step(); }), "Oops");

    std::vector<std::string> seen;
    const auto handling =
        harness.application().subscribe(UncaughtErrorEvent::UNCAUGHT_ERROR, [&](auto& event) {
            seen.emplace_back(event.error.what());
            event.preventDefault();
        });
    harness.step(2);
    EXPECT_THAT(seen, ElementsAre("Oops", "Oops"));
}

TEST(Timer, TicksOnTimeKeepsItsCountWhileStoppedAndCompletesAfterTheLastTick) {
    Harness harness;
    Timer timer(100, 3);
    std::vector<int> frames;
    // Completion is recorded as a negative frame to tell it from a tick. 100 ms take 6 frames,
    // hence 6 and 12. The stop after frame 15 drops the 3 frames already waited: the start at
    // frame 30 waits a full 6, giving 36 and not 33.
    const auto ticks = timer.subscribe(Timer::TIMER, [&](Event&) { frames.push_back(harness.frame()); });
    const auto end =
        timer.subscribe(Timer::TIMER_COMPLETE, [&](Event&) { frames.push_back(-harness.frame()); });
    timer.start();
    harness.step(15);
    timer.stop();
    harness.step(15);
    timer.start();
    harness.step(60);
    EXPECT_THAT(frames, ElementsAre(6, 12, 36, -36));
    EXPECT_FALSE(timer.running());
}

TEST(Timer, AListenerMayDestroyOrRestartAnyTimer) {
    Harness harness;
    auto first = std::make_shared<Timer>(5);
    auto second = std::make_shared<Timer>(10);
    Timer eager(0, 1);
    int eagerTicks = 0;
    // Both timers are due in the first frame, and `second` was started earlier, so `first` must go
    // by its due time. Its listener then destroys the very timer that is calling it and one still
    // waiting.
    const auto destroying = first->subscribe(Timer::TIMER, [&](Event&) { first = second = nullptr; });
    const auto failing = second->subscribe(Timer::TIMER, [](Event&) { ADD_FAILURE(); });
    // With no delay, a restart is due at once; three ticks in three steps show that it waits for
    // the next frame instead of looping within one.
    const auto restarting = eager.subscribe(Timer::TIMER_COMPLETE, [&](Event&) {
        ++eagerTicks;
        eager.reset();
        eager.start();
    });
    second->start();
    first->start();
    eager.start();
    harness.step(3);
    EXPECT_FALSE(first);
    EXPECT_EQ(eagerTicks, 3);
}

TEST(DataFiles, ExtraAssetsComeBeforeTheProgramsOwnAndNamesStayInsideTheirFolder) {
    const TemporaryFolder folder;
    writeFile(folder.path() / "graphics/Player.svg", "");
    writeFile(folder.path() / "sounds/Embedded.bytes", "abc");
    // Found before the extra folder is in use, which proves that the program has this asset too
    // and that the later result is a matter of precedence.
    const auto own = findAsset("tolva.assets.graphics.Player", ".svg");
    ASSERT_TRUE(own);

    const Harness harness({.assetFolder = folder.path()});
    EXPECT_EQ(findAsset("tolva.assets.graphics.Player", ".svg"), folder.path() / "graphics/Player.svg");
    EXPECT_EQ(findNamedBytes("test.sounds.Embedded"), "abc");
    for (const std::string name : {"Player", "graphics.", "sounds./etc/passwd", "a.graphics/.Player", ""})
        EXPECT_FALSE(findAsset(name, "") || findAsset(name, ".svg")) << name;
    EXPECT_EQ(errorOf([] { readDataFile("levels/none.json"); }), "Data file not found: levels/none.json");
}

} // namespace
} // namespace platform
