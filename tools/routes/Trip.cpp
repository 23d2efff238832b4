/*
 * Starts a game where a trip begins, feeds it the trip's keys one update at a time, and judges the
 * result. The begin variants share the same two steps, creating the game and then bringing it to
 * the common starting time, and differ in drawing, sound and the menu callback. Playing and
 * judging both treat a death as failure.
 */
#include "routes/Trip.h"

#include "kiv/game/levels/Level.h"
#include "platform/storage/Files.h"
#include "tolva/data/Levels.h"
#include "tolva/models/IGameModel.h"
#include "tolva/models/entities/GameState.h"

namespace routes {

using tolva::GameHarness;

namespace {

/// Routes begin at this time of the level's clock, so that they outlast changes to the fades before it.
constexpr double STARTING_TIME = 2;

// Climbs and the secret keep leg 0, so in the normal mode they start without a save, as leg 0
// does. The flood needs a save even at leg 0, because the save carries the game type.
std::unique_ptr<GameHarness> startGame(const Trip& trip, const HarnessOptions& options) {
    if (trip.leg == 0 && trip.mode == Mode::Normal)
        return std::make_unique<GameHarness>(options);
    const tolva::SavedGame save{.checkPoint = trip.leg > 0 ? checkPointID(trip.leg) : "",
                                .type = trip.mode == Mode::Flood ? tolva::GameTypes::FLOOD
                                                                 : tolva::GameTypes::NORMAL};
    return std::make_unique<GameHarness>(save, options);
}

void getReady(const Trip& trip, GameHarness& game, const std::function<void()>& onMenu = {}) {
    game.play();
    if (onMenu)
        onMenu();
    // A death loads the level afresh, with no menu over it.
    if (trip.kind == Trip::Kind::Leg)
        game.enterLevel(tolva::Levels::MAIN);
    // Waits on the level's own clock, and does so last, because entering the level above loads it
    // afresh.
    game.stepUntil([&] { return game.level().elapsedTime().totalSeconds >= STARTING_TIME; });
}

} // namespace

std::string checkPointID(int number) {
    return "checkPoint" + std::to_string(number);
}

std::filesystem::path routesFolder() {
    return ROUTES_FOLDER;
}

std::string Trip::name() const {
    if (kind == Kind::Secret)
        return "secret";
    if (kind == Kind::Climb)
        return mode == Mode::Flood ? "flood" : "climb";
    // Pads the number to two digits: leg 3 in the flood gives "legs/03-flood", leg 12 in the
    // normal mode "legs/12".
    return (leg < 10 ? "legs/0" : "legs/") + std::to_string(leg) + (mode == Mode::Flood ? "-flood" : "");
}

std::filesystem::path Trip::file() const {
    return routesFolder() / (name() + ".txt");
}

std::filesystem::path Trip::replayedFile() const {
    // Only legs fall back. A normal leg without a file falls back to its own path, so the missing
    // file surfaces when the route is read.
    return kind == Kind::Leg && !std::filesystem::exists(file()) ? ofLeg(leg).file() : file();
}

Route Trip::route() const {
    return parseRoute(readFile(replayedFile()));
}

std::unique_ptr<GameHarness> Trip::begin(bool canDraw) const {
    auto game = startGame(*this, {.draw = canDraw});
    // Turned off before getting ready, so that the steps up to the starting time aren't drawn
    // either.
    game->setDrawing(false);
    getReady(*this, *game);
    return game;
}

std::unique_ptr<GameHarness> Trip::beginDrawn(const std::function<void()>& onMenu) const {
    auto game = startGame(*this, {.draw = true});
    getReady(*this, *game, onMenu);
    return game;
}

std::unique_ptr<GameHarness> Trip::beginHeard() const {
    auto game = startGame(*this, {.captureAudio = true});
    game->setDrawing(false);
    getReady(*this, *game);
    return game;
}

bool Trip::isAchieved(const GameHarness& game) const {
    // The level's presence is checked first, since the tests below ask for the level.
    if (!game.hasLevel() || game.currentGame().deaths > 0)
        return false;
    if (kind == Kind::Secret)
        return game.gameModel().bobbersCollected() && game.level().id() == tolva::Levels::MAIN;
    // Leg 3 must reach checkPoint4; the last leg has no next checkpoint and falls through to the
    // win, as climbs do.
    if (kind == Kind::Leg && leg < LAST_LEG)
        return game.currentGame().lastCheckPointID == checkPointID(leg + 1);
    return game.status() == tolva::LevelStatus::Won;
}

// Sets all three keys every time, so a key held in the previous update is released unless it is
// pressed again.
void press(GameHarness& game, Keys keys) {
    game.setKey(Key::LEFT, keys.direction < 0);
    game.setKey(Key::RIGHT, keys.direction > 0);
    game.setKey(Key::UP, keys.jump);
    game.step();
}

bool play(GameHarness& game, std::span<const Keys> keys, const std::function<void(Keys)>& afterUpdate) {
    const tolva::GameState& state = game.currentGame();
    for (const Keys pressed : keys) {
        press(game, pressed);
        // Compares the game's total, so a game that already counts a death fails after its first
        // update.
        if (state.deaths > 0)
            return false;
        if (afterUpdate)
            afterUpdate(pressed);
    }
    return true;
}

bool play(GameHarness& game, const Route& route, const std::function<void(Keys)>& afterUpdate) {
    // Stops at the first hop that fails, leaving later hops unplayed; an empty route succeeds.
    return std::ranges::all_of(route, [&](const Hop& hop) { return play(game, hop.keys, afterUpdate); });
}

} // namespace routes
