/*
 * Plays the game at random from a seed and stops at intervals to see whether a sensible player
 * could still go on. A Visit derives its start, save and machine from remainders of the seed, then
 * alternates stretches of the monkey's acts with inspections. Each frame that goes through
 * Visit::step() is checked as well. A broken rule throws, and playAtRandom() reports it with the
 * seed and the tallies, so that the same play can be run again.
 */
#include "kiv/game/levels/LevelSceneGraph.h"
#include "kiv/mvc/ViewManager.h"
#include "kiv/settings/MusicSettings.h"
#include "kiv/settings/SettingsManager.h"
#include "tolva/data/Levels.h"
#include "tolva/screens/Screens.h"
#include "tolva/stress/Amount.h"
#include "tolva/stress/Monkey.h"

#include <iostream>

namespace tolva {
namespace {

constexpr int CHECK_POINTS = 28;
/// The starts are numbered like the checkpoints, from 0 for a first start. These two follow.
constexpr int SECRET_ROOM = CHECK_POINTS + 1;
constexpr int ENDING = CHECK_POINTS + 2;
// This makes 31 starts, from 0 to 30, of which 29 is the secret room and 30 the ending.
constexpr int STARTS = ENDING + 1;

constexpr int FRAMES_BETWEEN_INSPECTIONS = 400;
/// Real OpenGL ES has all artwork drawn anew at each resize, which takes far longer than the play.
constexpr int SEEDS_PER_DRAWN_VISIT = 25;
constexpr int FRAMES_BETWEEN_PICTURES = 50;
/// In seconds of the level's clock, with much to spare.
constexpr double LONGEST_ENDING = 300;

void require(bool condition, const std::string& complaint) {
    if (!condition)
        throw Error(complaint);
}

/// One seed's random play: where it starts, on what kind of machine, and all that the monkey does.
class Visit {
public:
    // Seeds 0, 25 and 50 draw; none of the seeds named in the first two tests does.
    explicit Visit(int seed) : _seed(seed), _draws(seed % SEEDS_PER_DRAWN_VISIT == 0) {}

    /// It goes on beyond that many frames while the ending lasts. Whatever goes wrong is an error.
    void run(int frames) {
        begin();
        // The length is looked at only between stretches, so even 1 frame asked for gives a
        // stretch of 400 unless the game exits. While _wonAt is set, the visit goes on however
        // many frames have passed.
        while (_frames < frames || _wonAt) {
            for (int frame = 0; frame < FRAMES_BETWEEN_INSPECTIONS && !_game->hasExited(); ++frame) {
                _monkey->act();
                step();
                ++_frames;
            }
            if (!_game->hasExited())
                inspect();
            // Asked again because the game may also exit during the inspection.
            if (_game->hasExited())
                launch();
        }
    }

    std::string summary() const {
        std::string text = "seed " + std::to_string(_seed) + ": frames " + std::to_string(_frames);
        for (const auto& [what, count] : _tally)
            text += ", " + what + " " + std::to_string(count);
        return text;
    }

private:
    void begin() {
        // Seed 50 gives start 19, thus checkPoint19, in a normal game without flood mode unlocked
        // but with the bobbers, since 50 leaves 2 by 3 and 0 by 5. Seed 31 gives 0 and starts
        // without a save.
        const int start = _seed % STARTS;
        if (start == 0)
            return launch();
        launch(SavedGame{.checkPoint = "checkPoint" + std::to_string(std::min(start, CHECK_POINTS)),
                         .type = _seed % 3 == 0 ? GameTypes::FLOOD : GameTypes::NORMAL,
                         .floodModeUnlocked = _seed % 3 == 1,
                         .bobbersCollected = _seed % 5 == 0});
        // The last two starts, both saved at checkPoint28, go on from within the level. For the
        // others the monkey acts from the launch on.
        if (start > CHECK_POINTS)
            _game->play();
        if (start == SECRET_ROOM)
            _game->enterLevel(Levels::SECRET);
        if (start == ENDING)
            leapFromTheLastLedge();
    }

