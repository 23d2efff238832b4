/*
 * Checks where cameras place their view and how that view becomes a drawing transform. Most tests
 * load a level with a hero and a rock, move or replace the followed object, step the game and read
 * the view port. The view is 700 units square, so a centred object lies 350 from its left and top
 * edges. The last test needs no level and configures a camera directly.
 */
#include "kiv/game/cameras/EasedTrackingCamera.h"
#include "kiv/game/cameras/StaticCamera.h"
#include "kiv/game/controllers/PlayControllerBase.h"
#include "kiv/game/events/CameraEvent.h"
#include "kiv/world/Probes.h"

#include <gmock/gmock.h>

namespace kiv::probes {
namespace {

// The default bounds are wide enough to keep the level's edges out of the results.
template <class Camera>
TestLevelSetup followedBy(ValueMap configuration, Rectangle bounds = {-5000, -5000, 10000, 10000}) {
    return {.level = {.bounds = bounds, .camera = CameraSetup(typeOf<Camera>(), std::move(configuration))},
            .objects = {{"hero"}, {"rock"}}};
}

TEST(TrackingCamera, CentresItsObjectAsFarAsTheLevelAllows) {
    TestLevel game(followedBy<TrackingCamera>({{"objectTypeID", "hero"}}, {0, -2000, 500, 2000}));
    const auto hero = game.create("hero");
    // The level is narrower than the view, so its right edge holds.
    for (const auto& [y, viewY] : {std::pair{-1000.25, -1350.25}, {-1900, -2000}, {-10, -700}}) {
        hero->setY(y);
        game.step();
        // For the first height, -1000.25 - 350 = -1350.25. The other two would show space outside
        // the level, so the view stops at the top edge, -2000, and at the bottom one, 0 - 700.
        EXPECT_EQ(game.camera().viewPort(), (Rectangle{-200, viewY, 700, 700}));
    }
}

TEST(TrackingCamera, WaitsForItsObjectAndDoesNotFollowItThroughThePool) {
    TestLevel game(followedBy<TrackingCamera>({{"objectID", "me"}, {"objectTypeID", "hero"}}));
    const auto listener = record(dynamic_cast<EventDispatcher&>(game.camera()), CameraEvent::REPOSITIONED);
    takeJournal();

    // The hero fits the type but not the ID, and the ID decides. The camera stays put and
    // announces nothing.
    game.create("hero", {1000, 0}, "other");
    game.camera().reposition();
    EXPECT_EQ(takeJournal(), Lines{});

    // The camera moves as soon as the object is created, to 400 - 350 = 50, before the removal
    // takes it away again.
    game.scene().removeObject(*game.create("rock", {400, 0}, "me"), true);
    // This rock may be the instance just removed. Following it by pointer would bring the view to
    // 1650.
    game.create("rock", {2000, 0});
    game.step();
    EXPECT_EQ(game.camera().viewPort().x, 50);

    game.create("rock", {500, 0}, "me");
    EXPECT_EQ(game.camera().viewPort().x, 150);
    EXPECT_EQ(takeJournal(), Lines(2, "cameraRepositioned"));
}

// One frame covers 3 / 60 of the way, here 50 of 1000 units. The step is rounded to whole units,
// and halves go up: at 990 a step of 0.5 becomes 1, while at -990 a step of -0.5 becomes 0. At 991
// the step is 0.45, and the view rests.
TEST(EasedTrackingCamera, CoversAShareOfTheDistanceInWholeUnitsAndRestsShort) {
    TestLevel game(followedBy<EasedTrackingCamera>(
        {{"objectTypeID", "hero"}, {"easing", 3}, {"offset", Point{0, 100}}}));
    const auto hero = game.create("hero", {350.4, 250.4});
    EXPECT_EQ(game.camera().viewPort().topLeft(), Point{});

    hero->setPosition({350 + 1000, 250 - 1000});
    game.step();
    EXPECT_EQ(game.camera().viewPort().topLeft(), (Point{50, -50}));
    game.step(200);
    EXPECT_EQ(game.camera().viewPort().topLeft(), (Point{991, -990})) << "halves round upward";
}

TEST(Camera, HandsItsViewToTheOneThatReplacesIt) {
    TestLevel game(followedBy<TrackingCamera>({{"objectTypeID", "hero"}}), {.width = 1400, .height = 1400});
    const auto hero = game.create("hero", {400, 400});
    // Held here so that the camera outlives its replacement and can be put back.
    const auto original = game.scene().camera();

    game.scene().setCamera(std::make_shared<StaticCamera>());
    hero->setX(500);
    game.step();
    EXPECT_EQ(game.camera().viewPort(), (Rectangle{50, 50, 700, 700}));
    // A view of 700 units on a stage of 1400 gives a zoom of 2.
    EXPECT_EQ(game.camera().zoom(), 2);
    EXPECT_EQ(game.camera().levelBounds(), original->levelBounds());

    game.scene().setCamera(original);
    game.step();
    EXPECT_EQ(game.camera().viewPort().x, 150);
}

// The negated position is rounded, with halves going up, so -10.5 becomes -10 and 3.5 becomes 4.
// Zoom is applied afterwards and may bring fractions back: -50.6 becomes -51, and 1.5 times that
// is -76.5.
TEST(Camera, IsRoundedToWholeUnitsBeforeItIsZoomed) {
    StaticCamera camera;
    camera.configure(ValueMap{{"viewPort", Rectangle{10.5, -3.5, 1, 1}}});
    EXPECT_EQ(PlayControllerBase::viewTransformOf(camera), (Matrix{.tx = -10, .ty = 4}));

    camera.setViewPortPosition({100.4, 50.6});
    camera.setZoom(1.5);
    EXPECT_EQ(PlayControllerBase::viewTransformOf(camera), (Matrix{1.5, 0, 0, 1.5, -150, -76.5}));
}

} // namespace
} // namespace kiv::probes
