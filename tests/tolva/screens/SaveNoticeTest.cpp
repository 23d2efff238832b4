/*
 * Checks the notice that tells the player that nothing is being saved: when it comes and goes, and
 * that it stays clear of the controls. Saving is made to fail by moving the store folder away and
 * putting a plain file at its path, after which a changed setting provokes a save. The notice is
 * then measured in stage coordinates, and its plate is also looked for in the drawn pixels.
 */
#include "tolva/ui/SaveNotice.h"
#include "platform/storage/Files.h"
#include "platform/storage/SaveTrouble.h"
#include "tolva/Main.h"
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

namespace fs = std::filesystem;

// Compared with drawn pixels for equality, so a plate that let the screen behind it show through
// would fail.
constexpr std::uint32_t PLATE_COLOR = 0xfff8e8;

const SaveNotice& notice() {
    return *Main::root().requireChild<SaveNotice>(SaveNotice::NAME);
}

/// A point of the plate beside its text, on the stage.
Point plateBesideText() {
    // On a plate 500 wide this lies 10 in from the left edge, at half the height.
    const Rectangle bounds = notice().plate().getBounds(&Application::current().stage());
    return {bounds.left() + bounds.width * 0.02, bounds.center().y};
}

TEST(SaveNotice, ShowsOverEveryScreenWhileNothingCanBeSavedAndGoesOnceSavingWorks) {
    GameHarness game({.draw = true});
    game.reachMainMenu();
    EXPECT_FALSE(notice().visible());

    // Something other than a folder takes the folder's name, as where a drive was unmounted under a link.
    const fs::path folder = game.storeFolder();
    // concat() adds to the last name without a separator, so the folder moves to a sibling path
    // and keeps its contents for the way back.
    const fs::path away = fs::path(folder).concat(".away");
    fs::rename(folder, away);
    writeFile(folder, "");
    // M mutes, which changes a stored setting. The save that follows is what runs into the missing
    // folder and brings up the notice.
    game.pressKey(Key::M);
    game.step();
    ASSERT_TRUE(notice().visible()) << "on the menu";
    // Taken once and used for every pixel check below, so it holds only for the window size of
    // this moment. That size is restored before the last check.
    const Point plate = plateBesideText();
    EXPECT_EQ(notice().headline().text(), "Nothing is being saved");
    EXPECT_EQ(notice().advice().text(), "The save folder is gone: put it back.");
    EXPECT_EQ(game.pixel(static_cast<int>(plate.x), static_cast<int>(plate.y)), PLATE_COLOR) << "on the menu";

    game.play();
    EXPECT_TRUE(notice().visible()) << "in play";
    EXPECT_EQ(game.pixel(static_cast<int>(plate.x), static_cast<int>(plate.y)), PLATE_COLOR) << "in play";
    game.pressKey(Key::ESCAPE);
    game.stepSeconds(0.5);
    ASSERT_TRUE(game.hasView("pause"));
    EXPECT_EQ(game.pixel(static_cast<int>(plate.x), static_cast<int>(plate.y)), PLATE_COLOR) << "paused";

    // A larger window scales it as it does the menus.
    const double width = notice().plate().getBounds(&game.stage()).width;
    // Both sides double from 1280 by 720, so the plate must double in width too.
    game.resize(2560, 1440);
    game.step();
    EXPECT_NEAR(notice().plate().getBounds(&game.stage()).width, 2 * width, 1);

    // The file has to go first, since a folder cannot be renamed onto a plain file.
    fs::remove(folder);
    fs::rename(away, folder);
    // The interval is in milliseconds and the step in seconds. The extra 0.1 carries the game past
    // the next retry. No key is pressed here, so the retry alone has to write the mute made while
    // the folder was away.
    game.stepSeconds(SaveWatch::RETRY_INTERVAL / 1000 + 0.1);
    EXPECT_FALSE(notice().visible());
    EXPECT_EQ(game.stored("profile")["settings"].array().at(1)["muted"], Value(true))
        << "the mute is saved once it can be";
    // Brings the plate's old place back under the kept point, which must now show something else.
    game.resize(1280, 720);
    game.step();
    EXPECT_NE(game.pixel(static_cast<int>(plate.x), static_cast<int>(plate.y)), PLATE_COLOR);
}

/// Puts a file in place of the store folder, so that nothing can be saved, and has the game save.
void makeSavingFail(GameHarness& game) {
    const fs::path folder = game.storeFolder();
    fs::rename(folder, fs::path(folder).concat(".away"));
    writeFile(folder, "");
    game.pressKey(Key::M);
    game.step();
    ASSERT_TRUE(notice().visible());
}

TEST(SaveNotice, CoversNoButtonOfTheMenuThePauseScreenOrPlayInAnyShapeOfWindow) {
    // The shapes run from very wide (2560 by 1080) to upright (720 by 1280), with the square
    // between them.
    const std::pair<int, int> windows[] = {{1280, 720},  {3840, 2160}, {1920, 1200},
                                           {2560, 1080}, {1280, 1024}, {1024, 768},
                                           {900, 900},   {768, 1024},  {720, 1280}};
    // The flood's button set is the tallest of the menu's.
    GameHarness game(SavedGame{.floodModeUnlocked = true});
    game.reachMainMenu();
    makeSavingFail(game);
    const auto coversNone = [&](std::string_view screen, std::initializer_list<std::string_view> controls) {
        for (const auto& [width, height] : windows) {
            game.resize(width, height);
            // The step lets the layout follow the new size before any bounds are read.
            game.step();
            const Rectangle plate = notice().plate().getBounds(&game.stage());
            // Touching the window's edge is allowed: at 1280 by 720 the plate's right side may be
            // at 1280 but not beyond.
            EXPECT_TRUE(plate.left() >= 0 && plate.top() >= 0 && plate.right() <= width &&
                        plate.bottom() <= height)
                << screen << " at " << width << "x" << height;
            for (const std::string_view name : controls)
                EXPECT_FALSE(plate.intersects(game.control(name).getBounds(&game.stage())))
                    << name << " on " << screen << " at " << width << "x" << height;
        }
    };
    coversNone("the menu", {"continueButton", "newGameButton", "newFloodModeGameButton", "creditsButton",
                            "muteMusicCheckBox", "muteSoundEffectsCheckBox"});
    // The same game goes on to the next screen with its saving still failing. Each round of
    // windows ends at 720 by 1280, so play begins in that shape.
    game.play();
    coversNone("play", {"moveLeftButton", "moveRightButton", "jumpButton", "pauseButton"});
    game.pressKey(Key::ESCAPE);
    game.stepSeconds(0.5);
    ASSERT_TRUE(game.hasView("pause"));
    coversNone("the pause screen", {"titleTextField", "resumeButton", "mainMenuButton", "quitButton",
                                    "muteMusicCheckBox", "muteSoundEffectsCheckBox"});
}

} // namespace
} // namespace tolva