    /// Without a save, on what the last launch has left in the stores.
    void launch(const std::optional<SavedGame>& save = {}) {
        // Each launch gets a number of its own, so a relaunch does not repeat the same play: seed
        // 3 uses 3000, then 3001.
        const auto seed = static_cast<unsigned>(_seed * 1000 + _tally["launches"]++);
        // The start time moves on by 1000 for each frame played, so a relaunch never starts
        // earlier than the launch before it.
        const HarnessOptions options{.draw = _draws,
                                     .touch = _seed % 2 == 1,
                                     .dotsPerInch = _seed % 7 == 0 ? 288.0 : 96.0,
                                     .seed = seed,
                                     .startTime = HarnessOptions().startTime + _frames * 1000.0,
                                     .storeFolder = _stores.path()};
        // The monkey holds a reference to the game, so it goes before the game is replaced. The
        // emplace destroys the old game before it builds the new one on the same folder.
        _monkey.reset();
        save ? _game.emplace(*save, options) : _game.emplace(options);
        _game->setDrawing(false);
        _monkey.emplace(*_game, seed);
        // The time noted belongs to the clock of a level that is gone.
        _wonAt.reset();
    }

    void leapFromTheLastLedge() {
        _game->movePlayerTo({4050, -23960});
        // These frames bypass Visit::step(), so they are neither checked nor tallied. The first
        // step() that finds the level won sets _wonAt.
        _game->step(60);
        _game->pressKey(Key::UP);
        require(_game->stepUntil([&] { return _game->status() == LevelStatus::Won; }),
                "The leap did not win");
    }

    void step(int frames = 1) {
        for (; frames > 0 && !_game->hasExited(); --frames) {
            const bool drawing = _draws && _game->frame() % FRAMES_BETWEEN_PICTURES == 0;
            // Noted before the frame, so that a load counts once, in the frame in which the level
            // appears.
            const bool hadLevel = _game->hasLevel();
            _game->setDrawing(drawing);
            _game->step();
            _game->setDrawing(false);
            _tally["pictures"] += drawing;
            _tally["loads"] += !hadLevel && _game->hasLevel();
            checkScreens();
            watchEnding();
        }
    }

