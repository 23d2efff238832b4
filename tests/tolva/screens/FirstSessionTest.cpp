/*
 * Plays a first session from the splash screen to the second checkpoint, quits, and continues in a
 * new harness on the same folder. The script is written once against Hands, and playTwoSessions
 * runs it with the keyboard or with two fingers. After each stage the stored game is compared with
 * a Progress. Fatal failures return only from the function they occur in, so calls to the stages
 * are wrapped to stop the test.
 */
#include "harness/TemporaryFolder.h"
#include "routes/Trip.h"
#include "tolva/screens/Screens.h"

namespace tolva {
namespace {

using routes::Keys;

constexpr Point START{188, -43.5};
constexpr Point FIRST_SPAWN{2001, -400.5};
constexpr Point SECOND_SPAWN{2899, -985.5};

/// One way of playing. Where the menus offer no key, the keyboard's player uses the pointer.
class Hands {
public:
    explicit Hands(GameHarness& game) : _game(game) {}
    virtual ~Hands() = default;

    /// Holds these controls for one frame.
    virtual void hold(Keys keys) = 0;
    virtual void startPlaying() = 0;
    virtual void pause() = 0;
    virtual void leavePauseForMainMenu() = 0;
    virtual void leaveCredits() = 0;

protected:
    GameHarness& _game;
};

// TOUCH is read by playTwoSessions before a player exists, to set up the harness for the right
// kind of input.
class OnTheKeys final : public Hands {
public:
    static constexpr bool TOUCH = false;
    using Hands::Hands;

    void hold(Keys keys) override { routes::press(_game, keys); }
    void startPlaying() override { _game.pressKey(Key::UP); }
    void pause() override { _game.pressKey(Key::ESCAPE); }
    void leaveCredits() override { _game.pressKey(Key::ENTER); }

    void leavePauseForMainMenu() override {
        _game.pressKey(Key::DOWN);
        _game.pressKey(Key::ENTER);
    }
};

/// One thumb slides between the move buttons while the other taps the jump button.
class TwoThumbs final : public Hands {
public:
    static constexpr bool TOUCH = true;
    using Hands::Hands;

    // Both thumbs are placed before the step, so a change of direction and a jump count in the
    // same frame. The step belongs here, as playLeg advances the game through hold alone.
    void hold(Keys keys) override {
        place(RUNNING_THUMB, keys.direction < 0   ? "moveLeftButton"
                             : keys.direction > 0 ? "moveRightButton"
                                                  : "");
        place(JUMPING_THUMB, keys.jump ? "jumpButton" : "");
        _game.step();
    }

    void startPlaying() override { _game.press("playButton"); }
    void pause() override { _game.press("pauseButton"); }
    void leavePauseForMainMenu() override { _game.press("mainMenuButton"); }
    void leaveCredits() override { _game.press("backButton"); }

private:
    static constexpr int RUNNING_THUMB = 0;
    static constexpr int JUMPING_THUMB = 1;

    /// Without a button the thumb is lifted.
    void place(int thumb, std::string_view button) {
        // Where the thumb was last put, because lifting it has to be reported at that point.
        std::optional<Point>& position = _positions[thumb];
        if (button.empty()) {
            if (position)
                _game.fingerUp(thumb, *std::exchange(position, std::nullopt));
        } else if (const Point target = _game.centerOf(button); std::exchange(position, target)) {
            // The exchange in the condition has stored the new target and told whether the thumb
            // was already down. Going from no button to left, to right and back to none thus gives
            // down, move and up.
            _game.moveFinger(thumb, target);
        } else {
            _game.fingerDown(thumb, target);
        }
    }

