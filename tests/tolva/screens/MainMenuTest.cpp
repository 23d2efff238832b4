/*
 * Checks the main menu and the credits reached from it: which buttons each kind of saved game
 * brings, how play starts, and what is stored. The tests drive the menu by button name, key or
 * click, then compare its set of buttons, the views and the stored games with what is expected.
 * Those about a restart run two games one after the other on the same temporary folder, the first
 * in a scope of its own so that it has ended before the second opens.
 */
#include "harness/TemporaryFolder.h"
#include "kiv/ui/controls/CheckBox.h"
#include "platform/display/TextField.h"
#include "platform/system/Environment.h"
#include "tolva/game/events/LevelStartedEvent.h"
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

// These lists are in alphabetical order, as they are compared with menuButtons, and not in the
// order in which the focus walks the buttons.
const Names NEW_GAME{"creditsButton", "playButton"};
const Names CONTINUE{"continueButton", "creditsButton", "newGameButton"};
const Names CONFIRM{"cancelNewGameButton", "confirmNewGameButton"};

bool isChecked(const GameHarness& game, std::string_view name) {
    return as<kiv::CheckBox>(&game.control(name))->checked();
}

TEST(MainMenu, AFirstStartSavesANewGameAndPlaysInTheLiveLevel) {
    GameHarness game;
    game.reachMainMenu();
    EXPECT_EQ(menuButtons(game), NEW_GAME);
    ASSERT_EQ(storedGames(game).size(), 1U);
    EXPECT_EQ(storedGames(game)[0]["type"], Value("normal"));

    // Counts on the level that already lies behind the menu, so a start in some other level would
    // leave this at 0.
    int starts = 0;
    const auto started = game.level().subscribe(LevelStartedEvent::LEVEL_STARTED, [&](auto&) { ++starts; });
    game.play();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(game.sceneID(), "start");
    EXPECT_FALSE(game.hasView("mainMenu"));
    EXPECT_TRUE(game.control("moveInstructions").visible());

    game.pressKey(Key::ESCAPE);
    game.settle();
    game.press("mainMenuButton");
    game.settle();
    EXPECT_EQ(menuButtons(game), CONTINUE);
    game.press("creditsButton");
    game.settle();
    game.press("backButton");
    game.play();
    EXPECT_EQ(starts, 1) << "play begins once in a level";
    EXPECT_EQ(game.timesPlayed("tolva.assets.music.Menu"), 1);
}

TEST(MainMenu, RunningOrJumpingStartsPlayAndDownOrEscapeDoesNot) {
    // The focus is null for keys that start play, as the menu is gone by then. Down moves on to
    // the credits button, while Escape leaves the focus on the play button.
    const struct {
        int key;
        bool starts;
        const char* focus;
    } cases[] = {{Key::RIGHT, true, nullptr},
                 {Key::A, true, nullptr},
                 {Key::UP, true, nullptr},
                 {Key::DOWN, false, "creditsButton"},
                 {Key::ESCAPE, false, "playButton"}};
    for (const auto& [key, starts, focus] : cases) {
        GameHarness game;
        game.reachMainMenu();
        game.step(30);
        game.pressKey(key, 3);
        EXPECT_EQ(game.hasView("hud"), starts) << key;
        EXPECT_EQ(game.hasView("mainMenu"), !starts) << key;
        if (focus) {
            EXPECT_EQ(game.stage().focus(), &game.control(focus)) << key;
        }
    }
}

TEST(MainMenu, StaysOpenWhenThePauseBeforeItInterruptedARun) {
    GameHarness game;
    game.play();
    // The run key goes down in play and comes up while the game is paused, so the run input is
    // still 1 afterwards, as the assertion below makes sure. The menu must not take that old run
    // for a wish to start.
    game.keyDown(Key::RIGHT);
    game.step(3);
    game.pressKey(Key::ESCAPE);
    game.keyUp(Key::RIGHT);
    game.settle();
    ASSERT_EQ(runInput(game), 1);

    game.press("mainMenuButton");
    game.step(30);
    EXPECT_TRUE(game.hasView("mainMenu"));
    // A key pressed anew while the menu is open does start play.
    game.pressKey(Key::LEFT, 3);
    EXPECT_TRUE(game.hasView("hud"));
}

