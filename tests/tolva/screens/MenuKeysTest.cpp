/*
 * Checks that the menus can be worked by keys alone: where the focus starts, where Down takes it,
 * what Enter, Space, Escape and P do, and how a pointer shares the focus with the keys. Most of
 * the checks on order go through walkByDown, which uses isDrawnLit to compare what is drawn with
 * what has the focus. Screens are given time to settle before the next key, because a key is meant
 * for the screen that is then open.
 */
#include "kiv/ui/controls/CheckBox.h"
#include "platform/display/SimpleButton.h"
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

/// Whether the control shows the look that the pointer or the focus gives it.
bool isDrawnLit(const GameHarness& game, std::string_view name) {
    auto& control = game.control(name);
    // A button without a look for the pointer counts as not lit, instead of matching a current
    // state that is null too.
    if (const auto* button = as<SimpleButton>(&control))
        return button->overState() && button->currentState() == button->overState();
    // The cast is to a reference, so a control that is neither a button nor a check box throws
    // instead of passing as unlit.
    const auto& box = dynamic_cast<kiv::CheckBox&>(control);
    // A check box has one lit look for each of its two states, so the one to compare with depends
    // on whether it is checked.
    const auto& lit = box.checked() ? box.overCheckedState() : box.overState();
    return lit && box.currentState() == lit;
}

/// Walks the focus on with Down from where the screen put it, and says where it went wrong: the focus must
/// visit the controls in this order and come back to the first, each the one control that is drawn lit.
std::string walkByDown(GameHarness& game, const Names& order) {
    // Faults are gathered instead of ending the walk, so one run tells all that is wrong. An empty
    // result means a faultless walk.
    std::string faults;
    // Goes one step further than there are names to see the focus come round: with three names the
    // steps are 0 to 3, and step 3 expects name 3 % 3 = 0 again. The order must therefore hold at
    // least one name.
    for (std::size_t step = 0; step <= order.size(); ++step) {
        const std::string& expected = order[step % order.size()];
        if (game.stage().focus() != &game.control(expected))
            faults += "the focus is not on " + expected + "; ";
        // Looks at each control in the order and not just the expected one, since a second lit
        // control is a fault too.
        for (const std::string& name : order) {
            if (isDrawnLit(game, name) != (name == expected))
                faults += name + (name == expected ? " is not lit; " : " is lit beside " + expected + "; ");
        }
        // Down is pressed after the last check as well, so a faultless walk over several controls
        // leaves the focus on the second of them.
        game.pressKey(Key::DOWN);
    }
    return faults;
}

