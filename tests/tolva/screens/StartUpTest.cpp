/*
 * Follows the game from its first frame to the menu, and checks what it makes of odd windows and
 * of stores that do not read. Tests of the opening count frames and look at the splash and the
 * white overlay in the scene tree. Tests of the store write a profile.json into a temporary folder
 * before the harness starts on it, then compare the file with what the running game holds. The
 * last tests vary the window's shape and dot density to check drawing scale and reachable
 * controls.
 */
#include "harness/TemporaryFolder.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/storage/Files.h"
#include "platform/storage/LocalStore.h"
#include "tolva/Main.h"
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

// Gives null once the overlay has been taken out of the tree, which is how the first test sees
// that the fade has ended. The pointer does not own the overlay, so it is looked up afresh for
// each check.
DisplayObject* overlay() {
    return as<DisplayObjectContainer>(Main::root().getChildAt(0))->getChildByName("transitionOverlay").get();
}

TEST(StartUp, ShowsTheSplashForASecondAndThenFadesThroughWhiteToTheMenu) {
    GameHarness game;
    // One frame short of the sixty that make up the splash's second: no scene has begun, and the
    // splash is the root's only child.
    game.step(59);
    EXPECT_EQ(game.sceneID(), "");
    EXPECT_EQ(Main::root().numChildren(), 1);

    ASSERT_TRUE(game.stepUntil([&] { return game.sceneID() == "start"; }, 5));
    game.step(8);
    EXPECT_NEAR(overlay()->alpha(), 0.5, 0.1);
    // Resized in the middle of the fade, when an overlay still at its first size would leave part
    // of the window uncovered.
    game.resize(1600, 900);
    game.step();
    EXPECT_EQ(overlay()->getBounds(&game.stage()), (Rectangle{0, 0, 1600, 900}));

    ASSERT_TRUE(game.stepUntil([&] { return game.hasLevel(); }, 12));
    EXPECT_GT(overlay()->alpha(), 0.9) << "the white clears only once there is a level behind it";
    EXPECT_TRUE(game.stepUntil([] { return !overlay(); }, 17));
    EXPECT_TRUE(game.hasView("mainMenu"));
    EXPECT_TRUE(isSounding(game, "music.Menu"));
}

TEST(StartUp, TheSplashCoversAStageOfAnyShape) {
    GameHarness game({.width = 1400, .height = 700});
    const auto splash = as<DisplayObjectContainer>(Main::root().getChildAt(0));
    const auto background = splash->requireChild("background");
    EXPECT_DOUBLE_EQ(splash->scaleX(), 1);
    EXPECT_NEAR(background->width(), 1400, 0.01);

    game.resize(350, 1050);
    game.step();
    // The background is measured in the splash's own units, so its size times the scale must give
    // the window: 700 * 0.5 = 350 and 2100 * 0.5 = 1050.
    EXPECT_DOUBLE_EQ(splash->scaleX(), 0.5);
    EXPECT_NEAR(background->width(), 700, 0.01);
    EXPECT_NEAR(background->height(), 2100, 0.01);
}

TEST(StartUp, UnreadableSavedGamesLeadToANewGame) {
    // In turn: a field of the wrong kind inside a game, a list of games that is no list, and text
    // that breaks off in the middle of a key.
    for (const char* profile : {"{\"games\": [{\"deaths\": \"many\"}]}", "{\"games\": 7}", "{\"gam"}) {
        const TemporaryFolder folder;
        writeFile(folder.path() / "profile.json", profile);
        GameHarness game({.storeFolder = folder.path()});
        game.reachMainMenu();
        EXPECT_NE(game.findControl("playButton"), nullptr) << profile;
        // The one game is the new one, so none of the unreadable content counts as a game.
        EXPECT_EQ(storedGames(game).size(), 1U) << profile;
    }
}

