#include "tolva/rules/Rules.h"

namespace tolva {
namespace {

struct LeadingCameraTest : testing::Test {
    static kiv::CameraSetup camera() {
        kiv::CameraSetup setup = levels::playerCamera();
        setup.configuration.set("objectTypeID", "runner");
        return setup;
    }

    /// Where the view comes to rest, from the runner, after a run at 3 px a frame.
    double leadAfterRunning(int direction, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            runner->setPosition(runner->position() + Point{3.0 * direction, 0});
            game.step();
        }
        game.step(120);
        return game.camera().viewPort().center().x - runner->x();
    }

    Playground game{{.objects = {{"runner"}}, .camera = camera()}};
    ObjectPointer runner = game.create("runner");
};

TEST_F(LeadingCameraTest, LooksAheadOfTheRunAndKeepsTheLeadAtRest) {
    // Whole-unit steps stop up to 10 short of the target.
    EXPECT_NEAR(leadAfterRunning(1, 60), 45, 6);
    EXPECT_NEAR(leadAfterRunning(1, 500), 95, 6);
    EXPECT_NEAR(leadAfterRunning(-1, 500), -95, 6);
    EXPECT_EQ(std::fmod(game.camera().viewPort().x, 1), 0);

    game.camera().reposition();
    game.step(60);
    EXPECT_EQ(game.camera().viewPort().center(), (runner->position() + Point{0, 100}));
}

TEST_F(LeadingCameraTest, StaysInsideTheLevel) {
    runner->setPosition({-4500, 4990});
    leadAfterRunning(-1, 150);
    EXPECT_EQ(game.camera().viewPort().left(), -5000);
    EXPECT_EQ(game.camera().viewPort().bottom(), 5000);
}

} // namespace
} // namespace tolva