TEST(MenuKeys, DownVisitsEveryControlOfEachScreenAndOnlyTheFocusedOneIsLit) {
    const Names boxes{"muteMusicCheckBox", "muteSoundEffectsCheckBox"};
    // Takes the first list by value, so that the check boxes can be added to a copy of it.
    const auto with = [](Names names, const Names& more) {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    // The open step of a case leads from the main menu to its screen, and does nothing where the
    // main menu itself is meant. The credits have a single control, so there Down must leave the
    // focus where it is.
    const struct {
        const char* screen;
        std::optional<SavedGame> save;
        std::function<void(GameHarness&)> open;
        Names order;
    } cases[] = {
        {"new game", std::nullopt, [](auto&) {}, with({"playButton", "creditsButton"}, boxes)},
        {"continue", SavedGame{.checkPoint = "checkPoint1"}, [](auto&) {},
         with({"continueButton", "newGameButton", "creditsButton"}, boxes)},
        {"continue with the flood", SavedGame{.checkPoint = "checkPoint1", .floodModeUnlocked = true},
         [](auto&) {},
         with({"continueButton", "newGameButton", "newFloodModeGameButton", "creditsButton"}, boxes)},
        {"the question", SavedGame{.checkPoint = "checkPoint1"},
         [](auto& game) {
             // Down goes from the continue button to the new game button, and Enter presses that
             // to bring up the question.
             game.pressKey(Key::DOWN);
             game.pressKey(Key::ENTER);
         },
         with({"cancelNewGameButton", "confirmNewGameButton"}, boxes)},
        {"credits", std::nullopt, [](auto& game) { game.press("creditsButton"); }, {"backButton"}},
        {"pause", std::nullopt,
         [](auto& game) {
             game.play();
             game.pressKey(Key::ESCAPE);
         },
         with({"resumeButton", "mainMenuButton", "quitButton"}, boxes)},
    };
    for (const auto& [screen, save, open, order] : cases) {
        const auto game = save ? std::make_unique<GameHarness>(*save) : std::make_unique<GameHarness>();
        game->reachMainMenu();
        open(*game);
        // Lets the change of screen finish, so that the walk starts from the focus which the new
        // screen has set.
        game->settle();
        EXPECT_EQ(walkByDown(*game, order), "") << screen;
    }
}

TEST(MenuKeys, ThePointerTakesTheFocusSoThatOnlyOneControlIsLit) {
    GameHarness game;
    game.reachMainMenu();
    // The walk then has to begin at the credits button and not at the play button, where the menu
    // itself puts the focus.
    game.movePointer(game.centerOf("creditsButton"));
    game.step();
    EXPECT_EQ(
        walkByDown(game, {"creditsButton", "muteMusicCheckBox", "muteSoundEffectsCheckBox", "playButton"}),
        "");
    game.movePointer(game.centerOf("muteMusicCheckBox"));
    game.step();
    EXPECT_EQ(
        walkByDown(game, {"muteMusicCheckBox", "muteSoundEffectsCheckBox", "playButton", "creditsButton"}),
        "");

    game.play();
    game.pressKey(Key::ESCAPE);
    game.settle();
    // The pointer stays at this place while the pause screen closes and opens again beneath it.
    // The walk must still begin at the resume button.
    game.movePointer(game.centerOf("mainMenuButton"));
    game.pressKey(Key::ESCAPE);
    game.settle();
    game.pressKey(Key::ESCAPE);
    game.settle();
    EXPECT_EQ(walkByDown(game, {"resumeButton", "mainMenuButton", "quitButton", "muteMusicCheckBox",
                                "muteSoundEffectsCheckBox"}),
              "")
        << "a control that opens under a pointer at rest takes no focus";
}

TEST(MenuKeys, EnterPressesWhatTheScreenFocusedWhereverThePointerRests) {
    GameHarness game;
    game.reachMainMenu();
    game.play();
    game.pressKey(Key::ESCAPE);
    game.settle();
    // Both places are taken while the pause screen is open. It is then closed, so that the pointer
    // can lie in wait where a button is going to appear.
    const Point quit = game.centerOf("quitButton");
    const Point mainMenu = game.centerOf("mainMenuButton");
    game.pressKey(Key::ESCAPE);
    game.settle();

    game.movePointer(quit);
    game.pressKey(Key::ESCAPE);
    game.settle();
    game.pressKey(Key::ENTER);
    game.settle();
    EXPECT_FALSE(game.hasExited()) << "Enter on opening the pause screen resumes";
    EXPECT_TRUE(game.hasView("hud"));

    // The same again over the main menu button: Enter must once more resume and not press what
    // lies under the pointer.
    game.movePointer(mainMenu);
    game.pressKey(Key::ESCAPE);
    game.settle();
    game.pressKey(Key::ENTER);
    game.settle();
    EXPECT_TRUE(game.hasView("hud"));
    EXPECT_FALSE(game.hasView("mainMenu"));
}

TEST(MenuKeys, EnterOrSpacePressesTheFocusedButton) {
    // Each case is a run of keys from the main menu and a test of what they brought about. The one
    // for quitting begins with Escape, which marks it as a case for the pause screen.
    const struct {
        const char* what;
        std::vector<int> keys;
        std::function<bool(GameHarness&)> happened;
    } cases[] = {
        {"Enter on play", {Key::ENTER}, [](auto& game) { return game.hasView("hud"); }},
        {"Space on credits", {Key::DOWN, Key::SPACE}, [](auto& game) { return game.hasView("credits"); }},
        {"Enter on the back of the credits",
         {Key::DOWN, Key::ENTER, Key::ENTER},
         [](auto& game) { return game.hasView("mainMenu") && !game.levelModel().paused(); }},
        {"Enter on the music box",
         {Key::DOWN, Key::DOWN, Key::ENTER},
         [](auto& game) { return as<kiv::CheckBox>(&game.control("muteMusicCheckBox"))->checked(); }},
        {"Enter on quit",
         {Key::ESCAPE, Key::DOWN, Key::DOWN, Key::ENTER},
         [](auto& game) { return game.hasExited(); }},
    };
    for (const auto& [what, keys, happened] : cases) {
        GameHarness game;
        game.reachMainMenu();
        // Escape opens the pause screen only in play, so play has to begin before the keys of that
        // case.
        if (keys.front() == Key::ESCAPE)
            game.play();
        // A key may open another screen for the next one. With Down, Enter, Enter, the first Enter
        // opens the credits and the second presses their back button.
        for (const int key : keys) {
            game.pressKey(key);
            game.settle();
        }
        EXPECT_TRUE(happened(game)) << what;
    }
}

TEST(MenuKeys, TheQuestionIsAnsweredByKeysAndNoIsTheDefault) {
    GameHarness game(SavedGame{.checkPoint = "checkPoint1"});
    game.reachMainMenu();
    const Names continueSet{"continueButton", "creditsButton", "newGameButton"};
    const Names question{"cancelNewGameButton", "confirmNewGameButton"};

    game.pressKey(Key::DOWN);
    game.pressKey(Key::ENTER);
    ASSERT_EQ(menuButtons(game), question);
    // The question puts the focus on its cancel button, so a second Enter takes the question back.
    game.pressKey(Key::ENTER);
    EXPECT_EQ(menuButtons(game), continueSet) << "Enter twice must not throw the climb away";

    // Either key must close the question and return the focus to the continue button, from which
    // the next round's Down again reaches the new game button.
    for (const int back : {Key::ESCAPE, Key::P}) {
        game.pressKey(Key::DOWN);
        game.pressKey(Key::ENTER);
        ASSERT_EQ(menuButtons(game), question);
        game.pressKey(back);
        EXPECT_EQ(menuButtons(game), continueSet) << back;
        EXPECT_EQ(game.stage().focus(), &game.control("continueButton")) << back;
    }
    game.pressKey(Key::ESCAPE);
    EXPECT_EQ(menuButtons(game), continueSet) << "the top set has nowhere to go back to";
    EXPECT_EQ(game.currentGame().lastCheckPointID, "checkPoint1");

    game.pressKey(Key::DOWN);
    game.pressKey(Key::ENTER);
    // Down moves from the cancel button to the confirm button, so this time Space does begin a new
    // game.
    game.pressKey(Key::DOWN);
    game.pressKey(Key::SPACE);
    game.settle();
    EXPECT_EQ(game.sceneID(), "play");
    EXPECT_EQ(game.currentGame().lastCheckPointID, std::nullopt);
}

TEST(MenuKeys, EscapeLeavesTheCreditsForTheMenuTheyCameFrom) {
    GameHarness game(SavedGame{.checkPoint = "checkPoint1"});
    game.reachMainMenu();
    game.press("creditsButton");
    game.settle();
    // One press has to do one thing only: were it passed on to the game as well, the pause screen
    // would open over the menu.
    game.pressKey(Key::ESCAPE);
    game.settle();
    EXPECT_FALSE(game.hasView("credits"));
    ASSERT_TRUE(game.hasView("mainMenu"));
    EXPECT_FALSE(game.levelModel().paused());
    EXPECT_EQ(menuButtons(game), (Names{"continueButton", "creditsButton", "newGameButton"}));
    EXPECT_FALSE(game.hasView("pause")) << "the same key must not also pause the game";
}

} // namespace
} // namespace tolva