TEST(MainMenu, ANewGameIsConfirmedFirstAndIsTheOneContinuedAfterARestart) {
    // Declared outside the inner scope, so the folder outlasts the first game and the second finds
    // its stores.
    const TemporaryFolder folder;
    std::optional<std::string> newID;
    {
        GameHarness game(SavedGame{.checkPoint = "checkPoint1"}, {.storeFolder = folder.path()});
        game.reachMainMenu();
        EXPECT_EQ(menuButtons(game), CONTINUE);
        game.press("newGameButton");
        EXPECT_EQ(menuButtons(game), CONFIRM);
        game.press("cancelNewGameButton");
        EXPECT_EQ(menuButtons(game), CONTINUE);
        EXPECT_EQ(game.currentGame().lastCheckPointID, "checkPoint1");

        game.press("newGameButton");
        game.press("confirmNewGameButton");
        game.settle();
        EXPECT_EQ(game.sceneID(), "play");
        EXPECT_TRUE(game.control("jumpInstructions").visible());
        EXPECT_FALSE(game.control("floodInstructions").visible());
        // The old game stays stored beside the new one, which makes two.
        EXPECT_EQ(storedGames(game).size(), 2U);
        newID = game.currentGame().id();
    }
    GameHarness game({.storeFolder = folder.path()});
    game.reachMainMenu();
    EXPECT_EQ(game.currentGame().id(), newID);
    // The new game has crossed no check point, so a value here would mean that the old game was
    // continued.
    EXPECT_EQ(game.currentGame().lastCheckPointID, std::nullopt);
}

TEST(MainMenu, ADoubleClickCannotThrowAClimbAway) {
    for (const auto& [name, unlocked] :
         {std::pair{"newGameButton", false}, {"newGameButton", true}, {"newFloodModeGameButton", true}}) {
        GameHarness game(SavedGame{.floodModeUnlocked = unlocked});
        game.reachMainMenu();
        const Point button = game.centerOf(name);
        // The first click brings the question, and the second falls on whatever the question puts
        // at that same point. If that were the confirming button, a second game would be stored.
        game.click(button);
        game.click(button);
        EXPECT_EQ(storedGames(game).size(), 1U) << name;
    }
}

TEST(MainMenu, OffersTheFloodOnceItIsUnlocked) {
    GameHarness game(SavedGame{.floodModeUnlocked = true});
    game.reachMainMenu();
    game.press("newFloodModeGameButton");
    EXPECT_EQ(menuButtons(game), CONFIRM);
    game.press("confirmNewGameButton");
    game.settle();
    // A new game is added at the end of the list, so the last entry is the flood that was just
    // confirmed.
    EXPECT_EQ(storedGames(game).back()["type"], Value("flood"));
    EXPECT_TRUE(game.control("floodInstructions").visible());
}

TEST(MainMenu, MutingByBoxOrKeyIsShownAndSurvivesARestart) {
    const TemporaryFolder folder;
    {
        GameHarness game({.storeFolder = folder.path()});
        game.reachMainMenu();
        // Only the effects are muted here, so the music must go on sounding.
        game.press("muteSoundEffectsCheckBox");
        EXPECT_TRUE(isSounding(game, "music.Menu"));
        // With one box already checked, the first M mutes both and the second clears both, so the
        // key does not merely flip each box on its own.
        for (const bool muted : {true, false}) {
            game.pressKey(Key::M);
            EXPECT_EQ(isChecked(game, "muteMusicCheckBox"), muted);
            EXPECT_EQ(isChecked(game, "muteSoundEffectsCheckBox"), muted);
            EXPECT_EQ(isSounding(game, "music.Menu"), !muted);
        }
        // Both boxes are clear after the loop, so this leaves the music alone muted, a mixed state
        // that the restart must bring back as it was.
        game.press("muteMusicCheckBox");
    }
    GameHarness game({.storeFolder = folder.path()});
    game.reachMainMenu();
    EXPECT_TRUE(isChecked(game, "muteMusicCheckBox"));
    EXPECT_FALSE(isChecked(game, "muteSoundEffectsCheckBox"));
    EXPECT_FALSE(isSounding(game, "music.Menu"));
}

TEST(Credits, FreezeTheLevelAndLeadBackToTheSameButtons) {
    GameHarness game;
    game.reachMainMenu();
    game.press("creditsButton");
    game.settle();
    EXPECT_TRUE(game.levelModel().paused());
    EXPECT_EQ(as<TextField>(&game.control("versionText"))->text(),
              "version " + applicationVersion().value() + " " + applicationPlatform());

    // F must not switch to full screen here, and Up must not leave the credits. Up also starts
    // play on the main menu, so the press must not be remembered until the way back either.
    for (const int key : {Key::F, Key::UP})
        game.pressKey(key);
    EXPECT_TRUE(game.hasView("credits"));
    EXPECT_FALSE(game.isFullScreen());

    game.pressKey(Key::ENTER);
    game.settle();
    EXPECT_FALSE(game.levelModel().paused());
    ASSERT_TRUE(game.hasView("mainMenu")) << "the Up of the credits must not make her jump";
    EXPECT_EQ(menuButtons(game), NEW_GAME);
}

} // namespace
} // namespace tolva
