/*
 * Plays the ending in two ways. The parameterised test drives a whole game from "checkPoint28"
 * through the climb, the approach, the animated scene, the return and the credits to a new game,
 * so its stages build on each other and must stay in order. The smaller tests load a level that
 * counts as won from the start, or the animation object alone, and check the spin, the camera and
 * the animation without the climb. Progress is read from the ending behavior's status and, during
 * the scene, from the animation's current frame.
 */
#include "kiv/game/SetupTable.h"
#include "kiv/game/cameras/StaticCamera.h"
#include "kiv/game/graphics/StreamingAnimationGraphic.h"
#include "platform/display/MovieClip.h"
#include "platform/display/RasterPreparation.h"
#include "platform/display/TextField.h"
#include "tolva/data/GameObjects.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/data/levels/LevelRecords.h"
#include "tolva/finale/SpaceClimber.h"
#include "tolva/game/cameras/EndingTrackingCamera.h"
#include "tolva/game/levelBehaviors/EndingBehavior.h"
#include "tolva/game/levelBehaviors/ILevelStatusBehavior.h"
#include "tolva/game/objectBehaviors/level/EndingAnimationBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/support/Playground.h"

namespace tolva {
namespace {

// Origin of the animated scene in the main level. The animation's player positions are relative to
// it, so a position of x = 100 means the player belongs at 4350 + 100 = 4450.
constexpr Point SCENE{4350, -25967};
// A limit in steps for stepUntil: 60 seconds of 60 steps.
constexpr int ONE_MINUTE = 3600;

struct Screen {
    int width;
    int height;
    // Expected height of the camera's view in level units, not pixels: the 1400 pixel high window
    // has to show 2800 units.
    int viewHeight;
    double dotsPerInch = 96;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen. Without it a failing case would be shown as raw bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.width << " x " << screen.height << " at " << screen.dotsPerInch << " dpi";
}

class WholeEnding : public testing::TestWithParam<Screen> {};

TEST_P(WholeEnding, LeadsFromTheLastCheckPointToANewGameByKeysAlone) {
    GameHarness game(
        SavedGame{.checkPoint = "checkPoint28"},
        {.width = GetParam().width, .height = GetParam().height, .dotsPerInch = GetParam().dotsPerInch});
    game.play();
    // Kept for two later comparisons: the ending must replace this camera after the climb and
    // bring the same one back at the end.
    const auto levelCamera = game.level().sceneGraph()->camera();
    ASSERT_NEAR(levelCamera->viewPort().height, GetParam().viewHeight, 0.01);
    const auto& ending = behaviorOf<EndingBehavior>(game.level());
    // False when the status does not turn up within the limit, so the ASSERT around it ends the
    // test there instead of letting later checks fail for the same reason.
    const auto reach = [&](EndingStatus status) {
        return game.stepUntil([&] { return ending.status() == status; }, ONE_MINUTE);
    };

    ASSERT_TRUE(SpaceClimber(game).climb());
    EXPECT_FALSE(game.gameModel().floodModeLocked());
    EXPECT_NE(game.level().sceneGraph()->camera(), levelCamera);

    ASSERT_TRUE(reach(EndingStatus::ApproachEnd)) << "she must finish her turn before she meets the moon";
    ASSERT_TRUE(reach(EndingStatus::Playing));
    const auto scene = game.level().sceneGraph()->getObject("ending");
    const auto& animation = behaviorOf<EndingAnimationBehavior>(*scene);

    // Keys that are held all through the scene change nothing.
    game.keyDown(Key::LEFT);
    // Each pass compares before it steps, so the current frame and the player's position belong
    // together. Only x follows the drawn figure; y is held to one fixed height for the whole
    // scene.
    while (!animation.completed()) {
        const Point figure = SCENE + animation.playerPositions()[animation.currentFrame()].position;
        ASSERT_NEAR(game.playerPosition().x, figure.x, 8) << "frame " << animation.currentFrame();
        ASSERT_NEAR(game.playerPosition().y, SCENE.y + Playground::PLAYER_HEIGHT, 8)
            << "frame " << animation.currentFrame();
        game.step();
    }
    game.keyUp(Key::LEFT);
    // The first pair fixes the element type, which the bare braces after it rely on. The counts
    // are exact, so a sound that is repeated fails as well as one that is left out.
    for (const auto& [sound, times] :
         {std::pair{"CatPurr", 1}, {"TextMessage", 2}, {"Key", 15}, {"CatMeow", 1}})
        EXPECT_EQ(game.timesPlayed(soundID(sound)), times) << sound;

    ASSERT_TRUE(reach(EndingStatus::ReturnSpin));
    EXPECT_FALSE(scene->visible());
    // Asks the scene graph for its camera on each call, so the measurement carries on across the
    // change of cameras.
    const auto viewCenter = [&] { return game.level().sceneGraph()->camera()->viewPort().center(); };
    Point before, after = viewCenter();
    ASSERT_TRUE(game.stepUntil(
        [&] {
            // Slides a window of two view centres along. If the checks see centres A, B and C, and
            // ReturnEnd holds at C, this leaves before = B and after = C, which are the two sides
            // of the last step.
            before = std::exchange(after, viewCenter());
            return ending.status() == EndingStatus::ReturnEnd;
        },
        ONE_MINUTE));
    EXPECT_EQ(game.level().sceneGraph()->camera(), levelCamera);
    EXPECT_LT((after - before).length(), 20) << "the view must not jump when the cameras change";
    EXPECT_TRUE(game.player().getBehavior("parachute")->active());
    EXPECT_TRUE(game.hasView("endCredits"));
    // The counter is read through the class, not through this game, so only its growth over the
    // next two steps says anything.
    const std::size_t waits = platform::RasterPreparer::blockedWaits();
    game.step(2);
    EXPECT_EQ(platform::RasterPreparer::blockedWaits(), waits)
        << "the credits' first page is drawn while the ending plays, and no frame waits for it";

    // The player must answer to keys again while the credits are still showing.
    const double startX = game.playerPosition().x;
    game.pressKey(Key::RIGHT, 60);
    EXPECT_GT(game.playerPosition().x, startX + 20);

    // No key is pressed from here on: the credits have to give way to the main menu by themselves,
    // within 4 * 3600 = 14400 steps.
    ASSERT_TRUE(game.stepUntil([&] { return game.hasView("mainMenu"); }, 4 * ONE_MINUTE));
    game.settle();
    EXPECT_FALSE(game.hasView("endCredits"));
    EXPECT_FALSE(game.currentGame().lastCheckPointID);
    // y shrinks upward and the scene lies near -25967, so a value above -100 means that she is
    // back at the foot of the level.
    EXPECT_GT(game.playerPosition().y, -100);
    EXPECT_EQ(game.stored("stats")["normalModeCompleted"], Value(true));
}

// The last argument names each case after its view height, and GoogleTest needs distinct names, so
// two screens with the same view height cannot both be listed.
INSTANTIATE_TEST_SUITE_P(ViewHeights, WholeEnding,
                         testing::Values(Screen{1196, 672, 480, 384}, Screen{1280, 720, 700},
                                         Screen{2560, 1440, 960}, Screen{3840, 2160, 1440},
                                         Screen{350, 1400, 2800}),
                         [](const auto& test) { return std::to_string(test.param.viewHeight); });

// Stands in for the level's real status, so that the ending begins without a climb. The inherited
// constructors let the level build it like its other behaviors.
struct AlwaysWon final : kiv::LevelBehaviorBase, virtual ILevelStatusBehavior {
    using LevelBehaviorBase::LevelBehaviorBase;
    LevelStatus status() const override { return LevelStatus::Won; }
};

// The ending has to stay last in the list, because the test with a camera of its own reaches its
// configuration through behaviors.back().
PlaygroundSetup wonLevel() {
    return {.behaviors = {{"status", typeOf<AlwaysWon>()}, levels::ending()},
            .camera = levels::playerCamera()};
}

TEST(Ending, IgnoresContactsUntilTheSceneIsThereAndThenStopsAnUnfinishedSpin) {
    Playground game(wonLevel());
    game.create("largePlatform", {100, 400});
    game.addPlayer({200, 400});
    const auto& ending = behaviorOf<EndingBehavior>(game.level());
    // No scene object exists yet, so the approach cannot go on to the scene and she is still
    // spinning after these steps.
    game.step(70);
    ASSERT_EQ(ending.status(), EndingStatus::ApproachSpin);
    ASSERT_GT(bodyOf(game.player()).angularVelocity(), 0);

    // The ID matters: "ending" is also the name by which the whole-ending test finds the scene in
    // the main level.
    game.create("endAnimation", {200, 0}, "ending");
    ASSERT_TRUE(game.stepUntil([&] { return ending.status() == EndingStatus::Playing; }, 10));
    EXPECT_EQ(bodyOf(game.player()).angularVelocity(), 0);
}

TEST(Ending, CameraGlidesFromTheOldViewToThePlayerAndLeavesWithTheLevel) {
    Playground game(wonLevel());
    game.create("largePlatform", {100, 400});
    game.addPlayer({200, 400});
    const auto offCentre = [&] {
        return (game.camera().viewPort().center() - game.player().position()).length();
    };
    const double start = offCentre();
    ASSERT_NEAR(start, 100, 1);

    // From about 100 units away, 30 steps bring the view's centre to about 75, and 100 more to
    // less than 1.
    game.step(30);
    EXPECT_NEAR(offCentre(), start - 25, 1.5);
    game.step(100);
    EXPECT_LT(offCentre(), 1);

    // A weak pointer, since a shared one would itself keep the camera alive and the check after
    // unloading could never pass.
    const std::weak_ptr<kiv::ICamera> endingCamera = game.scene().camera();
    game.unload();
    EXPECT_TRUE(endingCamera.expired());
}

TEST(Ending, ACameraThatIsToldWhereToLookKeepsThatViewOnceItTakesOver) {
    // The scene graph hands a new camera the old one's view; a view port of its own must win over it.
    constexpr Rectangle TOLD{-300, -200, 640, 360};
    PlaygroundSetup setup = wonLevel();
    setup.behaviors.back().configuration.set(
        "camera",
        kiv::setupValue(kiv::CameraSetup(typeOf<kiv::StaticCamera>(), ValueMap{{"viewPort", TOLD}})));
    Playground game(setup);
    game.create("largePlatform", {100, 400});
    game.addPlayer({200, 400});
    const auto levelCamera = game.scene().camera();
    ASSERT_TRUE(game.stepUntil([&] { return game.scene().camera() != levelCamera; }, 2));
    EXPECT_EQ(game.camera().viewPort(), TOLD);
}

// The scene must have a StreamingAnimationGraphic with the ID "main"; the result is dereferenced
// unchecked.
MovieClip& clipOf(const kiv::GameObject& scene) {
    return *scene.getGraphicByID<kiv::StreamingAnimationGraphic>("main")->graphic();
}

TEST(EndingAnimation, WaitsForPlayNeverShowsTheFigureAndStartsAfreshWhenStreamedIn) {
    Playground game;
    auto scene = game.create("endAnimation");
    auto& animation = behaviorOf<EndingAnimationBehavior>(*scene);
    EXPECT_FALSE(clipOf(*scene).getChildByName("player"));
    game.step(5);
    EXPECT_EQ(animation.currentFrame(), 0);

    animation.play();
    // One step is one frame: after step n the current frame is n, and completed() turns true on
    // the last one, totalFrames() - 1.
    for (int frame = 1; frame < animation.totalFrames(); ++frame) {
        ASSERT_FALSE(animation.completed());
        game.step();
        ASSERT_EQ(animation.currentFrame(), frame);
        ASSERT_FALSE(clipOf(*scene).getChildByName("player"));
    }
    EXPECT_TRUE(animation.completed());

    // The animation had run to its end, so frame 0 after five more steps shows that neither its
    // place nor its playing state outlives the streaming.
    scene = game.streamOutAndIn(*scene);
    game.step(5);
    EXPECT_EQ(animation.currentFrame(), 0);
    // One position per frame is what lets currentFrame() serve as an index into the positions.
    ASSERT_EQ(std::ssize(animation.playerPositions()), animation.totalFrames());
    EXPECT_EQ(animation.playerPositions().front().lookDirectionX, -1);
    EXPECT_GT(animation.playerPositions().back().position.x,
              animation.playerPositions().front().position.x + 200);
}

TEST(EndingAnimation, TakesAnotherPetAndOtherWords) {
    // The IDs have to match the names of the graphic below and of the children inside its clip.
    const Value configuration = ValueMap{{"animationGraphicID", "main"},
                                         {"playerObjectID", "player"},
                                         {"petResourceID", graphicID("Bee")},
                                         {"petObjectID", "pet"},
                                         {"petText", "Buzz"},
                                         {"petTextObjectID", "petTextBalloon"},
                                         {"petTextFieldObjectID", "textField"}};
    const kiv::GraphicSetup graphic{.id = "main",
                                    .type = typeOf<kiv::StreamingAnimationGraphic>(),
                                    .configuration = ValueMap{{"resourceID", graphicID("EndAnimation")}}};
    Playground game(
        {.objects = {
             {"scene", 0, 0, {{"animation", typeOf<EndingAnimationBehavior>(), configuration}}, {graphic}}}});
    const auto scene = game.create("scene");
    MovieClip& clip = clipOf(*scene);

    const auto pet = clip.requireChild("pet");
    EXPECT_FALSE(pet->visible());
    // The pet lies directly above a child of the clip and shares its matrix, so it appears where
    // that child is placed.
    EXPECT_EQ(clip.getChildAt(clip.getChildIndex(pet) - 1)->matrix(), pet->matrix());

    behaviorOf<EndingAnimationBehavior>(*scene).play();
    // The balloon joins the clip only as the animation plays, so its text cannot be checked at the
    // start. One more step is taken before it is read.
    ASSERT_TRUE(game.stepUntil([&] { return clip.getChildByName("petTextBalloon") != nullptr; }, ONE_MINUTE));
    game.step();
    EXPECT_EQ(clip.requireChild<DisplayObjectContainer>("petTextBalloon")
                  ->requireChild<TextField>("textField")
                  ->text(),
              "Buzz");
}

} // namespace
} // namespace tolva