    void checkScreens() {
        int screens = 0;
        for (const char* id : {"mainMenu", "credits", "hud", "pause"}) {
            screens += _game->hasView(id);
            _tally[id] += _game->hasView(id);
        }
        // Exactly one screen belongs to a scene, and none to the time between scenes, when the
        // scene's ID is empty.
        require(screens == (_game->sceneID().empty() ? 0 : 1),
                std::to_string(screens) + " screens are running at once");
        if (!_game->hasLevel())
            return;
        const bool covered = _game->hasView("pause") || _game->hasView("credits");
        // This holds both ways: paused under the pause or credits screen, running without them.
        require(_game->levelModel().paused() == covered,
                covered ? "The level runs under a screen that pauses it" : "The level is frozen");
        // The distance is from the origin. The last ledge is about 24,300 away, so this leaves
        // twice that.
        require(_game->playerPosition().length() < 50'000, "She has left the world");
    }

    void watchEnding() {
        if (!_game->hasLevel() || _game->status() != LevelStatus::Won) {
            // Adds 1 only when an ending was being watched, and clears the time so that run() may
            // stop.
            _tally["endings"] += std::exchange(_wonAt, {}).has_value();
            return;
        }
        const double now = _game->level().elapsedTime().totalSeconds;
        // Keeps the first time seen: won at 100, the ending may last until just before 400.
        _wonAt = _wonAt.value_or(now);
        require(now - *_wonAt < LONGEST_ENDING, "The ending does not end");
    }

    /// A sensible player takes over, who must be able to get back into a game that obeys.
    void inspect() {
        _monkey->letGo();
        // Gives the game two frames to take in the releases before she is expected to stand still.
        step(2);
        if (_game->hasExited())
            return;
        require(!steers() || _game->levelModel().paused() || runInput(*_game) == 0, "She runs by herself");

        _game->setActive(true);
        // The monkey may have left a window of 1 by 1, so the presses below first get a stage of
        // usable size.
        if (_game->stage().stageWidth() < 200 || _game->stage().stageHeight() < 200)
            _game->resize(800, 600);
        returnToPlay();
        checkControls();
        const bool silent = std::ranges::none_of(_game->playingSounds(), [](const auto& sound) {
            return sound.name.find(".music.") != std::string::npos;
        });
        require(!silent || !expectsMusic(), "The music has not come back");
        ++_tally["inspections"];
    }

    void returnToPlay() {
        // The order is the preference where several are found: a new game is cancelled before
        // continuing or playing is tried.
        constexpr const char* WAYS_BACK[] = {"resumeButton", "backButton", "cancelNewGameButton",
                                             "continueButton", "playButton"};
        // The hud is looked for before each press, so the way back may take four presses at most.
        for (int presses = 0; presses < 5; ++presses) {
            step();
            _game->settle();
            if (_game->hasView("hud"))
                return;
            const auto way =
                std::ranges::find_if(WAYS_BACK, [&](auto name) { return _game->findControl(name); });
            require(way != std::end(WAYS_BACK), "A screen has no way back");
            _game->press(*way);
        }
        throw Error("A screen cannot be left");
    }

    /// She may die at any moment of it.
    void checkControls() {
        for (const auto& [key, direction] : {std::pair{Key::LEFT, -1}, {Key::RIGHT, 1}}) {
            // One frame must be enough for a key to be obeyed, and one for its release. steers()
            // is asked anew after each, since a dead or missing player proves nothing.
            _game->keyDown(key);
            step();
            require(!steers() || runInput(*_game) == direction, "She does not obey a key");
            _game->keyUp(key);
            step();
            require(!steers() || runInput(*_game) == 0, "She runs on after a key");
        }
    }

    bool steers() const {
        return _game->hasLevel() &&
               _game->player().getBehaviorByType<PlayerMovementBehavior>()->inputEnabled();
    }

    bool expectsMusic() const {
        // Silence is accepted in the secret room, during the ending and when the music is muted.
        return _game->hasLevel() && _game->level().id() == Levels::MAIN && !_wonAt &&
               !kiv::SettingsManager::getSettings<kiv::MusicSettings>()->muted();
    }

    int _seed;
    bool _draws;
    // Members are destroyed in reverse order, so the folder outlives the game that stores in it,
    // and the game outlives the monkey.
    TemporaryFolder _stores;
    std::optional<GameHarness> _game;
    std::optional<Monkey> _monkey;
    /// Those in which the monkey had its way.
    int _frames = 0;
    std::optional<double> _wonAt;
    std::map<std::string, int> _tally;
};

void playAtRandom(int seed, int frames) {
    // Stands outside the try block, so that the summary is still there when the run fails.
    Visit visit(seed);
    try {
        visit.run(frames);
        std::cout << visit.summary() << std::endl;
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << "\n" << visit.summary();
    }
}

TEST(RandomPlay, BreaksNothingInAnySection) {
    // By remainder these are a first start, four checkpoints and the secret room. Seeds 3 and 24
    // play in flood mode.
    for (const int seed : {STARTS, 3, 10, 17, 24, SECRET_ROOM})
        playAtRandom(seed, 800);
}

TEST(RandomPlay, CannotDerailTheEnding) {
    // One frame is asked for, and the ending itself keeps the visit going until it is over.
    playAtRandom(ENDING, 1);
}

/// Left alone, it is a short visit that draws.
TEST(RandomPlay, BreaksNothingOnTheSeedsThatAreAskedFor) {
    const int first = amount("STRESS_SEED", 2 * SEEDS_PER_DRAWN_VISIT);
    for (int seed = first; seed < first + amount("STRESS_SEEDS", 1); ++seed)
        playAtRandom(seed, amount("STRESS_FRAMES", 400));
}

} // namespace
} // namespace tolva