    std::optional<Point> _positions[2];
};

/// Lets her come to rest, and plays the route of a leg until the checkpoint at its end has been saved.
void playLeg(GameHarness& game, Hands& hands, int leg) {
    // The keys of a route are played frame by frame, so she has to start from rest for them to
    // lead to the same places.
    game.stepSeconds(2);
    for (const routes::Hop& hop : routes::Trip::ofLeg(leg).route()) {
        for (const Keys keys : hop.keys) {
            hands.hold(keys);
            ASSERT_TRUE(game.hasLevel()) << "she fell on the way to " << hop.stop;
        }
    }
    // Lets go of the controls for one frame, in which the saving animation must already show.
    hands.hold({});
    EXPECT_TRUE(game.control("savingAnimation").visible());
    game.stepSeconds(0.5);
}

void runOffTheEdge(GameHarness& game, Hands& hands) {
    // The limit of 300 frames ends the loop if she never falls; the assertion after it then
    // reports that.
    for (int frame = 0; frame < 300 && game.hasLevel(); ++frame)
        hands.hold({.direction = 1});
    ASSERT_FALSE(game.hasLevel());
    hands.hold({});
    game.settle();
}

// The defaults describe a game that has just begun, so an empty Progress is what a new profile
// must match.
struct Progress {
    std::optional<std::string> lastCheckPoint;
    Names crossed;
    int deaths = 0;
    int deathsSinceCheckPoint = 0;
};

/// Checks the file of the profile, and returns the only game in it.
Value expectStored(const GameHarness& game, const Progress& expected) {
    EXPECT_EQ(storedGames(game).size(), 1U);
    const Value record = storedGames(game).at(0);
    EXPECT_EQ(record.get<std::string>("type"), "normal");
    // Without a checkpoint the record has no such entry, which compares equal to the empty
    // optional.
    EXPECT_EQ(record.find<std::string>("lastCheckPointID"), expected.lastCheckPoint);
    EXPECT_EQ(record.get<int>("deaths"), expected.deaths);
    EXPECT_EQ(record.get<int>("currentCheckPointDeaths"), expected.deathsSinceCheckPoint);

    Names crossed;
    // The states may be missing from the record, in which case no checkpoint counts as crossed.
    if (const Value states = record["objectStates"]; !states.isNull()) {
        for (const auto& entry : states.map()) {
            if (entry.value["behaviors"]["checkPoint"]["crossed"] == Value(true))
                crossed.push_back(entry.key);
        }
    }
    EXPECT_EQ(crossed, expected.crossed);
    return record;
}

void expectStandingAt(const GameHarness& game, Point place) {
    // Allows a few pixels for how she settles on the ground.
    EXPECT_LT((game.playerPosition() - place).length(), 5);
}

void beginANewGame(GameHarness& game, Hands& hands) {
    EXPECT_FALSE(game.hasLevel()) << "the splash screen comes first";
    game.reachMainMenu();
    EXPECT_EQ(menuButtons(game), (Names{"creditsButton", "playButton"}));
    expectStored(game, {});
    expectStandingAt(game, START);

    hands.startPlaying();
    game.settle();
    ASSERT_TRUE(game.hasView("hud"));
}

void climbWithOneFall(GameHarness& game, Hands& hands) {
    ASSERT_NO_FATAL_FAILURE(playLeg(game, hands, 0));
    const Value first = expectStored(game, {"checkPoint1", {"checkPoint1"}});
    EXPECT_GT(first.get<double>("elapsedTime"), 0);

    ASSERT_NO_FATAL_FAILURE(runOffTheEdge(game, hands));
    expectStandingAt(game, FIRST_SPAWN);
    // The fall counts in both numbers. After the next checkpoint the total is still 1, while the
    // count since the last checkpoint is back to 0.
    const Value fallen = expectStored(game, {"checkPoint1", {"checkPoint1"}, 1, 1});
    EXPECT_GT(fallen.get<double>("elapsedTime"), first.get<double>("elapsedTime"));

    ASSERT_NO_FATAL_FAILURE(playLeg(game, hands, 1));
    const Value second = expectStored(game, {"checkPoint2", {"checkPoint1", "checkPoint2"}, 1, 0});
    EXPECT_GT(second.get<double>("elapsedTime"), fallen.get<double>("elapsedTime"));
}

void readTheCreditsAndQuit(GameHarness& game, Hands& hands) {
    hands.pause();
    game.settle();
    ASSERT_TRUE(game.levelModel().paused());
    hands.leavePauseForMainMenu();
    game.settle();
    game.press("creditsButton");
    game.settle();
    ASSERT_TRUE(game.hasView("credits"));
    hands.leaveCredits();

    // The game is taken up again so that the second pause can reach the quit button.
    game.play();
    hands.pause();
    game.settle();
    game.press("quitButton");
    EXPECT_TRUE(game.hasExited());
}

template <class Player>
void playTwoSessions() {
    // Declared first and so destroyed last, after both harnesses that use it.
    const TemporaryFolder folder;
    const HarnessOptions options{.touch = Player::TOUCH, .storeFolder = folder.path()};
    Value lastSaved;
    {
        // The inner scope ends this game before the next one opens the same folder, so what the
        // second finds has come from storage.
        GameHarness game(options);
        Player hands(game);
        ASSERT_NO_FATAL_FAILURE(beginANewGame(game, hands));
        ASSERT_NO_FATAL_FAILURE(climbWithOneFall(game, hands));
        lastSaved = storedGames(game).at(0);
        ASSERT_NO_FATAL_FAILURE(readTheCreditsAndQuit(game, hands));
    }

    GameHarness game(options);
    Player hands(game);
    game.reachMainMenu();
    EXPECT_EQ(menuButtons(game), (Names{"continueButton", "creditsButton", "newGameButton"}));
    game.play();
    // Continuing must leave the record exactly as it was after the second checkpoint; the visit to
    // the credits and the restart add nothing.
    EXPECT_EQ(storedGames(game), ValueArray{lastSaved});
    expectStandingAt(game, SECOND_SPAWN);
    // A last check that the controls reach the continued game: holding left must read as -1.
    hands.hold({.direction = -1});
    EXPECT_EQ(runInput(game), -1);
}

TEST(FirstSession, ByKeysFromTheSplashToContinuingAfterARestart) {
    playTwoSessions<OnTheKeys>();
}

TEST(FirstSession, ByTwoFingersFromTheSplashToContinuingAfterARestart) {
    playTwoSessions<TwoThumbs>();
}

} // namespace
} // namespace tolva
