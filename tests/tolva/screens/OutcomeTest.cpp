/*
 * Checks what follows when a game is lost, won or finished, and what of it reaches the disk:
 * deaths, the win, the end credits, the flags of progress and saving that fails. Many tests use a
 * temporary folder as the store and either start a second game on it or read its files directly.
 * Others watch the drawing threads through hooks, which share flags with the test under a mutex
 * and are taken out before those flags go out of scope. The helpers gather text, poses and
 * distances for the comparisons.
 */
#include "harness/TemporaryFolder.h"
#include "kiv/game/graphics/gpu/DrawContext3D.h"
#include "kiv/game/graphics/gpu/DrawingAhead.h"
#include "kiv/game/graphics/gpu/TextureUtility.h"
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/mvc/ModelManager.h"
#include "kiv/mvc/ViewManager.h"
#include "platform/assets/GraphicAssets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Drawing.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Raster.h"
#include "platform/display/RasterPreparation.h"
#include "platform/display/TextField.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuSurface.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/LocalStore.h"
#include "platform/system/Application.h"
#include "support/Allocations.h"
#include "tolva/data/Content.h"
#include "tolva/data/Levels.h"
#include "tolva/data/ResourceIDs.h"
#include "tolva/game/objectBehaviors/player/PlayerParachuteBehavior.h"
#include "tolva/models/IGameModel.h"
#include "tolva/screens/Screens.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace tolva {
namespace {

namespace fs = std::filesystem;

// Joins the text of all fields in child order and puts nothing between them, so a phrase is found
// whole if it lies within one field. An object that is neither a field nor a container adds
// nothing.
std::string allText(const DisplayObject& object) {
    if (const auto* field = as<const TextField>(&object))
        return field->text();
    std::string text;
    if (const auto* container = as<const DisplayObjectContainer>(&object)) {
        for (const auto& child : container->children())
            text += allText(*child);
    }
    return text;
}

/// Steps to the first frame of the next level, and says how far she then is from a place.
double distanceOnArrival(GameHarness& game, Point place) {
    // This expectation does not end the function, which has a value to return. If no level comes,
    // the failure is recorded and the distance is still worked out.
    EXPECT_TRUE(game.stepUntil([&] { return game.hasLevel(); }));
    return (game.playerPosition() - place).length();
}

TEST(Outcome, ADeathIsSavedOnceAndSheStartsAgainAtHerCheckPointEvenAfterARestart) {
    // The place where she appears follows from this: x is 1961 + 40 = 2001 and y is -406.5 + 6 - 3
    // = -403.5. An arrival within 2 px of it passes.
    constexpr Point CHECK_POINT{1961, -406.5};
    // The turf lifts her by 3 px as soon as she appears.
    constexpr Point SPAWN = CHECK_POINT + Point{40, 6 - 3};
    const TemporaryFolder folder;
    {
        GameHarness game({.storeFolder = folder.path()});
        game.play();
        // She is set 20 px above the check point. The saving animation becoming visible tells that
        // she has crossed it and that the crossing was saved.
        game.movePlayerTo(CHECK_POINT + Point{0, -20});
        ASSERT_TRUE(game.stepUntil([&] { return game.control("savingAnimation").visible(); }, 10));
        game.step(10);
        // Kept to compare with the context of the next level, which must be the same object even
        // though the window changes its size in between.
        const auto drawContext = game.level().sceneGraph()->drawContext();
        const double playTime = game.level().elapsedTime().totalSeconds;

        fallToDeath(game);
        // The size changes after the death and before the next level, so the context that is kept
        // has to take the new width of 900.
        game.resize(900, 600);
        EXPECT_LT(distanceOnArrival(game, SPAWN), 2);
        EXPECT_EQ(game.sceneID(), "play");
        EXPECT_FALSE(game.control("moveInstructions").visible());
        EXPECT_EQ(game.level().sceneGraph()->drawContext(), drawContext);
        EXPECT_EQ(drawContext->width(), 900) << "the window changed during the fade";

        const Value record = storedGames(game).at(0);
        EXPECT_EQ(record.get<std::string>("lastCheckPointID"), "checkPoint1");
        EXPECT_EQ(record.get<int>("deaths"), 1);
        EXPECT_EQ(record.get<int>("currentCheckPointDeaths"), 1);
        EXPECT_NEAR(record.get<double>("elapsedTime"), playTime, 0.05);
    }
    GameHarness game({.storeFolder = folder.path()});
    // The restarted game must put her at the same place, already in the level that lies behind the
    // menu.
    EXPECT_LT(distanceOnArrival(game, SPAWN), 2);
    EXPECT_NE(game.findControl("continueButton"), nullptr);
    EXPECT_EQ(game.currentGame().deaths, 1);
}

TEST(Outcome, TheFadeAfterADeathShowsTheFrameInWhichSheDied) {
    GameHarness game({.draw = true});
    game.play();
    game.step(5);
    const auto& level = game.application().gpuSurface().context();
    ASSERT_TRUE(level->showsOnScreen()) << "in play, each frame goes straight onto the screen";

    // Lifts her by 70 px and then throws her down at 1200, so that the landing is what kills her.
    game.movePlayerTo(game.playerPosition() + Point{0, -70});
    game.player().getBehaviorByType<kiv::IPhysicsBehavior>()->body()->setVelocity({0, 1200});
    int keptFrames = 0;
    ASSERT_TRUE(game.stepUntil(
        [&] {
            // Frames before the death are passed over. The status is asked only while there is a
            // level, and once the level has gone the checks below run one last time and the wait
            // ends.
            if (game.hasLevel() && game.status() != LevelStatus::Lost)
                return false;
            EXPECT_FALSE(level->showsOnScreen()) << "a frame that no other follows";
            EXPECT_NE(level->presentedFrame(), nullptr);
            ++keptFrames;
            return !game.hasLevel();
        },
        5 * 60));
    // Without this the test would also pass if the checks inside the wait had not run at all.
    EXPECT_GT(keptFrames, 0);
}

TEST(Outcome, AWinUnlocksTheFloodAndTheEndLeadsToANewGame) {
    GameHarness game;
    game.play();
    // Copied before the win, because the current game is another one by the time the two are
    // compared.
    const auto wonID = game.currentGame().id();
    const Point ground = game.playerPosition();
    reachTheTop(game);
    // Compares the whole store, so any further flag in it would fail the test as well.
    EXPECT_EQ(game.stored("stats"), Value(ValueMap{{"normalModeCompleted", true}}));

    game.movePlayerTo(ground);
    ASSERT_TRUE(game.stepUntil([&] { return game.sceneID() == "start" && game.hasView("mainMenu"); }, 5));
    game.settle();
    EXPECT_EQ(menuButtons(game), (Names{"creditsButton", "floodModeButton", "playButton"}));
    // The game that was won is gone from the list, and the only one left is a new one with another
    // id.
    ASSERT_EQ(storedGames(game).size(), 1U);
    EXPECT_NE(storedGames(game)[0]["id"], Value(wonID));

    game.press("floodModeButton");
    game.settle();
    EXPECT_TRUE(game.currentGame().isFlood());
}

TEST(Outcome, TheFrameOfTheWinAllocatesNothingAndTheWinIsOnDiskAtOnce) {
    // Here before is the text of stats.json when the game starts, or nothing if there is no file,
    // and after is the exact text it must have once she has won. The last field sets the other
    // flag during play, so that the game has written the store itself before the win.
    struct Case {
        const char* store;
        std::optional<std::string> before;
        std::string after;
        bool bobbersFoundOnTheWay = false;
    };
    // Her first win adds its flag to a store that holds another, or makes the store.
    const std::vector<Case> cases{
        {"holding another flag", "{\"bobbersCollected\":true}\n",
         "{\"bobbersCollected\":true,\"normalModeCompleted\":true}\n"},
        {"not there yet", std::nullopt, "{\"normalModeCompleted\":true}\n"},
        {"written when she found the bobbers", std::nullopt,
         "{\"bobbersCollected\":true,\"normalModeCompleted\":true}\n", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.store);
        const TemporaryFolder folder;
        if (each.before)
            writeFile(folder.path() / "stats.json", *each.before);
        GameHarness game({.storeFolder = folder.path()});
        game.play();
        game.step();
        if (each.bobbersFoundOnTheWay)
            kiv::ModelManager::getModel<IGameModel>()->setBobbersCollected(true);
        // Only her height changes and x is kept. The win itself is left to the frames that follow,
        // so that its frame can be measured.
        game.movePlayerTo({game.playerPosition().x, -24100});
        // Each measured step overwrites the count and the wait ends as soon as the win is seen, so
        // what remains is the count of the last step and not a sum.
        std::size_t allocations = 0;
        ASSERT_TRUE(game.stepUntil(
            [&] {
                allocations = allocationsOf([&] { game.step(); });
                return game.status() == LevelStatus::Won;
            },
            5));
        // Reading the credits' artwork, making their copy, writing the store, the heads-up display's listener
        // for the end of its saving animation and the ending's camera took 2,690 allocations together.
        EXPECT_EQ(allocations, 0U);
        // Read while the game is still running, so the flag cannot owe its place on disk to a save
        // made on quitting.
        EXPECT_EQ(readFile(folder.path() / "stats.json"), each.after);
        // Nor is the climb that was won there to continue, however the game ends now.
        EXPECT_EQ(LocalStore(folder.path() / "profile.json").get("games").toShortString(), "[]");
    }
}

TEST(Outcome, AContextLostWhileNothingIsDrawnIsForgottenByTheLevelsStartTheWinAndTheCredits) {
    // Each case is something that happens while the window is not drawn, and that must itself
    // notice that the old context is gone.
    const struct {
        const char* what;
        void (*then)(GameHarness&);
    } cases[] = {
        {"a level's start", [](GameHarness& game) { fallToDeath(game); }},
        {"the win", [](GameHarness& game) { reachTheTop(game); }},
        {"the end credits", [](GameHarness&) { kiv::ViewManager::addView("endCredits"); }},
    };
    for (const auto& [what, then] : cases) {
        SCOPED_TRACE(what);
        // A small window keeps the drawing cheap. The pixel that is read at the end, (160, 90), is
        // its centre.
        GameHarness game({.width = 320, .height = 180, .draw = true});
        game.play();
        game.step();
        // Minimised, the window is not drawn: the new context is not seen before the window comes back.
        game.setDrawing(false);
        game.loseContext();
        then(game);
        game.step(30);
        game.setDrawing(true);
        // A death passes through a time without a level, so the picture is taken only once there
        // is one again.
        ASSERT_TRUE(game.stepUntil([&] { return game.hasLevel(); }, 5));
        game.step(2);
        EXPECT_NE(game.screenshot()->getPixel(160, 90), 0xFFFFFFU) << "the level is drawn again";
    }
}

TEST(Outcome, LeavingALevelBeforeTheParachuteOpensNeitherWaitsForItsDrawingNorLetsItDrawOn) {
    GameHarness game;
    game.play();
    // The same scale is used for the count on this thread and for the drawing ahead, as the two
    // numbers of rasters are compared at the end.
    const double scale = game.level().sceneGraph()->drawContext()->scale();
    const auto clip = kiv::TextureUtility::requireClip(graphicID("PlayerParachute"));
    // The stamps tell the parachute's drawings from all others, which the hook lets through
    // uncounted.
    std::set<std::uint64_t> parachute;
    for (const platform::Drawing* drawing : platform::GraphicAssets::drawingsOf(graphicID("PlayerParachute")))
        parachute.insert(drawing->stamp());
    const auto mainThread = std::this_thread::get_id();
    // The hook holds the mutex whenever it touches the flags and counts below. The condition wakes
    // both sides: the test, which waits for held, and the drawing thread, which waits for
    // released.
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    bool heldTooLong = false;
    int drawnAhead = 0;
    int drawnHere = 0;
    // A slow drawing: the first raster of the parachute's thread waits until the test lets it go on, or for
    // long. Others, such as the ending's frames, are drawn ahead too.
    platform::setRasterHook([&](const platform::Drawing& drawing) {
        if (!parachute.contains(drawing.stamp()))
            return;
        std::unique_lock lock(mutex);
        // Rasters on the main thread are counted and not held up. Waiting here would stop the very
        // thread that has to give the release.
        if (std::this_thread::get_id() == mainThread) {
            ++drawnHere;
            return;
        }
        // Just the first raster of the drawing thread waits. Later ones only raise the count.
        if (++drawnAhead > 1)
            return;
        held = true;
        changed.notify_all();
        // The wait gives up the mutex, so the test can take it to set released. It returns false
        // only if five seconds pass without the release, which means that the main thread was
        // itself stuck in leaving the level.
        heldTooLong = !changed.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
    });
    // The rasters of its first frame, which the drawing begins with.
    platform::releaseUnheldRasters();
    clip->gotoAndStop(1);
    BitmapData::prepareDraw(*clip, Matrix().scale(scale, scale));
    // Takes the number for the first frame and sets the counter back to 0 in one go.
    const int firstFrameRasters = std::exchange(drawnHere, 0);
    // Lets go of the rasters just made, so that the drawing thread has to make them itself and
    // enters the hook.
    platform::releaseUnheldRasters();

    as<PlayerParachuteBehavior>(game.player().getBehavior("parachute").get())->prepare(scale);
    {
        // Goes on only when the drawing is under way and held. Leaving the level before that would
        // test nothing.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::minutes(1), [&] { return held; }));
    }
    // The level is left while its drawing is still held. If leaving waited for that thread, it
    // would be stuck until the five seconds in the hook ran out.
    fallToDeath(game);
    {
        // The flag is set under the mutex, so the drawing thread cannot miss the change between
        // its check and its wait.
        const std::scoped_lock lock(mutex);
        released = true;
        changed.notify_all();
    }
    ASSERT_TRUE(game.stepUntil([&] { return game.hasLevel(); }));
    // As the game's end does, which then waits for what is left of the frame that it draws.
    kiv::DrawingAhead::endAll();
    // Taken out only after the drawing has ended, because the hook refers to local variables of
    // this test.
    platform::setRasterHook(nullptr);
    EXPECT_FALSE(heldTooLong) << "leaving the level waited for the drawing";
    EXPECT_GT(firstFrameRasters, 0);
    // The raster that was held and the rest of its frame may still be finished, but no later frame
    // may be begun.
    EXPECT_LE(drawnAhead, firstFrameRasters) << "it drew on after the level had gone";
}

TEST(Outcome, TheSecretRoomCanBePausedThoughItHasNoStatus) {
    GameHarness game;
    game.play();
    // The secret room is entered directly, and Escape must pause it just as it pauses the climb.
    game.enterLevel(Levels::SECRET);
    EXPECT_EQ(game.level().id(), Levels::SECRET);
    game.pressKey(Key::ESCAPE);
    EXPECT_TRUE(game.levelModel().paused());
}

TEST(EndCredits, ScrollEveryPageAwayAndWarnOfSnakesOnlyAfterAFlood) {
    for (const auto type : {GameTypes::NORMAL, GameTypes::FLOOD}) {
        GameHarness game(SavedGame{.type = type});
        game.play();
        const auto credits = as<MovieClip>(kiv::ViewManager::addView("endCredits"));
        game.step();
        // The credits start with their top at 700 and have it at 500 after 120 more frames, so
        // they scroll up by 200 in that time.
        EXPECT_NEAR(credits->getBounds(nullptr).top(), 700, 0.01);
        game.step(120);
        EXPECT_NEAR(credits->getBounds(nullptr).top(), 500, 0.01);
        // The stage itself is found at the middle of the credits, so they do not catch the
        // pointer.
        EXPECT_EQ(&game.stage().pointerTargetAt(credits->getBounds(&game.stage()).center()), &game.stage());

        // The credits must scroll on to their end although the level beneath them is paused.
        game.levelModel().setPaused(true);
        ASSERT_TRUE(game.stepUntil([&] { return !game.hasView("endCredits"); }, 80 * 60));
        EXPECT_EQ(credits->parent(), nullptr);
        EXPECT_EQ(credits->currentFrame(), credits->totalFrames());
        // Both sides are true or false, so this fails if the warning is missing after a flood and
        // also if it shows after a normal game.
        EXPECT_EQ(allText(*credits).find("Watch out for snakes!") != std::string::npos,
                  type == GameTypes::FLOOD);
    }
}

TEST(EndCredits, DrawEachPageAheadSoThatTheFrameInWhichItComesOnlyUploadsIt) {
    GameHarness game({.width = 320, .height = 180, .draw = true});
    game.play();
    game.levelModel().setPaused(true);
    const auto credits = as<MovieClip>(kiv::ViewManager::addView("endCredits"));
    std::vector<std::size_t> arrivals;
    // The limit on frames ends the loop even if the credits do not go away. The count of arrivals
    // below then shows whether pages were missed.
    while (game.hasView("endCredits") && game.frame() < 80 * 60) {
        // The page is read before and after the step, so the allocations noted are those of the
        // very step that brought the new page.
        const int page = credits->currentFrame();
        const std::size_t allocations = allocationsOf([&] { game.step(); });
        if (credits->currentFrame() != page)
            arrivals.push_back(allocations);
    }
    // The first page is there from the start, so a clip of n pages has n - 1 arrivals. This is
    // also why index 0 is reported as page 2.
    ASSERT_EQ(std::ssize(arrivals), credits->totalFrames() - 1);
    // Laying out and painting a page's lines makes thousands; its texture, a few in the driver.
    for (std::size_t page = 0; page < arrivals.size(); ++page)
        EXPECT_LT(arrivals[page], 100U) << "page " << page + 2;
}

/// What a drawing thread reads of an object and of all within it.
std::string poseOf(const DisplayObject& object) {
    const Matrix& matrix = object.matrix();
    std::ostringstream pose;
    // Puts place, scale, visibility and the number of filters into text, with each child in
    // brackets, so that two poses can be compared as strings and a difference can be read in the
    // message.
    pose << matrix.a << ' ' << matrix.b << ' ' << matrix.c << ' ' << matrix.d << ' ' << matrix.tx << ' '
         << matrix.ty << ' ' << object.visible() << ' ' << object.filters().size();
    if (const auto* container = as<const DisplayObjectContainer>(&object)) {
        for (const auto& child : container->children())
            pose << " (" << poseOf(*child) << ")";
    }
    return pose.str();
}

TEST(EndCredits, APageThatTakesLongerToDrawThanTheOneBeforeItToScrollIsLeftAloneUntilItIsDrawn) {
    GameHarness game;
    game.play();
    game.levelModel().setPaused(true);
    // The stamps of the credits' own drawings, by which the hook leaves everything else that is
    // drawn ahead alone.
    std::set<std::uint64_t> drawings;
    for (const platform::Drawing* drawing : platform::GraphicAssets::drawingsOf(graphicID("EndCreditsView")))
        drawings.insert(drawing->stamp());
    const auto mainThread = std::this_thread::get_id();
    // Holds one list of objects for each later page that brings any. The lists share ownership, so
    // the objects can still be looked at after the credits have gone.
    std::vector<std::vector<std::shared_ptr<const DisplayObject>>> pages;
    std::mutex mutex;
    std::condition_variable changed;
    bool mainWaits = false;
    int held = 0;
    std::vector<std::string> changes;
    std::vector<std::string> arrivals;
    // The slowest drawing: each raster of the pages' drawing thread waits until the main thread waits for it.
    platform::RasterPreparer::setWaitHook([&](bool waiting) {
        // Called with whether the main thread is waiting for a page. The held raster wakes at each
        // change and goes on once this is true.
        const std::scoped_lock lock(mutex);
        mainWaits = waiting;
        changed.notify_all();
    });
    platform::setRasterHook([&](const platform::Drawing& drawing) {
        // The main thread must not be held, since the wait below ends only when that thread waits
        // for the drawing.
        if (std::this_thread::get_id() == mainThread || !drawings.contains(drawing.stamp()))
            return;
        std::unique_lock lock(mutex);
        ++held;
        // The page that is drawn is the first that has not come yet.
        const auto page =
            std::ranges::find_if(pages, [](const auto& objects) { return !objects[0]->parent(); });
        const auto poseOfPage = [&] {
            std::string pose;
            // When all pages have come there is none left to find, and the last one is watched
            // instead.
            for (const auto& object : page == pages.end() ? pages.back() : *page)
                pose += poseOf(*object) + "; ";
            return pose;
        };
        // The pose is taken before and after the wait. The mutex is free in between, so the main
        // thread scrolls on, and any difference means that it touched the page while this thread
        // was drawing it.
        const std::string before = poseOfPage();
        // A minute without the main thread waiting is noted among the changes, so the test fails
        // with a reason instead of hanging.
        if (!changed.wait_for(lock, std::chrono::minutes(1), [&] { return mainWaits; }))
            changes.emplace_back("never waited for");
        if (const std::string after = poseOfPage(); after != before)
            changes.push_back(before + "\nbecame\n" + after);
        // The page had no parent when the wait began. If it has one now, it was put on the stage
        // before it was drawn. The first list belongs to page 2, hence the + 2.
        if (page != pages.end() && (*page)[0]->parent())
            arrivals.push_back("page " + std::to_string(page - pages.begin() + 2));
    });

    const auto credits = as<MovieClip>(kiv::ViewManager::addView("endCredits"));
    {
        // Drawing may begin as soon as the view is added, so the mutex keeps the hook from reading
        // the pages while they are being listed.
        const std::scoped_lock lock(mutex);
        // Starts at 2, because the objects of the first page are in place from the start and do
        // not arrive.
        for (int frame = 2; frame <= credits->totalFrames(); ++frame) {
            if (auto objects = credits->arrivingOn(frame); !objects.empty())
                pages.push_back(std::move(objects));
        }
    }
    ASSERT_GT(pages.size(), 1U);
    ASSERT_TRUE(game.stepUntil([&] { return !game.hasView("endCredits"); }, 80 * 60));
    // The ending's frames are drawn ahead too, and may still be in the hook, which reads what goes next.
    kiv::DrawingAhead::endAll();
    platform::setRasterHook(nullptr);
    platform::RasterPreparer::setWaitHook(nullptr);
    EXPECT_GT(held, 1) << "the pages were drawn on their thread";
    EXPECT_THAT(changes, testing::IsEmpty()) << "a page changed while it was drawn";
    EXPECT_THAT(arrivals, testing::IsEmpty()) << "a page came while it was drawn";
}

TEST(Progress, TheBobbersAreOnDiskAtOnceAndAFloodWinAloneUnlocksNothing) {
    GameHarness game;
    game.reachMainMenu();
    IGameModel& model = game.gameModel();
    model.setBobbersCollected(true);
    // Read straight after the setter, with no frame and no quit between them, so the setter itself
    // must have saved.
    EXPECT_EQ(game.stored("stats")["bobbersCollected"], Value(true));

    model.completeGame();
    EXPECT_FALSE(model.floodModeLocked());
    // Takes back the unlock that was just gained, so that the flood win is judged by itself. In
    // the store the bobbers then read false and are not missing, and the flag of the normal win is
    // not there at all.
    model.clearProfile();
    model.startNewGame(GameTypes::FLOOD);
    model.saveWin();
    EXPECT_TRUE(model.floodModeLocked());
    EXPECT_EQ(game.stored("stats"),
              Value(ValueMap{{"bobbersCollected", false}, {"floodModeCompleted", true}}));
}

TEST(Progress, AFlagOfAnotherKindIsNamedKeptAsideAndCountsAsNotSet) {
    // Each pair is the value as it stands in the file and as the message must show it: a string
    // loses its quotes, while a number and null stay as they are.
    const std::pair<const char*, const char*> values[] = {{R"("yes")", "yes"}, {"1", "1"}, {"null", "null"}};
    // Found at the start, or in a file put in place of the game's own while it runs.
    for (const bool whileRunning : {false, true}) {
        for (const auto& [value, shown] : values) {
            const TemporaryFolder folder;
            const fs::path stats = folder.path() / "stats.json";
            const std::string bytes = R"({"normalModeCompleted":)" + std::string(value) + "}";
            if (!whileRunning)
                writeFile(stats, bytes);
            // Capturing starts before the game is built, since a file that is there from the start
            // may be reported as early as that.
            testing::internal::CaptureStderr();
            GameHarness game({.storeFolder = folder.path()});
            game.reachMainMenu();
            if (whileRunning) {
                // Written under another name and then renamed, so that the finished file replaces
                // the game's own in a single step. The setter that follows makes the game save,
                // and so meet the file.
                writeFile(folder.path() / "restored", bytes);
                fs::rename(folder.path() / "restored", stats);
                game.gameModel().setBobbersCollected(true);
            }
            EXPECT_THAT(testing::internal::GetCapturedStderr(),
                        testing::HasSubstr("The progress flag \"normalModeCompleted\" in " + stats.string() +
                                           " cannot be read: expected true or false, found " + shown +
                                           ". It counts as not set"))
                << value << whileRunning;
            EXPECT_TRUE(game.gameModel().floodModeLocked()) << value << whileRunning;
            // The value that could not be read must still be found in the file set aside, exactly
            // as it was.
            EXPECT_EQ(parseJson(readFile(folder.path() / "stats.json.corrupt"))["normalModeCompleted"],
                      parseJson(value))
                << value << whileRunning;
            if (whileRunning) {
                // The new file holds only the flag set since, and nothing of the one that counted
                // as not set.
                EXPECT_EQ(parseJson(readFile(stats)), Value(ValueMap{{"bobbersCollected", true}})) << value;
            }
        }
    }
}

TEST(Progress, AnUnlockIsNeverLostToAStatsFileRemovedOrRestoredWhileTheGameRuns) {
    const struct {
        const char* name;
        std::optional<std::string> restored;
    } cases[] = {{"removed", std::nullopt},
                 {"restored from before the win", R"({"normalModeCompleted":false})"}};
    for (const auto& [name, restored] : cases) {
        const TemporaryFolder folder;
        const fs::path stats = folder.path() / "stats.json";
        // Then a quit, the next save of the stats and a quit, or the end that a display taken away makes,
        // which tears nothing down.
        enum class Then { Quit, SaveAndQuit, StoresWritten };
        for (const Then then : {Then::Quit, Then::SaveAndQuit, Then::StoresWritten}) {
            SCOPED_TRACE(testing::Message() << name << ", then " << static_cast<int>(then));
            // All three rounds share the folder, so the file of the round before is removed.
            // Otherwise its unlock would make this round pass.
            fs::remove(stats);
            testing::internal::CaptureStderr();
            {
                GameHarness game({.storeFolder = folder.path()});
                game.reachMainMenu();
                game.gameModel().startNewGame(GameTypes::NORMAL);
                game.gameModel().saveWin();
                // The win has been saved by now. Its file is taken away, or replaced by an older
                // one, behind the back of the running game, which must still know of the unlock.
                fs::remove(stats);
                if (restored)
                    writeFile(stats, *restored);
                if (then == Then::SaveAndQuit)
                    game.gameModel().setBobbersCollected(true);
                EXPECT_FALSE(game.gameModel().floodModeLocked());
                if (then == Then::StoresWritten) {
                    // Neither call is followed by a quit: the file is read while the game still
                    // exists, so these two alone must have put the flag back on disk.
                    Content::save();
                    EXPECT_TRUE(Application::current().saveStores());
                    EXPECT_FALSE(game.gameModel().floodModeLocked());
                    EXPECT_EQ(LocalStore(stats).get("normalModeCompleted").toShortString(), "true");
                }
            }
            // Ends the capture and drops what was said. This test is about the flag and not about
            // the messages.
            testing::internal::GetCapturedStderr();
            // A new game knows only what is on disk, so this shows that the unlock was written
            // back and not just remembered.
            GameHarness next({.storeFolder = folder.path()});
            next.reachMainMenu();
            EXPECT_FALSE(next.gameModel().floodModeLocked());
        }
    }
}

TEST(Progress, AnUnlockThatAnotherCopyKeptBesideTheStatsShowsAtTheStart) {
    const TemporaryFolder folder;
    // As a copy whose lock another took leaves it after a win.
    writeFile(folder.path() / "stats.json.from-another-copy", R"({"normalModeCompleted":true})");
    testing::internal::CaptureStderr();
    GameHarness game({.storeFolder = folder.path()});
    game.reachMainMenu();
    const std::string said = testing::internal::GetCapturedStderr();
    // The folder holds no stats.json of its own, so the unlock can only have come from the file
    // kept beside it.
    EXPECT_FALSE(game.gameModel().floodModeLocked());
    EXPECT_THAT(said, testing::HasSubstr("stats.json.from-another-copy. This copy has taken that in"));
}

TEST(Progress, ARecordReadsBackEqualAndSharesNoState) {
    GameHarness game;
    game.reachMainMenu();
    // The value can be changed through set although it is const, so a record that merely kept it
    // would change along with it. That is what the end of this test tries.
    const Value state = ValueMap{{"crossed", true}};
    // The death adds 2 seconds and the check point 12.5, which makes the 14.5 below. The death
    // stays in the total of 1, while the count for the current check point goes back to 0 at the
    // new one.
    game.gameModel().saveDeath(2);
    game.gameModel().saveCheckPoint("checkPoint3", state, 12.5);
    const Value record = game.currentGame().serializeToObject();
    EXPECT_EQ(record["elapsedTime"], Value(14.5));
    EXPECT_EQ(record["deaths"], Value(1));
    EXPECT_EQ(record["currentCheckPointDeaths"], Value(0));

    GameState read;
    read.deserializeFromObject(record);
    const auto copy = game.currentGame().clone().object<GameState>();
    // Changes the original after it was saved, written out and cloned. None of the three may
    // follow it.
    state.set("crossed", false);
    EXPECT_EQ(record["objectStates"]["checkPoint3"]["crossed"], Value(true));
    EXPECT_EQ(read.serializeToObject(), record);
    EXPECT_EQ(copy->serializeToObject(), record);
}

TEST(Progress, WhenSavingFailsItSaysSoAndPlayGoesOnFromMemory) {
    const TemporaryFolder folder;
    // A plain file stands where the path of the store needs a folder, so no folder can be made
    // beneath it and every save must fail.
    writeFile(folder.path() / "file", "");
    testing::internal::CaptureStderr();
    {
        GameHarness game({.storeFolder = folder.path() / "file" / "stores"});
        game.play();
        game.step(30);
        fallToDeath(game);
        game.settle();
        // The death is counted in memory, and the game has gone on past it with nothing on disk to
        // read back.
        EXPECT_EQ(game.currentGame().deaths, 1);
    }
    // Read after the game has been torn down, so messages from its last attempt to save are
    // included. The one that names the store of the games must be among them.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("profile.json"));
}

} // namespace
} // namespace tolva