TEST(StartUp, AnUnreadableSavedGameCostsOnlyItself) {
    // The two good records stand on either side of the bad one, so that reading must go on past
    // it. The later lastSaved, 2000 against 1000, makes "c" the game that is continued.
    const std::string first = R"({"id":"a","lastSaved":1000,"created":1,"type":"normal"})";
    const std::string newest = R"({"id":"c","lastSaved":2000,"created":1,"type":"normal",)"
                               R"("lastCheckPointID":"checkPoint1","deaths":4})";
    for (const char* bad : {"42", R"({"id":"b","type":7})", R"({"id":"b","lastCheckPointID":3})",
                            R"({"id":"b","lastCheckPointID":{"x":1}})"}) {
        const TemporaryFolder folder;
        const std::string profile = R"({"games":[)" + first + "," + bad + "," + newest + "]}";
        writeFile(folder.path() / "profile.json", profile);
        {
            // This game lives in a block of its own, so that it has ended before the file is read
            // and before a second game starts on the same folder.
            GameHarness game({.storeFolder = folder.path()});
            game.reachMainMenu();
        }
        // Reads the file through a store of its own, not through the running game, and joins the
        // ids in their order: records "a" and "c" give "ac".
        const auto ids = [&] {
            std::string ids;
            const LocalStore stored(folder.path() / "profile.json");
            for (const Value& record : stored.get("games").array())
                ids += record["id"].text();
            return ids;
        };
        EXPECT_EQ(ids(), "ac") << bad << ": what did not read leaves with the first flush";

        GameHarness game({.storeFolder = folder.path()});
        game.play();
        EXPECT_EQ(game.currentGame().id(), "c") << bad;
        EXPECT_EQ(game.currentGame().lastCheckPointID, "checkPoint1") << bad;

        fallToDeath(game);
        game.settle();
        EXPECT_EQ(ids(), "ac") << bad;
        // The record came with 4 deaths and the fall adds one. It is the last in the list, hence
        // back().
        EXPECT_EQ(storedGames(game).back()["deaths"], 5) << bad;
        // The copy kept aside holds the profile exactly as it was written. The second start finds
        // a store that reads, so it must not make a second copy.
        EXPECT_EQ(readFile(folder.path() / "profile.json.corrupt"), profile);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "profile.json.corrupt.2"));
    }
}

TEST(StartUp, TheGameCanEndAtAnyMomentOfIt) {
    // Zero ends the game before any frame and 30 ends it during the splash; the others crowd
    // around the change from splash to menu. The check comes after the harness is gone, since its
    // end has to leave no scene behind.
    for (const int frames : {0, 30, 61, 62, 70, 77, 78, 79, 85}) {
        {
            GameHarness game;
            game.step(frames);
        }
        EXPECT_EQ(kiv::ViewManager::currentScene(), nullptr) << frames;
    }
}

TEST(StartUp, TheDrawingScaleFitsTheWindowWithinItsLimits) {
    // At 96 dots per inch, 1400 by 700 gives 1. Twice that size would give 2 but is held at 1.5,
    // and a width of 140 would give 0.1 but is raised to 0.35. The lower limit grows with the
    // density, to 0.35 * 320 / 96 = 1.17 at 320 dots, while the upper one does not: at 960 dots
    // 3.5 is cut to 1.5.
    const struct {
        int width, height;
        double dotsPerInch, scale;
    } cases[] = {{1400, 700, 96, 1},
                 {2800, 1400, 96, 1.5},
                 {140, 700, 96, 0.35},
                 {70, 70, 320, 0.35 * 320 / 96},
                 {70, 70, 960, 1.5}};
    for (const auto& [width, height, dotsPerInch, scale] : cases) {
        GameHarness game({.width = width, .height = height, .dotsPerInch = dotsPerInch});
        game.reachMainMenu();
        EXPECT_NEAR(game.level().sceneGraph()->drawContext()->scale(), scale, 1e-9)
            << width << " at " << dotsPerInch;
    }
}

TEST(StartUp, EveryControlLiesOnTheStageAtAnyShape) {
    for (const auto& [width, height] : {std::pair{1280, 720}, {800, 480}, {480, 800}}) {
        // The unlocked flood mode adds its button to the menu, so that newFloodModeGameButton can
        // be looked up.
        GameHarness game(SavedGame{.floodModeUnlocked = true}, {.width = width, .height = height});
        const auto expectReachable = [&](std::initializer_list<const char*> names) {
            game.settle();
            for (const char* name : names) {
                const Point center = game.centerOf(name);
                EXPECT_TRUE(
                    (Rectangle{0, 0, 1.0 * game.stage().stageWidth(), 1.0 * game.stage().stageHeight()}
                         .contains(center)))
                    << name;
                // Being on the stage is not enough: the control itself must receive a pointer at
                // its center, which fails if anything lies over it.
                EXPECT_EQ(&game.stage().pointerTargetAt(center), &game.control(name)) << name;
            }
        };
        game.reachMainMenu();
        expectReachable({"continueButton", "newGameButton", "newFloodModeGameButton", "creditsButton",
                         "muteMusicCheckBox", "muteSoundEffectsCheckBox"});
        game.play();
        expectReachable({"moveLeftButton", "moveRightButton", "jumpButton", "pauseButton"});
        game.press("pauseButton");
        expectReachable({"resumeButton", "mainMenuButton", "quitButton", "muteMusicCheckBox",
                         "muteSoundEffectsCheckBox"});
    }
}

} // namespace
} // namespace tolva
